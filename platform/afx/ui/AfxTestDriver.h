// The test driver: tests answer modal dialogs and message boxes with
// scripted actions and results, so no test blocks and every dialog's
// opening, handlers and OK path run headless. While the driver is
// installed, a modal dialog or message box without an answer is not shown:
// it ends at once (Cancel, or the box's first button) and is counted as
// unexpected.
#pragma once

#include "platform/afx/ui/AfxWin.h"

#include <functional>
#include <string>
#include <vector>

// Acts on the running dialog like a user: by control id (controls of the
// dialog's child dialogs too, such as the pages of a property sheet).
class CKvDialogScript
{
public:
    explicit CKvDialogScript(HWND hDlg) : m_hDlg(hDlg) {}
    HWND m_hDlg;
    UINT GetTemplateId() const;
    CWnd* GetDialog() const { return CWnd::FromHandle(m_hDlg); }
    CString GetCaption() const;
    // A user's typing: the text replaces the control's text (EN_CHANGE follows).
    void SetText(int nID, LPCTSTR lpszText);
    CString GetText(int nID) const;
    // A click on a button, check box or radio button (by its rules).
    void Click(int nID);
    UINT GetCheck(int nID) const;
    // Chooses a combo-box or list-box item as a user would (the parent hears
    // the selection change); false when there is no such item.
    bool Select(int nID, int nIndex);
    bool Select(int nID, LPCTSTR lpszItemText);
    int GetSelection(int nID) const;
    // A click on a tab of a tab control: the owner may refuse the change.
    bool SelectTab(int nID, int nIndex);
    int GetCount(int nID) const;
    CString GetItemText(int nID, int nIndex) const;
    bool IsEnabled(int nID) const;
    // Whether the combo box shows its current text whole: a box laid out
    // too narrow beside its arrow cuts the end off ("Trimmab").
    bool ShowsWholeText(int nID) const;
    bool IsVisible(int nID) const;
    bool Exists(int nID) const;
    // Keys to the focused control, through the dialog's key handling.
    void PressKey(UINT nVirtKey);
    void Ok() { Click(IDOK); }
    void Cancel() { Click(IDCANCEL); }
    // Ends the dialog with a result without a button.
    void End(int nResult);
    bool IsEnded() const;
    // Delivers posted messages now.
    void Pump() const;
};

struct KvShownMessageBox
{
    CString strText;
    CString strCaption;
    UINT nType;
    int nResult;
};

class CKvTestDriver
{
public:
    static void Install();
    static void Uninstall();
    static bool IsInstalled();
    // The next modal run of the dialog with this template id runs the
    // script; answers for one id are used in the order they were given.
    static void AnswerDialog(UINT nTemplateId, std::function<void(CKvDialogScript&)> fnScript);
    // The next message box whose text contains lpszTextPart returns nResult.
    static void AnswerMessageBox(LPCTSTR lpszTextPart, int nResult);
    // The answer is given while the box is up, so a test can look at what
    // the program holds at that moment.
    static void AnswerMessageBox(LPCTSTR lpszTextPart, std::function<int()> fnAnswer);
    // By the string-table id of its text.
    static void AnswerMessageBox(UINT nPromptId, int nResult);
    static const std::vector<KvShownMessageBox>& MessageBoxes();
    // Dialog template ids shown, in order.
    static const std::vector<UINT>& DialogsShown();
    // Modal runs and boxes nobody answered, and answers left unused.
    static std::vector<std::string> Unexpected();
    static void Reset();
    // A DPI for every window (0 = the screen's), and a key held down.
    static void SetDpi(UINT nDpi);
    static void SetKeyDown(int nVirtKey, bool bDown);
    static void ClearKeys();
    // The raster capabilities every printer reports (-1 = its own): a
    // driver that cannot stretch bitmaps, which this platform's printers
    // never are, for the program's fallbacks.
    static void SetPrinterRasterCaps(int nCaps);
    static void PumpMessages();
    // Before a test forks a child that may draw: the toolkit's worker pool
    // lets its threads go, so the child, which has only the forking thread,
    // starts threads of its own instead of handing work to ones it lacks.
    static void SettleWorkerThreads();
    // After a test ran the message loop to its end: the next loop runs again.
    static void ResetQuit();
    // A user's click on an arrow of an up-down control.
    static void ClickSpin(HWND hSpin, bool bUp);
    // The colour a window shows at a client point, as freshly painted with
    // its children; CLR_INVALID outside the window.
    static COLORREF ScreenPixel(HWND hWnd, POINT pt);
    // Every pixel of the client area, row by row, as ScreenPixel sees it.
    static std::vector<COLORREF> ScreenPicture(HWND hWnd, SIZE& size);
};
