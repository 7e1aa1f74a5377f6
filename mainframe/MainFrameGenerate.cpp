// Frame commands that change many model objects in one step: cassettes made
// of or filled from the selection, decking boundaries dissolved, load areas
// freed of their exclusions, split boundaries joined.
#include "app/GroupmarksOff.h"
#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "dialogs/EqualCantDlg.h"
#include "floor/RCassette.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "floor/SelectCassetteDlg.h"
#include "loads/RLoadArea.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "mainframe/CassetteChoiceRecords.h"
#include "mainframe/MainFrame.h"
#include "mainframe/SelectionHelpers.h"
#include "mainframe/PrimitiveTypeAr.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/AppUtils.h"
#include "runtime/ClassNames.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RDimensions.h"
#include "walls/ROverhangDlg.h"

#include <cstdlib>
#include <optional>
#include <vector>

namespace kvframegenerate
{
enum : UINT
{
    ID_JOIN_SPLIT = 32990,
    ID_CLEAR_EXCLUSIONS = 33270,
    ID_ROOF_OVERHANG = 33160,
    ID_CALCULATE_OVERHANG = 33047,
    ID_CONVERT_COMBINED = 32896,
};
constexpr WORD nTypeRoofSurface = 3;
constexpr int nStageRoof = 4;
constexpr double dSameValue = 0.1;
constexpr WORD nTypeTruss = 4;
constexpr WORD nTypeBrace = 11;
constexpr WORD nTypeCassette = 20;
constexpr WORD nTypeLoadArea = 86;
constexpr WORD nTypeDeckingBoundary = 92;
constexpr WORD nTypeDeckingComponent = 85;
constexpr int nStageTrusses = 8;
constexpr int nStageAll = 2047;
// The model trace after a conversion: target 2 writes nothing, yet every
// object of the model is asked for its kind-8 description.
constexpr int nTraceTargetSilent = 2;
constexpr int nTraceCategoryConvert = 8;

CRSelAr* pSelectionOf(CKapDoc* pDoc) { return pDoc != nullptr ? pDoc->pGetSelection() : nullptr; }

// The selected objects of one type, in selection order.
void vSelectedOfType(CRSelAr& sel, WORD nType, CObArray& aResult)
{
    for (INT_PTR i = 0; i < sel.GetSize(); ++i)
        if (CRObject* pObject = sel.pGetObject(i); pObject != nullptr && nGetObjectTypeID(pObject) == nType)
            aResult.Add(pObject);
}

CRCassette* pCassetteHolding(CKapDoc* pDoc, CObject* pObject)
{
    CRObAr* pCassettes = pDoc->pGetCassetteAr();
    for (INT_PTR i = 0; i < pCassettes->GetSize(); ++i)
        if (auto* pCassette = dynamic_cast<CRCassette*>(pCassettes->GetAt(i)); pCassette != nullptr && pCassette->bContains(pObject))
            return pCassette;
    return nullptr;
}

// The cassette a truss is a member of.
CRCassette* pMemberHolder(CKapDoc* pDoc, CObject* pTruss)
{
    CRObAr* pCassettes = pDoc->pGetCassetteAr();
    for (INT_PTR i = 0; i < pCassettes->GetSize(); ++i)
        if (auto* pCassette = dynamic_cast<CRCassette*>(pCassettes->GetAt(i)); pCassette != nullptr && pCassette->bHasMember(pTruss))
            return pCassette;
    return nullptr;
}

void vRedraw(CKapDoc* pDoc) { pDoc->UpdateAllViews(nullptr); }
} // namespace kvframegenerate

namespace kvframegenerate
{
// A cassette around the selected trusses holding them and the selected
// braces, after an undo step; not yet in the document. None without a
// selected truss: a cassette has no outline without one.
CRCassette* pNewCassetteOfSelection(CKapDoc* pDoc, CRSelAr& sel)
{
    CObArray aTrusses, aBraces;
    vSelectedOfType(sel, nTypeTruss, aTrusses);
    if (aTrusses.GetSize() == 0)
        return nullptr;
    vSelectedOfType(sel, nTypeBrace, aBraces);
    pDoc->vStoreUndoStep(0);
    CRTrussAr aMembers;
    aMembers.Append(aTrusses);
    CGPointArray aOutline;
    vGetMemberOutline(aMembers, aOutline);
    return new CRCassette(aOutline, aTrusses, aBraces);
}
} // namespace kvframegenerate

