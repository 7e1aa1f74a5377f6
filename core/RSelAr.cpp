#include "core/RSelAr.h"

#include <unordered_map>
#include <utility>

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/ClassNames.h"
#include "runtime/Guard.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

IMPLEMENT_SERIAL(CRSelAr, CRObAr, 1)
IMPLEMENT_SERIAL(CRSelPntAr, CRSelAr, 1)

namespace rselar
{
bool g_bDeselecting = false;

// The command the views other than plan views refresh their selection
// display with.
constexpr UINT ID_REFRESH_SELECTION = 32987;

// Yellow XOR circles of radius 20 device units, on a client device context
// of the view: drawing one twice erases it.
void vDrawPointMarkers(CKapView* pView, const CRViewTransform* pTransform, const CGPointArray& aPlaces)
{
    if (pView == nullptr || pTransform == nullptr || aPlaces.GetSize() == 0)
        return;
    CClientDC dc(pView);
    pView->OnPrepareDC(&dc);
    const int nOldRop = dc.SetROP2(R2_XORPEN);
    CPen pen(PS_SOLID, 1, RGB(255, 255, 0));
    CPen* pOldPen = dc.SelectObject(&pen);
    CGdiObject* pOldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    for (INT_PTR i = 0; i < aPlaces.GetSize(); ++i)
    {
        const POINT pt = pTransform->ptToDevice(aPlaces[i]);
        dc.Ellipse(pt.x - 20, pt.y + 20, pt.x + 20, pt.y - 20);
    }
    dc.SelectObject(pOldPen);
    if (pOldBrush != nullptr)
        dc.SelectObject(pOldBrush->GetSafeHandle());
    dc.SetROP2(nOldRop);
}

// Every view of the document, plan views as such and the others as views.
template <class F>
void vForEachView(CKapDoc* pDoc, F fn)
{
    if (pDoc == nullptr)
        return;
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;)
        if (CView* pView = pDoc->GetNextView(pos))
            fn(pView, DYNAMIC_DOWNCAST(CKapView, pView));
}

PFN_MOVE_IMPORTED_GROUP g_pfnMoveImportedGroup = nullptr;
constexpr WORD TYPE_GROUP_OBJECT = 84;

bool bMatchesFilter(WORD nType, int nFilter)
{
    if (nFilter == 0)
        return true;
    if (nFilter == 1)
        return nType == 1 || nType == 71 || nType == 74;
    return nType == nFilter;
}
} // namespace rselar

bool bIsDeselecting() { return rselar::g_bDeselecting; }

// How many places each object holds in the selection, trusted while the
// selection has changed only through removals of deleted objects. A cut of
// a whole house deletes in the selection's own order, and a look from the
// end for each object's places read every object still selected.
struct CRSelAr::SPlaces
{
    // Counting costs some tens of reads per object: looks that read the
    // whole selection this many times over earn it, so a selection changed
    // between every deletion costs at most about twice what looks cost.
    static constexpr INT_PTR nLooksPerCount = 64;
    // Below this size a look is cheaper than keeping counts.
    static constexpr INT_PTR nMinCounted = 32;

    std::unordered_map<const CObject*, INT_PTR> mapCounts;
    // The selection's change count the counts hold for; 0 while none do.
    unsigned long long nVersion = 0;
    // Objects read by looks since the counts were last made.
    INT_PTR nRead = 0;
};

CRSelAr::CRSelAr() = default;
CRSelAr::~CRSelAr() = default;

