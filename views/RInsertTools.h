// Small helpers of the editors and the print forms: the insert button that
// puts a fixed text into the edit field that had the focus, the editors'
// popups that insert quantity tables and text variables, and the
// process-wide instruction registers of the print form language.
#pragma once

#include <vector>

#include "dialogs/GContextMenu.h"
#include "dialogs/SXButton.h"
#include "platform/afx/AfxString.h"

class CCmdUI;
class CObArray;

// Integer registers by index; they grow as they are written.
class CRInstr
{
public:
    // A negative index is ignored; the registers grow to nIndex + 1, the
    // new ones 0.
    void vSetInstr(int nIndex, int nValue);
    // False for a negative index or one past the end.
    bool bGetInstr(int nIndex, int& nValue) const;
    int nGetCount() const { return int(m_aValues.size()); }

private:
    std::vector<int> m_aValues;
};

// The registers of the process, made on the first use.
CRInstr* pGetInstr();
// Frees them at shut-down; the next use makes them anew.
void vFreeInstr();

class CRInsButton : public CSXButton
{
public:
    CRInsButton() = default;

    void vAddTargets(const std::vector<HWND>& aTargets);
    void vSetText(LPCTSTR lpszText) { csInsert = lpszText != nullptr ? lpszText : ""; }
    // A click: when the field that had the focus before the button is one
    // of the targets, the text goes onto its end and the field gets the
    // focus back; otherwise the focus only goes back.
    void vInsert();

    CString csInsert;
    std::vector<HWND> aTargets;
    HWND hPrevFocus = nullptr;

    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnClicked();
    DECLARE_MESSAGE_MAP()
};

// The popup of the note and rich-text editors that inserts a quantity
// table; items whose table would be empty are greyed.
class CRInsertTableMenu : public CGContextMenu
{
public:
    enum : int { IDR_INSERT_TABLE = 563 };
    explicit CRInsertTableMenu(int nMenuId = IDR_INSERT_TABLE) : CGContextMenu(nMenuId) {}
    // The chosen command id, 0 for none.
    int nTrack(CWnd* pParent, UINT nFlags) override { return CGContextMenu::nTrack(pParent, nFlags); }
    void vPrepare(CMenu& popup) override;
    bool bBuild() override;
    // For the owners' update handlers of the table commands: an item stays
    // as the menu built it, so a table that would be empty stays greyed.
    static void vKeepItemState(CCmdUI* pCmdUI);

    // Set by editors whose output has no room for the truss tables.
    BYTE bNoTrussTables = 0;
    // The trusses the truss tables are made of, when the editor has a scope
    // of its own; else the document's selection, all without one.
    const CObArray* pScope = nullptr;
};

// The popup of the editors that inserts a text variable; the variables the
// project's design code has no use for are left out.
class CRInsertVariableMenu : public CGContextMenu
{
public:
    enum : int { IDR_INSERT_VARIABLE = 700 };
    // A variable's text is the string of its id plus this, without "<>".
    enum : UINT { VARIABLE_TEXT_OFFSET = 64254 };
    explicit CRInsertVariableMenu(int nMenuId = IDR_INSERT_VARIABLE) : CGContextMenu(nMenuId) {}
    int nTrack(CWnd* pParent, UINT nFlags) override { return CGContextMenu::nTrack(pParent, nFlags); }
    void vPrepare(CMenu& popup) override;
};
