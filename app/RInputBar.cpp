/*
 * Gives the main frame a strip in which the running command talks to the user, and routes what is
 * typed there. Tab, Enter and Escape go through one shared handler to the active command or, as
 * posted commands, to the main window, while the edit field asks the plan view's input step first.
 * The prompt, second text and edit field come into being together in bCreateFields, once the bar
 * has a window. The choice list and number field come and go with the commands, so their accessors
 * test the window handle. A change that moves the fields ends in vLayout, which places them from
 * left to right.
 */
#include "app/RInputBar.h"

#include <algorithm>
#include <cstring>

#include "app/DpiScale.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxToolTip.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "commands/RCommand.h"
#include "mainframe/MainFrame.h"
#include "views/KapView.h"
#include "views/RInput.h"

namespace kvinputbar
{
namespace
{
// The bar's buttons; the last separator makes the room of the fields.
constexpr UINT aButtons[] = {ID_CALCULATOR, ID_SEPARATOR, ID_CANCEL, ID_SEPARATOR, 32802,
                         ID_SEPARATOR,  32800,        ID_SEPARATOR, 32801, ID_SEPARATOR};
// These two checks tie the table to nFieldIndex: the fields take their place from entry 9, the
// last one. A button added or removed without adjusting nFieldIndex stops the build instead of
// laying the fields over a button.
static_assert(sizeof(aButtons) / sizeof(aButtons[0]) == 10);
static_assert(aButtons[CRToolEntry::nFieldIndex] == ID_SEPARATOR);

// The longest tooltip the bar shows.
constexpr int nTipLength = 80;

// The plan view's current input step, which gets the first look at every
// character typed into the entry field; none without a plan view.
CRInput* pCurrentStep()
{
    // The step is looked up again for each character and no pointer to it is kept, because the
    // active view and its step can change between two key presses.
    CKapView* pView = pGetActiveKapView();
    return pView != nullptr ? pView->pInput : nullptr;
}

void vPassTabToCommand()
{
    // The command is called directly, so its vOnTab has run by the time the key handler returns.
    // Enter and Escape are posted instead.
    if (CRCommand* pCommand = pGetActiveCommand())
        pCommand->vOnTab();
}
} // namespace

void vPostToMainWnd(UINT nCommand)
{
    // Posting lets the key handler return before the command runs. A command that takes the choice
    // list or number field away therefore does not destroy the control whose handler is still on
    // the stack.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->PostMessage(WM_COMMAND, nCommand, 0);
}

bool bHandleBarKey(UINT nChar)
{
    // The key codes of Tab, Enter and Escape (9, 13, 27) equal the control characters that WM_CHAR
    // delivers. One switch can thus serve the key presses of the choice list and the characters of
    // the two edit controls.
    switch (nChar)
    {
    case VK_TAB:
        vPassTabToCommand();
        return true;
    case VK_RETURN:
        vPostToMainWnd(ID_EXECUTE);
        return true;
    case VK_ESCAPE:
        vPostToMainWnd(ID_CANCEL);
        return true;
    default:
        return false;
    }
}
} // namespace kvinputbar

// ---------------------------------------------------------------------------
// The input controls

BEGIN_MESSAGE_MAP(CRComboInp, CComboBox)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()

int CRComboInp::nGetCurSel() const
{
    // A list without a selection also answers -1, so callers cannot tell that case from a missing
    // window.
    if (GetSafeHwnd() == nullptr)
        return -1;
    return GetCurSel();
}

// Default() fetches the control's own answer and the two flags are added to it. Without them,
// dialog-style keyboard handling could use up Tab, Enter and Escape before the control sees them.
UINT CRComboInp::OnGetDlgCode() { return UINT(Default()) | DLGC_WANTTAB | DLGC_WANTALLKEYS; }

void CRComboInp::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    // A drop-down list takes no characters, so its keys come as key presses.
    if (!kvinputbar::bHandleBarKey(nChar))
        Default();
}

void CRComboInp::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    // Tab, Enter and Escape were handled as key presses already.
    if (nChar == VK_TAB || nChar == VK_RETURN || nChar == VK_ESCAPE)
        return;
    // Other characters still reach the list, which uses them to jump to a matching entry.
    Default();
}