void CRSelAr::vRemoveObject(const CObject* pObject)
{
    const CRSelAr& self = *this;
    const INT_PTR nSize = GetSize();
    if (nSize == 0)
        return;
    if (!m_pPlaces)
        m_pPlaces = std::make_unique<SPlaces>();
    SPlaces& places = *m_pPlaces;
    if (places.nVersion != 0 && places.nVersion != KvVersion())
    {
        places.mapCounts.clear();
        places.nVersion = 0;
    }
    if (places.nVersion == 0 && nSize >= SPlaces::nMinCounted && places.nRead >= SPlaces::nLooksPerCount * nSize)
    {
        places.mapCounts.reserve(size_t(nSize));
        for (INT_PTR i = 0; i < nSize; ++i)
            ++places.mapCounts[self.GetAt(i)];
        places.nRead = 0;
        places.nVersion = KvVersion();
    }
    INT_PTR nLeft = 0;
    if (places.nVersion != 0)
    {
        const auto it = places.mapCounts.find(pObject);
        if (it == places.mapCounts.end())
            return;
        nLeft = it->second;
        places.mapCounts.erase(it);
        // The places are found from both ends at once, so a deletion in the
        // selection's order, or against it, reads next to nothing.
        INT_PTR nFront = 0;
        INT_PTR nBack = nSize - 1;
        while (nLeft > 0 && nFront <= nBack)
        {
            if (self.GetAt(nFront) == pObject)
            {
                RemoveAt(nFront);
                --nBack;
                --nLeft;
            }
            else
                ++nFront;
            if (nLeft > 0 && nFront <= nBack)
            {
                if (self.GetAt(nBack) == pObject)
                {
                    RemoveAt(nBack);
                    --nLeft;
                }
                --nBack;
            }
        }
        places.nVersion = KvVersion();
        if (!bCheckFailed(nLeft == 0))
            return;
        places.mapCounts.clear();
        places.nVersion = 0;
    }
    places.nRead += GetSize();
    for (INT_PTR i = GetSize() - 1; i >= 0; --i)
        if (self.GetAt(i) == pObject)
            RemoveAt(i);
}

// Read through the constant array: a writable hand-out would count as a
// change and cost the next deletion its counts.
CRObject* CRSelAr::pGetAt(INT_PTR i) { return static_cast<CRObject*>(std::as_const(*this).GetAt(i)); }
CRObject* CRSelAr::pGetObject(INT_PTR i) { return static_cast<CRObject*>(std::as_const(*this).GetAt(i)); }

void CRSelAr::vDeselectAll()
{
    rselar::g_bDeselecting = true;
    // Drawn once more plainly, the selected objects lose their highlight.
    if (GetSize() > 0)
        rselar::vForEachView(pGetActiveDoc(), [this](CView* pView, CKapView* pPlanView) {
            if (pPlanView == nullptr)
            {
                pView->PostMessage(WM_COMMAND, rselar::ID_REFRESH_SELECTION, 0);
                pView->Invalidate();
                return;
            }
            CClientDC dc(pPlanView);
            pPlanView->OnPrepareDC(&dc);
            CRDrawContext context(&dc, pPlanView, CRDrawContext::OUTPUT_SCREEN);
            for (INT_PTR i = 0; i < GetSize(); ++i)
                if (CRObject* p = pGetAt(i))
                    p->vDraw(&dc, &context, 0, 0);
            // One plain pass is not how the plan's passes draw every object
            // (a truss comes out in its black outline only): the plan paints
            // them anew, and its picture of the selection is of no use now.
            pPlanView->bSelCacheDirty = 1;
            pPlanView->Invalidate(FALSE);
        });
    RemoveAll();
    rselar::g_bDeselecting = false;
}

void CRSelAr::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass)
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (CRObject* p = pGetAt(i))
            p->vDraw(pDC, pContext, nMode, nPass);
}

bool CRSelAr::bSameType()
{
    if (GetSize() == 0)
        return false;
    const WORD nFirst = nMenuType(nGetObjectTypeID(pGetObject(0)));
    for (INT_PTR i = 1; i < GetSize(); ++i)
        if (nMenuType(nGetObjectTypeID(pGetObject(i))) != nFirst)
            return false;
    return true;
}

bool CRSelAr::bAllMarked()
{
    if (GetSize() == 0)
        return false;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        CRObject* p = pGetObject(i);
        if (p == nullptr || p->m_bMarked == 0)
            return false;
    }
    return true;
}

bool CRSelAr::bAllBoundary()
{
    if (GetSize() == 0)
        return false;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        CRObject* p = pGetObject(i);
        if (p != nullptr && !p->bIsBoundary())
            return false;
    }
    return true;
}

void CRSelAr::vMove(double dx, double dy)
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        pGetAt(i)->vBeginChange();
    for (INT_PTR i = 0; i < GetSize(); ++i)
        pGetAt(i)->vMove(dx, dy);
    for (INT_PTR i = 0; i < GetSize(); ++i)
        pGetAt(i)->vEndChange();
    vMoveImported(dx, dy);
}

void vSetMoveImportedGroupHook(PFN_MOVE_IMPORTED_GROUP pfn) { rselar::g_pfnMoveImportedGroup = pfn; }

