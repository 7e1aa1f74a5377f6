/*
 * Takes the trusses out of the selection, empties it and runs a wind brace generator over them.
 */
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "bracing/RWindBraceGenerator.h"
#include "core/RSelAr.h"
#include "truss/Truss.h"

namespace kvwindbracing
{
constexpr int ID_WIND_BRACING = 33187;
} // namespace kvwindbracing

void CMainFrame::OnWindBracing()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRSelAr* pSelection = pDoc->pGetSelection();
    CObArray aTrusses;
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
        if (dynamic_cast<CRTruss*>(pSelection->GetAt(i)) != nullptr)
            aTrusses.Add(pSelection->GetAt(i));
    // aTrusses already holds the pointers, so the generator has its input although the selection
    // is now empty.
    pSelection->vClear();
    CRWindBraceGenerator generator(kvwindbracing::ID_WIND_BRACING, aTrusses);
    generator.vRun();
}