BEGIN_MESSAGE_MAP(CREditInp, CEdit)
    ON_WM_GETDLGCODE()
    ON_WM_CHAR()
END_MESSAGE_MAP()

UINT CREditInp::OnGetDlgCode() { return UINT(Default()) | DLGC_WANTTAB | DLGC_WANTALLKEYS; }

void CREditInp::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    // A handled key is not passed on, since a single-line edit control would answer Enter with a
    // beep. This control takes its keys as characters and has no key-press handler, so nothing is
    // handled twice.
    if (!kvinputbar::bHandleBarKey(nChar))
        Default();
}

BEGIN_MESSAGE_MAP(CRToolbarEditInp, CEdit)
    ON_WM_GETDLGCODE()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

UINT CRToolbarEditInp::OnGetDlgCode() { return UINT(Default()) | DLGC_WANTTAB | DLGC_WANTALLKEYS; }

void CRToolbarEditInp::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    // The high bit says whether Ctrl was down when this key message was queued. The shortcuts are
    // done here, before the character stage, so the input step has no chance to refuse them.
    if ((GetKeyState(VK_CONTROL) & 0x8000) != 0)
    {
        // Letter keys arrive as the codes of the capital letters whatever the state of Shift, so
        // one case per letter is enough.
        switch (nChar)
        {
        case 'A':
            SetSel(0, -1);
            SendMessage(EM_SCROLLCARET);
            return;
        case 'C':
            Copy();
            return;
        case 'V':
            Paste();
            return;
        case 'X':
            Cut();
            return;
        case 'Z':
            Undo();
            return;
        default:
            break;
        }
    }
    Default();
}

void CRToolbarEditInp::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    // The control characters of Ctrl+A, C, V, X and Z were handled as keys.
    if (nChar == 1 || nChar == 3 || nChar == 22 || nChar == 24 || nChar == 26)
        return;
    CRInput* pStep = kvinputbar::pCurrentStep();
    // The refusal comes before the shared keys, so a step that refuses Tab, Enter or Escape also
    // keeps them from the command and the main window.
    if (pStep != nullptr && !pStep->bAcceptsChar(nChar))
        return;
    // Enter has two outcomes. When the step reads the text as its value, ID_STEP_COMPLETE is
    // posted and the key ends here. With no step, or when bEvaluate answers false, the key falls
    // through to bHandleBarKey, which posts ID_EXECUTE.
    if (nChar == VK_RETURN && pStep != nullptr && pStep->bEvaluate())
    {
        kvinputbar::vPostToMainWnd(kvinputbar::ID_STEP_COMPLETE);
        return;
    }
    if (!kvinputbar::bHandleBarKey(nChar))
        Default();
}

// The notice is reflected, so the combo box handles its own opening and the dialogs that use it
// need no code for it.
BEGIN_MESSAGE_MAP(CRAutoSizeCombo, CComboBox)
    ON_CONTROL_REFLECT(CBN_DROPDOWN, OnDropDown)
END_MESSAGE_MAP()

int CRAutoSizeCombo::nGetDroppedWidthNeeded()
{
    // Measured off screen: only the font matters, not the control's device.
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return 0;
    // The control answers null when no font was ever set; the measurement then uses the default
    // GUI font. The font belongs to someone else and is only selected here.
    const HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
    const HGDIOBJ hOld = dc.SelectObject(hFont != nullptr ? HGDIOBJ(hFont) : GetStockObject(DEFAULT_GUI_FONT));
    int nWidest = 0;
    CString str;
    for (int i = 0; i < GetCount(); i++)
    {
        GetLBText(i, str);
        nWidest = std::max(nWidest, int(dc.GetTextExtent(str).cx));
    }
    // The old font goes back before the device context is destroyed, so that the control's font is
    // not left selected in it.
    dc.SelectObject(hOld);
    // An empty list needs just the margin. Where nScaleByDpi(1) gives 2, a widest entry of 120
    // pixels needs 124.
    return nWidest + 2 * nScaleByDpi(1);
}