void CRSelAr::vMoveImported(double dx, double dy)
{
    if (rselar::g_pfnMoveImportedGroup == nullptr || pGetActiveDoc() == nullptr)
        return;
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (CRObject* p = pGetAt(i); p != nullptr && nGetObjectTypeID(p) == rselar::TYPE_GROUP_OBJECT)
            rselar::g_pfnMoveImportedGroup(p, dx, dy);
}

void CRSelAr::vMovePolar(double dAngle, double dDist)
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        pGetAt(i)->vBeginChange();
    for (INT_PTR i = 0; i < GetSize(); ++i)
        pGetAt(i)->vMovePolar(dAngle, dDist);
    for (INT_PTR i = 0; i < GetSize(); ++i)
        pGetAt(i)->vEndChange();
}

void CRSelAr::vRotate(const CGPoint& ptCentre, double dAngle)
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        pGetAt(i)->vBeginMove();
    for (INT_PTR i = 0; i < GetSize(); ++i)
        pGetAt(i)->vRotate(ptCentre, dAngle);
    for (INT_PTR i = 0; i < GetSize(); ++i)
        pGetAt(i)->vEndMove();
}

void CRSelAr::vClear() { RemoveAll(); }
void CRSelAr::vRemoveAt(INT_PTR i) { RemoveAt(i); }

void CRSelAr::vFilterForCommand(UINT nCommandId)
{
    // The objects may change the real selection while we walk a copy of it.
    CRSelAr copy;
    copy.Copy(*this);
    for (INT_PTR i = 0; i < copy.GetSize(); ++i)
        if (CRObject* p = copy.pGetAt(i))
            p->vFilterSelection(nCommandId, *this);
}

void CRSelAr::vSelectWithParents(CRObject* pObject, CObArray& aChanged)
{
    if (bCheckFailed(pObject != nullptr))
        return;
    Add(pObject);
    aChanged.Add(pObject);
    CObArray aParents;
    pObject->vGetParents(aParents);
    for (INT_PTR i = 0; i < aParents.GetSize(); ++i)
    {
        CRObject* pParent = static_cast<CRObject*>(aParents[i]);
        if (pParent != nullptr && iFindInArray(*this, pParent) < 0)
        {
            m_aAutoParents.Add(pParent);
            vSelectWithParents(pParent, aChanged);
        }
    }
}

void CRSelAr::vDeselectWithParents(CRObject* pObject, CObArray& aChanged)
{
    if (bCheckFailed(pObject != nullptr))
        return;
    aChanged.Add(pObject);
    const int i = iFindInArray(*this, pObject);
    if (i < 0)
        return;
    RemoveAt(i);
    const int nAuto = iFindInArray(m_aAutoParents, pObject);
    if (nAuto >= 0)
        m_aAutoParents.RemoveAt(nAuto);
    CObArray aParents;
    pObject->vGetParents(aParents);
    for (INT_PTR k = 0; k < aParents.GetSize() && aParents[k] != nullptr; ++k)
    {
        CRObject* pParent = static_cast<CRObject*>(aParents[k]);
        if (iFindInArray(m_aAutoParents, pParent) < 0)
            continue;
        CObArray aChildren;
        pParent->vGetChildren(aChildren);
        bool bChildSelected = false;
        for (INT_PTR c = 0; c < aChildren.GetSize() && !bChildSelected; ++c)
            bChildSelected = iFindInArray(*this, aChildren[c]) >= 0;
        if (!bChildSelected)
            vDeselectWithParents(pParent, aChanged);
    }
}

void CRSelAr::vDeselectAt(INT_PTR i, CObArray& aChanged)
{
    if (bCheckFailed(i >= 0 && i < GetSize()))
        return;
    vDeselectWithParents(pGetAt(i), aChanged);
}

CRSelPntAr::~CRSelPntAr()
{
    CRSelPntAr::vClear();
}

CRObject* CRSelPntAr::pGetAt(INT_PTR i) { return pGetRecord(i)->m_pObject; }
CRObject* CRSelPntAr::pGetObject(INT_PTR i) { return pGetRecord(i)->m_pObject; }

void CRSelPntAr::vDeselectAll()
{
    rselar::vForEachView(pGetActiveDoc(), [this](CView*, CKapView* pPlanView) {
        if (pPlanView == nullptr)
            return;
        CClientDC dc(pPlanView);
        pPlanView->OnPrepareDC(&dc);
        CRDrawContext context(&dc, pPlanView, CRDrawContext::OUTPUT_SCREEN);
        vDraw(&dc, &context, 0, 0);
    });
    vClear();
}