void CMainFrame::OnCassetteFromSelection()
{
    using namespace kvframegenerate;
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pSelectionOf(pDoc);
    if (pSel == nullptr)
        return;
    CRCassette* pCassette = pNewCassetteOfSelection(pDoc, *pSel);
    if (pCassette == nullptr)
        return;
    pCassette->vAdd(pDoc);
    pSel->vDeselectAll();
    // Otherwise closing the project would drop the new cassette unasked.
    pDoc->vSetModified(false);
    vRedraw(pDoc);
}

void CMainFrame::OnCassetteFromSelectionDialog()
{
    using namespace kvframegenerate;
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pSelectionOf(pDoc);
    if (pSel == nullptr)
        return;
    CRCassette* pCassette = pNewCassetteOfSelection(pDoc, *pSel);
    if (pCassette == nullptr)
        return;
    pCassette->vSetNextMark(pDoc);
    pCassette->vAdd(pDoc);
    pCassette->vSetLayer(nGetActiveFrameLayer());
    vRedraw(pDoc);
    // The dialog edits the new cassette; the selection holds its members.
    if (pCassette->bEditProperties(nullptr))
    {
        pSel->vDeselectAll();
        pDoc->vSetModified(false);
    }
    else
    {
        pCassette->vRemove(pDoc);
        delete pCassette;
        pDoc->vDiscardUndoStep();
    }
    vRedraw(pDoc);
}

void CMainFrame::OnAddToCassette()
{
    using namespace kvframegenerate;
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pSelectionOf(pDoc);
    if (pSel == nullptr)
        return;
    CObArray aCassettes, aTrusses, aBraces;
    vSelectedOfType(*pSel, nTypeCassette, aCassettes);
    vSelectedOfType(*pSel, nTypeTruss, aTrusses);
    vSelectedOfType(*pSel, nTypeBrace, aBraces);
    // The step is taken only for an edit that happens: one taken before the
    // checks would stay on the undo list with nothing to take back.
    if (aCassettes.GetSize() != 1 || aTrusses.GetSize() + aBraces.GetSize() == 0)
        return;
    pDoc->vStoreUndoStep(0);
    auto* pCassette = static_cast<CRCassette*>(aCassettes[0]);
    if (aTrusses.GetSize() > 0)
        pCassette->vAddObjects(aTrusses);
    if (aBraces.GetSize() > 0)
        pCassette->vAddBraces(pDoc, aBraces);
    pSel->vDeselectAll();
    pDoc->vSetModified(false);
    vRedraw(pDoc);
}

void CMainFrame::OnExportCassettesDxf()
{
    using namespace kvframegenerate;
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pSelectionOf(pDoc);
    if (pSel == nullptr)
        return;
    CObArray aCassettes;
    vSelectedOfType(*pSel, nTypeCassette, aCassettes);
    pSel->vDeselectAll();
    {
        // The cassette drawings leave out what setting 70 adds to the model.
        const CGroupmarksOffScope marksOff(pDoc);
        pDoc->vUpdateModel(64);
        for (INT_PTR i = 0; i < aCassettes.GetSize(); ++i)
        {
            auto* pCassette = static_cast<CRCassette*>(aCassettes[i]);
            pDoc->vExportCassetteDxf(pCassette, pDoc->strGetJobFolder() + "\\" + pCassette->m_csMark + ".dxf", 1);
        }
    }
    vRedraw(pDoc);
}

