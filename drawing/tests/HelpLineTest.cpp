// Construction lines and circles: their stored forms by format, how they
// turn and mirror, and how a circle is divided between two directions.
#include "runtime/tests/RuntimeTestSupport.h"

#include <memory>
#include <vector>

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "drawing/RHelpLine.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxDC.h"
#include "views/2DDisplayCache.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"

#include <algorithm>
#include <cmath>

namespace kv_helplinetest
{
// Fixture shared by the tests here. Every TEST_F gets a fresh instance and so a new m_doc, but
// within one test the format number set by the last nRoundTrip stays in the document.
class HelpLineTest : public RuntimeDrivesTest
{
protected:
    // Stores the object in the format and reads it back into a fresh one.
    template <class T> ULONGLONG nRoundTrip(T& object, short nFormat, T& back)
    {
        // Both archives below point to this document, so writing and reading run under the same
        // format number.
        m_doc.m_nFormatVersion = nFormat;
        CMemFile file;
        {
            // The storing archive lives in its own block and is closed there. Closing flushes its
            // buffer, without which GetLength could report too few bytes.
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = &m_doc;
            object.Serialize(ar);
            ar.Close();
        }
        const ULONGLONG nLength = file.GetLength();
        // Writing left the file position at the end, so loading has to start from a rewind.
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &m_doc;
        back.Serialize(ar);
        return nLength;
    }
    CKapDoc m_doc;
};

TEST_F(HelpLineTest, TheLineStoresLayerFrom158AndViewMaskFrom468)
{
    CRHelpLine line(CGPoint(10, 20, 0), 33.5);
    line.vSetLayer(4);
    line.m_nViewMask = 5;
    // The formats come in pairs on either side of a change. The anchor's three doubles and the
    // angle make 24 + 8 = 32 bytes, the layer adds 2 for 34, and the view mask adds 4 for 38.
    const struct
    {
        short nFormat;
        ULONGLONG nLength;
        int nLayer, nMask;
    } cases[] = {{157, 24 + 8, 0, 3}, {158, 24 + 8 + 2, 4, 3}, {467, 24 + 8 + 2, 4, 3}, {468, 24 + 8 + 2 + 4, 4, 5}};
    for (const auto& c : cases)
    {
        // A new object for each format: what the stored form lacks keeps its constructed value,
        // layer 0 and mask 3, instead of the 4 and 5 set above.
        CRHelpLine back;
        EXPECT_EQ(nRoundTrip(line, c.nFormat, back), c.nLength) << c.nFormat;
        EXPECT_DOUBLE_EQ(back.m_ptAnchor.y, 20.0);
        EXPECT_DOUBLE_EQ(back.dGetAngle(), 33.5);
        EXPECT_EQ(back.nGetLayer(), c.nLayer) << c.nFormat;
        EXPECT_EQ(back.m_nViewMask, c.nMask) << c.nFormat;
    }
}

TEST_F(HelpLineTest, TheCircleStoresItsDivisionsFrom143)
{
    CRHelpCircle circle(CGPoint(0, 0, 0), 500.0);
    // A quarter turn in 2 parts gives marks at 0, 45 and 90 degrees: one more than the number of
    // parts.
    circle.vDivide(CGPoint(1, 0), CGPoint(0, 1), 2);
    ASSERT_EQ(circle.m_adDivisions.GetSize(), 3);
    for (short nFormat : {142, 143, 600})
    {
        CRHelpCircle back;
        nRoundTrip(circle, nFormat, back);
        EXPECT_DOUBLE_EQ(back.m_dRadius, 500.0);
        EXPECT_EQ(back.m_adDivisions.GetSize(), nFormat >= 143 ? 3 : 0) << nFormat;
    }
    CRObAr aOld, aNew;
    std::unique_ptr<CRObject> pCopy(circle.pDuplicate(m_doc, aOld, aNew));
    EXPECT_EQ(static_cast<CRHelpCircle*>(pCopy.get())->m_adDivisions.GetSize(), 3) << "copies keep the marks";
}

TEST_F(HelpLineTest, AnglesTurnAndMirrorWithoutBeingReduced)
{
    CRHelpLine line(CGPoint(100, 0, 7), 30.0);
    // Mirroring turns an angle a into twice the axis angle minus a, here 2 * 0 - 30 = -30, which
    // is not brought up to 330. The anchor lies on the axis and stays put.
    line.vMirror(CGPoint(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(line.dGetAngle(), -30.0);
    EXPECT_NEAR(line.m_ptAnchor.x, 100.0, 1e-9);
    EXPECT_DOUBLE_EQ(line.m_ptAnchor.z, 7.0);
    // The turn adds to the angle left by the mirroring: -30 + 105 = 75. The anchor, 100 from the
    // origin on the x axis, swings to 105 degrees.
    line.vRotate(CGPoint(0, 0), 105.0);
    EXPECT_DOUBLE_EQ(line.dGetAngle(), 75.0);
    EXPECT_NEAR(line.m_ptAnchor.y, 100.0 * std::sin(105.0 * M_PI / 180.0), 1e-9);

    CRHelpCircle circle(CGPoint(0, 0, 0), 10.0);
    circle.m_adDivisions.Add(10.0);
    circle.vRotate(CGPoint(0, 0), 20.0);
    EXPECT_DOUBLE_EQ(circle.m_adDivisions[0], 30.0);
    // Mirrored in the vertical through x = 100: the centre moves across and
    // the mark at 30 degrees points to 150 degrees.
    circle.vMirror(CGPoint(100, 0), 90.0);
    EXPECT_NEAR(circle.m_pntCentre.x, 200.0, 1e-9);
    EXPECT_DOUBLE_EQ(circle.m_adDivisions[0], 150.0);
}

TEST_F(HelpLineTest, DivisionRunsTheShorterWayOrAroundTheWholeCircle)
{
    const double r = 100.0;
    // vDivide takes its directions as points, so this gives the point on the circle at an angle in
    // degrees.
    auto pt = [r](double dAngle) {
        return CGPoint(r * std::cos(dAngle * M_PI / 180.0), r * std::sin(dAngle * M_PI / 180.0));
    };
    // Traced: equal directions step by 360 / 4 = 90 and end at 380, the start direction again.
    // From 20 to 290 is more than half a turn, so the way is 270 - 360 = -90 and the step -30,
    // ending at -70.
    const struct
    {
        double a, b;
        int n;
        std::vector<double> aExpected;
    } cases[] = {
        {20, 20, 4, {20, 110, 200, 290, 380}},      // one direction: the whole circle
        {20, 200, 2, {20, 110, 200, 290, 380}},     // opposite: twice the count
        {20, 290, 3, {20, -10, -40, -70}},          // 270 apart: the shorter way back
        {10, 70, 3, {10, 30, 50, 70}},
        {10, 70, 0, {}},
    };
    for (const auto& c : cases)
    {
        CRHelpCircle circle(CGPoint(0, 0, 0), r);
        // A mark from before must vanish: vDivide replaces the list, and with a count of 0 leaves
        // it empty.
        circle.m_adDivisions.Add(1.0);
        circle.vDivide(pt(c.a), pt(c.b), c.n);
        // Stops the test on a wrong count, since the loop below indexes by the expected size.
        ASSERT_EQ(circle.m_adDivisions.GetSize(), (INT_PTR)c.aExpected.size()) << c.a << "-" << c.b;
        for (size_t i = 0; i < c.aExpected.size(); ++i)
            EXPECT_NEAR(circle.m_adDivisions[(INT_PTR)i], c.aExpected[i], 1e-6) << c.a << "-" << c.b << " #" << i;
    }
}

TEST_F(HelpLineTest, AddingAndRemovingUseTheDocumentsArrays)
{
    auto* pLine = new CRHelpLine(CGPoint(0, 0), 0.0);
    auto* pCircle = new CRHelpCircle(CGPoint(0, 0), 2000000000.0);
    pLine->vAdd(&m_doc);
    pCircle->vAdd(&m_doc);
    EXPECT_EQ(m_doc.pGetHelpLineAr()->GetSize(), 1);
    EXPECT_EQ(m_doc.pGetHelpCircleAr()->GetSize(), 1);
    ASSERT_EQ(m_doc.pGetInvalidObjects()->GetSize(), 1) << "an oversized circle is noted once";
    // Emptied before the circle is deleted, so that no entry for it remains in the document.
    m_doc.pGetInvalidObjects()->RemoveAll();
    // vRemove only takes the objects out of the arrays. They still belong to the test, which
    // deletes them afterwards.
    pLine->vRemove(&m_doc);
    pCircle->vRemove(&m_doc);
    EXPECT_EQ(m_doc.pGetHelpLineAr()->GetSize(), 0);
    EXPECT_EQ(m_doc.pGetHelpCircleAr()->GetSize(), 0);
    delete pLine;
    delete pCircle;
}
namespace
{
// The farthest device coordinate a drawing reached.
class CReachDC : public CRDC
{
public:
    explicit CReachDC(CDC* pDC) : CRDC(pDC) {}
    CPoint MoveTo(int x, int y) override
    {
        vReach(x, y);
        return CRDC::MoveTo(x, y);
    }
    int LineTo(int x, int y) override
    {
        vReach(x, y);
        ++m_nLines;
        return CRDC::LineTo(x, y);
    }
    // Takes absolute values, so a point far to the left or above counts like one far to the right
    // or below.
    void vReach(int x, int y) { m_nReach = std::max({m_nReach, std::abs(x), std::abs(y)}); }
    int m_nReach = 0;
    int m_nLines = 0;
};
} // namespace

TEST_F(HelpLineTest, ThePlanRecordsALineByItsAnchorAndAngleAndDrawsOnlyTheVisiblePiece)
{
    // The document is a member of the fixture, not a heap object. With auto-delete on, removing
    // its last view would make it delete itself.
    m_doc.m_bAutoDelete = FALSE;
    CKapView view;
    m_doc.AddView(&view);
    view.transform.dScaleX = 0.05;
    view.transform.dScaleY = 0.05;
    // The plan records what it draws, as with the program's "Cache2D" on.
    view.bCache2D = 1;
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    CBitmap bmp;
    // A new memory device has a surface of a single pixel until a bitmap is selected, so this one
    // gives the drawing its 400 x 400 area.
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&mem, 400, 400));
    CBitmap* pOld = mem.SelectObject(&bmp);
    for (int nMode : {0, 1})
    {
        // Clears what the previous mode recorded, so the counts below belong to one mode.
        view.pGetCurrentCache()->vClear();
        CRHelpLine line(CGPoint(1000.0, 2000.0), 45.0);
        // Nothing here deletes this device after handing it to the context, and its counters are
        // read inside the block, while the context still exists.
        auto* pDevice = new CReachDC(&mem);
        {
            CRDrawContext context(pDevice, &view, CRDrawContext::OUTPUT_SCREEN);
            line.vDraw(&mem, &context, nMode, 0);
            EXPECT_GT(pDevice->m_nLines, 0) << nMode;
            // Ten million metres away would be far beyond any device.
            EXPECT_LT(pDevice->m_nReach, 100000) << nMode;
        }
        const C2DDisplayCache& cache = *view.pGetCurrentCache();
        int nHelpLines = 0, nPlainLines = 0;
        for (INT_PTR i = 0; i < cache.nGetSize(); ++i)
        {
            // Tested first, so an entry that is a help line is never counted as a plain one.
            if (auto* p = dynamic_cast<C2DCachedHelpLine*>(cache.pGetAt(i)))
            {
                ++nHelpLines;
                // The entry must hold the line's own anchor and angle, not the end points of the
                // piece that was visible.
                EXPECT_NEAR(p->m_dAngle, 45.0, 1e-9);
                EXPECT_NEAR(p->m_pt.x, 1000.0, 1e-9);
            }
            else if (dynamic_cast<C2DCachedLine*>(cache.pGetAt(i)) != nullptr)
                ++nPlainLines;
        }
        EXPECT_GE(nHelpLines, 1) << nMode;
        EXPECT_EQ(nPlainLines, 0) << nMode;
    }
    // bmp is destroyed before mem, and a bitmap still selected into a device cannot be deleted.
    mem.SelectObject(pOld);
    m_doc.RemoveView(&view);
}

} // namespace kv_helplinetest
