// Scenario tests: the real program in a real window, worked as a person
// works it. A scenario runs in a child process of its own, with empty
// settings and folders and an X display of its own; the program runs on the
// main thread exactly as it starts from the command line, while the
// scenario's steps run on a second thread and reach the program only
// through the toolkit's own input delivery (mouse and keys on the windows),
// never by calling handlers or answering dialogs behind the user's back.
//
// Every action checks what a user would see first: an item that is disabled
// or hidden, a control that takes no input, a window that does not come or
// does not go, all fail the scenario with a message naming the step, and a
// screenshot of the screen goes to the output folder ($KV_SCENARIO_OUTPUT,
// else ./scenario-output). Waits end after 10 seconds.
//
// For watching a scenario: KV_SCENARIO_DISPLAY=:N runs it on that display
// instead of a private one, KV_SCENARIO_PAUSE=<ms> waits after every step.
#pragma once

#include "platform/afx/AfxString.h"

#include <functional>
#include <string>
#include <vector>

class CWinApp;

// Modifier keys held for a click or a key.
enum : UINT
{
    KV_MOD_SHIFT = 1,
    KV_MOD_CTRL = 2,
    KV_MOD_ALT = 4,
};

enum EKvMouseButton
{
    KV_BUTTON_LEFT,
    KV_BUTTON_RIGHT,
    KV_BUTTON_MIDDLE,
};

// A person's mouse action on a client point of a window, handed to the
// toolkit at once on the calling (the program's own) thread as the window
// system hands one over, so that it takes the program's whole input road:
// the toolkit's delivery, the platform's conversion to a window message,
// the window's handler. For a benchmark that times that road by hand; a
// scenario's steps use CKvScenario. False when the window does not take
// the action (gone, hidden, disabled, or no such client point).
enum EKvMouseAction
{
    KV_MOUSE_MOVE,
    KV_MOUSE_PRESS,
    KV_MOUSE_RELEASE,
};
bool KvDeliverMouse(HWND hWnd, POINT ptClient, EKvMouseAction eAction, EKvMouseButton eButton = KV_BUTTON_LEFT);

class CKvScenario
{
public:
    struct Setup
    {
        CString strName;              // names the scenario in messages and screenshots
        std::vector<CString> aArgs;   // the command line after the program name
        // Makes the application object once the process is ready (settings
        // folders and display in place), and deletes it after the run.
        std::function<CWinApp*()> fnMakeApp;
        std::function<void(CWinApp*)> fnDeleteApp;
        // The steps; they run on the scenario's thread.
        std::function<void(CKvScenario&)> fnSteps;
        // Whether the test framework saw a failed check in the child.
        std::function<bool()> fnHasFailure;
        // A window manager (openbox) runs on the display: title bars with
        // close boxes, and keys such as Alt+F4 that the desktop takes.
        bool bWindowManager = false;
        // A session manager the program joins as a desktop's program does,
        // so that LogOut can end the session.
        bool bSessionManager = false;
    };
    // Runs the scenario in a child process; returns its exit code (0:
    // passed) and writes a line saying why when it failed.
    static int Run(const Setup& setup);

    // ---- steps -------------------------------------------------------------
    // Names the user step that follows; failures name it.
    void Step(LPCTSTR lpszWhat);
    // Ends the scenario as failed: message, screenshot, process end.
    [[noreturn]] void Fail(LPCTSTR lpszWhy);
    // Runs fn on the program's thread (inside whatever loop runs there,
    // a modal one too) and waits for it; fails after the wait.
    void OnUi(const std::function<void()>& fn, bool bEndingIsFine = false);
    // Waits until fnUi, asked on the program's thread, says yes; fails
    // with lpszWhat after nTimeoutMs.
    void WaitUntil(const std::function<bool()>& fnUi, LPCTSTR lpszWhat, DWORD nTimeoutMs = 10000);
    // Waits until the program has ended (the main loop returned).
    void WaitForExit(DWORD nTimeoutMs = 10000);
    bool HasEnded() const;
    // A picture of the whole screen as <output>/<scenario>-<lpszName>.png.
    void Screenshot(LPCTSTR lpszName);

    // ---- the program's windows (asked on the program's thread) -------------
    HWND MainWindow();
    // The active view of the main window's active frame, or null.
    HWND ActiveView();
    // The dialog of a template id shown now (a child-style one opened inside
    // another window too), waited for; fails when none comes.
    HWND WaitForDialog(UINT nTemplateId, DWORD nTimeoutMs = 10000);
    // Waits until no dialog of that template is shown any more.
    void WaitForDialogGone(UINT nTemplateId, DWORD nTimeoutMs = 10000);
    // Waits for a message box (whose text holds lpszTextPart, when given)
    // and gives its text.
    CString WaitForMessageBox(LPCTSTR lpszTextPart = nullptr, DWORD nTimeoutMs = 10000);
    // Whether a message box is shown now; bEndingIsFine: the program may
    // end meanwhile (then none is).
    bool MessageBoxShown(bool bEndingIsFine = false);

