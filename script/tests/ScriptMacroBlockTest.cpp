/*
 * Checks how TrussMacroStart blocks of a script turn into CRTrussMacroParser objects and what
 * those then do. vRun fills m_aMacros with one parser for each finished block. The first tests
 * read the parsed values, and later ones carry them on: vApply on the plan, vSetMacroValues into a
 * macro, and vAdjustMacroTrusses onto trusses. The chord depths are state outside the parsers, so
 * the test that sets them puts them back.
 */
#include "script/tests/ScriptTestSupport.h"

#include "trussdata/RFormats.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RTrussMacroBas.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

class ScriptMacroBlockTest : public ScriptTestBase
{
};

TEST_F(ScriptMacroBlockTest, BlocksBecomeParsersWithTheirValues)
{
    // The third block has no TrussMacroEnd and leaves no parser, so two remain. In the second,
    // ";QTY:=9" is a remark and "qty := 3" counts.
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
    // -1 marks a count that the block did not give, which differs from a given 0.
    EXPECT_EQ(pFirst->m_nQtyMainGirder, -1);
    EXPECT_EQ(pFirst->m_nTCDepth, 30);
    EXPECT_EQ(pFirst->m_nLayer, m_pFrame->m_nCurLayer);

    CRTrussMacroParser* pSecond = m_aMacros[1];
    EXPECT_EQ(pSecond->m_nQty, 3);
    EXPECT_EQ(pSecond->m_nQtyMain, 4);
    EXPECT_EQ(pSecond->m_nQtyMainGirder, 2);
    // STUB needs three numbers and has two, so all of it is dropped and the first stays 0; HORN
    // has its three.
    EXPECT_DOUBLE_EQ(pSecond->m_adStub[0], 0.0);
    EXPECT_DOUBLE_EQ(pSecond->m_adHorn[2], 30.0);
    EXPECT_EQ(pSecond->m_nGableCount, 5);
    // The ladder's second item, the spacing, is absent and stays at -1.
    EXPECT_DOUBLE_EQ(pSecond->m_dGableSpacing, -1.0);
    // An answer is stored one lower than written: 1 becomes 0, and 0 becomes -1.
    EXPECT_EQ(pSecond->m_nSupportAnswer, 0);
    EXPECT_EQ(pSecond->m_nAdjustAnswer, -1);
    ASSERT_EQ(pSecond->m_aDims.GetSize(), 1);
    // The entries are kept as text here and taken apart only when they are handed to a macro.
    EXPECT_EQ(pSecond->m_aDims[0], CString("Span,8000"));
    EXPECT_EQ(pSecond->m_aSwitches[0], CString("Hip"));
    EXPECT_EQ(pSecond->m_aParams[0], CString("3,1"));
    EXPECT_EQ(pSecond->m_strGroup, CString("G1"));
    // A line inside the block is no command word: the depth in force at the
    // block's end is the one before it.
    EXPECT_EQ(pSecond->m_nTCDepth, 30);
    EXPECT_EQ(pSecond->m_nBCDepth, nGetScriptBottomChordDepth());
    // The depths outlive the parsers, so they go back to 0 before another test runs a script.
    vReadChordDepthWord("TCDepth:=0");
    vReadChordDepthWord("BCDepth:=0");
}

TEST_F(ScriptMacroBlockTest, AnswersAtTheEndsOfTheNumberRangeKeepTheirPlace)
{
    // Storing an answer one lower must not wrap around at the smallest int. -2147483648 stays as
    // it is, 2147483647 becomes one less, and -2147483647 just reaches the smallest value.
    vRun("TrussMacroStart\nAdjustTrusses:=-2147483648\nExternalSupport:=2147483647\nTrussMacroEnd\n"
         "TrussMacroStart\nAdjustTrusses:=-9999999999\nExternalSupport:=-2147483647\nTrussMacroEnd\n");
    ASSERT_EQ(m_aMacros.GetSize(), 2);
    EXPECT_EQ(m_aMacros[0]->m_nAdjustAnswer, std::numeric_limits<int>::min());
    EXPECT_EQ(m_aMacros[0]->m_nSupportAnswer, std::numeric_limits<int>::max() - 1);
    EXPECT_EQ(m_aMacros[1]->m_nSupportAnswer, std::numeric_limits<int>::min());
}

TEST_F(ScriptMacroBlockTest, ApplyingABlockWithoutAMacroThatRunsAtAPointLeavesThePlanAsItIs)
{
    // ID 0 leads to no macro, so applying the block makes no truss even though it asks for two.
    vRun("TrussMacroStart\nID:=0\nPOS:=1000,2000\nQTY:=2\nTrussMacroEnd\n");
    ASSERT_EQ(m_aMacros.GetSize(), 1);
    const INT_PTR nTrusses = m_pDoc->pGetTrussAr()->GetSize();
    m_aMacros[0]->vApply(CGPoint(500, 500));
    EXPECT_EQ(m_aMacros[0]->m_aMacros.GetSize(), 0);
    EXPECT_EQ(m_pDoc->pGetTrussAr()->GetSize(), nTrusses);
}

namespace
{
// A macro with three named dimensions that notes what the block gives it.
class CNotingMacro : public CRTrussMacroBas
{
public:
    explicit CNotingMacro(CKapDoc* pDoc) : CRTrussMacroBas(pDoc, 0) {}
    // The names are separated by bars, and a name's place, counted from 1, is its row.
    void GetMacroName(CString& strNames, bool, bool) const override { strNames = "Span|Pitch|Hip"; }
    // Both setters append to one string, so the test sees the order of the calls as well as their
    // values.
    void vSetKeyedValue(int nRow, bool, int nValue) override { m_strNoted.AppendFormat("key %d=%d ", nRow, nValue); }
    void vSetParam(int nType, int nValue) override { m_strNoted.AppendFormat("param %d=%d ", nType, nValue); }
    CString m_strNoted;
};
} // namespace

