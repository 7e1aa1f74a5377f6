#include "roofgen/RAutoFrame.h"

#include "app/KapDoc.h"
#include "designlink/MacroTrussMarks.h"
#include "designlink/TrussLists.h"
#include "designlink/MarkFiles.h"
#include "platform/afx/AfxColl.h"
#include "roofgen/RLooker.h"
#include "roofgen/RTrussArea.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RFindMatching.h"

#include <memory>

namespace kvautoframe
{
constexpr UINT nAutoFrameCommand = 33129;
// Bulk operations switch this off while they run.
constexpr int nBulkSetting = 151;
constexpr int nMatchSetting = 152;
constexpr int nStageTrusses = 8, nStageAll = 2047;
enum { CODE_ASK_AGAIN = 0, CODE_CANCEL = 1, CODE_BACK = 2, CODE_NEXT = 3, CODE_SKIP = 4, CODE_FINISH = 5 };

template <class TLooker, class... TArgs>
void vFindWith(CKapDoc* pDoc, CGCArray<CRTrussArea>& aAreas, TArgs... args)
{
    TLooker looker(pDoc, args...);
    looker.vFindAreas(aAreas);
}

bool bIsRunPhase(int nPhase) { return nPhase == 3 || nPhase == 7; }

void vMoveAreas(CGCArray<CRTrussArea>& aFrom, CGCArray<CRTrussArea>& aTo)
{
    aTo.Append(aFrom);
    aFrom.RemoveAll();
}

void vDeleteTrussesBackwards(CGCArray<CRTrussArea>& aAreas)
{
    for (INT_PTR i = aAreas.GetSize() - 1; i >= 0; --i)
        aAreas[i]->vDeleteTrusses();
}
} // namespace kvautoframe

using namespace kvautoframe;

void CRAutoFrame::vFindAreas(int nPhase, CKapDoc* pDoc, CGCArray<CRTrussArea>& aAreas)
{
    switch (nPhase)
    {
    case 0: vFindHipcornerAreas(pDoc, aAreas); break;
    case 1: vFindPolyHipAreas(pDoc, aAreas); break;
    case 2: vFindHipEndAreas(pDoc, aAreas); break;
    case 3:
    case 7: vFindRunAreas(pDoc, aAreas); break;
    case 4: vFindValleyAreas(pDoc, aAreas); break;
    case 5: vFindHipAreas(pDoc, aAreas); break;
    case 6: vFindCornerValleyAreas(pDoc, aAreas); break;
    default: break;
    }
}

void vFindHipcornerAreas(CKapDoc* pDoc, CGCArray<CRTrussArea>& aAreas)
{
    vFindWith<CRHipcornerLooker>(pDoc, aAreas);
    vFindWith<CRDoglegLooker>(pDoc, aAreas);
}

void vFindPolyHipAreas(CKapDoc* pDoc, CGCArray<CRTrussArea>& aAreas) { vFindWith<CRPolyHipLooker>(pDoc, aAreas); }

void vFindHipEndAreas(CKapDoc* pDoc, CGCArray<CRTrussArea>& aAreas)
{
    vFindWith<CRHipLooker>(pDoc, aAreas, false);
    vFindWith<CRDutchHipLooker>(pDoc, aAreas);
    vFindWith<CRMonoHipLooker>(pDoc, aAreas);
    vFindWith<CRLouvreHipLooker>(pDoc, aAreas);
}

void vFindRunAreas(CKapDoc* pDoc, CGCArray<CRTrussArea>& aAreas)
{
    vFindWith<CRGableToGableLooker>(pDoc, aAreas);
    vFindWith<CRHipToHipLooker>(pDoc, aAreas);
    vFindWith<CRGableToTrussLooker>(pDoc, aAreas);
}

void vFindValleyAreas(CKapDoc* pDoc, CGCArray<CRTrussArea>& aAreas)
{
    vFindWith<CRValleyLooker>(pDoc, aAreas, true);
    vFindWith<CRValleyLooker>(pDoc, aAreas, false);
}

void vFindHipAreas(CKapDoc* pDoc, CGCArray<CRTrussArea>& aAreas) { vFindWith<CRHipLooker>(pDoc, aAreas, true); }

void vFindCornerValleyAreas(CKapDoc* pDoc, CGCArray<CRTrussArea>& aAreas)
{
    vFindWith<CRCornerValleyLooker>(pDoc, aAreas);
}