void CRSelPntAr::vDraw(CDC*, CRDrawContext* pContext, int, int)
{
    CGPointArray aPlaces;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        CRSelPnt* pRecord = pGetRecord(i);
        CGPoint p;
        if (pRecord->m_pObject != nullptr)
            pRecord->m_pObject->vGetPntAt(pRecord->m_nPnt, p);
        bool bKnown = false;
        for (INT_PTR k = 0; k < aPlaces.GetSize() && !bKnown; ++k)
            bKnown = aPlaces[k].bNear2D(p);
        if (!bKnown)
            aPlaces.Add(p);
    }
    if (pContext != nullptr)
        rselar::vDrawPointMarkers(pContext->pGetView(), pContext->pGetTransform(), aPlaces);
}

void CRSelPntAr::vMove(double dx, double dy)
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        pGetAt(i)->vBeginChange();
    for (INT_PTR i = 0; i < GetSize(); ++i)
        pGetAt(i)->vMovePnt(pGetRecord(i)->m_nPnt, dx, dy);
    for (INT_PTR i = 0; i < GetSize(); ++i)
        pGetAt(i)->vEndChange();
    for (INT_PTR i = 0; i < GetSize(); ++i)
        pGetAt(i)->vUpdate();
}

void CRSelPntAr::vMovePolar(double dAngle, double dDist)
{
    // The records stand in for their points here; a record moves nothing.
    for (INT_PTR i = 0; i < GetSize(); ++i)
        pGetRecord(i)->vBeginChange();
    for (INT_PTR i = 0; i < GetSize(); ++i)
        pGetRecord(i)->vMovePolar(dAngle, dDist);
    for (INT_PTR i = 0; i < GetSize(); ++i)
        pGetRecord(i)->vEndChange();
}

void CRSelPntAr::vRotate(const CGPoint& ptCentre, double dAngle)
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        pGetAt(i)->vBeginMove();
    for (INT_PTR i = 0; i < GetSize(); ++i)
        pGetAt(i)->vRotatePnt(pGetRecord(i)->m_nPnt, ptCentre, dAngle);
    for (INT_PTR i = 0; i < GetSize(); ++i)
        pGetAt(i)->vEndMove();
}

void CRSelPntAr::vClear()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete pGetRecord(i);
    RemoveAll();
}

void CRSelPntAr::vRemoveAt(INT_PTR i)
{
    delete pGetRecord(i);
    RemoveAt(i);
}

void CRSelPntAr::vFilterForCommand(UINT) {}

void vSelectEndsInRect(CRObject* pObject, const CGPoint& ptStart, const CGPoint& ptEnd, const CGRect& rc)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    if (rc.bIsInside(ptStart))
        vAddSelPnt(*pDoc->pGetSelPntAr(), pObject, 0);
    if (rc.bIsInside(ptEnd))
        vAddSelPnt(*pDoc->pGetSelPntAr(), pObject, 1);
}

void vSelectNearerEnd(CRObject* pObject, const CGPoint& ptStart, const CGPoint& ptEnd, const CGPoint& p)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    vAddSelPnt(*pDoc->pGetSelPntAr(), pObject, p.dDist(ptStart) < p.dDist(ptEnd) ? 0 : 1);
}

void vAddSelPnt(CRSelPntAr& aPoints, CRObject* pObject, int nPnt)
{
    if (bCheckFailed(pObject != nullptr))
        return;
    CGPoint p;
    pObject->vGetPntAt(nPnt, p);
    bool bOtherAtPlace = false;
    int nOwn = -1;
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
    {
        CRSelPnt* pRecord = aPoints.pGetRecord(i);
        if (pRecord->m_pObject == pObject)
        {
            if (pRecord->m_nPnt == nPnt)
                nOwn = (int)i;
        }
        else if (pRecord->m_pObject != nullptr)
        {
            CGPoint q;
            pRecord->m_pObject->vGetPntAt(pRecord->m_nPnt, q);
            bOtherAtPlace = bOtherAtPlace || q.bNear2D(p);
        }
    }
    if (nOwn >= 0)
        aPoints.vRemoveAt(nOwn);
    else
        aPoints.Add(new CRSelPnt(pObject, nPnt));
    // Another object's marker at the same place keeps the screen as it is.
    if (!bOtherAtPlace)
    {
        CGPointArray aPlace;
        aPlace.Add(p);
        rselar::vForEachView(pGetActiveDoc(), [&aPlace](CView*, CKapView* pPlanView) {
            if (pPlanView != nullptr)
                rselar::vDrawPointMarkers(pPlanView, pPlanView->pCurTransform, aPlace);
        });
    }
}

