// The test driver of modal runs and message boxes.
#include "platform/afx/ui/AfxTestDriver.h"

#include "platform/afx/ui/AfxDC_p.h"
#include "platform/win32/ui/WinControls_p.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinDialog_p.h"

#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QThreadPool>
#include <QToolButton>

#include <deque>
#include <map>
#include <vector>

namespace {

// One queued answer for a message box. A nonzero nPromptId selects it by string-table text,
// otherwise strPart is searched for in the box's text. If fnAnswer is set, its return value
// replaces nResult.
struct BoxAnswer
{
    std::string strPart;
    UINT nPromptId = 0;
    int nResult = 0;
    std::function<int()> fnAnswer;
};

bool g_bInstalled = false;
// Each template id has its own first-in, first-out queue of scripts, while the boxes share one
// queue that is searched by text.
std::map<UINT, std::deque<std::function<void(CKvDialogScript&)>>> g_dialogAnswers;
std::deque<BoxAnswer> g_boxAnswers;
std::vector<KvShownMessageBox> g_boxes;
std::vector<UINT> g_dialogs;
std::vector<std::string> g_unexpected;
// Keys with an override in place, kept so that ClearKeys can take back exactly those.
std::vector<int> g_heldKeys;

// Stands in for a modal loop: it runs the next queued script for this template id on the already
// created dialog. Returning false leaves the run to the caller. When the script has ended the
// dialog, nResult is left untouched.
bool modalHook(HWND hDlg, UINT nTemplateId, INT_PTR& nResult)
{
    if (!g_bInstalled)
        return false;
    // Recorded before the answer is looked up, so unanswered dialogs are listed as well.
    g_dialogs.push_back(nTemplateId);
    // Messages posted while the dialog was opening are delivered first, so the script finds it
    // settled.
    kvui::processPendingMessages();
    auto it = g_dialogAnswers.find(nTemplateId);
    if (it == g_dialogAnswers.end() || it->second.empty()) {
        g_unexpected.push_back("dialog " + std::to_string(nTemplateId) + " was not answered");
        nResult = IDCANCEL;
        return true;
    }
    // The script leaves the queue before it runs. If it opens the same template again, that inner
    // run takes the next answer and not this one a second time.
    auto fn = std::move(it->second.front());
    it->second.pop_front();
    CKvDialogScript script(hDlg);
    fn(script);
    kvui::processPendingMessages();
    // The script may have destroyed the window, so its existence is tested before its ended state.
    if (IsWindow(hDlg) && !kvui::dialogEnded(hDlg)) {
        g_unexpected.push_back("dialog " + std::to_string(nTemplateId) + " was left open by its script");
        nResult = IDCANCEL;
    }
    return true;
}

// Answers a message box from the queue. The first matching entry in queue order wins and earlier
// entries that do not match stay: with "disk" and then "save" queued, a box saying "save changes?"
// uses the second and leaves "disk" waiting.
bool boxHook(HWND, const char* pszText, const char* pszCaption, UINT uType, int& nResult)
{
    if (!g_bInstalled)
        return false;
    std::string text = pszText;
    int result = 0;
    bool bFound = false;
    for (auto it = g_boxAnswers.begin(); it != g_boxAnswers.end(); ++it) {
        bool bMatch = false;
        if (it->nPromptId) {
            // An id whose string cannot be loaded or is empty matches nothing. Without the length
            // test an empty string would be found in every text.
            CString s;
            bMatch = s.LoadString(it->nPromptId) && text.find((LPCTSTR)s) != std::string::npos && s.GetLength() > 0;
        } else {
            bMatch = text.find(it->strPart) != std::string::npos;
        }
        if (bMatch) {
            // The function is moved out and its entry erased before it is called, because it may
            // itself raise a box or queue an answer and so change g_boxAnswers. The iterator is
            // dead after the erase, hence the break below.
            const std::function<int()> fnAnswer = std::move(it->fnAnswer);
            result = it->nResult;
            g_boxAnswers.erase(it);
            if (fnAnswer)
                result = fnAnswer();
            bFound = true;
            break;
        }
    }
    if (!bFound) {
        // An unanswered box takes its safe way out: Cancel where it has one,
        // No for a yes/no question, else its first button.
        g_unexpected.push_back("message box \"" + text + "\" was not answered");
        // The default covers the types that have a Cancel button, such as MB_OKCANCEL and
        // MB_YESNOCANCEL.
        switch (uType & MB_TYPEMASK) {
        case MB_YESNO: result = IDNO; break;
        case MB_ABORTRETRYIGNORE: result = IDABORT; break;
        case MB_OK: result = IDOK; break;
        default: result = IDCANCEL;
        }
    }
    // Recorded once the result is known, so a box raised from inside fnAnswer comes before this
    // one in the list.
    g_boxes.push_back({CString(pszText), CString(pszCaption), uType, result});
    nResult = result;
    return true;
}

// Finds a control by id, direct children first and then depth-first through child dialogs. Hidden
// child dialogs are passed over, so when two pages use the same id the one on the visible page is
// found.
HWND item(HWND hDlg, int nID)
{
    if (HWND h = GetDlgItem(hDlg, nID))
        return h;
    // A visible child dialog (a sheet's page) holds it.
    for (HWND c = GetWindow(hDlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (kvui::isDialogWindow(c) && IsWindowVisible(c))
            if (HWND h = item(c, nID))
                return h;
    return nullptr;
}

// Gives an empty string when the handle has no window object.
CString windowText(HWND h)
{
    CString s;
    if (CWnd* p = CWnd::FromHandle(h))
        p->GetWindowText(s);
    return s;
}

} // namespace

UINT CKvDialogScript::GetTemplateId() const { return kvui::dialogTemplateId(m_hDlg); }
CString CKvDialogScript::GetCaption() const { return windowText(m_hDlg); }

void CKvDialogScript::SetText(int nID, LPCTSTR lpszText)
{
    HWND h = item(m_hDlg, nID);
    if (!h)
        return;
    // Combo boxes need their edit notifications raised here by hand, in the order a user's typing
    // causes them.
    kvui::WindowRec* p = kvui::rec(h);
    if (p && p->strClass == WC_COMBOBOX) {
        // Typing into a combo box's edit: the parent hears the edit change.
        SetWindowText(h, lpszText);
        // The parent's handler may destroy the control, which would leave p dangling, so the
        // record is looked up again before the second notification.
        kvui::commandParent(p, CBN_EDITUPDATE);
        if (kvui::rec(h))
            kvui::commandParent(p, CBN_EDITCHANGE);
    } else {
        SetWindowText(h, lpszText);
    }
    Pump();
}

CString CKvDialogScript::GetText(int nID) const { return windowText(item(m_hDlg, nID)); }

// A disabled control, or a disabled dialog, ignores the click. OK and Cancel also work without a
// button: the command is then sent straight to the dialog, as Enter and Esc would do. A disabled
// OK button does not take that path, because it does exist.
void CKvDialogScript::Click(int nID)
{
    HWND h = item(m_hDlg, nID);
    if (h && IsWindowEnabled(h) && IsWindowEnabled(m_hDlg))
        kvui::clickButton(h);
    else if (!h && (nID == IDOK || nID == IDCANCEL))
        SendMessage(m_hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
    Pump();
}

// A missing control reads as 0, the same as an unchecked one; Exists tells the two apart.
UINT CKvDialogScript::GetCheck(int nID) const
{
    HWND h = item(m_hDlg, nID);
    return h ? UINT(SendMessage(h, BM_GETCHECK, 0, 0)) : 0;
}

// Setting a selection by message does not notify the parent, so the notifications are sent here
// afterwards. They go out even if the item was already selected.
bool CKvDialogScript::Select(int nID, int nIndex)
{
    HWND h = item(m_hDlg, nID);
    kvui::WindowRec* p = kvui::rec(h);
    if (!p)
        return false;
    bool bCombo = p->strClass == WC_COMBOBOX;
    LRESULT n = SendMessage(h, bCombo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    if (nIndex < 0 || nIndex >= n)
        return false;
    if (bCombo) {
        SendMessage(h, CB_SETCURSEL, WPARAM(nIndex), 0);
        kvui::commandParent(p, CBN_SELCHANGE);
        // The selection handler may have destroyed the combo box, so p is used again only while
        // the handle still has a record.
        if (kvui::rec(h))
            kvui::commandParent(p, CBN_SELENDOK);
    } else {
        // In a multiple-selection list the item is added to the selection; otherwise it replaces
        // the current one.
        if (p->dwStyle & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))
            SendMessage(h, LB_SETSEL, TRUE, nIndex);
        else
            SendMessage(h, LB_SETCURSEL, WPARAM(nIndex), 0);
        if (p->dwStyle & LBS_NOTIFY)
            kvui::commandParent(p, LBN_SELCHANGE);
    }
    Pump();
    return true;
}

// Looks the text up as a whole item, with -1 starting the search at the top, and hands the index
// to the other overload. A failed search gives a negative index and so false.
bool CKvDialogScript::Select(int nID, LPCTSTR lpszItemText)
{
    HWND h = item(m_hDlg, nID);
    kvui::WindowRec* p = kvui::rec(h);
    if (!p)
        return false;
    bool bCombo = p->strClass == WC_COMBOBOX;
    LRESULT i = SendMessage(h, bCombo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT, WPARAM(-1), (LPARAM)lpszItemText);
    return i >= 0 && Select(nID, int(i));
}

// Returns -1 for a missing control, which is also the value for no selection.
int CKvDialogScript::GetSelection(int nID) const
{
    HWND h = item(m_hDlg, nID);
    kvui::WindowRec* p = kvui::rec(h);
    if (!p)
        return -1;
    return int(SendMessage(h, p->strClass == WC_COMBOBOX ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

int CKvDialogScript::GetCount(int nID) const
{
    HWND h = item(m_hDlg, nID);
    kvui::WindowRec* p = kvui::rec(h);
    if (!p)
        return -1;
    return int(SendMessage(h, p->strClass == WC_COMBOBOX ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
}

CString CKvDialogScript::GetItemText(int nID, int nIndex) const
{
    HWND h = item(m_hDlg, nID);
    kvui::WindowRec* p = kvui::rec(h);
    if (!p)
        return CString();
    bool bCombo = p->strClass == WC_COMBOBOX;
    LRESULT n = SendMessage(h, bCombo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, WPARAM(nIndex), 0);
    // An index outside the list yields a negative length, which must be caught before it sizes the
    // buffer. The extra byte holds the terminating zero.
    if (n < 0)
        return CString();
    std::vector<char> buf(size_t(n) + 1, 0);
    SendMessage(h, bCombo ? CB_GETLBTEXT : LB_GETTEXT, WPARAM(nIndex), (LPARAM)buf.data());
    return CString(buf.data());
}

bool CKvDialogScript::SelectTab(int nID, int nIndex)
{
    HWND h = item(m_hDlg, nID);
    kvui::WindowRec* p = kvui::rec(h);
    if (!p || nIndex < 0 || nIndex >= int(SendMessage(h, TCM_GETITEMCOUNT, 0, 0)))
        return false;
    // A nonzero reply to TCN_SELCHANGING is the owner's refusal, and the tab then stays as it was.
    if (kvui::notifyParent(p, TCN_SELCHANGING))
        return false;
    SendMessage(h, TCM_SETCURSEL, WPARAM(nIndex), 0);
    if (kvui::rec(h))
        kvui::notifyParent(p, TCN_SELCHANGE);
    Pump();
    // The selection is read back because a handler may have moved it elsewhere, in which case the
    // result is false.
    return int(SendMessage(h, TCM_GETCURSEL, 0, 0)) == nIndex;
}

bool CKvDialogScript::IsEnabled(int nID) const { return IsWindowEnabled(item(m_hDlg, nID)); }
// Tests the control's own style bit, so a control inside a dialog that is itself hidden can still
// count as visible.
bool CKvDialogScript::IsVisible(int nID) const
{
    HWND h = item(m_hDlg, nID);
    return h && (GetWindowLong(h, GWL_STYLE) & WS_VISIBLE);
}
// Measures the current text against the edit field the style lays out for this box. With a field
// 60 pixels wide, text up to 58 pixels counts as whole. Anything but a combo box gives false.
bool CKvDialogScript::ShowsWholeText(int nID) const
{
    auto* c = qobject_cast<QComboBox*>(kvui::widgetOf(item(m_hDlg, nID)));
    if (!c)
        return false;
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    opt.currentText = c->currentText();
    const QRect rcText = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    // The style draws the label a pixel in from each side of that field.
    return c->fontMetrics().horizontalAdvance(opt.currentText) <= rcText.width() - 2;
}
bool CKvDialogScript::Exists(int nID) const { return item(m_hDlg, nID) != nullptr; }

void CKvDialogScript::PressKey(UINT nVirtKey)
{
    HWND hFocus = GetFocus();
    // When the focus is outside this dialog, the key goes to the dialog window itself.
    if (!hFocus || (hFocus != m_hDlg && !IsChild(m_hDlg, hFocus)))
        hFocus = m_hDlg;
    MSG msg{hFocus, WM_KEYDOWN, nVirtKey, 1, GetMessageTime(), {0, 0}};
    // The pre-translation gets the key first, so that dialog keys are handled there; what it does
    // not consume is dispatched to the window.
    if (!kvui::preTranslate(&msg))
        DispatchMessage(&msg);
    Pump();
}

void CKvDialogScript::End(int nResult) { ::EndDialog(m_hDlg, nResult); }
// A destroyed window counts as ended too.
bool CKvDialogScript::IsEnded() const { return !IsWindow(m_hDlg) || kvui::dialogEnded(m_hDlg); }
void CKvDialogScript::Pump() const { kvui::processPendingMessages(); }

void CKvTestDriver::Install()
{
    kvui::ensureToolkit();
    g_bInstalled = true;
    kvui::setModalHook(modalHook);
    kvui::setMessageBoxHook(boxHook);
}

// Queued answers and recorded boxes survive this; Reset clears them.
void CKvTestDriver::Uninstall()
{
    g_bInstalled = false;
    kvui::setModalHook(nullptr);
    kvui::setMessageBoxHook(nullptr);
}

bool CKvTestDriver::IsInstalled() { return g_bInstalled; }

void CKvTestDriver::AnswerDialog(UINT nTemplateId, std::function<void(CKvDialogScript&)> fnScript)
{
    g_dialogAnswers[nTemplateId].push_back(std::move(fnScript));
}

void CKvTestDriver::AnswerMessageBox(LPCTSTR lpszTextPart, int nResult)
{
    g_boxAnswers.push_back({lpszTextPart ? lpszTextPart : "", 0, nResult, {}});
}

void CKvTestDriver::AnswerMessageBox(LPCTSTR lpszTextPart, std::function<int()> fnAnswer)
{
    g_boxAnswers.push_back({lpszTextPart ? lpszTextPart : "", 0, 0, std::move(fnAnswer)});
}

void CKvTestDriver::AnswerMessageBox(UINT nPromptId, int nResult) { g_boxAnswers.push_back({"", nPromptId, nResult, {}}); }

const std::vector<KvShownMessageBox>& CKvTestDriver::MessageBoxes() { return g_boxes; }
const std::vector<UINT>& CKvTestDriver::DialogsShown() { return g_dialogs; }

// Works on a copy, so asking twice does not pile up the leftover entries. Queues emptied by use
// remain in the map and are skipped.
std::vector<std::string> CKvTestDriver::Unexpected()
{
    std::vector<std::string> v = g_unexpected;
    for (const auto& kv : g_dialogAnswers)
        if (!kv.second.empty())
            v.push_back("answer for dialog " + std::to_string(kv.first) + " was not used");
    for (const auto& a : g_boxAnswers)
        v.push_back("answer for message box \"" + (a.nPromptId ? std::to_string(a.nPromptId) : a.strPart) + "\" was not used");
    return v;
}

// Clears answers and records and puts the overrides back to their neutral values, but leaves the
// hooks installed.
void CKvTestDriver::Reset()
{
    g_dialogAnswers.clear();
    g_boxAnswers.clear();
    g_boxes.clear();
    g_dialogs.clear();
    g_unexpected.clear();
    ClearKeys();
    SetDpi(0);
    SetPrinterRasterCaps(-1);
}

void CKvTestDriver::SetDpi(UINT nDpi) { kvui::setTestDpi(nDpi); }

void CKvTestDriver::SetPrinterRasterCaps(int nCaps) { kvdc::setTestPrinterRasterCaps(nCaps); }

// A key forced up is an override as well, so it is remembered just like one held down.
void CKvTestDriver::SetKeyDown(int nVirtKey, bool bDown)
{
    kvui::setKeyOverride(nVirtKey, bDown ? 1 : 0);
    g_heldKeys.push_back(nVirtKey);
}

void CKvTestDriver::ClearKeys()
{
    for (int vk : g_heldKeys)
        kvui::setKeyOverride(vk, -1);
    g_heldKeys.clear();
}

void CKvTestDriver::PumpMessages() { kvui::processPendingMessages(); }
void CKvTestDriver::ResetQuit() { kvui::resetQuit(); }

// Waiting for the pool to be done also ends its idle threads: a forked child
// would otherwise hand a large image's drawing to them and wait for ever.
void CKvTestDriver::SettleWorkerThreads() { QThreadPool::globalInstance()->waitForDone(); }

COLORREF CKvTestDriver::ScreenPixel(HWND hWnd, POINT pt)
{
    QWidget* w = kvui::widgetOf(hWnd);
    if (!w || !w->rect().contains(pt.x, pt.y))
        return CLR_INVALID;
    const QRgb c = w->grab(QRect(pt.x, pt.y, 1, 1)).toImage().pixel(0, 0);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// The size is taken from the grabbed image, so it agrees with the vector: pixel (x, y) is at y *
// size.cx + x, which puts (3, 2) of a 10-pixel-wide picture at index 23. A handle without a widget
// gives size 0 by 0 and no pixels.
std::vector<COLORREF> CKvTestDriver::ScreenPicture(HWND hWnd, SIZE& size)
{
    size = SIZE {0, 0};
    QWidget* w = kvui::widgetOf(hWnd);
    if (!w)
        return {};
    const QImage image = w->grab().toImage();
    size = SIZE {image.width(), image.height()};
    std::vector<COLORREF> aPixels;
    aPixels.reserve((size_t)image.width() * (size_t)image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            const QRgb c = image.pixel(x, y);
            aPixels.push_back(RGB(qRed(c), qGreen(c), qBlue(c)));
        }
    return aPixels;
}

void CKvTestDriver::ClickSpin(HWND hSpin, bool bUp)
{
    QWidget* w = kvui::widgetOf(hSpin);
    if (!w)
        return;
    // The arrows are found by the object names of the spin control's buttons; renaming them there
    // would make this click do nothing.
    if (auto* b = w->findChild<QToolButton*>(bUp ? "kvUp" : "kvDown"))
        b->click();
    kvui::processPendingMessages();
}
