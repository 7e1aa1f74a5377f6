// The follow-up of changed trusses: which trusses count as changed, what
// they carry (ordinary trusses and loose timber apart) and which of them
// must pass their load on again.
#include "app/KapDoc.h"
#include "app/RChangedTrussLists.h"
#include "loads/RTrussAuxData.h"
#include "printing/RefitTrusses.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"

#include <gtest/gtest.h>

namespace {

class ChangedTrussListsTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        m_doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
    }
    // A truss of the project along the line, designed (state 1) unless told.
    CRTruss* Truss(const char* pszMark, CGPoint a, CGPoint b, short nFamily = 0, short nState = 1)
    {
        auto* pTruss = new CRTruss;
        pTruss->m_strMark = pTruss->m_strDesignName = pszMark;
        pTruss->m_Type = CRTrussType(nFamily, 0);
        pTruss->m_Pnt[0] = a;
        pTruss->m_Pnt[1] = b;
        pTruss->m_dWidth = 45.0;
        pTruss->m_nRefLine = 0;
        pTruss->m_nDesignState = nState;
        m_doc.pGetTrussAr()->Add(pTruss);
        return pTruss;
    }
    // A girder along the x axis, with one truss resting on it from the
    // reference side (left of its line) per family given.
    CRTruss* Girder(std::initializer_list<short> anFamilies)
    {
        CRTruss* pGirder = Truss("G1", CGPoint(0, 0, 0), CGPoint(6000, 0, 0));
        pGirder->vSetHasReturn(1);
        double x = 1000;
        for (short nFamily : anFamilies)
        {
            CRTruss* pResting = Truss(nFamily == 5 ? "L1" : "T1", CGPoint(x, 0, 0), CGPoint(x, 4000, 0), nFamily);
            pGirder->m_aLinkedTrusses.Add(pResting);
            x += 1000;
        }
        return pGirder;
    }
    CRChangedTrussLists& Lists() { return *m_doc.pGetChangedTrussAr(); }
    CKapDoc m_doc;
};

TEST_F(ChangedTrussListsTest, OnlyGirdersCountAsChangedAndEachOnce)
{
    CRTruss* pGirder = Truss("G1", CGPoint(0, 0, 0), CGPoint(6000, 0, 0));
    pGirder->vSetHasReturn(1);
    CRTruss* pPlain = Truss("T1", CGPoint(0, 1000, 0), CGPoint(6000, 1000, 0));
    CRTruss* pLoose = Truss("L1", CGPoint(0, 2000, 0), CGPoint(6000, 2000, 0), 5);
    pLoose->vSetHasReturn(1);
    for (CRTruss* pTruss : {pGirder, pGirder, pPlain, pLoose})
        Lists().vAddReturnTruss(&m_doc, pTruss);
    ASSERT_EQ(Lists().GetSize(), 1);
    EXPECT_EQ(Lists().GetAt(0), pGirder);
}

TEST_F(ChangedTrussListsTest, WhatAGirderCarriesIsSplitIntoTrussesAndLooseTimber)
{
    CRTruss* pGirder = Girder({0, 5, 0});
    // Resting from the other side, or without a design file, it is not carried.
    CRTruss* pBehind = Truss("T2", CGPoint(4500, 0, 0), CGPoint(4500, -4000, 0));
    CRTruss* pUndesigned = Truss("T3", CGPoint(5000, 0, 0), CGPoint(5000, 4000, 0), 0, 0);
    pGirder->m_aLinkedTrusses.Add(pBehind);
    pGirder->m_aLinkedTrusses.Add(pUndesigned);
    Lists().vAddReturnTruss(&m_doc, pGirder);
    Lists().vCollectLoadedTrusses(&m_doc);
    EXPECT_EQ(Lists().m_aCarried.GetSize(), 2);
    EXPECT_EQ(Lists().m_aLoose.GetSize(), 1);
    CStringArray aMarks;
    Lists().vGetLoadedMarks(aMarks);
    ASSERT_EQ(aMarks.GetSize(), 1);
    EXPECT_EQ(aMarks[0], CString("T1"));
    CObArray aOfMark;
    Lists().vGetLoadedByMark("t1", aOfMark);
    EXPECT_EQ(aOfMark.GetSize(), 2);

    CStringArray aLines;
    Lists().vTrace(&m_doc, aLines);
    ASSERT_EQ(aLines.GetSize(), 2);
    EXPECT_EQ(aLines[0], CString("\tG1, #0"));
    EXPECT_EQ(aLines[1], CString("\tL1, #2"));

    Lists().vClearTrussLists();
    EXPECT_EQ(Lists().GetSize() + Lists().m_aCarried.GetSize() + Lists().m_aLoose.GetSize(), 0);
}

TEST_F(ChangedTrussListsTest, OnlyLooseTimberOnAGirderWithStaleLoadTransferFlagsIt)
{
    struct Case
    {
        const char* pszName;
        std::initializer_list<short> anCarried;
        bool bLoadReachesIt;
        short nFlag;
    };
    const Case cases[] = {
        {"carries nothing", {}, true, 0},
        {"carries only trusses", {0, 0}, true, 0},
        {"carries loose timber, load transfer as stored", {5}, false, 0},
        {"carries loose timber, load transfer changed", {0, 5}, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.DeleteContents();
        CRTruss* pGirder = Girder(c.anCarried);
        if (c.bLoadReachesIt)
        {
            // Load arrives where the design file (there is none) lists none.
            CRTruss* pSource = Truss("S1", CGPoint(3000, 0, 0), CGPoint(3000, -4000, 0));
            CRTransferData entry;
            entry.m_pObject = pSource;
            entry.m_Pnt = CGPoint(3000, 0, 0);
            pGirder->pGetAuxData()->m_aIncoming.Add(entry);
        }
        Lists().vAddReturnTruss(&m_doc, pGirder);
        Lists().vFlagLoadChanges(&m_doc);
        EXPECT_EQ(pGirder->m_nLoadChanged, c.nFlag);
        EXPECT_EQ(Lists().m_aCarried.GetSize(), 0) << "the set's own lists stay as they were";
    }
}

// After a properties edit the main frame completes the set and flags a
// girder whose loose timber now passes it a load its design file does not
// list; one that carries only trusses keeps its flag.
TEST_F(ChangedTrussListsTest, TheEditsFollowUpFlagsAGirderWithStaleLoadTransfer)
{
    for (bool bLoose : {true, false})
    {
        SCOPED_TRACE(bLoose ? "loose timber on it" : "only trusses on it");
        m_doc.DeleteContents();
        CRTruss* pGirder = bLoose ? Girder({0, 5}) : Girder({0});
        CRTransferData entry;
        entry.m_pObject = Truss("S1", CGPoint(3000, 0, 0), CGPoint(3000, -4000, 0));
        entry.m_Pnt = CGPoint(3000, 0, 0);
        pGirder->pGetAuxData()->m_aIncoming.Add(entry);
        Lists().vAddReturnTruss(&m_doc, pGirder);
        vAddRelatedChangedTrusses(&m_doc);
        EXPECT_EQ(pGirder->m_nLoadChanged, bLoose ? 1 : 0);
        Lists().vClearTrussLists();
    }
}

} // namespace
