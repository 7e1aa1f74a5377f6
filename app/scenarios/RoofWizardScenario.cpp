// A new project made with the roof wizard, every page answered through its
// own controls: the roof settings page from the keyboard, the roof and truss
// preference sheets, the wall macro and the roof surface macro with Next,
// then the insertion point, the angle and the eaves height typed into the
// input bar. The project then holds a rectangle of walls under a roof; a
// dormer wizard puts a dormer on its front slope, which the plan draws
// again when it is refreshed.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "core/RSelAr.h"
#include "dialogs/XamlDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/winrt/WinRtActivation.h"
#include "roof/RPlaneAr.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "truss/TrussAr.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "walls/RWall.h"
#include "walls/RWallArchive.h"
#include "xamlcontrols/QelBrelXamlControls.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace roofwizardscenario
{
enum : int
{
    DLG_NEW = 242,
    NEW_PROJECT_NAME = 1053,
    NEW_USE_ROOF_WIZARD = 1142,
    FILE_DIALOG = 32513,
    FILE_DIALOG_NAME = 1152,
    DLG_XAML = 1882,
    DLG_WALL_MACRO = 245,
    DLG_ROOF_SURFACE_MACRO = 223,
    IDC_PAGE_NEXT = 1099,
    IDC_PAGE_FINISH = 1100,
    IDC_WALL_MACRO_TYPE = 1064,
    DLG_WALL_TYPE_PAGE = 238,
    IDC_WALL_TYPE_LIST = 1022,
};


} // namespace roofwizardscenario

TEST(RoofWizard, ANewProjectGetsItsHouseAndRoofFromTheWizardPages)
{
    using namespace roofwizardscenario;
    vRunScenario("RoofWizardNewProject", {"-nologo"}, [](CKvScenario& s) {
        vPassStartDialogs(s);

        vNewHouseWithTheRoofWizard(s, "wizardhouse", nullptr);
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            EXPECT_EQ(pDoc->pGetWallAr()->GetSize(), 4) << "a rectangle of walls";
            EXPECT_GT(pDoc->pGetRoofPlaneAr()->GetSize(), 0) << "a roof over it";
            // The standard template offers no truss macro for the gable's
            // roof parts, so the wizard leaves the roof without trusses.
            EXPECT_EQ(pDoc->pGetTrussAr()->GetSize(), 0);
        });
        s.Screenshot("wizard-new-house");

        s.Step("Roof > Dormer wizard: a gable dormer on the front slope");
        INT_PTR nPlanes = 0;
        s.OnUi([&] { nPlanes = pGetActiveDoc()->pGetRoofPlaneAr()->GetSize(); });
        s.ChooseMenu("Roof>Dormer wizard");
        HWND hDormer = s.WaitForDialog(DLG_ROOF_SURFACE_MACRO);
        s.ClickControl(hDormer, IDC_PAGE_NEXT);
        s.WaitForDialogGone(DLG_ROOF_SURFACE_MACRO);
        s.WaitUntil([] { return bPromptIs("Specify point 1"); }, "the dormer wizard asks for point 1");
        vTypeAndEnter(s, "9000,0");
        s.WaitUntil([] { return bPromptIs("Specify point 2"); }, "the dormer wizard asks for point 2");
        vTypeAndEnter(s, "7000,0");
        s.WaitUntil([] { return bPromptIs("Specify ref.point for height"); },
                    "the dormer's planes are built and its height asked for");
        s.OnUi([&] { EXPECT_GT(pGetActiveDoc()->pGetRoofPlaneAr()->GetSize(), nPlanes) << "the dormer's planes"; });
        vTypeAndEnter(s, "7000,0");
        s.WaitUntil([] { return bPromptIs("Specify z-level"); }, "the dormer wizard asks for the level");
        s.PressKey(VK_RETURN);
        s.WaitUntil([] { return bPromptIs("Select"); }, "the dormer wizard is done");
        s.OnUi([&] { EXPECT_GT(pGetActiveDoc()->pGetRoofPlaneAr()->GetSize(), nPlanes) << "the dormer stays"; });
        s.Screenshot("wizard-new-house-dormer");

        s.Step("View > Refresh, then a right-click on each slope arrow of the dormer that stands clear of the others "
               "picks its roof surface: the dormer is drawn again with the plan");
        struct Arrow
        {
            CRRoofSurface* pSurface;
            CGPoint ptShaft;
            bool bDormer;
        };
        std::vector<Arrow> aArrows;
        s.OnUi([&] {
            CRRoofPlaneAr* pPlanes = pGetActiveDoc()->pGetRoofPlaneAr();
            for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
                for (int n = 0; n < pPlanes->pGetPlane(i)->nGetSurfaceCount(); ++n)
                    if (CRRoofSurface* p = pPlanes->pGetPlane(i)->pGetSurface(n); p->m_aSymbol1.GetSize() >= 5)
                    {
                        const CGPoint& a = p->m_aSymbol1[0];
                        const CGPoint& b = p->m_aSymbol1[4];
                        aArrows.push_back({p,
                                           CGPoint(a.x + (b.x - a.x) / 4.0 + p->m_Symbol1Pos.x,
                                                   a.y + (b.y - a.y) / 4.0 + p->m_Symbol1Pos.y),
                                           i >= nPlanes});
                    }
        });
        s.ChooseMenu("View>Refresh");
        const HWND hView = s.ActiveView();
        int nPicked = 0;
        for (const Arrow& arrow : aArrows)
        {
            if (!arrow.bDormer)
                continue;
            const POINT pt = ptPlanToView(s, arrow.ptShaft.x, arrow.ptShaft.y);
            bool bClear = true;
            for (const Arrow& other : aArrows)
                if (&other != &arrow)
                {
                    const POINT q = ptPlanToView(s, other.ptShaft.x, other.ptShaft.y);
                    bClear = bClear && std::abs(q.x - pt.x) + std::abs(q.y - pt.y) > 30;
                }
            if (!bClear)
                continue;
            vPlanFollowsPointer(s, hView, pt);
            s.Click(hView, pt, KV_BUTTON_RIGHT);
            s.WaitUntil(
                [&] {
                    CRSelAr* pSel = pGetActiveDoc()->pGetSelection();
                    return pSel->GetSize() == 1 && pSel->GetAt(0) == arrow.pSurface;
                },
                "the right click picks the dormer's roof surface by its arrow");
            s.PressKey(VK_ESCAPE);
            s.PressKey(VK_ESCAPE);
            s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; }, "Escape lets it go");
            ++nPicked;
        }
        EXPECT_GT(nPicked, 0) << "no arrow of the dormer stands clear of the others";
        s.Screenshot("wizard-new-house-dormer-refreshed");

        vExitDiscardingChanges(s);
    });
}