void CMainFrame::OnAssignToCassette()
{
    using namespace kvframegenerate;
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pSelectionOf(pDoc);
    if (pSel == nullptr)
        return;
    CObArray aObjects;
    for (INT_PTR i = 0; i < pSel->GetSize(); ++i)
        if (CRObject* pObject = pSel->pGetObject(i))
            aObjects.Add(pObject);
    vFilterByChosenType(aObjects, m_nTypeFilter);
    CRObAr* pCassettes = pDoc->pGetCassetteAr();
    if (aObjects.GetSize() == 0 || pCassettes->GetSize() == 0)
        return;
    pDoc->vStoreUndoStep(0);
    CRCassette* pChosen = nullptr;
    bool bAuto = false;
    {
        CSelectCassetteDlg dlg(this);
        for (INT_PTR i = 0; i < aObjects.GetSize() && dlg.m_nChoice < 0; ++i)
            if (CRCassette* pHolder = pCassetteHolding(pDoc, aObjects[i]))
                dlg.m_nChoice = iFindInArray(*pCassettes, pHolder);
        if (dlg.DoModal() != IDOK)
            return;
        bAuto = (*pGetCassetteChoiceRecords())[size_t(dlg.m_nRecord)].bAutoAssigns();
        if (dlg.m_nChoice >= 0 && dlg.m_nChoice < pCassettes->GetSize())
            pChosen = dynamic_cast<CRCassette*>(pCassettes->GetAt(dlg.m_nChoice));
    }
    // The braces leave the picture before they change their cassette.
    m_bEraseDraw = 1;
    vRedraw(pDoc);
    m_bEraseDraw = 0;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
    {
        CObject* pObject = aObjects[i];
        CRCassette* pTarget = bAuto ? pCassetteHolding(pDoc, pObject) : pChosen;
        CObArray aOne;
        aOne.Add(pObject);
        const WORD nType = nGetObjectTypeID(pObject);
        if (nType == nTypeTruss)
        {
            if (pTarget != nullptr && pTarget->bHasMember(pObject))
                continue;
            if (CRCassette* pHolder = pMemberHolder(pDoc, pObject))
            {
                pHolder->vRemoveMember(pObject);
                pHolder->vUpdateOutline();
            }
            if (pTarget != nullptr)
                pTarget->vAddObjects(aOne);
        }
        else if (nType == nTypeBrace)
        {
            if (pTarget != nullptr && iFindInArray(pTarget->m_arBraces, pObject) >= 0)
                continue;
            for (INT_PTR j = 0; j < pCassettes->GetSize(); ++j)
                if (auto* pHolder = dynamic_cast<CRCassette*>(pCassettes->GetAt(j)); pHolder != nullptr && pHolder->bRemoveLinked(pObject))
                    pHolder->vUpdateOutline();
            if (pTarget != nullptr)
                pTarget->vAddBraces(pDoc, aOne);
        }
    }
    pSel->vDeselectAll();
    pDoc->vSetModified(false);
    vRedraw(pDoc);
}

void CMainFrame::OnDissolveDeckingBoundaries()
{
    using namespace kvframegenerate;
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pSelectionOf(pDoc);
    if (pSel == nullptr)
        return;
    CObArray aBoundaries;
    vSelectedOfType(*pSel, nTypeDeckingBoundary, aBoundaries);
    pSel->vClear();
    if (aBoundaries.GetSize() == 0)
        return;
    pDoc->vStoreUndoStep(33338);
    CRObAr* pCassettes = pDoc->pGetCassetteAr();
    for (INT_PTR i = 0; i < aBoundaries.GetSize(); ++i)
    {
        auto* pBoundary = static_cast<CRDeckingBoundary*>(aBoundaries[i]);
        for (INT_PTR j = 0; j < pBoundary->m_arComponents.GetSize(); ++j)
            if (CRDeckingComponent* pComponent = pBoundary->m_arComponents.pGetAt(j))
                pComponent->vSetOwner(nullptr);
        pBoundary->m_arComponents.RemoveAll();
        // A cassette that carried the decking must not keep a dangling link to it.
        for (INT_PTR j = 0; j < pCassettes->GetSize(); ++j)
            if (auto* pCassette = dynamic_cast<CRCassette*>(pCassettes->GetAt(j)))
                pCassette->vOnDeckingRemoved(pBoundary);
        pDoc->vRemoveDeckingBoundary(pBoundary);
        delete pBoundary;
    }
    pDoc->vSetModified(false);
    vRedraw(pDoc);
}

