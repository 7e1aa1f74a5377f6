// The layout block a member writes into the design script.
#include <gtest/gtest.h>

#include "script/RScriptOut.h"
#include "truss/Truss.h"

namespace
{
// Each call uses a fresh writer, so the returned text is this one member's block and can be
// compared whole.
CString strBlock(CRTruss& truss)
{
    CRScriptOut out;
    truss.vWriteScript(out);
    return out.strGetText();
}
} // namespace

// The comparison takes in the entire block, so the order of the lines, the line breaks and the
// absence of optional lines are all pinned, not just the values. A coordinate of 950.5 must come
// out as 950.50, while counts such as the plies stay whole numbers.
TEST(TrussLayoutScript, MainTrussWritesEveryAlwaysLineWithTwoDecimals)
{
    CRTruss truss;
    truss.m_strDesignName = "T12";
    truss.m_Pnt[0] = CGPoint(100, 200);
    truss.m_Pnt[1] = CGPoint(100, 950.5);
    truss.m_dWidth = 35.0;
    truss.m_nPlies = 2;
    truss.m_nRefLine = 1;
    truss.m_dEndHeight[0] = 0.0;
    truss.m_dEndHeight[1] = 500.0;
    truss.m_dLadderSpacing = -20.0;
    truss.m_dEndLength[0] = truss.m_dEndLength[1] = 0.0;
    EXPECT_EQ(strBlock(truss), CString("TrussLayoutStart\nTrussMark:=T12\nPosLeft:=100.00,200.00\n"
                                       "PosRight:=100.00,950.50\nThickness:=35.00\nMainType:=0\nSubType:=0\nPly:=2\n"
                                       "Reference:=1\nGirder:=0\nStubLeft:=0.00\nStubRight:=0.00\nTrussLayoutEnd\n"))
        << "no ZLevel for a level only at the second end, no Height for a negative one, Girder 0 without a return span";
}

TEST(TrussLayoutScript, OptionalLinesByLevelHeightAndDepthOfTheType)
{
    struct Case
    {
        const char* pszName;
        short nFamily, nVariant;
        int nDepthId;
        bool bDepthLine;
    };
    // The main truss is given a depth entry just as the beam is, with the same id 2, and still
    // writes no depth line, so the type decides and not the mere presence of an entry. The two
    // timber variants differ in the id their depth is kept under, 5 for variant 13 and 6 for
    // variant 14.
    const Case aCases[] = {
        {"beam", 2, 0, 2, true},          {"gable ladder", 6, 0, 0, true}, {"timber variant 13", 5, 13, 5, true},
        {"timber variant 14", 5, 14, 6, true}, {"plank", 3, 0, 0, false},  {"main truss", 0, 0, 2, false},
    };
    for (const Case& c : aCases)
    {
        CRTruss truss;
        truss.m_Type = CRTrussType(c.nFamily, c.nVariant);
        truss.vSetHasReturn(1);
        truss.m_dEndHeight[0] = 2400.0;
        truss.m_dLadderSpacing = 600.0;
        // With the list emptied first, a depth of 220 can come from nowhere but the entry added
        // next.
        truss.m_Dimensions.vRemoveAll();
        truss.m_Dimensions.vAddEntry(c.nDepthId, c.nDepthId + 1, 220, "", -1, 0, "");
        const CString strText = strBlock(truss);
        EXPECT_NE(strText.Find("Girder:=1\n"), -1) << c.pszName;
        EXPECT_NE(strText.Find("ZLevel:=2400.00\n"), -1) << c.pszName;
        EXPECT_NE(strText.Find("Height:=600.00\n"), -1) << c.pszName;
        EXPECT_EQ(strText.Find("Depth:=220.00\n") != -1, c.bDepthLine) << c.pszName;
        // The end marker is 14 characters plus the line break, hence 15.
        EXPECT_EQ(strText.Right(15), CString("TrussLayoutEnd\n")) << c.pszName;
    }
}