namespace roofwizardscenario
{
void vTheCurrentWallTypeIs(CKvScenario& s, int nIndex)
{
    s.OnUi([&] {
        CKapDoc* pDoc = pGetActiveDoc();
        ASSERT_NE(pDoc, nullptr);
        ASSERT_GT(pDoc->pGetWallTypeAr()->GetSize(), nIndex);
        EXPECT_EQ(pDoc->pGetCurrentWallType(), pDoc->pGetWallTypeAr()->GetAt(nIndex))
            << "the roof settings were applied to the project";
    });
}
} // namespace roofwizardscenario

// Finish on the roof settings of a new project applies them and ends the
// wizard there: no preference sheet follows and nothing is built.
TEST(RoofWizard, FinishOnTheRoofSettingsAppliesThemAndEndsTheWizard)
{
    using namespace roofwizardscenario;
    vRunScenario("RoofWizardSettingsFinish", {"-nologo"}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        HWND hPage = hNewProjectRoofSettings(s, "finishedsettings", nullptr);
        const int nType = nChooseWallTypeFurtherDown(s, hPage, 1);
        s.Step("Tab to Finish and press Space");
        vTabTo(s, hPage, L"FinishButton");
        s.PressKey(VK_SPACE);
        s.WaitForDialogGone(DLG_XAML);
        s.WaitUntil([] { return nActiveCommand() == 32771 && bPromptIs("Select"); },
                    "the wizard has ended and selecting is back");
        s.OnUi([&] { EXPECT_EQ(::GetActiveWindow(), AfxGetMainWnd()->GetSafeHwnd()) << "no further page is shown"; });
        vTheCurrentWallTypeIs(s, nType);
        s.OnUi([&] {
            EXPECT_EQ(pGetActiveDoc()->pGetWallAr()->GetSize(), 0);
            EXPECT_EQ(pGetActiveDoc()->pGetRoofPlaneAr()->GetSize(), 0);
        });
        s.Screenshot("wizard-settings-finished");
        vExitDiscardingChanges(s);
    });
}

