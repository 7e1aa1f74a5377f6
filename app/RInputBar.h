// The input bar of the main frame: the dialogue of the running command. It
// shows the command's prompt, an optional choice list and number field, a
// text after them and the edit field into which coordinates, distances and
// values are typed; what is typed there is offered to the plan view's
// current input step first.
#pragma once

#include "mainframe/RToolBar.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"

class CRToolEntry;

// The keys every input control of the bar shares: Tab goes to the running
// command, Enter executes it, Escape cancels it.
namespace kvinputbar
{
enum : UINT {
    ID_STEP_COMPLETE = 32813,
    ID_EXECUTE = 32802,
    ID_CANCEL = 32799,
    ID_CALCULATOR = 32981,
};
// True when the key was one of the three and has been handled.
bool bHandleBarKey(UINT nChar);
// Posts a command to the main window; nothing without one.
void vPostToMainWnd(UINT nCommand);
} // namespace kvinputbar

// The choice list of the bar (control id 10).
class CRComboInp : public CComboBox
{
public:
    // The selected entry; -1 while the list has no window.
    int nGetCurSel() const;

    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

// The number field of the bar (control id 11).
class CREditInp : public CEdit
{
public:
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

// The edit field of the bar (control id 12): every character is offered to
// the plan view's input step first, which may refuse it or, on Enter, read
// the text as its value.
class CRToolbarEditInp : public CEdit
{
public:
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

// A combo box of the dialogs whose open list is as wide as its widest entry.
class CRAutoSizeCombo : public CComboBox
{
public:
    // The width the list needs: the widest entry in the control's font and
    // a margin of two DPI-scaled units.
    int nGetDroppedWidthNeeded();
    afx_msg void OnDropDown();
    DECLARE_MESSAGE_MAP()
};

class CRToolEntry : public CRToolBar
{
    DECLARE_DYNCREATE(CRToolEntry)
public:
    enum : UINT {
        IDC_COMBO_INP = 10,
        IDC_NUMBER_INP = 11,
        IDC_EDIT_INP = 12,
        // The main frame creates the bar under this id from this resource.
        ID_BAR = 3,
        IDR_TOOLENTRY = 296,
    };
    // The place of the fields among the bar's buttons, and its width.
    static constexpr int nFieldIndex = 9;
    static constexpr int nFieldWidth = 1000;

    CRToolEntry();
    ~CRToolEntry() override;

    // After the bar's window exists: its buttons from the fixed table, the
    // prompt, the second text and the edit field; false when a control
    // cannot be made. The calculator button starts hidden.
    bool bCreateFields();

    // The prompt: " " and the text up to its first tab.
    void vSetText(LPCTSTR lpszText);
    // Puts the saved text back into the prompt.
    void vRestoreText();
    void vSetSecondText(LPCTSTR lpszText);
    void vSetNumberText(LPCTSTR lpszText);
    CString strGetPromptText() const;
    CString strGetSecondText() const;

    // The choice list: placement 1 puts it nWidth after the prompt's left
    // edge (the prompt is shortened to that), placement 2 right after the
    // prompt's text; false when it cannot be made.
    bool vLayoutField(int nPlacement, int nWidth, int nHeight);
    bool vCreateNumberField(int nPlacement, int nWidth);
    // Takes the choice list away and gives the focus back to the plan view;
    // FALSE when there was none.
    BOOL bRecalcLayout();
    void vRemoveNumberField();

    // The choice list; each is nothing (or -1) without the list.
    int nAddComboString(LPCTSTR lpszText);
    void vAddComboString(LPCTSTR lpszText) { nAddComboString(lpszText); }
    void vSetComboSel(int nIndex);
    int nGetComboSel() const;
    void vSetComboItemData(int nIndex, DWORD_PTR dwData);
    int nGetComboCount() const;
    DWORD_PTR dwGetComboItemData(int nIndex) const;
    CRComboInp* pGetCombo() { return &m_wndCombo; }

    // The edit field.
    CString strGetText() const;
    void vSetEditText(LPCTSTR lpszText);
    void vEnableEdit(BOOL bEnable);
    void vSetFocus();
    bool bEditHasFocus() const;
    // The number field and the choice list.
    CString strGetNumberText() const;
    void vSetNumberFocus();
    bool bNumberHasFocus() const;
    void vSetComboFocus();
    bool bComboHasFocus() const;

    // Hides or shows a button; the calculator button's show requests nest,
    // so it stays while any step that asked for it lives.
    void vOnToolCommand(UINT nID, BOOL bHide);
    bool bIsButtonHidden(UINT nID) const;

    // The tooltip of one of the bar's controls: the part after "\n" of the
    // string the running command names for it, at most 80 characters.
    static CString strGetControlTip(UINT nCtrlID);


    // The mark field of the trussmark commands is the number field.
    void vAddMarkField(int nPlacement, int nWidth) { vCreateNumberField(nPlacement, nWidth); }
    CString GetMarkText() const { return strGetNumberText(); }
    void vSetMarkText(LPCTSTR lpszText) { vSetNumberText(lpszText); }
    bool bMarkHasFocus() const { return bNumberHasFocus(); }
    void vSetMarkFocus() { vSetNumberFocus(); }

    // The names the commands use for the prompt.
    void vSetPrompt(LPCTSTR lpszText) { vSetText(lpszText); }
    void vRestorePrompt() { vRestoreText(); }
    void vResetText() { vRestoreText(); }

    // Where the fields stand now (for the layout's tests).
    CRect rcGetFieldRect(UINT nCtrlID) const;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);

protected:
    // Places the fields after a text change: the prompt as wide as its text
    // and 10, the choice list and the number field right after it, then the
    // second text and the edit field up to the bar's right edge.
    void vLayout();
    int nTextWidth(const CString& str, CFont* pFont) const;
    bool bMakeFont(CFont& font);

    CStatic m_wndPrompt;
    CStatic m_wndSecond;
    CString m_strSaved = " ";
    CRComboInp m_wndCombo;
    CREditInp m_wndNumber;
    CRToolbarEditInp m_wndEdit;
    CStatic m_wndEditLabel;
    CFont m_fontPrompt;
    CFont m_fontCombo;
    CFont m_fontSecond;
    CFont m_fontEdit;
    CBrush m_brWhite;
    int m_nCalcNesting = 0;

    int m_nComboPlacement = 0;
    int m_nComboWidth = 0;
    int m_nComboHeight = 0;
    int m_nNumberPlacement = 0;
    int m_nNumberWidth = 0;

    DECLARE_MESSAGE_MAP()
};

// The main window's input bar; none without a main window or before the
// bar exists.
CRToolEntry* pGetToolEntry();
