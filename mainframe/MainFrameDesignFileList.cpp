// Commands that bring the trusses and their design files together again:
// finding design files added on disc, and reading the tables of a design
// back for the selected trusses.
#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "core/RSelAr.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCursor.h"
#include "runtime/ClassNames.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

namespace kvdesignfilelist
{
constexpr int nStageTrusses = 8;
constexpr WORD nTypeTruss = 4;
} // namespace kvdesignfilelist

void CMainFrame::OnFindNewTrusses()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    // Every truss's rewrite asks the settings and the code file: one look
    // at them serves the whole pass, which changes neither.
    const CSystemFolderBurst systemFolder;
    // Every state first, so that rewriting sees which files are there now.
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        if (CRTruss* pTruss = pTrusses->pGetTruss(i))
            pTruss->vReadDesignState(pDoc);
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        if (CRTruss* pTruss = pTrusses->pGetTruss(i))
            pTruss->vRewriteDesignFile(pDoc, 1, 0);
    pDoc->vSetModified(false);
    pDoc->vUpdateModel(kvdesignfilelist::nStageTrusses);
    pDoc->UpdateAllViews(nullptr);
}

void CMainFrame::OnReadDesignTables()
{
    using namespace kvdesignfilelist;
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSel == nullptr)
        return;
    CWaitCursor wait;
    for (INT_PTR i = 0; i < pSel->GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(pSel->pGetObject(i));
        if (pTruss == nullptr || nGetObjectTypeID(pTruss) != nTypeTruss)
            continue;
        pTruss->vWriteDesignFile(pDoc, 1, 0, 0);
        pTruss->vDeleteParts();
        pDoc->vReadZqiData(pTruss->m_strMark);
    }
    pDoc->vUpdateModel(nStageTrusses);
    pSel->vDeselectAll();
    pDoc->UpdateAllViews(nullptr);
}
