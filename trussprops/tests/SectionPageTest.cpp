// The "Infill Section" page of the truss sheet over the sections of chosen
// trusses: the choices it starts from, the attic controls a designed truss
// without an attic locks, and the binder level's enabling.
#include <gtest/gtest.h>

#include "floor/RInfillSection.h"
#include "trussprops/tests/TrussPagesTestSupport.h"

#include <memory>
#include <vector>

namespace
{
// Drives the infill section page through the real truss sheet, by control number, and then looks
// at the sections and at the project's default section. The fixture owns the sections and ties
// each to its truss; nRunOnSectionPage puts the trusses in a sheet, finds the page and hands it to
// the test's script. Scripts that press OK test what is written back, and those that cancel test
// only which controls are enabled. Sections must be destroyed while their trusses still exist.
enum : int {
    IDC_CENTRE = 1467,
    IDC_SPACING = 1466,
    IDC_CEILING_DIR = 1462,
    IDC_EAVES_BEAM = 1391,
    IDC_BINDER_LEVEL = 1463,
    IDC_COLLAR_DIR = 2286,
    IDC_ATTIC_SPACING = 1465,
    IDC_ATTIC_DIR = 1464,
};

class SectionPageTest : public TrussPagesTest
{
protected:
    void TearDown() override
    {
        // A section leaves its trusses' lists as it goes.
        m_sections.clear();
        TrussPagesTest::TearDown();
    }
    // Links the section and its truss both ways, as the page needs to get from a chosen truss to
    // its sections. The pointer returned stays good while m_sections grows, because only the
    // owning pointers move; clearing the list ends it. bAttic sets m_bDormer, which decides
    // whether the section counts as having an attic.
    CRInfillSection* pSection(CRTruss* pProfile, double dSpacing, double dAtticSpacing, bool bAttic = true)
    {
        m_sections.push_back(std::make_unique<CRInfillSection>());
        CRInfillSection* p = m_sections.back().get();
        p->m_pProfileTruss = pProfile;
        pProfile->m_arInfillSections.Add(p);
        p->vSetSpacing(dSpacing);
        p->vSetAtticJoistSpacing(dAtticSpacing);
        p->m_bDormer = bAttic;
        return p;
    }
    // The page is the sheet's last; the script runs on it.
    INT_PTR nRunOnSectionPage(const std::vector<CRTruss*>& aTrusses, const std::function<void(CKvDialogScript&)>& fn)
    {
        CRTrussSheet sheet;
        for (CRTruss* p : aTrusses)
            sheet.m_aTrusses.Add(p);
        // The script is registered before DoModal, which does not return until the script has
        // closed the sheet.
        CKvTestDriver::AnswerDialog(256, [fn](CKvDialogScript& s) {
            int nLast = 0;
            // Selecting a tab past the end fails, which ends the count. With ten tabs the try at
            // index 10 fails and nLast stays 9.
            while (s.SelectTab(AFX_IDC_TAB_CONTROL, nLast + 1))
                ++nLast;
            // Needed for a sheet with a single tab, where the loop has selected nothing.
            ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nLast));
            ASSERT_TRUE(s.Exists(IDC_BINDER_LEVEL)) << "the infill section page is shown";
            fn(s);
        });
        // The result is held so that the start page can be put back to 0 once the sheet has
        // closed.
        const INT_PTR nResult = sheet.DoModal();
        *sheet.m_pnStartPage = 0;
        return nResult;
    }
    std::vector<std::unique_ptr<CRInfillSection>> m_sections;
};
} // namespace

// The spacings and OK's reach are TrussSheetTest.InfillSectionModeShowsOnlyTheSectionPage's.
TEST_F(SectionPageTest, TheChoicesStartFromTheProjectsDefaultsAndOkGivesTheBoxesToEverySection)
{
    // pSection sets none of these choices, so the values expected on the page below go back to
    // this block. It has to run before the sections are made and the sheet opens.
    CRInfillSection& defaults = *m_doc->pGetInfillSectionDefaults();
    defaults.vSetBinderLevel(0);
    defaults.vSetCeilingJoistDir(1);
    defaults.vSetAtticJoistDir(0);
    defaults.vSetCollarDir(1);
    defaults.vSetCentre(true);
    defaults.vSetEavesBeam(false);
    CRTruss* pA = pPlaced("T1");
    CRTruss* pB = pPlaced("T2");
    CRInfillSection* pFirst = pSection(pA, 600.0, 600.0);
    CRInfillSection* pSecond = pSection(pB, 600.0, 600.0);
    // The sections now disagree on this one choice. The page still shows 1, and OK overwrites this
    // 0.
    pSecond->vSetCollarDir(0);
    nRunOnSectionPage({pA, pB}, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetSelection(IDC_BINDER_LEVEL), 0);
        EXPECT_EQ(s.GetSelection(IDC_CEILING_DIR), 1);
        EXPECT_EQ(s.GetSelection(IDC_ATTIC_DIR), 0);
        EXPECT_EQ(s.GetSelection(IDC_COLLAR_DIR), 1);
        EXPECT_EQ(s.GetCheck(IDC_CENTRE), (UINT)BST_CHECKED);
        EXPECT_EQ(s.GetCheck(IDC_EAVES_BEAM), (UINT)BST_UNCHECKED);
        // The box starts unchecked, so one click turns the eaves beam on for both sections and for
        // the project's defaults.
        s.Click(IDC_EAVES_BEAM);
        s.Ok();
    });
    for (CRInfillSection* p : {pFirst, pSecond})
    {
        EXPECT_TRUE(p->bGetCentre());
        EXPECT_TRUE(p->bGetEavesBeam());
        EXPECT_EQ(p->nGetCollarDir(), 1) << "the shown choice goes to every section";
        EXPECT_EQ(p->nGetBinderLevel(), 0);
    }
    EXPECT_TRUE(defaults.bGetEavesBeam());
}