    // ---- input ---------------------------------------------------------------
    // Opens the menus of a path on the main window's menu bar and clicks the
    // last item: "File>Exit", labels as shown without '&' and shortcut text;
    // a label ending in "*" is the first item whose text begins with it.
    // Modifier keys (KV_MOD_…) are pressed before the last item is clicked
    // and let go once the program has handled the click, as a user holds
    // them down over the click.
    void ChooseMenu(LPCTSTR lpszPath, UINT nHeldModifiers = 0);
    // Opens the menus of such a path and rests the pointer on the last item
    // without clicking it; the menus stay open.
    void PointAtMenu(LPCTSTR lpszPath);
    // Opens the menus of such a path, rests the pointer on the last item and
    // tells how it is shown, then closes the menus with Escape as a user who
    // only looked.
    enum EItemState { ITEM_ABSENT, ITEM_GREYED, ITEM_OFFERED };
    EItemState MenuItemState(LPCTSTR lpszPath);
    bool MenuItemEnabled(LPCTSTR lpszPath) { return MenuItemState(lpszPath) == ITEM_OFFERED; }
    // The item of the shortcut menu that a right click opened, by the same
    // kind of path ("Properties", "Truss>Print").
    void ChoosePopupItem(LPCTSTR lpszPath);
    // A key (virtual-key code) with modifiers, to the window with the focus.
    void PressKey(UINT nVirtKey, UINT nModifiers = 0);
    // Typing, one key after the other, to the window with the focus.
    void TypeText(LPCTSTR lpszText);
    // A click on the button of a command on a toolbar of the main window.
    void ClickToolbarButton(UINT nCommandId);
    // Mouse work in a window, in its client coordinates.
    void MoveMouse(HWND hWnd, POINT ptClient);
    void Click(HWND hWnd, POINT ptClient, EKvMouseButton eButton = KV_BUTTON_LEFT, UINT nModifiers = 0);
    void DoubleClick(HWND hWnd, POINT ptClient, UINT nModifiers = 0);
    // The wheel turned by nDelta (120 a notch, positive away from the user)
    // with the pointer at the point, as the window system hands it over.
    void Wheel(HWND hWnd, POINT ptClient, int nDelta, UINT nModifiers = 0);
    // Press at ptFrom, moves in steps, release at ptTo.
    void Drag(HWND hWnd, POINT ptFrom, POINT ptTo, EKvMouseButton eButton = KV_BUTTON_LEFT, UINT nModifiers = 0);
    // Host files dragged from a file manager and dropped on the window at
    // the point: the drag enters the window and, when the window takes it,
    // is dropped there.
    void DropFiles(HWND hWnd, POINT ptClient, const std::vector<std::string>& aHostPaths);
    // The window system's close request (the close button of the title bar).
    void CloseWindow(HWND hWnd);
    // A click on the tab with the text in a tab strip of the window, or on
    // that tab's close button; fails when no shown tab has the text or the
    // tab has no close button.
    void ClickTab(HWND hWnd, LPCTSTR lpszTab, bool bCloseButton = false);
    // A click on the shown button with the label in the window or in one of
    // its child windows (the buttons of a XAML page as well); fails when no
    // shown button has it.
    void ClickButton(HWND hWnd, LPCTSTR lpszLabel);

    // ---- the desktop around the program ----------------------------------------
    // Keys as the desktop gets them (xdotool's names, "alt+F4"): through the
    // X server, where the window manager's own key bindings come first.
    void DesktopKeys(LPCTSTR lpszKeys);
    // A click on the close box of the title bar that the window manager
    // draws around the window (needs Setup's window manager).
    void ClickTitleBarClose(HWND hWnd);
    // A double click on the middle of that title bar, where the window
    // manager maximises or restores the window.
    void DoubleClickTitleBar(HWND hWnd);
    // The desktop's log-out (needs Setup's session manager): the session
    // manager asks the program to save, with leave to ask its user; returns
    // at once, so that the questions can be answered.
    void LogOut();
    // Waits for the session manager's verdict on the log-out: true when the
    // session ends (the program agreed), false when the program cancelled it.
    bool SessionEnds(DWORD nTimeoutMs = 30000);

    // ---- dialogs -------------------------------------------------------------
    // A click on a control of the dialog by id (its pages' controls too).
    void ClickControl(HWND hDlg, int nID);
    // A click into an edit control, all of its text selected and replaced by
    // typing; fails when the control then does not show the text.
    void TypeInto(HWND hDlg, int nID, LPCTSTR lpszText);
    // Opens a combo box's list and clicks the item with the text.
    void SelectComboItem(HWND hDlg, int nID, LPCTSTR lpszItem);
    CString GetControlText(HWND hDlg, int nID);
    // A click on a message box's button by its result (IDOK, IDYES …).
    void AnswerMessageBox(int nResult);

private:
    // The title bar's close box clicked, or its title double-clicked.
    void ClickTitleBar(HWND hWnd, bool bDoubleOnTitle);
    CKvScenario() = default;
    void WorkMenu(LPCTSTR lpszPath, bool bClickLast, EItemState* pState = nullptr, UINT nHeldModifiers = 0);
    struct Impl;
    friend struct Impl;
    CString m_strName;
    CString m_strStep;
    int m_nStep = 0;
};
