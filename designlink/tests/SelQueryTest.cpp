// The selection query: which trusses, walls and roof surfaces each
// condition finds, how And and Or combine them, and the dialog adding what
// it found to the selection once and keeping the chosen method.
#include <gtest/gtest.h>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "designlink/RSelQuery.h"
#include "designlink/tests/DesignLinkTrusses.h"
#include "dialogs/QueryTree.h"
#include "dialogs/tests/QueryTreeTestSupport.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinProfile.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/tests/ClosedPlane.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <memory>

namespace
{
using Slot = CRSelQuery::Slot;

// Holds one complete set of query conditions. Slots that with() does not touch keep what Slot's
// own default gives them, and the tests count on that default being "not enabled".
struct Slots
{
    Slot a[CRSelQuery::nSlots];
    // Enables condition n and returns the same object, so calls can be chained. On a temporary, as
    // in Slots().with(5, 2.0), the reference is good only until the end of the full expression:
    // pass it on at once or copy it into a named Slots. The index n is not range-checked and must
    // be below nSlots.
    Slots& with(int n, double dValue, short nCompare = 0)
    {
        a[n].bEnabled = true;
        a[n].dValue = dValue;
        a[n].nCompare = nCompare;
        return *this;
    }
};

class SelQueryTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        // The document is a fixture member, so this raw pointer has to be withdrawn in TearDown
        // before the fixture goes.
        vSetForcedDoc(&m_doc);
        // An inner wall type 200 wide, with layer positions at 0 and 200. Its kind matters: the
        // outer-wall and firewall conditions must both miss walls of this type.
        m_type.vSetGeometry(200.0, aLayers(), CRWallType::KIND_INNER);
    }
    void TearDown() override
    {
        // Asked before Reset and Uninstall, while the driver still has the record of this test.
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Reset();
        CKvTestDriver::Uninstall();
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    static CArray<double, double>& aLayers()
    {
        // Static, so the array is filled on the first call only and then shared by the tests of
        // this run. The size check keeps the two positions from being added again.
        static CArray<double, double> a;
        if (a.GetSize() == 0)
        {
            a.Add(0.0);
            a.Add(200.0);
        }
        return a;
    }
    CRTruss* pTruss(const char* pszMark, short nPlies, short nFamily = 0, short nVariant = 0)
    {
        // All test trusses get the same two points, so a query can tell them apart only by mark,
        // plies, family, variant or what a test sets afterwards.
        CRTruss* p = pAddTestTruss(&m_doc, pszMark, nFamily, nVariant, CGPoint(0, 0), CGPoint(0, 4000));
        p->m_nPlies = nPlies;
        return p;
    }
    CRWall* pWall(double dTop)
    {
        // The wall is handed to the document's wall array and not deleted here. It points to the
        // fixture's m_type, which must therefore outlive it.
        auto* p = new CRWall;
        p->vSetDefaults();
        p->pWallType = &m_type;
        p->PntStart = CGPoint(0, 0);
        p->PntEnd = CGPoint(5000, 0);
        // Both ends, 0 and 1, get the same height, which makes the upper edge level and gives the
        // wall a single upper level to compare.
        for (short n = 0; n < 2; ++n)
            p->vSetZ(n, CRWall::LEVEL_UPPER, dTop);
        m_doc.pGetWallAr()->Add(p);
        return p;
    }
    CObArray& aFound(const Slots& slots, bool bOr)
    {
        // Emptied first, so that a hit from an earlier query cannot pass for one of this query.
        // The reference returned is m_aFound itself, which the next call overwrites.
        m_aFound.RemoveAll();
        CRSelQuery::vQuery(&m_doc, slots.a, bOr, m_aFound);
        return m_aFound;
    }
    // Looks for the very same object by address, in the result of the latest aFound call.
    bool bFound(CObject* p) const
    {
        for (INT_PTR i = 0; i < m_aFound.GetSize(); ++i)
            if (m_aFound[i] == p)
                return true;
        return false;
    }
    // Before the document, so the walls go before their type.
    CRWallType m_type;
    CKapDoc m_doc;
    // CObArray does not delete its elements, so emptying it leaves the document's objects alone.
    CObArray m_aFound;
};

