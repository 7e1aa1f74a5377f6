// Document helpers that keep dependent objects consistent after edits (group
// marks, invalid objects), small geometric queries over trusses, and drawing
// or showing objects in the views at once.
#include "app/KapDoc.h"

#include "app/KapAppOpen.h"
#include "core/GPoint.h"
#include "core/RObAr.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "dialogs/DontShowAgainMsg.h"
#include "drawing/RGroupmark.h"
#include "drawing/RRichText.h"
#include "floor/RCassette.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RCommon.h"
#include "runtime/ClassNames.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussRemovalBurst.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"

#include <algorithm>
#include <cfloat>

namespace kvdochelpers
{
constexpr int nIntPlanGroupMarks = 70;
constexpr int nDontShowInvalidObjects = 2;
constexpr UINT nIdsInvalidObjects = 2499;
constexpr UINT nIdRefreshSelection = 32987;
constexpr double dShowObjectsMargin = 1.2;
constexpr WORD nTypeDeckingComponent = 94;

CRGroupmark* pMarkAt(CRObAr& aMarks, INT_PTR i) { return static_cast<CRGroupmark*>(aMarks.GetAt(i)); }

// A mark that no longer groups trusses, or too few for the project, goes.
bool bIsValidMark(const CRGroupmark& mark) { return mark.aGetTrusses().GetSize() > 0 && mark.bIsLargeEnough(); }

// Two marks are the same annotation when they belong to one owner and
// group the same trusses, in whatever order.
bool bSameMarks(const CRGroupmark& a, const CRGroupmark& b)
{
    if (a.pGetCassette() != b.pGetCassette() || a.aGetTrusses().GetSize() != b.aGetTrusses().GetSize())
        return false;
    for (INT_PTR i = 0; i < a.aGetTrusses().GetSize(); ++i)
        if (!bContains(b.aGetTrusses(), a.aGetTrusses().GetAt(i)))
            return false;
    return true;
}

// Deletes one mark that repeats an earlier one; false when none does.
bool bDropOneRepeatedMark(CRObAr& aMarks)
{
    for (INT_PTR i = 1; i < aMarks.GetSize(); ++i)
        for (INT_PTR j = 0; j < i; ++j)
            if (bSameMarks(*pMarkAt(aMarks, i), *pMarkAt(aMarks, j)))
            {
                delete pMarkAt(aMarks, i);
                aMarks.RemoveAt(i);
                return true;
            }
    return false;
}

template <class F>
void vForEachView(CKapDoc* pDoc, F fn)
{
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;)
        if (CView* pView = pDoc->GetNextView(pos))
            fn(pView, DYNAMIC_DOWNCAST(CKapView, pView));
}

// Views that cannot draw model objects directly refresh themselves later.
void vRefreshLater(CView* pView)
{
    pView->PostMessage(WM_COMMAND, nIdRefreshSelection, 0);
    pView->Invalidate();
}
} // namespace kvdochelpers

void CKapDoc::vUpdateGroupMarks(bool bWithCassettes)
{
    const bool bPlanMarks = m_common.nGetInt(kvdochelpers::nIntPlanGroupMarks) != 0;
    if (!bPlanMarks && !bWithCassettes)
    {
        vDeleteGroupmarks();
        return;
    }
    if (bPlanMarks)
        vUpdateGroupMarksFor(m_aTrusses, nullptr);
    // A cassette's members are grouped among themselves, under the cassette.
    if (bWithCassettes)
        for (INT_PTR i = 0; i < m_aCassettes.GetSize(); ++i)
            if (auto* pCassette = dynamic_cast<CRCassette*>(m_aCassettes.GetAt(i)))
                vUpdateGroupMarksFor(pCassette->m_arMembers, pCassette);
}

void CKapDoc::vUpdateGroupMarksFor(CRTrussAr& aTrusses, CRObject* pOwner)
{
    for (INT_PTR i = 0; i < m_aGroupmarks.GetSize(); ++i)
        if (CRGroupmark* pMark = kvdochelpers::pMarkAt(m_aGroupmarks, i); pMark->pGetCassette() == pOwner)
            pMark->vRegroup(aTrusses);
    CRTrussAr aFree;
    vGetUngroupedTrusses(aTrusses, aFree, pOwner);
    vMakeGroupMarks(aFree, pOwner);
    while (kvdochelpers::bDropOneRepeatedMark(m_aGroupmarks))
    {
    }
    vFinishGroupMarks(pOwner);
}

void CKapDoc::vGetUngroupedTrusses(const CRTrussAr& aTrusses, CRTrussAr& aResult, CRObject* pOwner)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = aTrusses.pGetTruss(i); pTruss != nullptr && pTruss->pGetGroupmark(pOwner) == nullptr)
            aResult.Add(pTruss);
}

void CKapDoc::vMakeGroupMarks(CRTrussAr& aTrusses, CRObject* pOwner)
{
    // One mark per truss at most: each mark takes at least the first
    // candidate left, so the array is used up by then.
    const INT_PTR nMarks = aTrusses.GetSize();
    for (INT_PTR i = 0; i < nMarks; ++i)
    {
        auto* pMark = new CRGroupmark(pOwner);
        pMark->vBuild(aTrusses);
        m_aGroupmarks.Add(pMark);
    }
}

