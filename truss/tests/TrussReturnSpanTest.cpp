// Members meeting trusses with a return span: where a hip mono stops, the
// length by which the longest truss of a mark exceeds another, and the
// return-span truss an end crosses on its way to the middle.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <memory>
#include <vector>

namespace
{
class TrussReturnSpanTest : public ::testing::Test
{
protected:
    void SetUp() override { vSetForcedDoc(&m_doc); }
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        vSetForcedDoc(nullptr);
    }
    CRTruss* pAdd(short nFamily, short nVariant, const CGPoint& a, const CGPoint& b, const char* pszMark = "T1")
    {
        m_owned.push_back(std::make_unique<CRTruss>());
        CRTruss* p = m_owned.back().get();
        p->m_Type = CRTrussType(nFamily, nVariant);
        p->m_Pnt[0] = a;
        p->m_Pnt[1] = b;
        p->m_strMark = pszMark;
        m_list.Add(p);
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    CKapDoc m_doc;
    CRTrussAr m_list;
    std::vector<std::unique_ptr<CRTruss>> m_owned;
};

TEST_F(TrussReturnSpanTest, HipMonoStopsAtTheReturnSpanItCrosses)
{
    CRTruss* pMono = pAdd(0, 3, CGPoint(0, 0, 0), CGPoint(6000, 0, 0), "HM");
    CRTruss* pReturn = pAdd(0, 0, CGPoint(4000, -1000, 0), CGPoint(4000, 1000, 0), "R");
    CGLine line;
    pMono->GetLineToReturn(line, &m_list);
    EXPECT_NEAR(line.m_ptEnd.x, 6000.0, 1e-9);
    pReturn->vSetHasReturn(1);
    pMono->GetLineToReturn(line, &m_list);
    EXPECT_NEAR(line.m_ptEnd.x, 4000.0, 1e-9);
    // Another kind of member keeps its whole line.
    pMono->m_Type = CRTrussType(0, 0);
    pMono->GetLineToReturn(line, &m_list);
    EXPECT_NEAR(line.m_ptEnd.x, 6000.0, 1e-9);

    // A crossing closer than 100 to the start does not count.
    CGPoint x;
    EXPECT_FALSE(pMono->bFindReturnHit(&m_list, CGLine(CGPoint(3950, 0, 0), CGPoint(9000, 0, 0)), x));
    ASSERT_TRUE(pMono->bFindReturnHit(&m_list, CGLine(CGPoint(3900, 0, 0), CGPoint(9000, 0, 0)), x));
    EXPECT_NEAR(x.x, 4000.0, 1e-9);
}

TEST_F(TrussReturnSpanTest, MarkLengthExcessIgnoresCaseAndOtherMarks)
{
    CRTruss* pShort = pAdd(0, 0, CGPoint(0, 0, 0), CGPoint(5000, 0, 0), "t1");
    pAdd(0, 0, CGPoint(0, 1000, 0), CGPoint(5600, 1000, 0), "T1");
    pAdd(0, 0, CGPoint(0, 2000, 0), CGPoint(9000, 2000, 0), "T2");
    EXPECT_NEAR(pShort->dGetMarkLengthExcess(&m_list), 600.0, 1e-9);
    EXPECT_EQ(pShort->dGetMarkLengthExcess(nullptr), 0.0);
    CRTrussAr aOthers;
    aOthers.Add(m_list.GetAt(2));
    EXPECT_EQ(pShort->dGetMarkLengthExcess(&aOthers), 0.0);
}

TEST_F(TrussReturnSpanTest, EachTrussOnAReturnTakesWhatItsOwnMeasureAgainstItsMarkGives)
{
    // Two girders with returns; main trusses and hip monos of marks alike but
    // for case start on the first, some with their ends free, some running
    // past the second girder (a hip mono stops there).
    CRTruss* pGirder = pAdd(0, 0, CGPoint(4000, -1000, 0), CGPoint(4000, 40000, 0), "G1");
    pAdd(0, 0, CGPoint(12000, -1000, 0), CGPoint(12000, 40000, 0), "G2")->vSetHasReturn(1);
    pGirder->vSetHasReturn(1);
    const char* const aMarks[] = {"T1", "t1", "T2", "HM", "hm", "F"};
    for (int i = 0; i < 48; ++i)
    {
        const char* pszMark = aMarks[(i * 7 + i / 6) % 6];
        const bool bMono = pszMark[0] == 'H' || pszMark[0] == 'h';
        const double y = 600.0 * i;
        CRTruss* p = pAdd(0, bMono ? 3 : 0, CGPoint(4000, y, 0), CGPoint(9000 + 317.0 * ((i * 5) % 17), y, 0), pszMark);
        if (i % 5 != 0)
        {
            p->m_nEndCode[0] = short(i % 3 == 0 ? 3 : 2);
            p->m_pEndObject[0] = pGirder;
        }
    }
    auto expected = [](CRTrussAr& aTrusses, CRTrussAr* pList) {
        std::vector<double> a;
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        {
            const CRTruss* p = aTrusses.pGetTruss(i);
            a.push_back(p->bIsEndOnReturn(0) && !p->bHasEndCut(0) && pList != nullptr ? p->dGetMarkLengthExcess(pList)
                                                                                       : 0.0);
        }
        return a;
    };
    // The whole list against itself; then every other truss against a list
    // that lacks some of them and of their marks' trusses.
    CRTrussAr aSome, aOthers;
    for (INT_PTR i = 0; i < m_list.GetSize(); ++i)
    {
        if (i % 2 == 0)
            aSome.Add(m_list.GetAt(i));
        if (i % 3 != 0)
            aOthers.Add(m_list.GetAt(i));
    }
    struct Case
    {
        const char* pszName;
        CRTrussAr* pTrusses;
        CRTrussAr* pList;
    };
    const Case aCases[] = {{"the list itself", &m_list, &m_list}, {"another list", &aSome, &aOthers},
                           {"no list", &aSome, nullptr}};
    int nExtended = 0;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        const std::vector<double> aWant = expected(*c.pTrusses, c.pList);
        for (INT_PTR i = 0; i < c.pTrusses->GetSize(); ++i)
            c.pTrusses->pGetTruss(i)->m_dStartExtension = -1.0;
        c.pTrusses->vUpdateStartExtensions(c.pList);
        for (INT_PTR i = 0; i < c.pTrusses->GetSize(); ++i)
        {
            EXPECT_EQ(c.pTrusses->pGetTruss(i)->m_dStartExtension, aWant[size_t(i)]) << i;
            nExtended += aWant[size_t(i)] != 0.0 ? 1 : 0;
        }
    }
    EXPECT_GT(nExtended, 20);
}