// Back on the roof preference sheet shows the roof settings again with the
// values just applied; on the truss preferences "S&implified ..." ends the
// wizard and starts the simplified truss input, an outside program that is
// not installed here: the program says what it could not run.
TEST(RoofWizard, BackFromTheRoofPreferencesAndTheSimplifiedInputFromTheTrussPreferences)
{
    using namespace roofwizardscenario;
    vRunScenario("RoofWizardBackAndSimplified", {"-nologo"}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        HWND hPage = hNewProjectRoofSettings(s, "simplifiedhouse", nullptr);
        const int nType = nChooseWallTypeFurtherDown(s, hPage, 1);
        vTabTo(s, hPage, L"NextButton");
        s.PressKey(VK_SPACE);
        s.WaitForDialogGone(DLG_XAML);

        s.Step("The roof preferences: < Back");
        constexpr int nBack = 1101;
        HWND hSheet = hWaitForWizardSheet(s, nullptr, "the roof preference sheet is shown");
        s.ClickControl(hSheet, nBack);
        s.Step("The roof settings again, with the wall type just chosen; Next");
        HWND hAgain = s.WaitForDialog(DLG_XAML);
        s.WaitUntil(
            [&] {
                IKvXamlElement* p = pPageElement(hAgain, L"WallTypeCombo");
                return p != nullptr && p->GetSelectedIndex() >= 0;
            },
            "the walls page is shown again");
        s.OnUi([&] { EXPECT_EQ(pPageElement(hAgain, L"WallTypeCombo")->GetSelectedIndex(), nType); });
        vTheCurrentWallTypeIs(s, nType);
        s.Screenshot("wizard-settings-again");
        vTabTo(s, hAgain, L"NextButton");
        s.PressKey(VK_SPACE);
        s.WaitForDialogGone(DLG_XAML);

        s.Step("The roof preferences: Next; the truss preferences: S&implified ...");
        HWND hRoofPrefs = hWaitForWizardSheet(s, nullptr, "the roof preference sheet is shown again");
        s.ClickControl(hRoofPrefs, IDOK);
        HWND hTruss = hWaitForWizardSheet(s, hRoofPrefs, "the truss preference sheet is shown");
        constexpr int nSimplifiedButton = 1631;
        EXPECT_STREQ(s.GetControlText(hTruss, nSimplifiedButton), "S&implified ...");
        s.Screenshot("wizard-truss-preferences");
        s.ClickControl(hTruss, nSimplifiedButton);
        const CString strMissing = s.WaitForMessageBox("vaduv.exe /c ");
        EXPECT_GT(strMissing.GetLength(), CString("vaduv.exe /c \n").GetLength()) << "the reason follows the command line";
        s.AnswerMessageBox(IDOK);
        s.WaitUntil([] { return nActiveCommand() == 32771 && bPromptIs("Select"); },
                    "the wizard has ended without the wall macro page");
        s.OnUi([&] { EXPECT_EQ(pGetActiveDoc()->pGetWallAr()->GetSize(), 0); });
        vExitDiscardingChanges(s);
    });
}

