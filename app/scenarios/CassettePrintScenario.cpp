// Cassette drawings on paper, as a user makes them: a truss chosen in the
// list shows its picture under the list; a cassette drawn into
// the gable house with its wizard, Lists > Print Cassettes... shows one
// cassette a page, the preview's Print sends those pages to the PDF
// printer, and the same menu item in the preview prints the cassette
// sheets of the cassette print job. Each PDF is looked at as a picture.
// On the way the list tells about the truss under the pointer and opens
// the decking leaf double-clicked.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/tests/PdfInk.h"
#include "commands/RCommand.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "floor/RCassette.h"
#include "platform/win32/WinPath.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "trussedit/RListForm.h"
#include "trussedit/RListTreeData.h"
#include "runtime/ClassNames.h"
#include "truss/Truss.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxPreview.h"
#include "views/KapView.h"
#include "views/RPreviewView.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace cassetteprintscenario
{
enum : UINT
{
    DLG_CASSETTE_SHEET = 634,
    DLG_DECKING_SHEET = 3230,
    DLG_DECKING_DRAWING = 3234,
    ID_CASSETTE = 33369,
    ID_PREVIEW_PRINT = 58116,
    ID_PREVIEW_CLOSE = 58112,
};

// The truss list of the active project window, asked on the program's thread.
CRListForm* pListForm()
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    auto* pFrame = pMain != nullptr ? dynamic_cast<CKapChildFrame*>(pMain->MDIGetActive()) : nullptr;
    return pFrame != nullptr ? pFrame->pGetListForm() : nullptr;
}

bool bCommandAtStep(UINT nCommand, short nStep)
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CRCommand* pCommand = pFrame != nullptr ? pFrame->m_pCommand : nullptr;
    return pCommand != nullptr && pCommand->nCmdID == nCommand && pCommand->nStep == nStep;
}

INT_PTR nCassettesNow()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetCassetteAr()->GetSize() : -1;
}

bool bCassettePreviewShown()
{
    auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    return pMain != nullptr && DYNAMIC_DOWNCAST(CRCassettePreviewView, pMain->GetActiveView()) != nullptr;
}

bool bAnyPreviewShown()
{
    auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    return pMain != nullptr && DYNAMIC_DOWNCAST(CPreviewView, pMain->GetActiveView()) != nullptr;
}

// Floor > Draw rectangular cassette over the right half of the house; the
// wizard's two sheets confirmed as they come.
void vDrawCassette(CKvScenario& s)
{
    CGPoint ptMin(1e12, 1e12), ptMax(-1e12, -1e12);
    s.OnUi([&] {
        CRWallAr* pWalls = pGetActiveDoc()->pGetWallAr();
        for (INT_PTR i = 0; i < pWalls->GetSize(); ++i)
        {
            auto* pWall = static_cast<CRWall*>(pWalls->GetAt(i));
            for (const CGPoint& p : {pWall->PntStart, pWall->PntEnd})
            {
                ptMin = CGPoint(std::min(ptMin.x, p.x), std::min(ptMin.y, p.y));
                ptMax = CGPoint(std::max(ptMax.x, p.x), std::max(ptMax.y, p.y));
            }
        }
    });
    ASSERT_LT(ptMin.x, ptMax.x) << "the house has walls";
    const double w = ptMax.x - ptMin.x, h = ptMax.y - ptMin.y;
    s.Step("Floor > Draw rectangular cassette: two corners and the joist direction");
    s.ChooseMenu("Floor>Draw rectangular cassette");
    s.WaitUntil([] { return bCommandAtStep(ID_CASSETTE, 1); }, "the first corner is asked for");
    const CGPoint ptFirst(ptMin.x + 0.55 * w, ptMin.y + 0.1 * h);
    s.Click(s.ActiveView(), ptPlanToView(s, ptFirst.x, ptFirst.y));
    s.WaitUntil([] { return bCommandAtStep(ID_CASSETTE, 2); }, "the opposite corner is asked for");
    s.Click(s.ActiveView(), ptPlanToView(s, ptMin.x + 0.95 * w, ptMin.y + 0.9 * h));
    s.WaitUntil([] { return bCommandAtStep(ID_CASSETTE, 3); }, "the joist direction is asked for");
    s.Click(s.ActiveView(), ptPlanToView(s, ptFirst.x + 0.05 * w, ptFirst.y + 0.5 * h));
    HWND hCassette = s.WaitForDialog(DLG_CASSETTE_SHEET);
    s.ClickControl(hCassette, IDOK);
    s.WaitForDialogGone(DLG_CASSETTE_SHEET);
    HWND hDecking = s.WaitForDialog(DLG_DECKING_SHEET);
    s.ClickControl(hDecking, IDOK);
    s.WaitForDialogGone(DLG_DECKING_SHEET);
    s.WaitUntil([] { return nCassettesNow() == 1; }, "the new cassette");
    s.PressKey(VK_ESCAPE);
    s.WaitUntil([] { return !bCommandAtStep(ID_CASSETTE, 1); }, "the cassette command ended");
}