// Measuring at each opening takes in entries added since the last one. Windows uses the larger of
// this width and the control's own, so the 0 of a failed measurement leaves the list as wide as
// the control.
void CRAutoSizeCombo::OnDropDown() { SetDroppedWidth(UINT(nGetDroppedWidthNeeded())); }

// ---------------------------------------------------------------------------
// The bar

IMPLEMENT_DYNCREATE(CRToolEntry, CRToolBar)

BEGIN_MESSAGE_MAP(CRToolEntry, CRToolBar)
    ON_WM_SIZE()
    ON_WM_CTLCOLOR()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

CRToolEntry::CRToolEntry() { m_brWhite.CreateSolidBrush(RGB(255, 255, 255)); }

CRToolEntry::~CRToolEntry() = default;

// Makes a normal-weight copy of the bar's font, or of the default GUI font when the bar has none
// or its data cannot be read. The CFont passed in must not hold a font yet.
bool CRToolEntry::bMakeFont(CFont& font)
{
    LOGFONT lf{};
    const HFONT hBarFont = (HFONT)SendMessage(WM_GETFONT);
    if (hBarFont == nullptr || GetObject(hBarFont, sizeof(lf), &lf) == 0)
        GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    lf.lfWeight = FW_NORMAL;
    return font.CreateFontIndirect(&lf) != FALSE;
}

bool CRToolEntry::bCreateFields()
{
    if (GetSafeHwnd() == nullptr)
        return false;
    SetButtons(kvinputbar::aButtons, int(sizeof(kvinputbar::aButtons) / sizeof(kvinputbar::aButtons[0])));
    // For a separator the last argument is its width in pixels, not an image index.
    SetButtonInfo(nFieldIndex, ID_SEPARATOR, TBBS_SEPARATOR, nFieldWidth);
    // The button is hidden by style alone and m_nCalcNesting stays 0, so the first show request
    // brings it up.
    SetButtonStyle(CommandToIndex(kvinputbar::ID_CALCULATOR), TBBS_BUTTON | TBBS_HIDDEN);
    // The item rectangle read next depends on the widened separator and the hidden button, so the
    // bar is recalculated first.
    RecalcBarLayout();
    CRect rc;
    GetItemRect(nFieldIndex, &rc);
    if (!bMakeFont(m_fontPrompt) || !bMakeFont(m_fontSecond) || !bMakeFont(m_fontEdit))
        return false;
    // The controls start in the same rectangle; vLayout gives them their real places at the end.
    if (!m_wndPrompt.Create(" ", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE, rc, this))
        return false;
    if (!m_wndSecond.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE, rc, this))
        return false;
    if (!m_wndEditLabel.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, rc, this))
        return false;
    if (!m_wndEdit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, rc, this, IDC_EDIT_INP))
        return false;
    // A control uses a font without owning it, which is why the fonts are members and not locals.
    // They are set before vLayout because the widths are measured with the same fonts.
    m_wndPrompt.SendMessage(WM_SETFONT, (WPARAM)(HFONT)m_fontPrompt, FALSE);
    m_wndSecond.SendMessage(WM_SETFONT, (WPARAM)(HFONT)m_fontSecond, FALSE);
    m_wndEdit.SendMessage(WM_SETFONT, (WPARAM)(HFONT)m_fontEdit, FALSE);
    vLayout();
    return true;
}

int CRToolEntry::nTextWidth(const CString& str, CFont* pFont) const
{
    CClientDC dc(const_cast<CRToolEntry*>(this));
    // A null font, or one not created yet, leaves the device context's default font in use for the
    // measurement.
    CFont* pOld = pFont != nullptr && pFont->GetSafeHandle() != nullptr ? dc.SelectObject(pFont) : nullptr;
    const int cx = int(dc.GetTextExtent(str).cx);
    if (pOld != nullptr)
        dc.SelectObject(pOld);
    return cx;
}

