// The strongback crossings of metal-web joists: the layout's strongback
// bridging merged with the design file's "SB" list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBrace.h"
#include "loads/RTrussAuxData.h"
#include "loads/tests/LoadsTestSupport.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxFile.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"

// Checks how a joist's strongback crossings are parsed, matched, merged and written back. The
// first test works on single records. The fixture tests put one joist in a document, feed it
// crossings from layout braces and from the design file's numbered entries, and compare the
// outcome as text of position and state. In that text 1 marks a crossing found in both sources, 2
// one in the file alone and 3 one on the layout alone. File entries are offsets from the joist's
// design origin, so the fixture works that origin out before a test places a brace.
TEST(StrongbackData, EntriesOfTheDesignFileList)
{
    // Entries are offsets from this point. 1500.75 along and 12.5 up give x 1600 and z 2412.5: the
    // fraction is dropped along the joist but kept in height. A state of 7 comes out as 3, and 0
    // as 1.
    const CGPoint o(100, 200, 2400);
    struct Row
    {
        const char* pszText;
        bool bParsed;
        double x, z;
        int nState;
        // The fourth value switches the second point on. With 0 the 99,99 behind it is ignored;
        // with 1 both further values are required, so 500 alone makes the parse fail.
        bool bSecond;
    } rows[] = {
        {"1500.75,12.5,2", true, 1600, 2412.5, 2, false},
        {"10,0,7", true, 110, 2400, 3, false},
        {"10,0,0", true, 110, 2400, 1, false},
        {"10,0,2,0,99,99", true, 110, 2400, 2, false},
        {"10,0,2,1,500,-20", true, 110, 2400, 2, true},
        {"10,0,2,1,500", false, 0, 0, 9, false},
        {"10,0", false, 0, 0, 9, false},
    };
    for (const Row& r : rows)
    {
        CRStrongbackData data;
        // 9 is not a state the parser yields, so finding it again after a refused text shows that
        // the state was left alone.
        data.m_nState = 9;
        EXPECT_EQ(data.bParse(r.pszText, o, 0.0), r.bParsed) << r.pszText;
        EXPECT_EQ(data.m_nState, r.nState) << r.pszText;
        if (!r.bParsed)
            continue;
        EXPECT_NEAR(data.m_Pnt.x, r.x, 1e-9) << r.pszText;
        EXPECT_NEAR(data.m_Pnt.y, 200, 1e-9) << r.pszText;
        EXPECT_NEAR(data.m_Pnt.z, r.z, 1e-9) << r.pszText;
        EXPECT_EQ(data.m_bHasSecond != 0, r.bSecond) << r.pszText;
    }
    CRStrongbackData turned;
    // At 90 degrees the offset along the joist runs in y: 200 + 1000 = 1200 for the first point
    // and 200 + 2000 = 2200 for the second, while x stays 100.
    ASSERT_TRUE(turned.bParse("1000,0,2,1,2000,-20", o, 90.0));
    EXPECT_NEAR(turned.m_Pnt.x, 100, 1e-9);
    EXPECT_NEAR(turned.m_Pnt.y, 1200, 1e-9);
    EXPECT_NEAR(turned.m_Pnt2.y, 2200, 1e-9);
    EXPECT_NEAR(turned.m_Pnt2.z, 2380, 1e-9);
    // Either point may match, and each axis is compared by itself. This one is 19 and 20 off the
    // second point, about 27.6 in a straight line, and still matches; 21 in x alone does not.
    EXPECT_TRUE(turned.bMatches(CGPoint(119, 2180)));
    EXPECT_FALSE(turned.bMatches(CGPoint(121, 1200)));
}