int CRAutoFrame::nRunAreas(CGCArray<CRTrussArea>& aAreas, int nPrevious)
{
    const INT_PTR nCount = aAreas.GetSize();
    // Slots of skipped areas are cleared here; the areas stay in the phase
    // until the walk is over, so Back can reach them again.
    CArray<CRTrussArea*, CRTrussArea*> aWorking;
    aWorking.SetSize(nCount);
    for (INT_PTR i = 0; i < nCount; ++i)
        aWorking[i] = aAreas[i];
    INT_PTR nIndex = nPrevious == CODE_BACK && nCount > 0 ? nCount - 1 : 0;
    while (nIndex >= 0 && nIndex < nCount)
    {
        aWorking[nIndex] = aAreas[nIndex];
        nPrevious = aAreas[nIndex]->nRunMacroDialog(nPrevious);
        switch (nPrevious)
        {
        case CODE_CANCEL:
            aAreas.vDeleteAll();
            return CODE_CANCEL;
        case CODE_BACK:
            --nIndex;
            break;
        case CODE_NEXT:
        case CODE_FINISH:
            ++nIndex;
            break;
        case CODE_SKIP:
            aWorking[nIndex] = nullptr;
            ++nIndex;
            break;
        default:
            break;
        }
    }
    for (INT_PTR i = nCount - 1; i >= 0; --i)
        if (aWorking[i] == nullptr)
        {
            delete aAreas[i];
            aAreas.RemoveAt(i);
        }
    return nPrevious;
}

void CRAutoFrame::vGenerateAreas(CGCArray<CRTrussArea>& aAreas, CRTrussAr* pTrusses)
{
    for (INT_PTR i = 0; i < aAreas.GetSize(); ++i)
        aAreas[i]->bGenerate(pTrusses);
}

void CRAutoFrame::vRun(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    pDoc->vStoreUndoStep(nAutoFrameCommand);
    CGCArray<CRTrussArea> aKept[PHASE_COUNT];
    CRTrussAr aTrusses[PHASE_COUNT];
    const short nBulk = pDoc->nGetCommonInt(nBulkSetting);
    pDoc->vSetCommonInt(nBulkSetting, 0);
    int nTotal = 0;
    bool bRunPhase = true;
    int nLast = m_nStartCode;

    for (int c = 0; c < PHASE_COUNT;)
    {
        CGCArray<CRTrussArea> aWorking;
        if (aKept[c].GetSize() > 0)
            vMoveAreas(aKept[c], aWorking);
        else if (bIsRunPhase(c) && !bRunPhase)
        {
            ++c;
            continue;
        }
        else
            vFindAreas(c, pDoc, aWorking);
        // Areas asked again after Back count as found: otherwise Back from a
        // run pass and Next again would skip it and drop the areas it showed.
        if (bIsRunPhase(c))
            bRunPhase = false;
        else if (aWorking.GetSize() > 0)
            bRunPhase = true;
        nLast = nRunAreas(aWorking, nLast);
        if (nLast == CODE_CANCEL)
        {
            nTotal = 0;
            break;
        }
        if (nLast == CODE_BACK)
        {
            aWorking.vDeleteAll();
            if (c == 0)
            {
                nTotal = 0;
                break;
            }
            aTrusses[c - 1].RemoveAll();
            vDeleteTrussesBackwards(aKept[c - 1]);
            pDoc->UpdateAllViews(nullptr);
            --c;
            continue;
        }
        vGenerateAreas(aWorking, &aTrusses[c]);
        if (aWorking.GetSize() > 0)
        {
            if (nLast != CODE_FINISH)
                pDoc->UpdateAllViews(nullptr);
            pDoc->vUpdateModel(nStageTrusses);
        }
        nTotal += (int)aWorking.GetSize();
        vMoveAreas(aWorking, aKept[c]);
        ++c;
    }
    pDoc->vSetCommonInt(nBulkSetting, nBulk);

    if (nTotal == 0)
    {
        pDoc->vDiscardUndoStep();
        for (auto& aPhase : aKept)
            vDeleteTrussesBackwards(aPhase);
        pDoc->UpdateAllViews(nullptr);
        return;
    }
    if (nLast == CODE_FINISH)
        pDoc->UpdateAllViews(nullptr);
    for (auto& aPhase : aKept)
        for (INT_PTR i = 0; i < aPhase.GetSize(); ++i)
            aPhase[i]->vAdjustNeighbourTrusses();
    for (auto& aPhase : aKept)
        for (INT_PTR i = 0; i < aPhase.GetSize(); ++i)
            aPhase[i]->vAssignTrussMarks();

    CRTrussAr aNew;
    for (auto& aPhase : aTrusses)
        aNew.Append(aPhase);
    vKeepDocumentTrusses(pDoc, aNew);
    if (pDoc->nGetCommonInt(nMatchSetting) != 0)
    {
        pDoc->vUpdateModel(nStageTrusses);
        vFindMatchingTrusses(pDoc, aNew, *pDoc->pGetTrussAr());
    }
    vAskRemoveMarkFiles(aNew);
    pDoc->vRewriteDesignFilesOf(aNew);
    for (auto& aPhase : aKept)
    {
        CObArray aChosen;
        for (INT_PTR i = 0; i < aPhase.GetSize(); ++i)
            aPhase[i]->vAddChosenMacro(&aChosen);
        vRenumberLinkedMarks(pDoc, aChosen);
    }
    pDoc->vSetModified(true);
    pDoc->vUpdateModel(nStageAll);
    pDoc->UpdateAllViews(nullptr);
}
