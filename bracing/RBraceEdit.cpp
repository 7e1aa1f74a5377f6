/*
 * Opens the properties dialog for the selected braces, or for this brace when no selection is
 * given, and has the model updated after OK.
 */
#include "bracing/RBrace.h"

#include "app/KapDoc.h"
#include "bracing/RBraceDlg.h"
#include "core/RSelAr.h"

namespace
{
// The model stage that recomputes braces from their trusses.
constexpr int nBraceUpdateStage = 512;
} // namespace

int CRBrace::bEditProperties(CRSelAr* pSelection)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRBraceDlg dlg(nullptr, pDoc);
    if (pSelection != nullptr)
    {
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (auto* pBrace = dynamic_cast<CRBrace*>(pSelection->GetAt(i)))
                dlg.m_aBraces.Add(pBrace);
    }
    else
        dlg.m_aBraces.Add(this);
    // A selection without braces returns before the dialog is shown.
    if (dlg.m_aBraces.GetSize() == 0 || dlg.DoModal() != IDOK)
        return false;
    if (pDoc != nullptr)
        pDoc->vUpdateModel(nBraceUpdateStage);
    return true;
}