void CRToolEntry::vLayout()
{
    // Size messages can arrive before bCreateFields has run; without the prompt there is nothing
    // to place.
    if (m_wndPrompt.GetSafeHwnd() == nullptr)
        return;
    CRect rcField;
    GetItemRect(nFieldIndex, &rcField);
    CRect rcBar;
    GetClientRect(&rcBar);
    const int nTop = rcField.top;
    const int nHeight = rcField.Height();
    int x = rcField.left;

    CString str;
    m_wndPrompt.GetWindowText(str);
    const bool bCombo = m_wndCombo.GetSafeHwnd() != nullptr;
    // With placement 1 the prompt takes the list's width instead of its text's. If the field
    // starts at 200, the text measures 60 and the list is 120 wide, placement 1 puts the list at
    // 320, while placement 2 puts it at 200 + 60 + 10 = 270.
    const int nPromptWidth =
        bCombo && m_nComboPlacement == 1 ? m_nComboWidth : nTextWidth(str, &m_fontPrompt) + 10;
    m_wndPrompt.MoveWindow(x, nTop, nPromptWidth, nHeight, FALSE);
    x += nPromptWidth;
    if (bCombo)
    {
        // For a drop-down list the window height includes the opened list, so the height comes
        // from the caller and not from the bar.
        m_wndCombo.MoveWindow(x, nTop - 2, m_nComboWidth, m_nComboHeight, FALSE);
        x += m_nComboWidth;
    }
    if (m_wndNumber.GetSafeHwnd() != nullptr)
    {
        m_wndNumber.MoveWindow(x + 1, nTop + 1, m_nNumberWidth, nHeight - 1, FALSE);
        x += m_nNumberWidth + 1;
    }
    m_wndSecond.GetWindowText(str);
    const int nSecondWidth = nTextWidth(str, &m_fontSecond) + 10;
    m_wndSecond.MoveWindow(x, nTop, nSecondWidth, nHeight, FALSE);
    x += nSecondWidth;
    // The maximum keeps the width from going negative on a narrow bar: with x at 900 and the right
    // edge at 800 the edit field gets width 0.
    const int nRight = std::max(x, int(rcBar.right));
    m_wndEditLabel.MoveWindow(x, nTop, nRight - x, nHeight, FALSE);
    m_wndEdit.MoveWindow(x, nTop, nRight - x, nHeight, FALSE);
    // The moves above ask for no repaint, so this single call redraws the strip once everything
    // stands in its new place.
    Invalidate();
}

CRect CRToolEntry::rcGetFieldRect(UINT nCtrlID) const
{
    CRect rc(0, 0, 0, 0);
    const CWnd* pWnd = nullptr;
    switch (nCtrlID)
    {
    case IDC_COMBO_INP: pWnd = &m_wndCombo; break;
    case IDC_NUMBER_INP: pWnd = &m_wndNumber; break;
    case IDC_EDIT_INP: pWnd = &m_wndEdit; break;
    // Id 0 stands for the prompt, and an id not listed here gives the second text. A control
    // without a window yields an empty rectangle; otherwise the result is in the bar's client
    // coordinates.
    case 0: pWnd = &m_wndPrompt; break;
    default: pWnd = &m_wndSecond; break;
    }
    if (pWnd->GetSafeHwnd() == nullptr)
        return rc;
    pWnd->GetWindowRect(&rc);
    ScreenToClient(&rc);
    return rc;
}

void CRToolEntry::vSetText(LPCTSTR lpszText)
{
    CString str = lpszText != nullptr ? lpszText : "";
    // "Start point\tmore" is shown as " Start point"; a null text shows a single blank.
    const int nTab = str.Find('\t');
    if (nTab >= 0)
        str.Truncate(nTab);
    if (m_wndPrompt.GetSafeHwnd() != nullptr)
        m_wndPrompt.SetWindowText(" " + str);
    // A vRestoreText after this call therefore shows a blank prompt, not the text that stood there
    // before.
    m_strSaved = " ";
    vLayout();
}

void CRToolEntry::vRestoreText()
{
    if (m_wndPrompt.GetSafeHwnd() != nullptr)
        m_wndPrompt.SetWindowText(m_strSaved);
    m_strSaved = " ";
    vLayout();
}

void CRToolEntry::vSetSecondText(LPCTSTR lpszText)
{
    if (m_wndSecond.GetSafeHwnd() != nullptr)
        m_wndSecond.SetWindowText(lpszText != nullptr ? lpszText : "");
    vLayout();
}