void CMainFrame::OnClearLoadAreaExclusions()
{
    using namespace kvframegenerate;
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pSelectionOf(pDoc);
    if (pSel == nullptr)
        return;
    CObArray aAreas;
    vSelectedOfType(*pSel, nTypeLoadArea, aAreas);
    // Without a load area selected there is nothing to clear, and no step.
    if (aAreas.GetSize() == 0)
        return;
    pDoc->vStoreUndoStep(ID_CLEAR_EXCLUSIONS);
    for (INT_PTR i = 0; i < aAreas.GetSize(); ++i)
        if (auto* pArea = dynamic_cast<CRLoadArea*>(aAreas[i]))
            pArea->vIncludeAllTrusses();
    pDoc->vUpdateModel(nStageTrusses);
    pDoc->vSetModified(false);
    pSel->vDeselectAll();
}

void CMainFrame::OnJoinSplitBoundaries()
{
    using namespace kvframegenerate;
    vSetIdle(0);
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pSelectionOf(pDoc);
    if (pSel == nullptr)
        return;
    // A selection of one kind leaves the filter at 0: then every selected
    // object is asked, as the object menu offered the command for its kind.
    CObArray aObjects;
    for (INT_PTR i = 0; i < pSel->GetSize(); ++i)
        if (CRObject* pObject = pSel->pGetObject(i);
            pObject != nullptr && (m_nTypeFilter == 0 || nGetObjectTypeID(pObject) == m_nTypeFilter))
            aObjects.Add(pObject);
    if (m_nTypeFilter != nTypeDeckingBoundary && m_nTypeFilter != nTypeDeckingComponent)
        pSel->vDeselectAll();
    for (INT_PTR i = aObjects.GetSize() - 1; i >= 0; --i)
        if (!static_cast<CRObject*>(aObjects[i])->bIsConnected())
            aObjects.RemoveAt(i);
    if (aObjects.GetSize() == 0)
        return;
    pDoc->vStoreUndoStep(ID_JOIN_SPLIT);
    vJoinSplitObjects(aObjects);
    pDoc->vSetModified(false);
    pDoc->vUpdateModel(nStageAll);
    vRedraw(pDoc);
}

namespace kvframegenerate
{
// Both overhang commands ask one dialog about the selected roof surfaces,
// seeded with what the surfaces share, and change them all as one undo step.
// pAsk shows the dialog and answers the change to make, or nothing when the
// user cancelled or left nothing to set.
template <class Measure, class Ask, class Apply>
void vEditSelectedSurfaces(UINT nUndoId, Measure measure, Ask ask, Apply apply)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pSelectionOf(pDoc);
    if (pSel == nullptr)
        return;
    CObArray aSurfaces;
    vSelectedOfType(*pSel, nTypeRoofSurface, aSurfaces);
    if (aSurfaces.GetSize() > 0)
    {
        CRPrimitiveTypeAr<double> adOwn;
        for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
            adOwn.SetAtGrow(adOwn.GetSize(), measure(pDoc, static_cast<CRRoofSurface*>(aSurfaces[i])));
        // Surfaces that agree within a tenth offer their value to keep.
        CString strCommon;
        if (bAllValuesEqual(adOwn, dSameValue))
            strCommon.Format("%f", adOwn[0]);
        if (auto change = ask(pDoc, strCommon))
        {
            pDoc->vStoreUndoStep(nUndoId);
            for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
            {
                auto* pSurface = static_cast<CRRoofSurface*>(aSurfaces[i]);
                pSurface->vUpdateBasePnts();
                apply(pDoc, pSurface, *change, adOwn[i]);
            }
            pDoc->vUpdateModel(nStageRoof);
            pDoc->vSetModified(true);
        }
    }
    pSel->vDeselectAll();
    vRedraw(pDoc);
}
} // namespace kvframegenerate