void CKapDoc::vFinishGroupMarks(CRObject* pOwner)
{
    bool bRemoved = false;
    for (INT_PTR i = m_aGroupmarks.GetSize() - 1; i >= 0; --i)
        if (!kvdochelpers::bIsValidMark(*kvdochelpers::pMarkAt(m_aGroupmarks, i)))
        {
            delete kvdochelpers::pMarkAt(m_aGroupmarks, i);
            m_aGroupmarks.RemoveAt(i);
            bRemoved = true;
        }
    if (!bRemoved || pOwner != nullptr)
        return;
    // The trusses of the marks that went may still join a remaining mark.
    CRTrussAr aFree;
    vGetUngroupedTrusses(m_aTrusses, aFree, pOwner);
    for (INT_PTR i = 0; i < m_aGroupmarks.GetSize(); ++i)
        if (CRGroupmark* pMark = kvdochelpers::pMarkAt(m_aGroupmarks, i); pMark->pGetCassette() == pOwner)
            pMark->vBuild(aFree);
}

void CKapDoc::vAskIncludeInvalidObjects()
{
    if (m_aInvalidObjects.GetSize() == 0)
        return;
    // The objects stay, as they would on Yes: nothing read is dropped
    // unasked; the next person who opens the job is asked.
    if (bNobodyToAnswer())
        return;
    CString strText;
    strText.LoadString(kvdochelpers::nIdsInvalidObjects);
    CDontShowAgainYesNoMsg question(this, kvdochelpers::nDontShowInvalidObjects, strText);
    // The window shows the house behind the question.
    vShowViewsBeforeAfterOpen();
    if (question.nDoModal() != IDNO)
        return;
    // Removing may touch the list itself, so it walks a copy.
    CRObAr aObjects;
    aObjects.Copy(m_aInvalidObjects);
    m_aInvalidObjects.RemoveAll();
    CRTrussRemovalBurst burst(this);
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        if (auto* pObject = dynamic_cast<CRObject*>(aObjects.GetAt(i)))
            pObject->vRemove(this);
    m_aInvalidObjects.RemoveAll();
    if (CKapView* pView = pGetActiveKapView())
    {
        pView->Invalidate();
        pView->UpdateWindow();
    }
}

void CKapDoc::vRerenderRichTexts()
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    // An edit may change what a text measures in this view (its scale, the
    // fonts at hand): each lays itself out afresh from its own content.
    for (INT_PTR i = 0; i < m_aRichTexts.GetSize(); ++i)
        if (auto* pRich = dynamic_cast<RichText*>(m_aRichTexts.GetAt(i)))
        {
            pRich->vClearContent();
            pRich->vParseThroughControl(pView, nullptr);
        }
    pView->vResetCaches();
}

double CKapDoc::dTrussDistance(CRTruss* pFirst, CRTruss* pSecond)
{
    CGLine a, b;
    pFirst->GetExtentLine(a);
    pSecond->GetExtentLine(b);
    if (!a.bIsParallel(b))
        return DBL_MAX;
    return std::min(a.m_ptStart.dDist(b.m_ptStart), a.m_ptStart.dDist(b.m_ptEnd));
}

CGLine& CKapDoc::GetTrussSideLine(CGLine& result, CRTruss* pTruss)
{
    CGPoint p0, p1;
    result.vSet(pTruss->GetSidePnt(p0, -1, 0, 2), pTruss->GetSidePnt(p1, -1, 1, 2));
    return result;
}

CGLine& CKapDoc::GetTrussCentreLine(CGLine& result, CRTruss* pTruss)
{
    CGPoint p0, p1;
    result.vSet(pTruss->GetSidePnt(p0, -1, 0, 0), pTruss->GetSidePnt(p1, -1, 1, 0));
    return result;
}

CKapView* CKapDoc::pGetFirstKapView()
{
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;)
        if (auto* pView = DYNAMIC_DOWNCAST(CKapView, GetNextView(pos)))
            return pView;
    return nullptr;
}

void CKapDoc::vDrawObjectsNow(const CObArray& aObjects)
{
    kvdochelpers::vForEachView(this, [this, &aObjects](CView* pView, CKapView* pPlanView) {
        if (pPlanView == nullptr)
        {
            kvdochelpers::vRefreshLater(pView);
            return;
        }
        CClientDC dc(pPlanView);
        pPlanView->OnPrepareDC(&dc);
        CRDrawContext context(&dc, pPlanView, CRDrawContext::OUTPUT_SCREEN);
        for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        {
            auto* pObject = dynamic_cast<CRObject*>(aObjects.GetAt(i));
            if (pObject != nullptr && !bContains(*m_pSelection, pObject))
                pObject->vDraw(&dc, &context, 0, 0);
        }
    });
}

void CKapDoc::vShowObjects(const CObArray& aObjects)
{
    if (aObjects.GetSize() == 0)
        return;
    kvdochelpers::vForEachView(this, [&aObjects](CView* pView, CKapView* pPlanView) {
        if (pPlanView == nullptr)
        {
            kvdochelpers::vRefreshLater(pView);
            return;
        }
        pPlanView->vZoomToObjects(aObjects, 1.0 / kvdochelpers::dShowObjectsMargin);
        CClientDC dc(pPlanView);
        pPlanView->OnPrepareDC(&dc);
        CRDrawContext context(&dc, pPlanView, CRDrawContext::OUTPUT_SCREEN);
        for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
            if (auto* pObject = dynamic_cast<CRObject*>(aObjects.GetAt(i)))
                pObject->vDraw(&dc, &context, 1, 0);
    });
}

void CKapDoc::vGetDeckingComponentsToUse(CObArray& aResult)
{
    aResult.RemoveAll();
    for (INT_PTR i = 0; i < m_pSelection->GetSize(); ++i)
        if (CObject* pObject = m_pSelection->GetAt(i);
            nGetObjectTypeID(pObject) == kvdochelpers::nTypeDeckingComponent)
            aResult.Add(pObject);
    if (aResult.GetSize() == 0)
        aResult.Append(*pGetDeckingComponentAr());
}