// The number field has a fixed width, so unlike the prompt and the second text its change needs no
// new layout.
void CRToolEntry::vSetNumberText(LPCTSTR lpszText)
{
    if (m_wndNumber.GetSafeHwnd() != nullptr)
        m_wndNumber.SetWindowText(lpszText != nullptr ? lpszText : "");
}

CString CRToolEntry::strGetPromptText() const
{
    CString str;
    if (m_wndPrompt.GetSafeHwnd() != nullptr)
        m_wndPrompt.GetWindowText(str);
    // The result includes the leading blank that vSetText puts before the text.
    return str;
}

CString CRToolEntry::strGetSecondText() const
{
    CString str;
    if (m_wndSecond.GetSafeHwnd() != nullptr)
        m_wndSecond.GetWindowText(str);
    return str;
}

bool CRToolEntry::vLayoutField(int nPlacement, int nWidth, int nHeight)
{
    if (m_wndPrompt.GetSafeHwnd() == nullptr)
        return false;
    // The measures are stored before the window is made because vLayout reads them. A call while
    // the list exists just moves and resizes it; its entries stay.
    m_nComboPlacement = nPlacement;
    m_nComboWidth = nWidth;
    m_nComboHeight = nHeight;
    if (m_wndCombo.GetSafeHwnd() == nullptr)
    {
        const CRect rc(0, 0, nWidth, nHeight);
        if (!m_wndCombo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, rc, this,
                               IDC_COMBO_INP))
            return false;
        // A font that cannot be made is no failure: the list then works with the control's default
        // font.
        if (bMakeFont(m_fontCombo))
            m_wndCombo.SendMessage(WM_SETFONT, (WPARAM)(HFONT)m_fontCombo, FALSE);
    }
    vLayout();
    return true;
}

bool CRToolEntry::vCreateNumberField(int nPlacement, int nWidth)
{
    if (m_wndPrompt.GetSafeHwnd() == nullptr)
        return false;
    m_nNumberPlacement = nPlacement;
    m_nNumberWidth = nWidth;
    if (m_wndNumber.GetSafeHwnd() == nullptr)
    {
        // The height is provisional; vLayout sets it from the bar's item height.
        const CRect rc(0, 0, nWidth, 10);
        if (!m_wndNumber.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, rc, this, IDC_NUMBER_INP))
            return false;
        // This field borrows the bar's own font, so vRemoveNumberField has no font to delete.
        m_wndNumber.SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), FALSE);
    }
    vLayout();
    return true;
}

namespace kvinputbar
{
namespace
{
// Destroying a control that has the focus leaves typing without a target, so the active view takes
// it. If a link from main window to view is missing, the focus is left alone.
void vFocusActiveView()
{
    CFrameWnd* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CFrameWnd* pFrame = pMain != nullptr ? pMain->GetActiveFrame() : nullptr;
    CView* pView = pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
    if (pView != nullptr && pView->GetSafeHwnd() != nullptr)
        pView->SetFocus();
}
} // namespace
} // namespace kvinputbar

BOOL CRToolEntry::bRecalcLayout()
{
    if (m_wndCombo.GetSafeHwnd() == nullptr)
        return FALSE;
    // The window goes before the font it draws with. Deleting the font also empties m_fontCombo,
    // which the next vLayoutField needs in order to create it anew.
    m_wndCombo.DestroyWindow();
    m_fontCombo.DeleteObject();
    m_nComboPlacement = m_nComboWidth = m_nComboHeight = 0;
    vLayout();
    kvinputbar::vFocusActiveView();
    return TRUE;
}

void CRToolEntry::vRemoveNumberField()
{
    if (m_wndNumber.GetSafeHwnd() == nullptr)
        return;
    m_wndNumber.DestroyWindow();
    m_nNumberPlacement = m_nNumberWidth = 0;
    vLayout();
    kvinputbar::vFocusActiveView();
}

int CRToolEntry::nAddComboString(LPCTSTR lpszText)
{
    return m_wndCombo.GetSafeHwnd() != nullptr ? m_wndCombo.AddString(lpszText) : -1;
}

void CRToolEntry::vSetComboSel(int nIndex)
{
    if (m_wndCombo.GetSafeHwnd() != nullptr)
        m_wndCombo.SetCurSel(nIndex);
}

