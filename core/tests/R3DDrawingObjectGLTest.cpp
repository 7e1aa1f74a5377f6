#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/R3DDrawingObject.h"
#include "platform/gl/GLCalls.h"

namespace
{
// Keeps the transform calls as text.
class CRecordingSink : public CGLSink
{
public:
    void vTranslate(double x, double y, double z) override { vAdd("T", x, y, z, 0.0); }
    void vRotate(double a, double x, double y, double z) override { vAdd(x != 0.0 ? "Rx" : y != 0.0 ? "Ry" : "Rz", a, 0, 0, 0); }
    std::vector<std::string> aCalls;

private:
    void vAdd(const char* pszName, double a, double b, double c, double)
    {
        char sz[96];
        if (pszName[0] == 'T')
            std::snprintf(sz, sizeof(sz), "T %.1f %.1f %.1f", a + 0.0, b + 0.0, c + 0.0);
        else
            std::snprintf(sz, sizeof(sz), "%s %.1f", pszName, a + 0.0);
        aCalls.push_back(sz);
    }
};
} // namespace

TEST(Object3DPlacement, TransformIntoTheProfileFrame)
{
    struct Case
    {
        const char* pszName;
        CGPoint ptStart, ptEnd;
        short nRefVert;
        std::vector<std::string> aExpected;
    } aCases[] = {
        {"level, hanging below its line", CGPoint(0, 0, 0), CGPoint(1000, 0, 0), 0,
         {"T 0.0 0.0 0.0", "Rz 0.0", "T 0.0 0.0 -50.0"}},
        {"rising at 45 degrees", CGPoint(0, 0, 0), CGPoint(0, 1000, 1000), 1,
         {"T 0.0 0.0 0.0", "Rz 90.0", "Ry -45.0", "T 0.0 0.0 0.0"}},
        {"upright, standing up", CGPoint(10, 20, 0), CGPoint(10, 20, 2500), 0,
         {"T 10.0 20.0 0.0", "Rz 90.0", "Ry -90.0", "T 0.0 0.0 0.0"}},
        {"upright, end below the start falls", CGPoint(10, 20, 2500), CGPoint(10, 20, 0), 0,
         {"T 10.0 20.0 2500.0", "Rz 90.0", "Ry 90.0", "T 0.0 0.0 0.0"}},
        {"upright, end 0.3 beside and below", CGPoint(0, 0, 2500), CGPoint(0.3, 0, 0), 0,
         {"T 0.0 0.0 2500.0", "Rz 90.0", "Ry 90.0", "T 0.0 0.0 0.0"}},
    };
    for (const Case& c : aCases)
    {
        CR3DDrawingObject obj;
        obj.m_StartPnt = c.ptStart;
        obj.m_EndPnt = c.ptEnd;
        obj.m_nRefVert = c.nRefVert;
        CRecordingSink sink;
        {
            CGLSinkScope scope(&sink);
            obj.vApplyGLTransform();
        }
        EXPECT_EQ(sink.aCalls, c.aExpected) << c.pszName;
    }
}