// The cassette picked in the truss list, then "Export to DXF" of the plan's
// shortcut menu: its drawing lands in the job folder under its name, with
// the cassette's outline and its members and no other truss of the house.
void vExportCassetteDxf(CKvScenario& s)
{
    s.Step("The cassette picked in the list, Export to DXF from the plan's shortcut menu");
    HWND hTree = nullptr;
    POINT ptLeaf {};
    CString strMark;
    s.WaitUntil(
        [&] { return bListLeafShown("Cassette", hTree, ptLeaf); }, "the truss list shows the cassette");
    s.Click(hTree, ptLeaf);
    auto bCassetteSelected = [&] {
        CKapDoc* pDoc = pGetActiveDoc();
        CRSelAr* pSel = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
        if (pSel == nullptr || pSel->GetSize() != 1)
            return false;
        auto* pCassette = dynamic_cast<CRCassette*>(pSel->GetAt(0));
        if (pCassette != nullptr)
            strMark = pCassette->m_csMark;
        return pCassette != nullptr;
    };
    s.WaitUntil(bCassetteSelected, "the cassette is selected");
    std::filesystem::path dxf;
    s.OnUi([&] { dxf = KvToHostPath(pGetActiveDoc()->strGetJobFolder() + "\\" + strMark + ".dxf"); });
    std::error_code ec;
    std::filesystem::remove(dxf, ec);
    // The list's pane is the active view after the click: the plan of the
    // same window takes the right-click.
    HWND hPlan = nullptr;
    s.OnUi([&] {
        if (CRListForm* pForm = pListForm())
            if (auto* pFrame = dynamic_cast<CKapChildFrame*>(pForm->GetParentFrame()))
                if (CWnd* pPlan = pFrame->pGetView())
                    hPlan = pPlan->m_hWnd;
    });
    ASSERT_NE(hPlan, nullptr);
    RECT rcPlan {};
    s.OnUi([&] { ::GetClientRect(hPlan, &rcPlan); });
    s.Click(hPlan, POINT {rcPlan.right - 30, rcPlan.bottom - 30}, KV_BUTTON_RIGHT);
    s.ChoosePopupItem("Export to DXF");
    // Taken as soon as it is complete: the unpacked package's folder is
    // shared with any other copy that opens a package of the same name.
    std::string strDxf;
    s.WaitUntil(
        [&] {
            std::ifstream in(dxf, std::ios::binary);
            strDxf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            return strDxf.size() > 5 && strDxf.compare(strDxf.size() - 5, 5, "EOF\r\n") == 0;
        },
        "the cassette's DXF file");
    EXPECT_NE(strDxf.find("\nCassette\r\n"), std::string::npos) << "the cassette's layer";
    EXPECT_NE(strDxf.find(std::string("\n") + (LPCTSTR)strMark + "\r\n"), std::string::npos) << "its name";
    s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; }, "the selection emptied");
}

// Read on the program's own thread.
CString strInfoPane()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame != nullptr ? pFrame->m_wndStatusBar.GetPaneText(1) : CString();
}

// Resting on a truss's leaf tells about its first truss on the status bar,
// as resting on the truss in the plan would.
void vHoverOverLeaf(CKvScenario& s, HWND hTree, POINT ptLeaf)
{
    s.Step("Resting the pointer on T9 in the truss list tells about T9 on the status bar");
    CString strExpected;
    s.OnUi([&] {
        auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        CRListForm* pForm = pListForm();
        ASSERT_TRUE(pFrame != nullptr && pForm != nullptr);
        ASSERT_TRUE(pFrame->m_wndStatusBar.bInfoVisible()) << "the information pane is shown";
        HTREEITEM hItem = pForm->m_tree.HitTest(CPoint(ptLeaf.x, ptLeaf.y));
        auto* pData = hItem != nullptr ? reinterpret_cast<CRListTreeData*>(pForm->m_tree.GetItemData(hItem)) : nullptr;
        ASSERT_NE(pData, nullptr);
        pFrame->m_InfoSettings.vGetInfoText(pData->pGetFirst(), nGetObjectTypeID(pData->pGetFirst()), strExpected);
        pFrame->m_wndStatusBar.SetPaneText(1, "", TRUE);
    });
    ASSERT_FALSE(strExpected.IsEmpty());
    s.MoveMouse(hTree, POINT {ptLeaf.x, ptLeaf.y + 1});
    s.MoveMouse(hTree, ptLeaf);
    s.WaitUntil([&] { return strInfoPane() == strExpected; }, "the pane tells about T9");
}

