// Automatic dimensioning from the main frame: the chosen walls, or every
// shown outer wall, get chain dimension lines in one undo step.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "core/GCArray.h"
#include "core/RSelAr.h"
#include "drawing/RMLine.h"
#include "drawing/RWallDimensioning.h"
#include "platform/afx/ui/AfxCursor.h"
#include "runtime/AppUtils.h"
#include "trussedit/WallGeometry.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

namespace kvwalldimscmd
{
constexpr UINT ID_AUTOMATIC_DIMENSIONING = 33014;
} // namespace kvwalldimscmd

void CMainFrame::OnAutomaticDimensioning()
{
    using namespace kvwalldimscmd;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CWaitCursor wait;
    CObArray aWalls;
    if (CRSelAr* pSelection = pDoc->pGetSelection())
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (auto* pWall = dynamic_cast<CRWall*>(pSelection->GetAt(i)))
                aWalls.Add(pWall);
    // A selection without a single wall counts as no choice: the whole document is searched for
    // outer walls that pass the layer rule.
    if (aWalls.GetSize() == 0)
    {
        CRWallAr* pAll = pDoc->pGetWallAr();
        for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
            if (auto* pWall = static_cast<CRWall*>(pAll->GetAt(i)); pWall->bIsOuterWall() && bPassesLayerRule(pDoc, pWall))
                aWalls.Add(pWall);
    }
    // Leaves before the undo step is stored, so a drawing without suitable walls gets no empty
    // step.
    if (aWalls.GetSize() == 0)
        return;
    CArray<CRWallAr*, CRWallAr*> aChains;
    vGroupWallChains(aWalls, aChains);
    pDoc->vStoreUndoStep(ID_AUTOMATIC_DIMENSIONING);
    CObArray aLines;
    for (INT_PTR i = 0; i < aChains.GetSize(); ++i)
    {
        vDimensionWalls(*aChains[i], aLines);
        // The chain arrays come from vGroupWallChains and belong to this method, so each is
        // deleted once its lines are made.
        delete aChains[i];
    }
    // All new lines go on the frame's active layer, whatever layers their walls are on.
    const int nLayer = nGetActiveFrameLayer();
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
    {
        auto* pLine = static_cast<CRMLine*>(aLines.GetAt(i));
        pLine->vSetLayer(nLayer);
        // From here the document's line array keeps the line; aLines only carried it over from
        // vDimensionWalls.
        pDoc->pGetMLineAr()->Add(pLine);
    }
    if (CRSelAr* pSelection = pDoc->pGetSelection())
        pSelection->vClear();
    pDoc->vSetModified(false);
    pDoc->vUpdateView();
    pDoc->UpdateAllViews(nullptr);
}