// The project's own section is stored with the whole record of a section,
// outline and flags included; after OK it is the first section's copy.
TEST_F(SectionPageTest, OkMakesTheProjectsSectionACopyOfTheFirstSectionBeyondTheBoxes)
{
    CRInfillSection& defaults = *m_doc->pGetInfillSectionDefaults();
    CRTruss* pA = pPlaced("T1");
    CRInfillSection* pFirst = pSection(pA, 600.0, 600.0);
    // The corner, the flag and the joint are not set through the page, so they can reach the
    // defaults only if the section itself is copied.
    pFirst->m_pntCorner3 = CGPoint(4000.0, 1200.0, 0.0);
    pFirst->m_bSiteCutOpening = true;
    pFirst->m_arProfileJoints.Add(CGPoint(300.0, 0.0, 0.0));
    // Makes sure the flag was off before, as otherwise the check after OK would prove nothing.
    ASSERT_FALSE(defaults.m_bSiteCutOpening);
    // Nothing is edited; pressing OK is enough to make the copy.
    nRunOnSectionPage({pA}, [](CKvDialogScript& s) { s.Ok(); });
    EXPECT_TRUE(defaults.m_bDormer);
    EXPECT_TRUE(defaults.m_bSiteCutOpening);
    EXPECT_TRUE(defaults.m_pntCorner3.bNear2D(CGPoint(4000.0, 1200.0, 0.0)));
    EXPECT_EQ(defaults.m_arProfileJoints.GetSize(), 1);
    // The link to the truss is the exception to the copy: pFirst points at T1, but the defaults
    // must not.
    EXPECT_EQ(defaults.m_pProfileTruss, nullptr) << "the project's section stays without trusses";
    EXPECT_EQ(defaults.m_arMembers.GetSize(), 0);
}

TEST_F(SectionPageTest, ADesignedTrussWithoutAnAtticLocksTheAtticControls)
{
    // One row per mix of design state and attics. The controls lock only when the trusses are
    // designed and neither section has an attic; one section with an attic is enough to keep them
    // open.
    struct Case
    {
        const char* pszName;
        bool bDesigned;
        bool abAttic[2];
        bool bLocked;
    } cases[] = {
        {"designed, no attic in either section", true, {false, false}, true},
        {"designed, both sections with an attic", true, {true, true}, false},
        {"not designed", false, {false, false}, false},
        {"designed, the sections disagree on the attic", true, {false, true}, false},
    };
    for (const Case& c : cases)
    {
        CRTruss* pA = pPlaced("T1");
        CRTruss* pB = pPlaced("T2");
        // The row's state applies to the first truss only, since the second is always designed.
        // The "not designed" row therefore shows that one undesigned truss keeps the controls
        // open.
        pA->m_nDesignState = c.bDesigned ? 1 : 0;
        pB->m_nDesignState = 1;
        pSection(pA, 600.0, 600.0, c.abAttic[0]);
        pSection(pB, 600.0, 600.0, c.abAttic[1]);
        nRunOnSectionPage({pA, pB}, [&](CKvDialogScript& s) {
            for (int nId : {int(IDC_ATTIC_DIR), int(IDC_COLLAR_DIR), int(IDC_ATTIC_SPACING)})
                EXPECT_EQ(s.IsEnabled(nId), !c.bLocked) << c.pszName << ", control " << nId;
            s.Cancel();
        });
        // Sections go before the trusses, as in TearDown, and the project is emptied so that the
        // next row starts with only its own T1 and T2.
        m_sections.clear();
        m_doc->pGetTrussAr()->RemoveAll();
    }
}

TEST_F(SectionPageTest, TheBinderLevelCountsOnlyWithAParallelJoistWhereAnAtticCanBe)
{
    CRTruss* pA = pPlaced("T1");
    // The section has an attic by default, which the binder level needs here.
    pSection(pA, 600.0, 600.0);
    nRunOnSectionPage({pA}, [](CKvDialogScript& s) {
        // In both lists 0 is parallel and 1 is perpendicular.
        s.Select(IDC_CEILING_DIR, 1);
        s.Select(IDC_ATTIC_DIR, 1);
        EXPECT_FALSE(s.IsEnabled(IDC_BINDER_LEVEL)) << "both perpendicular";
        s.Select(IDC_ATTIC_DIR, 0);
        EXPECT_TRUE(s.IsEnabled(IDC_BINDER_LEVEL)) << "the floor joist on the attic runs parallel";
        // The attic joist is turned back first, so that the ceiling joist is the only parallel one
        // in the last check.
        s.Select(IDC_ATTIC_DIR, 1);
        s.Select(IDC_CEILING_DIR, 0);
        EXPECT_TRUE(s.IsEnabled(IDC_BINDER_LEVEL)) << "the ceiling joist runs parallel";
        s.Cancel();
    });
}
