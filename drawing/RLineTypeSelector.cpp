/*
 * Binds a line-type list and its edit button to a dialog's controls, and hands the list to the
 * line-type editor when the button is pressed.
 */
#include "drawing/RLineTypeSelector.h"

#include "app/KapDoc.h"
#include "dialogs/REditLineTypesDlg.h"

namespace
{
constexpr UINT nEditLineTypesBitmapLs = 2523;
}

void CRLineTypeSelector::vSubclass(CWnd* pParent, int nListId, int nButtonId)
{
    m_cbList.SubclassDlgItem(nListId, pParent);
    m_cbList.vFill(pGetActiveDoc());
    m_btnEdit.SubclassDlgItem(nButtonId, pParent);
    m_btnEdit.bSetBitmap(nEditLineTypesBitmapLs);
}

void CRLineTypeSelector::vOnEdit() { vEditLineTypesFor(m_cbList.GetParent(), pGetActiveDoc(), m_cbList); }
