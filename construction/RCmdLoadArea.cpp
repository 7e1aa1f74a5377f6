/*
 * Two commands for load areas: one creates an area from a drawn polygon, the other takes picked
 * trusses out of an existing area. CRCmdLoadArea gets its corners from the polygon base class and
 * adds the area to the document once the optional property sheet is accepted. CRCmdLoadAreaExclude
 * keeps a list of the area's included trusses and lets only those stay selected, until vOnExecute
 * excludes them and ends the command. As a document reload replaces the objects, it notes the
 * area's list and index in vOnDocRestored and looks the area up again in vAfterDocRestored.
 */
#include "construction/RCmdLoadArea.h"

#include "app/KapChildFrame.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/RObAr.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"
#include "loads/RLoadArea.h"
#include "mainframe/MainFrame.h"
#include "runtime/AppUtils.h"
#include "runtime/ClassNames.h"
#include "truss/Truss.h"
#include "trussedit/RNameGenerator.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"

IMPLEMENT_DYNAMIC(CRCmdLoadArea, CRCmdPolygon)
IMPLEMENT_DYNAMIC(CRCmdLoadAreaExclude, CRCmdSel)

BOOL CRCmdLoadArea::s_bShowProps = 1;

namespace kvcmdloadarea
{
constexpr int nLoadAreasFlag = 60;
constexpr int nTrussesFlag = 6;
constexpr int nLoadAreaStage = 8;
constexpr WORD nTypeTruss = 4;
constexpr WORD nTypeLoadArea = 86;
constexpr UINT nSelectTrussesPrompt = 62476;
constexpr UINT nPropertiesId = 32800;
constexpr UINT nStepBackId = 32801;

CRSelAr* pSelection()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
}

CRLoadArea* pAreaAt(CRObAr* pAreas, INT_PTR i) { return dynamic_cast<CRLoadArea*>(pAreas->GetAt(i)); }
} // namespace kvcmdloadarea

// Collects each mark in use once and lets the name generator continue from the default area's
// mark. Areas marked L1, L1 and L2 give the list L1, L2. Without a document or default area the
// mark is empty.
CString strNextLoadAreaMark(CKapDoc* pDoc)
{
    CRLoadArea* pDefault = pDoc != nullptr ? pDoc->pGetDefaultLoadArea() : nullptr;
    if (pDefault == nullptr)
        return CString();
    CStringArray aMarks;
    CRObAr* pAreas = pDoc->pGetLoadAreaAr();
    for (INT_PTR i = 0; i < pAreas->GetSize(); ++i)
    {
        const CRLoadArea* pArea = kvcmdloadarea::pAreaAt(pAreas, i);
        if (pArea == nullptr)
            continue;
        bool bKnown = false;
        for (INT_PTR k = 0; k < aMarks.GetSize() && !bKnown; ++k)
            bKnown = aMarks[k] == pArea->m_strMark;
        if (!bKnown)
            aMarks.Add(pArea->m_strMark);
    }
    return CRNameGenerator(pDoc).strNextName(pDefault->m_strMark, aMarks);
}

// --- CRCmdLoadArea ------------------------------------------------------

CRCmdLoadArea::CRCmdLoadArea(UINT nId) : CRCmdPolygon(nId)
{
    CRCmdLoadArea::vShowObjectLayer();
    // Points the base class at this command's own static flag, so the setting outlives the single
    // command object.
    pShowProps = &s_bShowProps;
}

void CRCmdLoadArea::vShowObjectLayer()
{
    using namespace kvcmdloadarea;
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    // When the areas are already shown there is nothing to draw, and drawing them again would only
    // paint over them.
    if (pFrame == nullptr || pFrame->bShowFlag(nLoadAreasFlag))
        return;
    // The flag is set before the view and document are checked, so it stays on even if nothing can
    // be drawn now.
    pFrame->vSetShowFlag(nLoadAreasFlag, 1);
    CKapView* pActive = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pActive == nullptr || pDoc == nullptr)
        return;
    // The areas lie in two lists, those under the trusses first.
    CKapDC dc(FALSE);
    // Only the areas are painted, on top of what the active view shows, instead of redrawing all
    // views.
    CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
    pDoc->vDrawLoadAreaList3(&dc, &context, 0, 0);
    pDoc->vDrawLoadAreaList2(&dc, &context, 0, 0);
}

