// A line-type list with its edit button, as the style pages of polygons and
// the other bordered objects show it.
#pragma once

#include "dialogs/LineTypeCombo.h"
#include "dialogs/SXButton.h"

class CWnd;

class CRLineTypeSelector
{
public:
    // Attaches list and button to the dialog's items and fills the list.
    void vSubclass(CWnd* pParent, int nListId, int nButtonId);
    // The selected line type, or -1.
    int nGetSel() const { return m_cbList.iGetSel(); }
    void vSetSel(int nIndex) { m_cbList.SetCurSel(nIndex); }
    // Opens the line-type editor on the selection; after OK the list shows
    // the project's types again with the editor's selection.
    void vOnEdit();

    CRLineType m_cbList;
    CSXButton m_btnEdit;
};