TEST_F(TrussReturnSpanTest, EndFindsTheReturnSpanNearestTheMiddle)
{
    CRTruss* pTruss = pAdd(0, 0, CGPoint(0, 0, 0), CGPoint(8000, 0, 0));
    CRTruss* pFar = pAdd(0, 0, CGPoint(1000, -500, 0), CGPoint(1000, 500, 0));
    CRTruss* pNear = pAdd(0, 0, CGPoint(3000, -500, 0), CGPoint(3000, 500, 0));
    // Ending on the truss line is no crossing.
    CRTruss* pTouching = pAdd(0, 0, CGPoint(3500, 0, 0), CGPoint(3500, 900, 0));
    for (CRTruss* p : {pFar, pNear, pTouching})
        p->vSetHasReturn(1);
    m_doc.pGetCommon()->vSetInt(164, 0);
    EXPECT_EQ(pTruss->pFindReturnTrussAtEnd(&m_doc, 0), pNear);
    EXPECT_EQ(pTruss->pFindReturnTrussAtEnd(&m_doc, 1), nullptr);
    // Another layer counts only when the project looks across layers.
    pNear->m_nLayer = 3;
    EXPECT_EQ(pTruss->pFindReturnTrussAtEnd(&m_doc, 0), pFar);
    m_doc.pGetCommon()->vSetInt(164, 1);
    EXPECT_EQ(pTruss->pFindReturnTrussAtEnd(&m_doc, 0), pNear);
}
} // namespace