class StrongbackTest : public LoadsPageTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because m_doc is used from here on.
        LoadsPageTest::SetUp();
        std::filesystem::create_directories(DrivePath("d/jobs/house"));
        m_doc->SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        m_pJoist = new CRTruss;
        m_pJoist->m_Pnt[0] = CGPoint(0, 0, 2400);
        m_pJoist->m_Pnt[1] = CGPoint(4000, 0, 2400);
        m_pJoist->m_dWidth = 45;
        m_pJoist->m_nPlies = 1;
        m_pJoist->m_nRefLine = 1;
        m_pJoist->m_bPlanOutlineValid = 0;
        m_pJoist->m_Type.m_nFamily = 8;
        m_pJoist->m_Type.m_nVariant = 0;
        m_pJoist->m_strMark = m_pJoist->m_strDesignName = "J1";
        m_doc->pGetTrussAr()->Add(m_pJoist);
        // Taken after the end points, width and reference line are set, so that it belongs to the
        // finished joist.
        m_pJoist->GetDesignOrigin(m_ptOrigin, 1, -1);
    }
    // Adds a strongback brace square across the joist, which runs along y = 0. The height is given
    // as a drop from the design origin, because it decides whether the brace counts as a crossing.
    void vBrace(double x, double dBelowOrigin)
    {
        const double z = m_ptOrigin.z - dBelowOrigin;
        m_doc->pGetBraceAr()->Add(new CRBrace(BRACE_STRONGBACK, CGPoint(x, -500, z), CGPoint(x, 500, z)));
    }
    // Lists the records in stored order as x:state, with x to the whole millimetre, so one
    // comparison covers count, order, place and state.
    CString strRecords() const
    {
        CString str;
        const auto& a = m_pJoist->pGetAuxData()->m_aStrongbacks;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            str.AppendFormat("%s%.0f:%d", i > 0 ? " " : "", a[i].m_Pnt.x, a[i].m_nState);
        return str;
    }
    CRTruss* m_pJoist = nullptr;
    CGPoint m_ptOrigin;
};

TEST_F(StrongbackTest, AJoistWithoutBridgingOrFileListHasNoCrossings)
{
    m_pJoist->vUpdateStrongbacks(m_doc.get());
    EXPECT_EQ(strRecords(), CString(""));
}

TEST_F(StrongbackTest, LayoutAndFileCrossingsMergeAndGoBackToTheFile)
{
    vBrace(1000, 150);
    // At 250 below the origin this brace gives no crossing, while the one at 150 does. The brace
    // at 1500 has the right height but another type, so it is ignored too.
    vBrace(2000, 250);
    m_doc->pGetBraceAr()->Add(new CRBrace(0, CGPoint(1500, -500, m_ptOrigin.z), CGPoint(1500, 500, m_ptOrigin.z)));
    const CString strFile = m_pJoist->GetDesignFileName(m_doc.get());
    CStringArray aList;
    // Lies 10 mm from the brace at 1000, so the two become one record, which keeps the layout's
    // position.
    aList.Add("1010,0,1");
    aList.Add("3000.5,0,2");
    // State 3 in the file marks a crossing that came from the layout. With no brace near 2500 any
    // more, the entry is dropped.
    aList.Add("2500,0,3");
    vWriteProfileStringArray("Tralvek", "SB", aList, strFile);
    ASSERT_EQ(strGetProfileString("Tralvek", "SB_1", "", strFile), CString("1010,0,1")) << (LPCTSTR)strFile;

    m_pJoist->vUpdateStrongbacks(m_doc.get());
    EXPECT_EQ(strRecords(), CString("1000:1 3000:2"));
    CGPointArray aPnts;
    m_pJoist->pGetAuxData()->vGetStrongbackPoints(aPnts);
    EXPECT_EQ(aPnts.GetSize(), 2);

    // The bridging goes: the crossing is the design file's alone, where
    // the file puts it.
    delete m_doc->pGetBraceAr()->GetAt(0);
    // The array only forgets the pointer, hence the delete before it. The brace at 1000 was added
    // first and so has index 0.
    m_doc->pGetBraceAr()->RemoveAt(0);
    m_pJoist->vUpdateStrongbacks(m_doc.get());
    EXPECT_EQ(strRecords(), CString("1010:2 3000:2"));

    // A new crossing on the layout is written for the design program.
    vBrace(500, 0);
    m_pJoist->vUpdateStrongbacks(m_doc.get());
    EXPECT_EQ(strRecords(), CString("500:3 1010:2 3000:2"));
    aPnts.RemoveAll();
    m_pJoist->pGetAuxData()->vGetStrongbackPoints(aPnts);
    // Three records but two points: a crossing known to the layout alone is left out until the
    // file has it as well.
    EXPECT_EQ(aPnts.GetSize(), 2);
    m_pJoist->pGetAuxData()->vWriteStrongbacks(m_pJoist, strFile);
    aList.RemoveAll();
    vGetProfileStringArray("Tralvek", "SB", strFile, aList);
    ASSERT_EQ(aList.GetSize(), 3);
    CString strExpected;
    strExpected.Format("%.2f,0.00,3", 500.0 - m_ptOrigin.x);
    EXPECT_EQ(aList[0], strExpected);
    EXPECT_EQ(strGetProfileString("Tralvek", "SB_No", "", strFile), CString("3"));
}