void CRCmdLoadArea::vCreateObject()
{
    using namespace kvcmdloadarea;
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pActive = pGetActiveKapView();
    if (pDoc == nullptr)
        return;
    auto* pArea = new CRLoadArea(pDoc, aVertices);
    pArea->m_strMark = strNextLoadAreaMark(pDoc);
    pArea->vUpdate();
    // The height is derived from the area's level before the sheet opens, so the sheet starts with
    // a matching pair.
    pArea->m_dLevelHeight = pArea->dGetLevelHeight(pDoc, pArea->m_nLevel);
    // Until vAdd the area belongs to this method alone, so a cancelled sheet just deletes it. The
    // undo step is stored afterwards, and cancelling therefore leaves neither an undo entry nor a
    // modified document.
    if (bGetShowProps() && !pArea->bRunPropertySheet(nullptr, false))
    {
        delete pArea;
        return;
    }
    pDoc->vStoreUndoStep(nCmdID, 0);
    pArea->vSetLayer(nGetActiveFrameLayer());
    pArea->vAdd(pDoc);
    pDoc->vUpdateModel(nLoadAreaStage);
    pDoc->UpdateAllViews(nullptr);
    pDoc->vUpdateView(pActive);
    pDoc->vSetModified(true);
}

// --- CRCmdLoadAreaExclude -----------------------------------------------

CRCmdLoadAreaExclude::CRCmdLoadAreaExclude(UINT nID, CRLoadArea* pArea) : CRCmdSel(nID), m_pArea(pArea)
{
    // The candidates must be there before vDo starts the picking, since bAccept refuses whatever
    // is not in the list.
    vFillCandidates();
    vSwitchOnShowFlag(kvcmdloadarea::nTrussesFlag, &CKapDoc::vDrawTrusses);
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText("");
    nStep = 0;
    vDo();
}

void CRCmdLoadAreaExclude::vFillCandidates()
{
    m_aCandidates.RemoveAll();
    if (m_pArea != nullptr)
        m_pArea->vGetIncludedTrusses(m_aCandidates);
}

UINT CRCmdLoadAreaExclude::nGetPromptId() { return kvcmdloadarea::nSelectTrussesPrompt; }

// Compares by identity, not by type: a truss outside the area is refused like any other object,
// and so is null.
bool CRCmdLoadAreaExclude::bAccept(CRObject* pObject)
{
    for (INT_PTR i = 0; pObject != nullptr && i < m_aCandidates.GetSize(); ++i)
        if (m_aCandidates.GetAt(i) == pObject)
            return true;
    return false;
}

void CRCmdLoadAreaExclude::vSelectWindow(const CGRect& rc, bool bCrossing, double dWinAngle)
{
    CRCmdSel::vSelectWindow(rc, bCrossing, dWinAngle);
    CRSelAr* pSel = kvcmdloadarea::pSelection();
    if (pSel == nullptr)
        return;
    // The window takes whatever lies inside it; only the area's trusses stay.
    CObArray aDropped;
    // Goes through the whole selection, not just what this window added, and backwards, because
    // each deselected entry shortens the list.
    for (INT_PTR i = pSel->GetSize() - 1; i >= 0; --i)
        if (!bAccept(dynamic_cast<CRObject*>(pSel->GetAt(i))))
            pSel->vDeselectAt(i, aDropped);
    if (aDropped.GetSize() > 0)
        vRefreshViews(CObArray(), aDropped);
}

// Works in two stages: with something selected, Escape clears the picks and starts picking again;
// with nothing selected it ends the command.
void CRCmdLoadAreaExclude::vOnEscape()
{
    CRSelAr* pSel = kvcmdloadarea::pSelection();
    if (pSel == nullptr || pSel->GetSize() == 0)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    CObArray aDeselected;
    for (INT_PTR i = pSel->GetSize() - 1; i >= 0; --i)
        pSel->vDeselectAt(i, aDeselected);
    vRefreshViews(CObArray(), aDeselected);
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vNotifyFrames(pSel);
    nStep = 0;
    vDo();
}

