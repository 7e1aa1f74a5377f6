// The status bar and the command toolbar as a user reads them: the prompt
// of the menu item under the pointer, the prompt of the running command in
// full, and the measured distance, each in a pane wide enough to show it.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/win32/ui/WinUser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace statusbarscenario
{
// Asked on the program's thread: the message pane's text, and whether the
// pane is at least as wide as that text.
CString strMessagePane(bool* pbFits = nullptr)
{
    // Both early returns leave *pbFits untouched, so a caller starts it at false and a missing
    // frame then never counts as a fit. The cast gives null when the main window is absent or of
    // another class.
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (pFrame == nullptr)
        return CString();
    CRStatusBar& bar = pFrame->m_wndStatusBar;
    const CString strText = bar.GetPaneText(0);
    if (pbFits != nullptr) {
        CRect rc;
        bar.GetItemRect(0, &rc);
        // A new device context has the system font selected, so the text is measured in the GUI
        // font chosen below. That font must be deselected again before font and dc go out of
        // scope.
        CClientDC dc(&bar);
        CFont font;
        font.CreateStockObject(DEFAULT_GUI_FONT);
        CFont* pOld = dc.SelectObject(&font);
        *pbFits = rc.Width() > dc.GetTextExtent(strText).cx;
        dc.SelectObject(pOld);
    }
    return strText;
}

// Asked on the program's thread: the command toolbar's prompt, and whether
// its field is as wide as the prompt's text in the field's own font.
CString strPrompt(bool* pbFits)
{
    CRToolEntry* pBar = pGetToolEntry();
    if (pBar == nullptr)
        return CString();
    CString strText;
    const CRect rcField = pBar->rcGetFieldRect(0);
    // The field is found by its place, not by an id. ChildWindowFromPoint gives the bar itself
    // when no child lies at the point and null when the point is outside the bar, so the test
    // below turns both away.
    CWnd* pPrompt = CWnd::FromHandle(::ChildWindowFromPoint(pBar->GetSafeHwnd(), rcField.CenterPoint()));
    if (pPrompt == nullptr || pPrompt == pBar)
        return CString();
    pPrompt->GetWindowText(strText);
    CClientDC dc(pPrompt);
    // WM_GETFONT answers null for a control that draws in the system font. The context then keeps
    // its default, which is that same font, so the width is right in both cases.
    const HFONT hFont = (HFONT)pPrompt->SendMessage(WM_GETFONT);
    const HGDIOBJ hOld = hFont != nullptr ? dc.SelectObject(HGDIOBJ(hFont)) : nullptr;
    *pbFits = rcField.Width() >= dc.GetTextExtent(strText).cx;
    if (hOld != nullptr)
        dc.SelectObject(hOld);
    return strText;
}
} // namespace statusbarscenario

TEST(StatusBar, MenuPromptsCommandPromptsAndTheMeasuredDistanceShowInFull)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("StatusBar", {"-nologo", strProgramPath(sample)}, [](CKvScenario& s) {
        using namespace statusbarscenario;
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the house is open");

        s.Step("Before any point is taken the last-point pane is empty, not its sizing text");
        CString strLastPoint;
        s.OnUi([&] {
            if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
                strLastPoint = pFrame->m_wndStatusBar.GetPaneText(2);
        });
        if (!strLastPoint.IsEmpty())
            s.Fail("the last-point pane shows \"" + strLastPoint + "\" before any point");

        s.Step("Point at Draw > Measure distance: the status bar shows what it does");
        s.PointAtMenu("Draw>Measure distance");
        s.WaitUntil(
            [] {
                // bFits starts at false on each poll, so an earlier result can't leak into this
                // one. In the condition below && evaluates its left side first, so bFits is
                // already written when it is read.
                bool bFits = false;
                return strMessagePane(&bFits) == "Measures the distance between two points." && bFits;
            },
            "the message pane shows the item's prompt in full");
        s.Screenshot("menu-prompt");
        s.PressKey(VK_ESCAPE);
        s.PressKey(VK_ESCAPE);

        s.Step("Items of other menus, one in a submenu, show their own prompts in full");
        const struct
        {
            const char* pszPath;
            const char* pszPrompt;
        } aItems[] = {
            {"Draw>Create 2D Viewport", "Create 2D Viewport."},
            {"Truss>Delete design result...", "Delete files with design results."},
            {"File>Import>Find new trusses", "Connects drawn trusses with added truss files on disc."},
            {"View>3D", "Show 3D-view."},
        };
        for (const auto& item : aItems) {
            s.PointAtMenu(item.pszPath);
            const CString strExpected(item.pszPrompt);
            s.WaitUntil(
                [&] {
                    bool bFits = false;
                    return strMessagePane(&bFits) == strExpected && bFits;
                },
                (CString("the message pane shows the prompt of ") + item.pszPath).GetString());
            // The first and last '>' are the same character in a path of two parts, such as
            // "View>3D" (both at index 4). In "File>Import>Find new trusses" they are at 4 and 11,
            // so only that item gets a picture.
            if (strchr(item.pszPath, '>') != strrchr(item.pszPath, '>'))
                s.Screenshot("submenu-prompt");
            // One Escape for each part of the path: p begins at the path's start and then moves
            // from '>' to '>'. "View>3D" gives two here and "File>Import>Find new trusses" three;
            // the press after the loop makes them three and four.
            for (const char* p = item.pszPath; p != nullptr; p = strchr(p + 1, '>'))
                s.PressKey(VK_ESCAPE);
            s.PressKey(VK_ESCAPE);
        }

        s.Step("F8 starts measuring; the command toolbar asks for the first point in full");
        HWND hView = s.ActiveView();
        s.MoveMouse(hView, ptPlanToView(s, 5000, 3000));
        s.PressKey(VK_F8);
        s.WaitUntil(
            [] {
                bool bFits = false;
                // Only a part of the prompt is compared, but bFits is measured on the whole text.
                return strPrompt(&bFits).Find("point of measurement") >= 0 && bFits;
            },
            "the prompt field shows the whole prompt");
        s.Screenshot("command-prompt");

        s.Step("Drag from one wall corner to the other: the distance shows in the message pane");
        // One drag gives both points, 10000 apart along x on the plan.
        s.Drag(hView, ptPlanToView(s, 0, 0), ptPlanToView(s, 10000, 0));
        s.WaitUntil(
            [] {
                bool bFits = false;
                const CString strText = strMessagePane(&bFits);
                // "Xd=" may open the text, so index 0 is accepted, while " L=" has to follow
                // something. The labels are looked for, not the figures behind them.
                return strText.Find("Xd=") >= 0 && strText.Find(" L=") > 0 && bFits;
            },
            "the message pane shows the measured distance in full");
        s.Screenshot("measured");
        s.PressKey(VK_ESCAPE);

        vExitDiscardingChanges(s);
    });
}
