#include "script/tests/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

class ScriptMacroBlockTest : public ScriptTestBase
{
};

TEST_F(ScriptMacroBlockTest, BlocksBecomeParsersWithTheirValues)
{
    vRun("TCDepth:=30\nTrussMacroStart\nID:=2\nPOS:=1000,2000\nTrussMacroEnd\n"
         "TrussMacroStart\n;QTY:=9\nqty := 3\nQtyMain:=4\nQTYMAINGIRDER:=2\nSTUB:=100,200\nHORN:=10,20,30\n"
         "GableLadder:=5\nExternalSupport:=1\nAdjustTrusses:=0\nDIM:=Span,8000\nSET:=Hip\nFLAG:=3,1\nGROUP:=G1\n"
         "BCDepth:=45\nTrussMacroEnd\nTCDepth:=0\nTrussMacroStart\nID:=1\n");
    ASSERT_EQ(m_aMacros.GetSize(), 2);
    CRTrussMacroParser* pFirst = m_aMacros[0];
    EXPECT_EQ(pFirst->m_nMacroIndex, 2);
    EXPECT_DOUBLE_EQ(pFirst->m_ptPos.y, 2000.0);
    EXPECT_EQ(pFirst->m_nQty, 1);
    EXPECT_EQ(pFirst->m_nQtyMain, 1);
    EXPECT_EQ(pFirst->m_nQtyMainGirder, -1);
    EXPECT_EQ(pFirst->m_nTCDepth, 30);
    EXPECT_EQ(pFirst->m_nLayer, m_pFrame->m_nCurLayer);

    CRTrussMacroParser* pSecond = m_aMacros[1];
    EXPECT_EQ(pSecond->m_nQty, 3);
    EXPECT_EQ(pSecond->m_nQtyMain, 4);
    EXPECT_EQ(pSecond->m_nQtyMainGirder, 2);
    EXPECT_DOUBLE_EQ(pSecond->m_adStub[0], 0.0);
    EXPECT_DOUBLE_EQ(pSecond->m_adHorn[2], 30.0);
    EXPECT_EQ(pSecond->m_nGableCount, 5);
    EXPECT_DOUBLE_EQ(pSecond->m_dGableSpacing, -1.0);
    EXPECT_EQ(pSecond->m_nSupportAnswer, 0);
    EXPECT_EQ(pSecond->m_nAdjustAnswer, -1);
    ASSERT_EQ(pSecond->m_aDims.GetSize(), 1);
    EXPECT_EQ(pSecond->m_aDims[0], CString("Span,8000"));
    EXPECT_EQ(pSecond->m_aSwitches[0], CString("Hip"));
    EXPECT_EQ(pSecond->m_aParams[0], CString("3,1"));
    EXPECT_EQ(pSecond->m_strGroup, CString("G1"));
    // A line inside the block is no command word: the depth in force at the
    // block's end is the one before it.
    EXPECT_EQ(pSecond->m_nTCDepth, 30);
    EXPECT_EQ(pSecond->m_nBCDepth, nGetScriptBottomChordDepth());
    vReadChordDepthWord("TCDepth:=0");
    vReadChordDepthWord("BCDepth:=0");
}

TEST_F(ScriptMacroBlockTest, AnswersAtTheEndsOfTheNumberRangeKeepTheirPlace)
{
    vRun("TrussMacroStart\nAdjustTrusses:=-2147483648\nExternalSupport:=2147483647\nTrussMacroEnd\n"
         "TrussMacroStart\nAdjustTrusses:=-9999999999\nExternalSupport:=-2147483647\nTrussMacroEnd\n");
    ASSERT_EQ(m_aMacros.GetSize(), 2);
    EXPECT_EQ(m_aMacros[0]->m_nAdjustAnswer, std::numeric_limits<int>::min());
    EXPECT_EQ(m_aMacros[0]->m_nSupportAnswer, std::numeric_limits<int>::max() - 1);
    EXPECT_EQ(m_aMacros[1]->m_nSupportAnswer, std::numeric_limits<int>::min());
}

TEST_F(ScriptMacroBlockTest, ApplyingABlockWithoutAMacroThatRunsAtAPointLeavesThePlanAsItIs)
{
    vRun("TrussMacroStart\nID:=0\nPOS:=1000,2000\nQTY:=2\nTrussMacroEnd\n");
    ASSERT_EQ(m_aMacros.GetSize(), 1);
    const INT_PTR nTrusses = m_pDoc->pGetTrussAr()->GetSize();
    m_aMacros[0]->vApply(CGPoint(500, 500));
    EXPECT_EQ(m_aMacros[0]->m_aMacros.GetSize(), 0);
    EXPECT_EQ(m_pDoc->pGetTrussAr()->GetSize(), nTrusses);
}