void CRCmdLoadAreaExclude::vOnExecute()
{
    using namespace kvcmdloadarea;
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pSelection();
    if (m_pArea == nullptr || pDoc == nullptr || pSel == nullptr)
        return;
    pDoc->vStoreUndoStep(nCmdID, 0);
    pDoc->vSetModified(true);
    CObArray aTrusses;
    // The trusses are copied to a separate array first, so the loop does not depend on the
    // selection while the area changes.
    vGetObjectsOfType(*pSel, nTypeTruss, aTrusses);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[i]))
            m_pArea->vExcludeTruss(pTruss);
    // The selection is emptied and the frames are told before the model update, so the update runs
    // with no picks left.
    pSel->vDeselectAll();
    pDoc->vNotifyFrames(pSel);
    pDoc->vUpdateModel(nLoadAreaStage);
    pDoc->UpdateAllViews(nullptr);
    vPostToMain(ID_COMMAND_END);
}

void CRCmdLoadAreaExclude::vTerminate()
{
    vStopRubberBand();
    // Uses the command's own view if it has one and the active view otherwise.
    if (CKapView* pActive = pView != nullptr ? pView : pGetActiveKapView())
        pActive->pointBuffer.vClearTypes();
    CRCmdSel::vTerminate();
}

bool CRCmdLoadAreaExclude::bInUse(UINT nID)
{
    // Answers true for every id except these two, the reverse of a list of supported commands.
    return nID != kvcmdloadarea::nPropertiesId && nID != kvcmdloadarea::nStepBackId;
}

// Has to run while m_pArea still points to the object held in the lists, because the place is
// found by comparing pointers. If the area is in neither list, both members stay -1 and
// vAfterDocRestored ends the command.
void CRCmdLoadAreaExclude::vOnDocRestored()
{
    // The stored lists are what the reload brings back; the list of all
    // areas waits for the next model update.
    m_nAreaList = -1;
    m_nAreaIndex = -1;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // The order of this array gives m_nAreaList its meaning, 0 or 1, and must match the choice in
    // vAfterDocRestored.
    CRObAr* aLists[2] = {pDoc->pGetLoadAreaAr2(), pDoc->pGetLoadAreaAr3()};
    for (int k = 0; k < 2 && m_nAreaIndex < 0; ++k)
        for (INT_PTR i = 0; i < aLists[k]->GetSize() && m_nAreaIndex < 0; ++i)
            if (aLists[k]->GetAt(i) == m_pArea)
            {
                m_nAreaList = k;
                m_nAreaIndex = i;
            }
}

void CRCmdLoadAreaExclude::vAfterDocRestored()
{
    // The reload made new objects: the area and its trusses are found again
    // by their places, and picks made before are gone with the old objects.
    CKapDoc* pDoc = pGetActiveDoc();
    CRObAr* pList = nullptr;
    if (pDoc != nullptr && m_nAreaList >= 0)
        pList = m_nAreaList == 0 ? pDoc->pGetLoadAreaAr2() : pDoc->pGetLoadAreaAr3();
    // The index is checked against the new list, which may be shorter than the one it was taken
    // from.
    m_pArea = pList != nullptr && m_nAreaIndex < pList->GetSize() ? kvcmdloadarea::pAreaAt(pList, m_nAreaIndex) : nullptr;
    // The area is updated before its trusses are read into the candidates.
    if (m_pArea != nullptr)
        m_pArea->vUpdate();
    // Also called without an area: it then empties the list, so no old truss pointers remain and
    // bAccept refuses everything until the posted end command arrives.
    vFillCandidates();
    if (m_pArea == nullptr)
        vPostToMain(ID_COMMAND_END);
}

// Starts only when exactly one object is selected and it is a load area. Otherwise it returns null
// and no command is created.
CRCommand* pStartLoadAreaExclude(UINT nId)
{
    CRSelAr* pSel = kvcmdloadarea::pSelection();
    if (pSel == nullptr || pSel->GetSize() != 1 || nGetObjectTypeID(pSel->GetAt(0)) != kvcmdloadarea::nTypeLoadArea)
        return nullptr;
    auto* pArea = dynamic_cast<CRLoadArea*>(pSel->GetAt(0));
    return pArea != nullptr ? new CRCmdLoadAreaExclude(nId, pArea) : nullptr;
}
