// Wall panels from the selected walls: one panel along each side of a wall
// that has a layer there, standing on the wall for its whole height.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "core/RSelAr.h"
#include "designlink/MarkFiles.h"
#include "designlink/RZqpOrder.h"
#include "designlink/TrussLookups.h"
#include "platform/afx/ui/AfxCursor.h"
#include "runtime/AppUtils.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

namespace kvwallpanels
{
constexpr UINT ID_CREATE_WALL_PANELS = 33239;
constexpr short nPanelFamily = 9, nPanelVariant = 0;
// The project remembers the last panel's level and height for the next one.
constexpr int nLastPanelLevel = 90, nLastPanelHeight = 88;
} // namespace kvwallpanels

void CMainFrame::OnCreateWallPanels()
{
    using namespace kvwallpanels;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CWaitCursor wait;
    pDoc->vStoreUndoStep(ID_CREATE_WALL_PANELS);
    CObArray aWalls;
    if (CRSelAr* pSelection = pDoc->pGetSelection())
    {
        // The walls are copied out before the selection is cleared, as it is the only record of
        // what the user chose.
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (auto* pWall = dynamic_cast<CRWall*>(pSelection->GetAt(i)))
                aWalls.Add(pWall);
        pSelection->vClear();
    }
    CRFormats* pFormats = pDoc->pGetFormats();
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    if (pFormats == nullptr || pTrusses == nullptr)
        return;
    const int nType = pFormats->nGetFlatIndex(nPanelFamily, nPanelVariant);
    // New panels go in directly behind the last one of their type. If that is at index 7, the
    // first goes to 8 and the next to 9, so they stay together in the order they are made.
    INT_PTR nInsert = nFindLastTrussOfType(*pTrusses, nPanelFamily, nPanelVariant) + 1;
    const int nLayer = nGetActiveFrameLayer();
    for (INT_PTR w = 0; w < aWalls.GetSize(); ++w)
    {
        auto* pWall = static_cast<CRWall*>(aWalls.GetAt(w));
        CRWallType* pWallType = pWall->pGetType();
        for (int nSide = 0; nSide < 2; ++nSide)
        {
            CGPoint ptStart, ptEnd;
            int nRef = 0;
            // A side without a panel line is skipped, so a wall yields no panel, one or two.
            if (!pWall->bGetPanelLine(nSide, ptStart, ptEnd, nRef))
                continue;
            auto* pPanel = new CRTruss(pDoc, nType);
            pPanel->vSetMark(pFormats->GetNextMark(nType));
            pPanel->vSetLayer(nLayer);
            // Both levels are read at the wall's end 0. The panel height is their difference,
            // while the end heights take the upper level itself: 300 and 2900 give a height of
            // 2600 and end heights of 2900.
            const double dLower = pWall->dGetRawZ(0, CRWall::LEVEL_LOWER), dUpper = pWall->dGetRawZ(0, CRWall::LEVEL_UPPER);
            pPanel->m_dPanelHeight = dUpper - dLower;
            pPanel->m_dEndHeight[0] = pPanel->m_dEndHeight[1] = dUpper;
            pPanel->vSetPnt(0, ptStart);
            pPanel->vSetPnt(1, ptEnd);
            pPanel->m_nRefLine = short(nRef);
            pPanel->vSetWidth(pWallType != nullptr ? pWallType->dGetLayerThickness(nSide) : 0.0, false);
            // Linking needs the end points set above. The panel is not yet in pTrusses, so it
            // cannot meet itself there.
            pPanel->nLinkEnd(0);
            pPanel->nLinkEnd(1);
            pPanel->vLinkToTrusses(pTrusses);
            pPanel->vJoinEndToEnd(0, pTrusses);
            pPanel->vJoinEndToEnd(1, pTrusses);
            // Files left under the new mark are dealt with before the panel's own design file is
            // written; the other way round the new file could be taken for an old one.
            vAskRemoveMarkFilesOfTruss(pPanel);
            pPanel->vRewriteDesignFile(pDoc, 0, 0);
            pTrusses->InsertAt(nInsert++, pPanel);
            // One panel of a one-layer wall is looked at before it stays.
            if (aWalls.GetSize() == 1 && pWallType != nullptr && pWallType->nGetLayerCount() == 1 &&
                !pPanel->bEditProperties(nullptr))
            {
                // Refused in the dialog, the panel is taken out of the document before it is
                // deleted, so that no pointer to it remains, and the undo manager steps back. The
                // return also drops the wall's other side.
                pPanel->vRemove(pDoc);
                delete pPanel;
                if (CRUndoManager* pUndo = pDoc->pGetUndoManager())
                    pUndo->vStepBack();
                return;
            }
            // Stored after the dialog, so the user's changes count; with several panels the last
            // one's values remain.
            pDoc->vSetCommonReal(nLastPanelLevel, pPanel->m_dEndHeight[0]);
            pDoc->vSetCommonReal(nLastPanelHeight, pPanel->m_dPanelHeight);
        }
    }
    pDoc->vSetModified(true);
    if (CRZqpOrder* pOrder = pDoc->pGetZqpOrder())
        pOrder->vRemoveUnused(pDoc);
    pDoc->vUpdateModel(2047);
    pDoc->UpdateAllViews(nullptr);
}