void CMainFrame::OnRoofOverhang()
{
    using namespace kvframegenerate;
    // The dialog answers each surface's new overhang from its own, so the
    // change carried is the dialog itself.
    struct Answer
    {
        CROverhangDlg* pDlg;
    };
    std::optional<CROverhangDlg> dlg;
    vEditSelectedSurfaces(
        ID_ROOF_OVERHANG,
        [](CKapDoc* pDoc, CRRoofSurface* pSurface) { return pSurface->dGetOverhang(pDoc); },
        [this, &dlg](CKapDoc*, const CString& strCommon) -> std::optional<Answer> {
            dlg.emplace(this);
            dlg->m_strOverhang = strCommon;
            if (dlg->DoModal() != IDOK)
                return std::nullopt;
            return Answer{&*dlg};
        },
        [](CKapDoc* pDoc, CRRoofSurface* pSurface, const Answer& answer, double dOwn) {
            pSurface->vSetOverhang(pDoc, pSurface->pGetBaseWall(pDoc), answer.pDlg->dGetNewOverhang(dOwn));
        });
}

void CMainFrame::OnCalculateOverhang()
{
    using namespace kvframegenerate;
    struct Answer
    {
        double dCantilever;
        double dTopChordDepth;
    };
    double dDefaultDepth = 0.0;
    vEditSelectedSurfaces(
        ID_CALCULATE_OVERHANG,
        [&dDefaultDepth](CKapDoc* pDoc, CRRoofSurface* pSurface) {
            dDefaultDepth = double(pDoc->pGetDimensions()->nGetDim(0));
            return pSurface->dGetOverhangForHeight(pDoc, dDefaultDepth);
        },
        [this, &dDefaultDepth](CKapDoc*, const CString& strCommon) -> std::optional<Answer> {
            CREqualCantDlg dlg(this);
            dlg.m_strCantilever = strCommon;
            dlg.m_dTopChordDepth = dDefaultDepth;
            if (dlg.DoModal() != IDOK)
                return std::nullopt;
            // An empty field has no cantilever to set: the surfaces keep
            // their eaves.
            CString strCantilever = dlg.m_strCantilever;
            strCantilever.Trim();
            if (strCantilever.IsEmpty())
                return std::nullopt;
            return Answer{atof(strCantilever), dlg.m_dTopChordDepth};
        },
        [](CKapDoc* pDoc, CRRoofSurface* pSurface, const Answer& answer, double) {
            pSurface->vSetHeightAboveWall(pDoc, answer.dCantilever, answer.dTopChordDepth);
        });
}

void CMainFrame::OnConvertCombinedSurfaces()
{
    using namespace kvframegenerate;
    vSetIdle(0);
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pSelectionOf(pDoc);
    if (pSel == nullptr)
        return;
    CObArray aSurfaces;
    vSelectedOfType(*pSel, nTypeRoofSurface, aSurfaces);
    pDoc->vStoreUndoStep(ID_CONVERT_COMBINED);
    // Each combined plane once, however many of its surfaces are selected;
    // its surfaces come back each on a manual plane of its own.
    CObArray aCombined;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        if (CRRoofPlane* pPlane = static_cast<CRRoofSurface*>(aSurfaces[i])->m_pMyParent)
            pPlane->vSplitIntoSinglePlanes(aCombined);
    // The selection holds surfaces of the planes about to go.
    pSel->vClear();
    if (aCombined.GetSize() == 0)
    {
        pDoc->vDiscardUndoStep();
        vRedraw(pDoc);
        return;
    }
    for (INT_PTR i = 0; i < aCombined.GetSize(); ++i)
        static_cast<CRRoofPlane*>(aCombined[i])->vRemoveFromDocument();
    // The developer's trace of the model as the conversion left it.
    pDoc->vDumpModel(nTraceTargetSilent, nTraceCategoryConvert);
    pDoc->vSetModified(true);
    pDoc->vUpdateModel(nStageAll);
    vRedraw(pDoc);
}