// A double-click on a decking leaf opens the properties of the decking it
// names; the cassette's own item has its members below it and is no leaf.
void vOpenDeckingFromTheList(CKvScenario& s)
{
    s.Step("A double-click on the decking D01 in the truss list opens its properties; Escape");
    HWND hTree = nullptr;
    POINT ptLeaf {};
    s.WaitUntil([&] { return bListLeafShown("D01", hTree, ptLeaf); }, "the truss list shows the decking D01");
    // The narrow list cuts the label off: its visible start takes the click.
    s.OnUi([&] {
        RECT rc {};
        ::GetClientRect(hTree, &rc);
        ptLeaf.x = std::min<LONG>(ptLeaf.x, rc.right - 4);
    });
    s.DoubleClick(hTree, ptLeaf);
    s.WaitForDialog(DLG_DECKING_DRAWING);
    s.Screenshot("decking-from-list");
    s.PressKey(VK_ESCAPE);
    s.WaitForDialogGone(DLG_DECKING_DRAWING);
}

// The print dialog's OK, the PDF's name in the printer's save dialog; the
// file written, sound and drawn on.
void vSavePrintedPdf(CKvScenario& s, const std::filesystem::path& pdf, const char* pszWhat)
{
    vPrintDialogToPdf(s, pdf, "the PDF written");
    int nStatus = 0;
    const std::string strCheck = strRunCommand("qpdf --check '" + pdf.string() + "'", nStatus);
    EXPECT_EQ(nStatus, 0) << strCheck;
    EXPECT_GT(dInkOfFirstPage(pdf, 200), 0.002) << pszWhat << " is blank";
    // Kept beside the screenshots for whoever looks at the run.
    if (const char* pszKeep = getenv("KV_SCENARIO_OUTPUT"); pszKeep != nullptr && *pszKeep) {
        std::error_code ec;
        std::filesystem::copy_file(pdf, std::filesystem::path(pszKeep) / ("CassettePrint-" + pdf.filename().string()),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
}

void vPrintCassettes()
{
    vRunScenario("CassettePrint", {strProgramPath(pathSamplePackage("gable.kqv"))}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The gable house opens");
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        s.Step("A click on T9 in the truss list shows it under the list with its span");
        HWND hTree = nullptr;
        POINT ptLeaf {};
        s.WaitUntil(
            [&] { return bListLeafShown("T9", hTree, ptLeaf); }, "the truss list shows T9");
        vHoverOverLeaf(s, hTree, ptLeaf);
        s.Click(hTree, ptLeaf);
        s.WaitUntil([] { return pListForm() != nullptr && !pListForm()->m_wndPreview.m_strSpan.IsEmpty(); },
                    "the preview names T9's span");
        s.Screenshot("list-preview");
        // The list's pane is the active view now: the plan takes over again.
        HWND hPlan = nullptr;
        s.OnUi([&] {
            if (CRListForm* pForm = pListForm())
                if (CKapChildFrame* pFrame = dynamic_cast<CKapChildFrame*>(pForm->GetParentFrame()))
                    if (CWnd* pPlan = pFrame->pGetView())
                        hPlan = pPlan->m_hWnd;
        });
        ASSERT_NE(hPlan, nullptr);
        RECT rcPlan {};
        s.OnUi([&] { ::GetClientRect(hPlan, &rcPlan); });
        s.Click(hPlan, POINT {rcPlan.right / 20, rcPlan.bottom / 20});
        s.WaitUntil([] { return pGetActiveKapView() != nullptr; }, "the plan is the active view");
        vDrawCassette(s);
        vExportCassetteDxf(s);
        vOpenDeckingFromTheList(s);
        const std::filesystem::path folder = pathScenarioOutputFolder("cassettes");

        s.Step("Lists > Print Cassettes... shows the cassette pages");
        s.ChooseMenu("Lists>Print Cassettes...");
        s.WaitUntil([] { return bCassettePreviewShown(); }, "the cassette preview in place of the plan");
        s.Screenshot("cassette-preview");

        s.Step("The preview's Print to the PDF printer");
        s.ClickToolbarButton(ID_PREVIEW_PRINT);
        vSavePrintedPdf(s, folder / "cassette-pages.pdf", "the printed cassette page");
        // The page names the cassette and every member by its mark.
        std::vector<std::string> aCassetteMarks, aMemberMarks;
        s.OnUi([&] {
            CRObAr* pCassettes = pGetActiveDoc()->pGetCassetteAr();
            for (INT_PTR i = 0; i < pCassettes->GetSize(); ++i)
                if (auto* pCassette = dynamic_cast<CRCassette*>(pCassettes->GetAt(i))) {
                    aCassetteMarks.push_back((LPCTSTR)pCassette->m_csMark);
                    for (INT_PTR m = 0; m < pCassette->m_arMembers.GetSize(); ++m)
                        aMemberMarks.push_back((LPCTSTR)pCassette->m_arMembers.pGetTruss(m)->m_strMark);
                }
        });
        ASSERT_FALSE(aCassetteMarks.empty());
        ASSERT_FALSE(aMemberMarks.empty()) << "the cassette has no members";
        const std::string strPages = strPdfText(folder / "cassette-pages.pdf");
        for (const std::vector<std::string>* pMarks : {&aCassetteMarks, &aMemberMarks})
            for (const std::string& strMark : *pMarks)
                EXPECT_NE(strPages.find(strMark), std::string::npos) << strMark << " not on the page:\n" << strPages;
        s.WaitUntil([] { return !bAnyPreviewShown(); }, "the plan back after the print");

        s.Step("File > Print... of the cassette preview prints the cassette sheets");
        s.ChooseMenu("Lists>Print Cassettes...");
        s.WaitUntil([] { return bCassettePreviewShown(); }, "the cassette preview again");
        s.ChooseMenu("File>Print...");
        vSavePrintedPdf(s, folder / "cassette-sheets.pdf", "the printed cassette sheet");
        const std::string strSheets = strPdfText(folder / "cassette-sheets.pdf");
        for (const std::string& strMark : aCassetteMarks)
            EXPECT_NE(strSheets.find(strMark), std::string::npos) << strMark << " not on the sheet:\n" << strSheets;
        s.WaitUntil([] { return !bAnyPreviewShown(); }, "the plan back after the print");
        s.Step("The preview's Close gives the plan back");
        s.ChooseMenu("Lists>Print Cassettes...");
        s.WaitUntil([] { return bCassettePreviewShown(); }, "the cassette preview once more");
        s.ClickToolbarButton(ID_PREVIEW_CLOSE);
        s.WaitUntil([] { return !bAnyPreviewShown(); }, "the plan back");

        s.Step("Delete on the page's menu takes the cassette off the print, not off the project");
        const INT_PTR nCassettes = nCassettesNow();
        s.ChooseMenu("Lists>Print Cassettes...");
        s.WaitUntil([] { return bCassettePreviewShown(); }, "the cassette preview for the page menu");
        HWND hPreview = nullptr;
        POINT ptPage {};
        s.WaitUntil(
            [&] {
                auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
                auto* pPreview = pMain != nullptr ? DYNAMIC_DOWNCAST(CRCassettePreviewView, pMain->GetActiveView()) : nullptr;
                if (pPreview == nullptr || pPreview->m_pPageInfo.empty() || pPreview->m_pPageInfo[0].rectScreen.IsRectEmpty())
                    return false;
                hPreview = pPreview->m_hWnd;
                ptPage = pPreview->m_pPageInfo[0].rectScreen.CenterPoint();
                return true;
            },
            "the page laid out");
        s.Click(hPreview, ptPage, KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Delete");
        // Its only page gone, nothing is left to print: the plan comes back.
        s.WaitUntil([] { return !bAnyPreviewShown(); }, "the plan back with no page left");
        EXPECT_EQ(nCassettesNow(), nCassettes) << "the project keeps its cassettes";
        vExitDiscardingChanges(s);
    });
}
} // namespace cassetteprintscenario

TEST(CassettePrint, PrintCassettesShowsAPagePerCassetteAndPrintsThemToPdf)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    cassetteprintscenario::vPrintCassettes();
}