int CRToolEntry::nGetComboSel() const { return m_wndCombo.nGetCurSel(); }

void CRToolEntry::vSetComboItemData(int nIndex, DWORD_PTR dwData)
{
    if (m_wndCombo.GetSafeHwnd() != nullptr)
        m_wndCombo.SetItemData(nIndex, dwData);
}

int CRToolEntry::nGetComboCount() const { return m_wndCombo.GetSafeHwnd() != nullptr ? m_wndCombo.GetCount() : -1; }

DWORD_PTR CRToolEntry::dwGetComboItemData(int nIndex) const
{
    // The list also answers -1 for an index it does not have, so -1 is unsuitable as stored item
    // data.
    return m_wndCombo.GetSafeHwnd() != nullptr ? m_wndCombo.GetItemData(nIndex) : DWORD_PTR(-1);
}

CString CRToolEntry::strGetText() const
{
    CString str;
    if (m_wndEdit.GetSafeHwnd() != nullptr)
        m_wndEdit.GetWindowText(str);
    return str;
}

void CRToolEntry::vSetEditText(LPCTSTR lpszText)
{
    if (m_wndEdit.GetSafeHwnd() == nullptr)
        return;
    m_wndEdit.SetWindowText(lpszText != nullptr ? lpszText : "");
    // Typing goes on after what was put there.
    const int nLen = m_wndEdit.GetWindowTextLength();
    m_wndEdit.SetSel(nLen, nLen);
}

void CRToolEntry::vEnableEdit(BOOL bEnable)
{
    if (m_wndEdit.GetSafeHwnd() != nullptr)
        m_wndEdit.EnableWindow(bEnable);
}

void CRToolEntry::vSetFocus()
{
    if (m_wndEdit.GetSafeHwnd() != nullptr)
        m_wndEdit.SetFocus();
}

bool CRToolEntry::bEditHasFocus() const
{
    const CWnd* pFocus = CWnd::GetFocus();
    // Handles are compared, not CWnd pointers, because GetFocus may return a temporary object for
    // a window. The null tests keep a missing control from matching.
    return pFocus != nullptr && m_wndEdit.GetSafeHwnd() != nullptr && pFocus->GetSafeHwnd() == m_wndEdit.GetSafeHwnd();
}

CString CRToolEntry::strGetNumberText() const
{
    CString str;
    if (m_wndNumber.GetSafeHwnd() != nullptr)
        m_wndNumber.GetWindowText(str);
    return str;
}

void CRToolEntry::vSetNumberFocus()
{
    if (m_wndNumber.GetSafeHwnd() != nullptr)
        m_wndNumber.SetFocus();
}

bool CRToolEntry::bNumberHasFocus() const
{
    const CWnd* pFocus = CWnd::GetFocus();
    return pFocus != nullptr && m_wndNumber.GetSafeHwnd() != nullptr &&
           pFocus->GetSafeHwnd() == m_wndNumber.GetSafeHwnd();
}

void CRToolEntry::vSetComboFocus()
{
    if (m_wndCombo.GetSafeHwnd() != nullptr)
        m_wndCombo.SetFocus();
}

bool CRToolEntry::bComboHasFocus() const
{
    const CWnd* pFocus = CWnd::GetFocus();
    // A list of the CBS_DROPDOWNLIST kind has no inner edit control, so the focus is on the combo
    // box window itself.
    return pFocus != nullptr && m_wndCombo.GetSafeHwnd() != nullptr && pFocus->GetSafeHwnd() == m_wndCombo.GetSafeHwnd();
}

bool CRToolEntry::bIsButtonHidden(UINT nID) const
{
    const int nIndex = CommandToIndex(nID);
    // A button the bar does not have counts as not hidden.
    return nIndex >= 0 && (GetButtonStyle(nIndex) & TBBS_HIDDEN) != 0;
}