// The wall type chosen on the wizard's walls page is the one the project's
// walls get: the wizard's wall macro makes the house with it and the wall
// macro of the Wall menu starts with it. Wall > Wall type... opens on the
// defaults of new walls, where another current wall type is chosen.
TEST(RoofWizard, TheWallTypeChosenOnTheWallsPageIsTheTypeOfTheWallsMadeAfter)
{
    using namespace roofwizardscenario;
    vRunScenario("RoofWizardWallType", {"-nologo"}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        vNewHouseWithTheRoofWizard(s, "typedhouse", nullptr, 1);
        CRWallType* pFirst = nullptr;
        CRWallType* pChosen = nullptr;
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            ASSERT_GE(pDoc->pGetWallTypeAr()->GetSize(), 2) << "the standard template offers two wall types or more";
            pFirst = pDoc->pGetWallTypeAr()->GetAt(0);
            pChosen = pDoc->pGetWallTypeAr()->GetAt(1);
            EXPECT_EQ(pDoc->pGetCurrentWallType(), pChosen);
            ASSERT_EQ(pDoc->pGetWallAr()->GetSize(), 4);
            for (INT_PTR i = 0; i < 4; ++i)
                EXPECT_EQ(static_cast<CRWall*>(pDoc->pGetWallAr()->GetAt(i))->pGetType(), pChosen)
                    << "the wizard's house has the chosen type";
        });

        auto vMacroOffers = [&](int nIndex) {
            s.ChooseMenu("Wall>Wall macro...");
            HWND hMacro = s.WaitForDialog(DLG_WALL_MACRO);
            s.OnUi([&] { EXPECT_EQ(::SendDlgItemMessage(hMacro, IDC_WALL_MACRO_TYPE, CB_GETCURSEL, 0, 0), nIndex); });
            s.Screenshot("wizard-wall-type-macro");
            s.ClickControl(hMacro, IDCANCEL);
            s.WaitForDialogGone(DLG_WALL_MACRO);
        };
        s.Step("Wall > Wall macro...: the chosen type is offered; Cancel");
        vMacroOffers(1);

        s.Step("Wall > Wall type...: the defaults of new walls with the chosen type; the first type, OK");
        s.ChooseMenu("Wall>Wall type...");
        HWND hPage = s.WaitForDialog(DLG_WALL_TYPE_PAGE);
        s.OnUi([&] { EXPECT_EQ(::SendDlgItemMessage(hPage, IDC_WALL_TYPE_LIST, CB_GETCURSEL, 0, 0), 1); });
        s.Screenshot("wall-type-defaults");
        s.SelectComboItem(hPage, IDC_WALL_TYPE_LIST, pFirst->m_strName);
        HWND hSheet = nullptr;
        s.OnUi([&] { hSheet = ::GetAncestor(hPage, GA_ROOT); });
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(DLG_WALL_TYPE_PAGE);
        s.OnUi([&] { EXPECT_EQ(pGetActiveDoc()->pGetCurrentWallType(), pFirst); });

        s.Step("Wall > Wall macro...: now the first type is offered; Cancel");
        vMacroOffers(0);
        vExitDiscardingChanges(s);
    });
}