TEST_F(SelQueryTest, ComparisonsAreEqualWithinAThousandthAndStrictOtherwise)
{
    struct Case
    {
        const char* pszName;
        double v;
        short nCompare;
        bool bMatch;
    };
    // Each case compares its value v with a slot value of 2.0, v standing on the left: with
    // comparison 1, 2.5 matches because 2.5 > 2.0. For comparison 0 the differences are 0.0005,
    // which is inside the tolerance, and 0.002, which is outside.
    const Case aCases[] = {
        {"equal within a thousandth", 2.0005, 0, true}, {"equal beyond it", 2.002, 0, false},
        {"greater is strict", 2.0, 1, false},           {"greater", 2.5, 1, true},
        {"less is strict", 2.0, 2, false},              {"less", 1.5, 2, true},
        {"an unknown comparison never matches", 2.0, 7, false},
    };
    for (const Case& c : aCases)
    {
        Slot slot;
        slot.bEnabled = true;
        slot.dValue = 2.0;
        slot.nCompare = c.nCompare;
        EXPECT_EQ(CRSelQuery::bMatches(c.v, slot), c.bMatch) << c.pszName;
    }
}

TEST_F(SelQueryTest, AndNeedsEverySlotThatHasAValueOrTakesAnyMatch)
{
    CRTruss* pTwoPly = pTruss("A", 2);
    CRTruss* pOnePly = pTruss("B", 1);
    CRTruss* pValley = pTruss("V", 2, 0, 4);
    // Ply 2 and "Truss": a valley has no truss value, so only its ply decides.
    const Slots slots = Slots().with(5, 2.0).with(12, 1.0);
    aFound(slots, false);
    EXPECT_TRUE(bFound(pTwoPly));
    EXPECT_FALSE(bFound(pOnePly)) << "its ply misses";
    EXPECT_TRUE(bFound(pValley)) << "a slot without values is passed over";
    // Under Or one match is enough. "A" and "V" come in through their two plies, while "B" fails
    // on its ply and gets no match from slot 15 either.
    aFound(Slots().with(5, 2.0).with(15, 1.0), true);
    EXPECT_TRUE(bFound(pTwoPly));
    EXPECT_FALSE(bFound(pOnePly));
    EXPECT_TRUE(bFound(pValley));
    // Without this rule an And over no conditions would be true for every object and would select
    // the whole document.
    aFound(Slots(), false);
    EXPECT_EQ(m_aFound.GetSize(), 0) << "no condition selects nothing";
}

TEST_F(SelQueryTest, WallsByLevelAndKindAndTheFirewallRule)
{
    CRWall* pLow = pWall(2400);
    CRWall* pHigh = pWall(2700);
    aFound(Slots().with(0, 2400.0), false);
    EXPECT_TRUE(bFound(pLow));
    EXPECT_FALSE(bFound(pHigh));
    // Slot 0 still matches the low wall at 2400, so only the added slot 26 can turn it away.
    aFound(Slots().with(0, 2400.0).with(26, 1.0), false);
    EXPECT_FALSE(bFound(pLow)) << "And: an inner wall is not an outer wall";
    aFound(Slots().with(0, 2400.0).with(26, 1.0), true);
    EXPECT_TRUE(bFound(pLow)) << "Or: its level is enough";
    // The firewall condition works as a filter under And, but under Or the matching level still
    // brings the wall in.
    aFound(Slots().with(0, 2400.0).with(27, 1.0), false);
    EXPECT_FALSE(bFound(pLow)) << "And with the firewall condition takes only firewalls";
    aFound(Slots().with(0, 2400.0).with(27, 1.0), true);
    EXPECT_TRUE(bFound(pLow));
}

