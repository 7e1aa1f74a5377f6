// The joist macro: joist places across a bay, the dimension list in its
// short and long forms and as stored, the validity rules and the joists it
// generates.
#include "roofgen/RTralvekMacro.h"

#include "core/GPointArray.h"
#include "core/tests/DocArchiveSupport.h"
#include "project/RCommon.h"
#include "roofgen/tests/LookerFixture.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"

#include <vector>

namespace
{

struct JoistMacro : public LookerDocTest
{
    void SetUp() override
    {
        LookerDocTest::SetUp();
        doc.pGetCommon()->vSetReal(76, 72.0);
        doc.pGetCommon()->vSetReal(2, 2400.0);
    }
    // The bay from x = 0 to x = dWidth, the joists running along y.
    void vSetBay(CRTralvekMacro& macro, double dWidth)
    {
        CRJoistRun run;
        run.m_Line[0] = CGPoint(0, 0);
        run.m_Line[1] = CGPoint(0, 4000);
        run.m_FarPnt = CGPoint(dWidth, 2000);
        macro.vSetRunRecord(run);
        CRPrimitiveTypeAr<double> a;
        for (double d : {600.0, 600.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0})
            a.Add(d);
        macro.vSetDimensions(a);
    }
    static std::vector<double> Stations(const CGPointArray& a)
    {
        std::vector<double> v;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            v.push_back(a[i].x);
        return v;
    }
};

TEST_F(JoistMacro, JoistsStandAtTheSpacingAndOnBothEdges)
{
    struct Case { double dWidth; std::vector<double> aX; };
    const Case aCases[] = {
        {3000.0, {0, 600, 1200, 1800, 2400, 3000}},
        {2500.0, {0, 600, 1200, 1800, 2400, 2500}},
    };
    for (const Case& c : aCases)
    {
        CRTralvekMacro macro(&doc);
        macro.vSetDefaultDimensions(&doc);
        vSetBay(macro, c.dWidth);
        CGPointArray aStarts, aEnds;
        int nSupport = -2;
        ASSERT_EQ(macro.nLayoutJoists(aStarts, aEnds, nSupport), (int)c.aX.size()) << c.dWidth;
        const std::vector<double> aX = Stations(aStarts);
        for (size_t i = 0; i < c.aX.size(); ++i)
        {
            EXPECT_NEAR(aX[i], c.aX[i], 1e-6) << c.dWidth << " joist " << i;
            EXPECT_NEAR(aEnds[(INT_PTR)i].y, 4000.0, 1e-6);
        }
        EXPECT_EQ(nSupport, 1) << "the first regular joist";
    }
}

TEST_F(JoistMacro, TheShortListConvertsToTheLongAndBack)
{
    CRTralvekMacro macro(&doc);
    for (bool bSecond : {false, true})
    {
        CRPrimitiveTypeAr<double> a;
        for (double d : {600.0, 50.0, 200.0, 30.0})
            a.Add(d);
        macro.vConvertDimensions(a, 0, bSecond);
        ASSERT_EQ(a.GetSize(), 8);
        EXPECT_EQ(a[0], 600.0);
        EXPECT_EQ(a[1], 600.0);
        macro.vConvertDimensions(a, 0, bSecond);
        ASSERT_EQ(a.GetSize(), 4);
        if (!bSecond)
        {
            EXPECT_EQ(a[0], 600.0);
            EXPECT_EQ(a[1], 50.0);
            EXPECT_EQ(a[2], 200.0);
            EXPECT_EQ(a[3], 30.0);
        }
    }
    int nMin = 0, nMax = 0;
    macro.vGetDimCounts(false, nMin, nMax);
    EXPECT_EQ(nMax, 4);
    macro.vGetDimCounts(true, nMin, nMax);
    EXPECT_EQ(nMin, 4);
    EXPECT_EQ(nMax, 8);
}

TEST_F(JoistMacro, TheStoredListKeepsEightValues)
{
    CRTralvekMacro macro(&doc);
    for (int nStored : {10, 3})
    {
        std::vector<BYTE> aBytes = aStoreInDoc(doc, 589, [&](CArchive& ar) {
            ar << (WORD)nStored;
            for (int i = 0; i < nStored; ++i)
                ar << double(i + 1);
        });
        EXPECT_TRUE(bLoadFromDoc(doc, 589, aBytes, [&](CArchive& ar) { macro.Serialize(ar); })) << nStored;
        CRPrimitiveTypeAr<double>* pList = doc.pGetRealArray(57);
        ASSERT_NE(pList, nullptr);
        ASSERT_EQ(pList->GetSize(), 8);
        EXPECT_EQ((*pList)[2], 3.0);
        EXPECT_EQ((*pList)[7], nStored == 10 ? 8.0 : 0.0);
    }
}

bool bValid(CRTralvekMacro& macro, std::initializer_list<double> l, int nKind)
{
    CRPrimitiveTypeAr<double> a;
    for (double d : l)
        a.Add(d);
    return macro.bValidDimensions(a, nKind);
}

TEST_F(JoistMacro, DimensionRulesByKind)
{
    CRTralvekMacro macro(&doc);
    EXPECT_TRUE(bValid(macro, {600}, 3));
    EXPECT_FALSE(bValid(macro, {0}, 3));
    EXPECT_FALSE(bValid(macro, {}, 3)) << "too short";
    macro.m_bOption246 = 0;
    EXPECT_FALSE(bValid(macro, {600, 0, 0, 0, 0, 0, 0, -1}, 4));
    macro.m_bOption246 = 1;
    EXPECT_TRUE(bValid(macro, {600, 0, 0, 0, 0, 0, 0, -1}, 4));
    EXPECT_TRUE(bValid(macro, {600, 600, 0, 0}, 7));
    EXPECT_FALSE(bValid(macro, {600, 600, -1, 0}, 8));
    EXPECT_FALSE(bValid(macro, {600, 600, 0, 0}, 5));
}

TEST_F(JoistMacro, GeneratedJoistsShareMarksByLengthAndSitOnTheBearingHeight)
{
    CRTralvekMacro macro(&doc);
    macro.vSetDefaultDimensions(&doc);
    vSetBay(macro, 3000.0);
    ASSERT_EQ(macro.nGenerate(nullptr), 1);
    CRTrussAr& aJoists = macro.GetGeneratedTrusses();
    ASSERT_EQ(aJoists.GetSize(), 6);
    EXPECT_EQ(doc.pGetTrussAr()->GetSize(), 6);
    EXPECT_EQ(doc.dGetCommonReal(9), 600.0);
    for (INT_PTR i = 0; i < aJoists.GetSize(); ++i)
    {
        CRTruss* p = aJoists.pGetTruss(i);
        EXPECT_EQ(p->m_Type, CRTrussType(8, 0));
        EXPECT_EQ(p->m_strMark, aJoists.pGetTruss(0)->m_strMark);
        EXPECT_EQ(p->m_dEndHeight[0], 2400.0);
        if (i > 0 && i + 1 < aJoists.GetSize())
            EXPECT_EQ(p->m_nRefLine, 1) << "centred";
    }
    EXPECT_NE(aJoists.pGetTruss(0)->m_nRefLine, 1) << "the edge joist lies inside the bay";
    EXPECT_EQ(aJoists.pGetTruss(0)->m_nRefLine + aJoists.pGetTruss(5)->m_nRefLine, 2);
    for (INT_PTR i = 0; i < aJoists.GetSize(); ++i)
        aTrusses.emplace_back(aJoists.pGetTruss(i));
    macro.GetGeneratedTrusses().RemoveAll();
}

} // namespace