TEST_F(StrongbackTest, RecordsWithinTwentyMillimetresAreOneCrossing)
{
    CRTrussAuxData* pAux = m_pJoist->pGetAuxData();
    pAux->vMarkStrongbackAt(CGPoint(1000, 0));
    CRStrongbackData second;
    second.m_nState = CRStrongbackData::STATE_LAYOUT_ONLY;
    second.m_Pnt = CGPoint(1015, 15);
    pAux->m_aStrongbacks.Add(second);
    // 19 off the first record on both axes, so it matches that one and adds nothing. From the
    // second it is 34 off in y.
    pAux->vMarkStrongbackAt(CGPoint(1019, -19));
    EXPECT_EQ(strRecords(), CString("1000:1 1015:3"));
    CRStrongbackData found;
    EXPECT_TRUE(pAux->bGetStrongbackAt(CGPoint(1012, 0), found));
    // Both records lie within reach of 1012; the first in the list is returned.
    EXPECT_EQ(found.m_Pnt.x, 1000);
    EXPECT_FALSE(pAux->bGetStrongbackAt(CGPoint(1100, 0), found));
    // Nothing was written to the file, so reading it leaves only layout crossings. It also folds
    // 1015,15 into 1000,0, which Add had stored without any matching.
    pAux->vReadStrongbacks(m_pJoist, m_pJoist->GetDesignFileName(m_doc.get()));
    EXPECT_EQ(strRecords(), CString("1000:3"));
}

TEST_F(StrongbackTest, TheJoistSectionCarriesTheCrossingsToTheDesignFileAndBack)
{
    const CString strFile = m_pJoist->GetDesignFileName(m_doc.get());
    m_pJoist->pGetAuxData()->vMarkStrongbackAt(CGPoint(1000, 0, m_ptOrigin.z));
    // The second argument gives the direction: 1 writes the section to the file, 0 further down
    // reads it back.
    m_pJoist->vExchangeJoistSection(m_doc.get(), 1, strFile);
    CStringArray aList;
    vGetProfileStringArray("Tralvek", "SB", strFile, aList);
    ASSERT_EQ(aList.GetSize(), 1) << "the layout's crossing goes to the design program";
    CString strExpected;
    strExpected.Format("%.2f,0.00,3", 1000.0 - m_ptOrigin.x);
    EXPECT_EQ(aList[0], strExpected);
    // The crossings come before the deflection limit, the section's last key.
    {
        CStdioFile file;
        ASSERT_TRUE(file.Open(strFile, CFile::modeRead | CFile::typeText));
        std::vector<std::string> aKeys;
        for (CString strLine; file.ReadString(strLine);)
            if (strLine.Find('=') > 0)
                aKeys.emplace_back(LPCTSTR(strLine.Left(strLine.Find('='))));
        const auto itOwnLast = std::find(aKeys.begin(), aKeys.end(), "MaxFloorDeflectionPercent");
        const auto itCount = std::find(aKeys.begin(), aKeys.end(), "SB_No");
        // Without this check a missing key would leave the end iterator here, and the comparison
        // below would pass for any count key found.
        ASSERT_NE(itOwnLast, aKeys.end());
        ASSERT_NE(itCount, aKeys.end());
        EXPECT_LT(itCount, itOwnLast);
    }

    // The design program answers with the crossing and one of its own.
    aList.RemoveAll();
    // Swaps the trailing state 3 for 2, so the same crossing returns as the file's own and has to
    // be matched with the record still in memory.
    aList.Add(strExpected.Left(strExpected.GetLength() - 1) + "2");
    aList.Add("2500,0,2");
    vWriteProfileStringArray("Tralvek", "SB", aList, strFile);
    m_pJoist->vExchangeJoistSection(m_doc.get(), 0, strFile);
    EXPECT_EQ(strRecords(), CString("1000:1 2500:2")) << "the layout's crossing is now in both, the other the file's";
}
