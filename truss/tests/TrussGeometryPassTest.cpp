// A plan pass asks each truss for its members in several of its layers: the
// pass answers for a truss found without them as the truss itself would,
// and sees what the program writes into a design file while it runs.
#include <gtest/gtest.h>

#include "platform/win32/WinProfile.h"
#include "truss/TrussDraw.h"
#include "trussdata/tests/DesignFileTestSupport.h"

namespace
{
using TrussGeometryPassTest = DesignFileTest;

// Each row a truss of its own mark and file; the answers of the pass are
// held against a truss of the same names asked outside any pass.
TEST_F(TrussGeometryPassTest, APassAnswersAsTheTrussAndSeesTheProgramsWrites)
{
    struct SCase
    {
        const char* pszMark;
        const char* pszFile; // the design file's text, none when null
        bool bWrittenInPass; // the program gives the file a member while the pass runs
    } aCases[] = {
        {"P1", nullptr, false},
        {"P2", "[Geo_ZOL]\r\nPoly_no=0\r\n", false},
        {"P3", "[Geo_ZOL]\r\nPoly_no=1\r\nPoly_1=45,3,0,0,1000,0,1000,200\r\n", false},
        {"P4", "[Geo_ZOL]\r\nPoly_no=0\r\n", true},
        {"P5", nullptr, true},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszMark);
        if (c.pszFile != nullptr)
            WriteDesignFile(c.pszFile, c.pszMark);
        const auto bAsked = [&] {
            CRTruss reference;
            reference.m_strMark = reference.m_strDesignName = c.pszMark;
            return reference.bHasGeometry(&m_doc);
        };
        CRTruss truss;
        truss.m_strMark = truss.m_strDesignName = c.pszMark;
        {
            // As the plan's passes hold the files they read.
            KvProfileReadBurst reads;
            CRTrussGeometryPass pass;
            const bool bBefore = bAsked();
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(bTrussHasGeometry(truss, &m_doc), bBefore) << "ask " << i;
            if (c.bWrittenInPass)
            {
                bWriteProfileString("Geo_ZOL", "Poly_no", "1", File(c.pszMark));
                bWriteProfileString("Geo_ZOL", "Poly_1", "45,3,0,0,1000,0,1000,200", File(c.pszMark));
                ASSERT_TRUE(bAsked());
                EXPECT_TRUE(bTrussHasGeometry(truss, &m_doc));
                EXPECT_EQ(truss.m_aChords.GetSize(), 1);
            }
        }
        EXPECT_EQ(bTrussHasGeometry(truss, &m_doc), bAsked());
    }
}
} // namespace