// The walls page's Archive menu: loading an archive puts its wall types on
// the page, saving writes the page's types under the name typed, and the
// project keeps its own wall types until the wizard goes on.
TEST(RoofWizard, TheWallsPageLoadsAWallArchiveAndSavesItsTypesUnderANewName)
{
    using namespace roofwizardscenario;
    vRunScenario("RoofWizardWallArchive", {"-nologo"}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        // The archive lies in the installation's system folder, which the
        // other scenarios share and none of them reads: this one starts
        // without it (one left by an earlier failed run goes) and takes it
        // away at the end.
        s.OnUi([] {
            ::DeleteFile(strGetWallArchiveFile());
            CRWallTypeAr aTypes;
            aTypes.Add(new CRWallType("Brick 300", 300, 100, 200, CRWallType::KIND_OUTER));
            aTypes.Add(new CRWallType("Brick 200", 200, 100, 100, CRWallType::KIND_OUTER));
            CRSaveDlg dlg;
            dlg.m_strName = "Brick";
            dlg.vWriteWallArchive(&aTypes);
            for (INT_PTR i = 0; i < aTypes.GetSize(); ++i)
                delete aTypes.GetAt(i);
        });
        HWND hPage = hNewProjectRoofSettings(s, "archivehouse", nullptr);
        std::vector<CString> aProjectTypes;
        s.OnUi([&] {
            CRWallTypeAr& types = *pGetActiveDoc()->pGetWallTypeAr();
            for (INT_PTR i = 0; i < types.GetSize(); ++i)
                aProjectTypes.push_back(types.GetAt(i)->m_strName);
        });
        ASSERT_FALSE(aProjectTypes.empty());

        // The Archive button stands after the lock toggle; its menu holds
        // the load and the save entry in that order.
        auto vChooseArchiveEntry = [&](int nEntry) {
            IKvXamlElement* pArchive = nullptr;
            bool bOpen = false;
            s.OnUi([&] {
                IKvXamlElement* pToggle = pPageElement(hPage, L"UnlockToggle");
                IKvXamlElement* pRow = pToggle->GetParentElement();
                pArchive = pRow->GetChildren()[size_t(pRow->IndexOfChild(pToggle) + 1)];
                pArchive->GetFlyout()->AddHandler(L"Opening", [&bOpen](IKvXamlElement*, KvXamlEventArgs&) { bOpen = true; });
            });
            ASSERT_NE(pArchive, nullptr);
            for (int i = 0; i < 60; ++i)
            {
                bool bThere = false;
                s.OnUi([&] { bThere = pArchive->HasFocus(); });
                if (bThere)
                    break;
                s.PressKey(VK_TAB);
            }
            s.PressKey(VK_SPACE);
            s.WaitUntil([&] { return bOpen; }, "the archive menu is open");
            for (int i = 0; i <= nEntry; ++i)
                s.PressKey(VK_DOWN);
            s.PressKey(VK_RETURN);
        };
        // The names of the types the page holds, as it hands them on (on
        // the program's thread).
        auto strPageTypes = [hPage] {
            for (IKvXamlElement* p = pPageElement(hPage, L"WallTypeCombo"); p != nullptr; p = p->GetParentElement())
                if (auto* pPage = dynamic_cast<QelBrelXamlControls::IKapRoofSettingsWallPage*>(p))
                    return pPage->GetWallTypeNames();
            return std::wstring();
        };
        s.OnUi([&] { EXPECT_EQ(strPageTypes().find(L"Brick"), std::wstring::npos); });

        s.Step("Archive > Load wall types from archive: the only archive is chosen; OK");
        vChooseArchiveEntry(0);
        HWND hArchives = s.WaitForDialog(CRArchiveDlg::IDD);
        s.Screenshot("wizard-wall-archive-read");
        s.ClickControl(hArchives, IDOK);
        s.WaitForDialogGone(CRArchiveDlg::IDD);
        const CString strFormer = aProjectTypes[0];
        std::wstring strFormerName;
        for (const char* p = strFormer; *p != 0; ++p)
            strFormerName += wchar_t((unsigned char)*p);
        s.WaitUntil(
            [&] {
                const std::wstring str = strPageTypes();
                return str.find(L"\"Brick 300\"") != std::wstring::npos && str.find(L"\"Brick 200\"") != std::wstring::npos &&
                       str.find(L"\"" + strFormerName + L"\"") == std::wstring::npos;
            },
            "the page holds the archive's types in place of the project's");

        s.Step("Archive > Save wall types to archive: the name Copy; OK");
        vChooseArchiveEntry(1);
        HWND hSave = s.WaitForDialog(CRSaveDlg::IDD);
        s.TypeInto(hSave, CRSaveDlg::IDC_NAME, "Copy");
        s.ClickControl(hSave, IDOK);
        s.WaitForDialogGone(CRSaveDlg::IDD);
        s.OnUi([&] {
            CRWallTypeAr aRead;
            vReadWallArchive("Copy", aRead);
            ASSERT_EQ(aRead.GetSize(), 2);
            EXPECT_EQ(aRead.GetAt(0)->m_strName, CString("Brick 300"));
            EXPECT_EQ(aRead.GetAt(1)->m_strName, CString("Brick 200"));
            EXPECT_DOUBLE_EQ(aRead.GetAt(0)->m_dWidth, 300.0);
            for (INT_PTR i = 0; i < aRead.GetSize(); ++i)
                delete aRead.GetAt(i);
            std::vector<CString> aNow;
            CRWallTypeAr& types = *pGetActiveDoc()->pGetWallTypeAr();
            for (INT_PTR i = 0; i < types.GetSize(); ++i)
                aNow.push_back(types.GetAt(i)->m_strName);
            EXPECT_EQ(aNow, aProjectTypes) << "the project's wall types are untouched";
        });

        s.Step("Escape leaves the wizard");
        s.PressKey(VK_ESCAPE);
        s.WaitForDialogGone(DLG_XAML);
        s.OnUi([] { ::DeleteFile(strGetWallArchiveFile()); });
        vExitDiscardingChanges(s);
    });
}