TEST_F(SelQueryTest, RoofSurfacesByLevelPitchKindAndTheVirtualRule)
{
    CRRoofPlane* pPlane = pAddClosedPlane(m_doc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
    CRRoofSurface* pRoof = pPlane->pAddSurface(pPlane->m_LimitArea.pGetLine(0), 30.0);
    // Set at index 0 and 1 alike, so the surface has one base level, 2400, for slot 1 to match.
    pRoof->vSetBaseHeight(0, 2400);
    pRoof->vSetBaseHeight(1, 2400);
    aFound(Slots().with(1, 2400.0).with(18, 30.0), false);
    EXPECT_TRUE(bFound(pRoof));
    aFound(Slots().with(1, 2400.0).with(18, 45.0), false);
    EXPECT_FALSE(bFound(pRoof)) << "And: the pitch misses";
    aFound(Slots().with(1, 2400.0).with(18, 45.0), true);
    EXPECT_TRUE(bFound(pRoof)) << "Or: the level is enough";
    aFound(Slots().with(16, 1.0), false);
    EXPECT_FALSE(bFound(pRoof)) << "a roof is no ceiling";
    aFound(Slots().with(17, 1.0).with(24, 1.0), false);
    EXPECT_FALSE(bFound(pRoof)) << "And with the virtual condition takes only virtual surfaces";
    // Only this flag changes between the two queries, so the hit that follows is due to the
    // virtual condition alone.
    pRoof->vSetVirtual(true);
    aFound(Slots().with(24, 1.0), false);
    EXPECT_TRUE(bFound(pRoof));
}

TEST_F(SelQueryTest, TheDialogAddsWhatItFindsOnceAndKeepsTheMethod)
{
    CRTruss* pTwoPly = pTruss("A", 2);
    pTruss("B", 1);
    // Selected beforehand, so that the query finds a truss which is already in the selection.
    m_doc.pGetSelection()->Add(pTwoPly);
    // "0" stands for And, as the checked button in the script shows. The script then switches to
    // Or, which is stored as 1.
    WritePrivateProfileString("Query", "Method", "0", CKapApp::strGetIniPath(TRUE));
    // Registered before DoModal, because the script runs while the modal dialog is open. An ASSERT
    // inside it leaves only the script, not the test.
    CKvTestDriver::AnswerDialog(CRSelQuery::IDD, [](CKvDialogScript& s) {
        ASSERT_TRUE(s.Exists(CRSelQuery::IDC_CONDITIONS));
        EXPECT_EQ(s.GetCheck(CRSelQuery::IDC_AND), 1U) << "the method of the INI file";
        auto* pQuery = static_cast<CRSelQuery*>(s.GetDialog());
        CQueryTree& tree = *pQuery->m_pConditions;
        CSuperGridCtrl::CTreeItem* pPly = pFindCriterionRow(tree, 5);
        ASSERT_NE(pPly, nullptr);
        // The condition needs both its value as text and its check mark. With one condition And
        // and Or find the same truss, so the change of method shows only in the INI file.
        pPly->pInfo->vSetColumnText(CQueryTree::nConditionColumn, "2");
        tree.SetCheck(pPly->nRow, TRUE);
        s.Click(CRSelQuery::IDC_OR);
        s.Ok();
    });
    CRSelQuery query;
    EXPECT_EQ(query.DoModal(), IDOK);
    ASSERT_EQ(m_doc.pGetSelection()->GetSize(), 1) << "the truss already selected is not added twice";
    // The default of -1 keeps a missing entry from being taken for a stored method.
    EXPECT_EQ(GetPrivateProfileInt("Query", "Method", -1, CKapApp::strGetIniPath(TRUE)), 1);
}
} // namespace

// A designed truss whose members have not been read yet (the project was
// just opened) is still found by the thickness of its members, read from its
// design file; an undesigned truss goes by its timber thickness.
TEST_F(SelQueryTest, ThicknessOfADesignedTrussComesFromItsDesignFile)
{
    // The document path sets the job folder, D:\jobs\query, in which the design file T1.zqi is
    // written below.
    m_doc.SetPathName("D:\\jobs\\query\\query.kqp", FALSE);
    CRTruss* pDesigned = pTruss("T1", 1);
    pDesigned->m_strDesignName = "T1";
    // A decoy: 35 must not be found once the design file supplies the members.
    pDesigned->m_dWidth = 35.0;
    // Each polygon line starts with the thickness and the number of corners, followed by the
    // corner coordinates. Poly_2 is thus a member 70 thick with four corners, from (0,300) to
    // (1000,500).
    WriteHostFile(DrivePath("d/jobs/query/T1.zqi"), "[General]\r\nID=0\r\n"
                                                     "[Geo_ZOL]\r\nPoly_no=2\r\nOrigin=0\r\n"
                                                     "Poly_1=45,4,0,0,1000,0,1000,200,0,200\r\n"
                                                     "Poly_2=70,4,0,300,1000,300,1000,500,0,500\r\n");
    CRTruss* pPlain = pTruss("T2", 1);
    pPlain->m_dWidth = 45.0;
    // Makes sure that no members are in memory, so a match on 70 can only come from the file.
    ASSERT_EQ(pDesigned->m_aChords.GetSize(), 0);
    aFound(Slots().with(4, 70.0), false);
    EXPECT_TRUE(bFound(pDesigned)) << "its second member is 70 thick";
    EXPECT_FALSE(bFound(pPlain));
    aFound(Slots().with(4, 45.0), false);
    EXPECT_TRUE(bFound(pDesigned)) << "its first member";
    EXPECT_TRUE(bFound(pPlain)) << "its timber thickness";
    aFound(Slots().with(4, 35.0), false);
    EXPECT_FALSE(bFound(pDesigned)) << "with a design, its members count, not its width";
}