void CRToolEntry::vOnToolCommand(UINT nID, BOOL bHide)
{
    const int nIndex = CommandToIndex(nID);
    if (nIndex < 0)
        return;
    if (nID == kvinputbar::ID_CALCULATOR)
    {
        // Every step that asked for the button keeps it until it withdraws.
        if (bHide)
        {
            // Two shows and two hides take the count through 1, 2, 1, 0: the button appears at the
            // first and goes at the last. A surplus hide leaves the count at 0, so it does not
            // cancel a later show.
            if (m_nCalcNesting > 0)
                m_nCalcNesting--;
            if (m_nCalcNesting > 0)
                return;
        }
        else if (++m_nCalcNesting > 1)
            return;
    }
    if (bIsButtonHidden(nID) == (bHide != FALSE))
        return;
    const UINT nStyle = GetButtonStyle(nIndex);
    // Just the hidden bit changes; the button's other style bits are kept.
    SetButtonStyle(nIndex, bHide ? (nStyle | TBBS_HIDDEN) : (nStyle & ~UINT(TBBS_HIDDEN)));
    // The fields stand after the buttons and move with them.
    RecalcBarLayout();
    vLayout();
}

void CRToolEntry::OnSize(UINT nType, int cx, int cy)
{
    CRToolBar::OnSize(nType, cx, cy);
    // The separator gets its width again after the base class has handled the new size, and before
    // vLayout reads its place.
    SetButtonInfo(nFieldIndex, ID_SEPARATOR, TBBS_SEPARATOR, nFieldWidth);
    vLayout();
}

HBRUSH CRToolEntry::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // A disabled edit control asks for its colours as a static one, so the edit field also gets
    // the white ground after vEnableEdit(FALSE).
    if (nCtlColor != CTLCOLOR_STATIC || pDC == nullptr)
        return CRToolBar::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetBkColor(RGB(255, 255, 255));
    if (pWnd != nullptr && pWnd->GetSafeHwnd() == m_wndSecond.GetSafeHwnd())
        pDC->SetTextColor(RGB(0, 0, 255));
    // Windows does not take over the returned brush, so it is a member that lives as long as the
    // bar.
    return (HBRUSH)m_brWhite.GetSafeHandle();
}

CString CRToolEntry::strGetControlTip(UINT nCtrlID)
{
    // The running command names the string; without one there is no tip.
    CRCommand* pCommand = pGetActiveCommand();
    CString str;
    if (pCommand == nullptr || !str.LoadString(pCommand->nMapMessageId(nCtrlID)))
        return CString();
    // "Length\nEnter the length" gives "Enter the length". A string without a line break has no
    // tip part and gives an empty result.
    const int nNewLine = str.Find('\n');
    if (nNewLine < 0)
        return CString();
    return str.Mid(nNewLine + 1).Left(kvinputbar::nTipLength);
}

BOOL CRToolEntry::OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
{
    (void)nID;
    NMTTDISPINFO* pInfo = reinterpret_cast<NMTTDISPINFO*>(pNMHDR);
    UINT_PTR nCtrl = pNMHDR->idFrom;
    // The notice may carry a window handle in place of an id; the handle is turned into the
    // control id that the command's lookup expects.
    if ((pInfo->uFlags & TTF_IDISHWND) != 0)
        nCtrl = UINT_PTR(::GetDlgCtrlID(HWND(nCtrl)));
    if (nCtrl == 0)
        return FALSE;
    const CString strTip = strGetControlTip(UINT(nCtrl));
    // FALSE tells the message routing that the notice was not handled here, so it can look for
    // another handler.
    if (strTip.IsEmpty())
        return FALSE;
    // The buffer of the notice holds 80 characters with its end.
    const int nCopy = std::min(strTip.GetLength(), int(sizeof(pInfo->szText)) - 1);
    memcpy(pInfo->szText, (LPCTSTR)strTip, size_t(nCopy));
    pInfo->szText[nCopy] = 0;
    // The text pointer refers to the buffer inside the notice, which outlives strTip.
    pInfo->lpszText = pInfo->szText;
    if (pResult != nullptr)
        *pResult = 0;
    return TRUE;
}

CRToolEntry* pGetToolEntry()
{
    CFrameWnd* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (pMain == nullptr)
        return nullptr;
    // The bar is looked up by id on each call, and a bar of another class under that id gives
    // null. Callers have to test the result.
    return dynamic_cast<CRToolEntry*>(pMain->GetControlBar(CRToolEntry::ID_BAR));
}