WORD nGetTypeAt(CRSelAr& a, INT_PTR i) { return nGetObjectTypeID(a.pGetAt(i)); }

WORD nMenuType(WORD nType) { return (nType == 71 || nType == 74) ? 1 : nType; }

WORD nMenuTypeAt(CRSelAr& a, INT_PTR i) { return nMenuType(nGetTypeAt(a, i)); }

void vGetObjectsOfType(CRSelAr& a, int nFilter, CObArray& aResult)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (rselar::bMatchesFilter(nGetTypeAt(a, i), nFilter))
            aResult.Add(a.pGetAt(i));
}

void pSplitOffType(CRSelAr& a, int nFilter, CRSelAr*& pResult)
{
    const bool bPoints = nGetObjectTypeID(&a) == 68;
    pResult = bPoints ? new CRSelPntAr : new CRSelAr;
    for (INT_PTR i = 0; i < a.GetSize();)
    {
        if (rselar::bMatchesFilter(nGetTypeAt(a, i), nFilter))
        {
            // Records change owner, so they move without being deleted.
            pResult->Add(a.GetAt(i));
            a.RemoveAt(i);
        }
        else
            ++i;
    }
}

void vGetObjectsOfClass(CRSelAr& a, const CRuntimeClass* pClass, CObArray& aResult)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
    {
        CRObject* p = a.pGetAt(i);
        if (pClass == nullptr || (p != nullptr && p->IsKindOf(pClass)))
            aResult.Add(p);
    }
}

int nCountType(CRSelAr& a, WORD nType)
{
    int n = 0;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (nGetTypeAt(a, i) == nType)
            ++n;
    return n;
}

int nCountClass(CRSelAr& a, const CRuntimeClass* pClass)
{
    int n = 0;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
    {
        CRObject* p = a.pGetAt(i);
        if (p != nullptr && p->GetRuntimeClass() == pClass)
            ++n;
    }
    return n;
}

int nMinFormatForType(WORD nType)
{
    switch (nType)
    {
    case 19: return 364;
    case 84: return 419;
    case 85: return 438;
    case 86: return 438;
    case 88: return 455;
    case 98: return 580;
    case 99: return 583;
    default: return 0;
    }
}

void CRDrawingObList::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // Objects an older format does not know are left out: counted
        // first, then written, as a list of the others would be.
        const int nFormat = nGetArchiveFormat(ar);
        auto bWritten = [nFormat](CRObject* p) { return nFormat >= nMinFormatForType(nGetObjectTypeID(p)); };
        DWORD_PTR nCount = 0;
        for (POSITION pos = GetHeadPosition(); pos != nullptr;)
            nCount += bWritten(GetNext(pos)) ? 1 : 0;
        ar.WriteCount(nCount);
        for (POSITION pos = GetHeadPosition(); pos != nullptr;)
            if (CRObject* p = GetNext(pos); bWritten(p))
                ar << static_cast<const CObject*>(p);
    }
    else
    {
        // Read straight into the list, each entry checked to be a drawing
        // object: a file that puts anything else here is damaged. A list
        // holds long runs of one class, which is checked once per run.
        const CRuntimeClass* pCheckedClass = nullptr;
        for (DWORD_PTR n = ar.ReadCount(); n > 0; --n)
        {
            CObject* pObject = ar.ReadObject(nullptr);
            CRObject* pDrawing = nullptr;
            if (pObject != nullptr && pObject->GetRuntimeClass() == pCheckedClass)
                pDrawing = static_cast<CRObject*>(pObject);
            else if (pObject != nullptr)
            {
                pDrawing = dynamic_cast<CRObject*>(pObject);
                if (pDrawing == nullptr)
                {
                    ar.KvDeleteUnheld(pObject);
                    AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
                }
                pCheckedClass = pObject->GetRuntimeClass();
            }
            // A drawing list owns its objects: one another list of the file
            // already holds (a back reference) would be deleted twice.
            if (pDrawing != nullptr && !ar.KvClaimOwned(pDrawing))
                AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
            AddTail(pDrawing);
        }
    }
}