TEST_F(ScriptMacroBlockTest, TheBlocksEntriesReachTheMacroWhenTheyHaveTheirItems)
{
    // Span,8000 fills the first value. SET:=Hip alone stands for 1 and Hip,4 passes 4, while -1
    // and the entry with a third item are not passed on. FLAG needs two items, so FLAG:=9 is
    // dropped.
    vRun("TrussMacroStart\nDIM:=Span,8000\nDIM:=Pitch\nDIM:=Eaves,300\nSET:=Hip\nSET:=Hip,-1\nSET:=Hip,4\n"
         "SET:=Hip,1,2\nFLAG:=3,1\nFLAG:=9\nTrussMacroEnd\n");
    ASSERT_EQ(m_aMacros.GetSize(), 1);
    CNotingMacro macro(m_pDoc);
    m_aMacros[0]->vSetMacroValues(macro);
    // The size is asserted first, because the next line reads element 0.
    ASSERT_GE(macro.GetValues().GetSize(), 1);
    EXPECT_DOUBLE_EQ(macro.GetValues()[0], 8000.0);
    EXPECT_LT(macro.GetValues().GetSize(), 2) << "a dimension without its value and an unknown name set nothing";
    // Hip is the third name: its row is 3.
    EXPECT_EQ(macro.m_strNoted, CString("key 3=1 key 3=4 param 3=1 "));
}

TEST_F(ScriptMacroBlockTest, TheMacrosTrussesTakeTheBlocksCountsGroupLayerStubsAndGableLadder)
{
    vRun("TrussMacroStart\nQTY:=3\nQTYMAIN:=4\nQTYMAINGIRDER:=2\nSTUB:=100,200,300\nHORN:=10,20,30\n"
         "GABLELADDER:=5,600\nGROUP:=G1\nTrussMacroEnd\n");
    ASSERT_EQ(m_aMacros.GetSize(), 1);
    CRTrussMacroParser& parser = *m_aMacros[0];
    parser.m_nLayer = 2;
    // The fields up to bGirder describe a truss as the macro delivers it; those from nQuantity on
    // are what the block must make of it.
    struct SMade
    {
        const char* pszName;
        short nFamily, nVariant;
        const char* pszMark;
        short nPlies;
        bool bGirder;
        int nQuantity;
        double dStubLeft, dStubRight, dHornLeft, dHornRight;
    };
    // Common trusses take QTYMAIN 4 and the common girder QTYMAINGIRDER 2; other trusses go by QTY
    // 3. The two trusses marked L1 have 2 + 1 = 3 plies together, and 3 * 3 = 9 is set on both.
    // The hip takes the third stub, 300, on its left and the third horn, 30, on its right.
    const SMade aMade[] = {
        {"common truss", 0, 0, "T1", 1, false, 4, 100, 200, 10, 20},
        {"common girder", 0, 0, "T2", 2, true, 2, 100, 200, 10, 20},
        {"hip: the third stub and horn", 0, 3, "H1", 1, false, 3, 300, 0, 0, 30},
        {"two plies and one more of its mark", 5, 0, "L1", 2, false, 9, 0, 0, 0, 0},
        {"the other of its mark", 5, 0, "L1", 1, false, 9, 0, 0, 0, 0},
    };
    CRTrussAr aTrusses;
    // aOwned deletes the trusses; aTrusses gets raw pointers to the same objects.
    std::vector<std::unique_ptr<CRTruss>> aOwned;
    for (const SMade& m : aMade)
    {
        aOwned.push_back(std::make_unique<CRTruss>(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(m.nFamily, m.nVariant)));
        CRTruss* p = aOwned.back().get();
        p->m_Type.m_nFamily = m.nFamily;
        p->m_Type.m_nVariant = m.nVariant;
        p->m_strMark = m.pszMark;
        p->m_nPlies = m.nPlies;
        p->vSetHasReturn(m.bGirder ? 1 : 0);
        aTrusses.Add(p);
    }
    // All trusses go in with one call, since the quantity of one L1 depends on the other.
    parser.vAdjustMacroTrusses(aTrusses);
    for (size_t i = 0; i < std::size(aMade); ++i)
    {
        const SMade& m = aMade[i];
        SCOPED_TRACE(m.pszName);
        CRTruss* p = aOwned[i].get();
        EXPECT_EQ(p->m_nQuantity, m.nQuantity);
        EXPECT_EQ(p->m_strGroup, CString("G1"));
        EXPECT_EQ(p->m_nLayer, 2);
        EXPECT_EQ(p->m_nSystemFamily, 100);
        EXPECT_DOUBLE_EQ(p->m_dEndLength[0], m.dStubLeft);
        EXPECT_DOUBLE_EQ(p->m_dEndLength[1], m.dStubRight);
        // The end option follows the length: a stub of 100 switches it on, and 0 leaves it off.
        EXPECT_EQ(p->bGetEndOption(0), m.dStubLeft > 0.1 ? 1 : 0);
        EXPECT_DOUBLE_EQ(p->m_dSysHornL, m.dHornLeft);
        EXPECT_DOUBLE_EQ(p->m_dSysHornR, m.dHornRight);
        const bool bLadder = i == 0;
        EXPECT_EQ(p->bIsMultiple(), bLadder) << "only the first common truss carries the gable ladder";
        EXPECT_EQ(p->nGetMultipleCount(), bLadder ? 5 : 0);
        if (bLadder)
            EXPECT_DOUBLE_EQ(p->dGetSpacing(), 600.0);
    }
}
