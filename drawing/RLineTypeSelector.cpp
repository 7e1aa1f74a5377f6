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

void CRLineTypeSelector::vOnEdit()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CREditLineTypesDlg dlg(m_cbList.GetParent(), pDoc);
    dlg.m_nSelected = m_cbList.iGetSel();
    if (dlg.DoModal() != IDOK)
        return;
    m_cbList.vFill(pDoc);
    m_cbList.SetCurSel(dlg.m_nSelected);
}
