/*
 * Supplies what a project object does unless its class says otherwise. Most operations here do
 * nothing or answer no; those with a body mostly build on other virtual calls, so overriding one
 * small operation also changes the larger ones: bounds come from drawing, visibility from the
 * object's own mask. What the base needs from other subsystems reaches it through registered
 * function pointers, which stay null until someone sets them. Those pointers, a running count of
 * layer changes and an outline cache that is open only between two calls are shared by the whole
 * program.
 */
#include "core/RObject.h"

#include <atomic>
#include <cmath>
#include <map>
#include <memory>

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "core/LayerChanges.h"
#include "core/GeomFunc.h"
#include "mainframe/MainFrame.h"
#include "core/RSelAr.h"
#include "project/RLayers.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/winrt/Json.h"
#include "runtime/ClassNames.h"
#include "runtime/DrawHelpers.h"
#include "runtime/Guard.h"
#include "runtime/TypeSelect.h"
#include "views/RDrawContext.h"
#include "views/RMoveSnapObject.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RViewTransform.h"

namespace robject
{
PFN_MEMBER_VIEWMASK g_pfnMemberViewMask = nullptr;
PFN_OBJECT_OUTLINE g_pfnObjectOutline = nullptr;
// Null means the cache is closed. The keys are plain object addresses, so an object must not be
// deleted or reshaped while the cache is open: its old outline would still be handed out.
std::unique_ptr<std::map<const CRObject*, CGPointArray>> g_pOutlineCache;

// A metal-web joist family reports its own type to the panes; the truss
// subsystem answers the family.
bool (*g_pfnIsMetalWebJoist)(CRObject*) = nullptr;

POINT ptDevice(CRDrawContext* pContext, const CGPoint& p)
{
    // Both the context and its transform may be missing; the coordinates are then converted one by
    // one without a view.
    const CRViewTransform* pTransform = pContext != nullptr ? pContext->pGetTransform() : nullptr;
    if (pTransform != nullptr)
        return pTransform->ptToDevice(p);
    POINT pt;
    pt.x = nDeviceCoordinate(p.x);
    pt.y = nDeviceCoordinate(p.y);
    return pt;
}

double dDeviceToWorld(CRDrawContext* pContext, double dDevice)
{
    const CRViewTransform* pTransform = pContext != nullptr ? pContext->pGetTransform() : nullptr;
    // The cast drops any fraction before the conversion, so 15.7 counts as 15. Without a transform
    // one device unit is taken as one world unit.
    return pTransform != nullptr ? dDeviceToWorldLength((int)dDevice, *pTransform) : dDevice;
}
} // namespace robject

namespace robject
{
// Atomic: an object may be given its layer on any thread while the
// framework's thread reads the count.
std::atomic<unsigned long long> g_nLayerChanges {0};
// Relaxed order is enough for a bare count. It does not publish the layer itself to other threads,
// so a reader that needs the layer too must synchronise on its own.
void vNoteLayerChange() { g_nLayerChanges.fetch_add(1, std::memory_order_relaxed); }
} // namespace robject

unsigned long long nGetLayerChanges() { return robject::g_nLayerChanges.load(std::memory_order_relaxed); }

void vSetMemberViewMaskHook(PFN_MEMBER_VIEWMASK pfn) { robject::g_pfnMemberViewMask = pfn; }
void vSetObjectOutlineHook(PFN_OBJECT_OUTLINE pfn) { robject::g_pfnObjectOutline = pfn; }
void vSetMetalWebJoistHook(bool (*pfn)(CRObject*)) { robject::g_pfnIsMetalWebJoist = pfn; }

CRObject::CRObject() = default;

CRObject::CRObject(const CRObject& src)
    : CObject(), m_bMarked(src.m_bMarked), m_nLayer(src.m_nLayer), m_nViewMask(src.m_nViewMask)
{
    // The array is copied by its own call, since arrays of this family have no copy constructor to
    // use in the list above. m_bDrawSuppressed is left at its initial 0.
    m_aMarkedPnts.Copy(src.m_aMarkedPnts);
}

CRObject::~CRObject() = default;

void CRObject::vRemove(CKapDoc*) {}
void CRObject::vAdd(CKapDoc*) {}
void CRObject::vInsert(CKapDoc* pDoc)
{
    // A drawing object moved onto a background layer joins the background.
    if (pDoc != nullptr && bIsDrawingObject() && pDoc->pGetLayers()->bIsBackgroundLayer(nGetLayer()))
    {
        // vAdd is skipped in this case, so a subclass's vAdd does not see objects that go to the
        // background. With a null document the test fails and vAdd is called with null.
        pDoc->vAddBackgroundObject(this);
        return;
    }
    vAdd(pDoc);
}
int CRObject::bEditProperties(CRSelAr*) { return 0; }
void CRObject::vBeginChange() {}
void CRObject::vEndChange() {}
void CRObject::vMovePnt(int, double, double) {}
void CRObject::vMove(double, double) {}
void CRObject::vMovePolar(double, double) {}
void CRObject::vUpdateExtents(CRExtent&) {}
void CRObject::vStretch(double, double) {}
bool CRObject::bIsClosed() { return false; }
void CRObject::vBeginMove() {}
void CRObject::vEndMove() {}
void CRObject::vRotatePnt(int, const CGPoint&, double) {}
void CRObject::vRotate(const CGPoint&, double) {}
void CRObject::vMirror(const CGPoint&, double) {}

// Takes over the base fields only; a subclass copies its own besides. The target's
// m_bDrawSuppressed stays as it was. Copying from null or from itself changes nothing and does not
// count as a layer change.
void CRObject::vCopy(const CRObject* pSource)
{
    if (pSource == nullptr || pSource == this)
        return;
    m_aMarkedPnts.Copy(pSource->m_aMarkedPnts);
    m_bMarked = pSource->m_bMarked;
    m_nLayer = pSource->m_nLayer;
    robject::vNoteLayerChange();
    m_nViewMask = pSource->m_nViewMask;
}

CRObject* CRObject::pCopyAndAdd(CKapDoc&) { return nullptr; }
CRObject* CRObject::pDuplicate(CKapDoc&, CRObAr&, CRObAr&) { return nullptr; }
void CRObject::vUpdateRefs(CObArray&, CObArray&) {}

// Takes the object out of the selection first, then out of the document through the subclass's
// vRemove, and frees it last, so neither list is left with a dead pointer. The object must come
// from new, and the caller may not touch it afterwards. Without a document nothing happens and the
// object lives on.
void CRObject::vDelete(CKapDoc* pDoc)
{
    if (bCheckFailed(pDoc != nullptr))
        return;
    if (CRSelAr* pSelection = pDoc->pGetSelection())
        pSelection->vRemoveObject(this);
    vRemove(pDoc);
    delete this;
}

bool CRObject::bIsFree() { return true; }
void CRObject::vFilterSelection(UINT, CRSelAr&) {}
void CRObject::vMoveZ(double, CRObAr*, int) {}
bool CRObject::bIsAtLevel(double) { return false; }
void CRObject::vTransform(const CRScaling&) {}
bool CRObject::bEndsInPntArray(const CGPointArray&) { return false; }
void CRObject::vSelectPntsInRect(const CGRect&) {}
void CRObject::vSelectNearestPnt(const CGPoint&) {}

void CRObject::vEraseGrips()
{
    // The markers are XOR drawings: drawing them again on the active view
    // takes them off before the points are forgotten.
    if (CKapView* pView = pGetActiveKapView(); pView != nullptr && m_aMarkedPnts.GetSize() > 0)
    {
        CREraseDC dc(FALSE);
        CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
        for (INT_PTR i = 0; i < m_aMarkedPnts.GetSize(); ++i)
            vDrawGrip(&dc, &context, m_aMarkedPnts[i]);
    }
    // Must follow the loop, which still reads the points. Without an active view there is nothing
    // to take off and the points are just forgotten.
    m_aMarkedPnts.RemoveAll();
}

void CRObject::vDrawGrip(CDC* pDC, CRDrawContext* pContext, const CGPoint& p)
{
    if (pDC == nullptr)
        return;
    // The marker has a fixed size on the device whatever the zoom: a point at (100, 200) gives a
    // circle in the box from 80 to 120 and from 180 to 220.
    const POINT pt = robject::ptDevice(pContext, p);
    CPen pen(PS_SOLID, 1, RGB(255, 255, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
    pDC->Ellipse(pt.x - 20, pt.y + 20, pt.x + 20, pt.y - 20);
    // The old pen goes back before the local pen is destroyed, because GDI cannot free a pen that
    // is still selected into a device context.
    pDC->SelectObject(pOldPen);
    if (pOldBrush != nullptr)
        pDC->SelectObject(pOldBrush->GetSafeHandle());
}

void CRObject::vGetPntAt(int, CGPoint&) {}
int CRObject::bHasType(int) { return 0; }
void CRObject::vReserved39() {}
void CRObject::vReserved40(int, int) {}
void CRObject::vTrimToLine(const CGPoint&, double, int) {}
void CRObject::vDraw(CDC*, CRDrawContext*, int, int) {}

// Draws an arrow from the label point along the text angle, or the opposite way when bReverse is
// set. Its lengths are given in device units and turned into world lengths first, so it looks
// equally large at any zoom.
void CRObject::vDrawDirection(CDC* pDC, CRDrawContext* pContext, int bReverse)
{
    if (pDC == nullptr)
        return;
    double dDir = dGetTextAngle();
    if (bReverse != 0)
        dDir += 180.0;
    CGPoint s;
    GetLabelPnt(s);
    CGPoint ptTip, q, ptHead1, ptHead2;
    vPolarPnt(s, robject::dDeviceToWorld(pContext, 45.0), dDir, ptTip);
    // q lies on the shaft 15 units from the start, so 30 behind the tip at 45. Turning it about
    // the tip by 30 degrees either way gives the two barbs, each 30 units long.
    vPolarPnt(s, robject::dDeviceToWorld(pContext, 15.0), dDir, q);
    vRotateCGPoint(ptTip, q, -30.0, ptHead1);
    vRotateCGPoint(ptTip, q, 30.0, ptHead2);
    const POINT ptS = robject::ptDevice(pContext, s);
    const POINT ptT = robject::ptDevice(pContext, ptTip);
    const POINT pt1 = robject::ptDevice(pContext, ptHead1);
    const POINT pt2 = robject::ptDevice(pContext, ptHead2);
    pDC->MoveTo(ptS);
    pDC->LineTo(ptT);
    pDC->LineTo(pt1);
    pDC->MoveTo(ptT);
    pDC->LineTo(pt2);
}

// Gets the bounds by running the object's own vDraw into a context that gathers the extent, so
// whatever a subclass draws is included and no separate geometry has to be kept in step. An object
// that draws nothing yields the context's initial extent.
CGRect& CRObject::GetBoundRect(CGRect& rcResult)
{
    CKapDC dc(FALSE);
    CRDrawContext context(&dc, pGetActiveKapView(), CRDrawContext::OUTPUT_SCREEN, true);
    vDraw(&dc, &context, 0, 0);
    rcResult = context.rcGetExtent();
    return rcResult;
}

CRObject* CRObject::pGetPickObject(CRObject* pObject, int) { return pObject; }
int CRObject::bIsEditablePnt(int, int) { return 0; }
int CRObject::nGetLayer() { return m_nLayer; }
void CRObject::vSetLayer(int nLayer)
{
    m_nLayer = nLayer;
    robject::vNoteLayerChange();
}
void CRObject::vSplitAt(CKapDoc*, const CGPoint&) {}
bool CRObject::bIntersect(const CGLine&, CGPoint&) { return false; }
bool CRObject::bIsOnObject(const CGPoint&) { return false; }
bool CRObject::bIsConnected() { return false; }
void CRObject::vDeletePnt() {}
void CRObject::vGetConnected(CObArray&) {}
void CRObject::vRemoveConnected(CObArray&) {}
CGMoveObject* CRObject::pNewMoveObject(const CGPoint&) { return new CRMoveSnapObject(this); }
int CRObject::bAdjustTo(const CGPoint&) { return 1; }
void CRObject::vOnTrussChanged(CRObject*, CObArray&) {}
void CRObject::vNotifyTrussChanged(CRObject*, int) {}
int CRObject::bIsDrawingObject() { return 0; }
// Follows bIsDrawingObject, so a class that overrides that one becomes freely movable as well
// unless it overrides this too.
int CRObject::bCanMoveFreely() { return bIsDrawingObject(); }
CRPrintColor* CRObject::pGetColor() { return nullptr; }
CRPrintColor* CRObject::pGetColor2() { return nullptr; }
void CRObject::vMoveBy(const CGPoint&) {}
void CRObject::vSetCentrePnt(const CGPoint&) {}
void CRObject::GetCentrePnt(CGPoint&) {}
void CRObject::GetLabelPnt(CGPoint& ptResult) { GetCentrePnt(ptResult); }
void CRObject::vSetPnts(CRObject*) {}
double CRObject::dGetAngle() { return 0.0; }

// Gives the direction across the object, the same for both senses of a line. The angle is first
// brought into 0 to 180: -30 becomes 150. Between 45 and 135 it then loses 90, otherwise it gains
// 90, so 90 gives 0, 30 gives 120 and 150 gives 240.
double CRObject::dGetTextAngle()
{
    double a = dGetAngle();
    while (a > 180.0)
        a -= 360.0;
    while (a < -180.0)
        a += 360.0;
    if (a < 0.0)
        a += 180.0;
    // 180 is the same line as 0 and must give the same 90; the last line would turn it into 270.
    // The tolerance catches angles that miss 180 by rounding.
    if (std::fabs(a - 180.0) < 0.01)
        return 90.0;
    return (a > 45.0 && a < 135.0) ? a - 90.0 : a + 90.0;
}

void CRObject::vUpdate() {}
int CRObject::nReserved72(int, int, int, int) { return 0; }
void CRObject::vDebugPrint(int) {}
int CRObject::bReserved74(CRObject*) { return 0; }
CRIndex* CRObject::pNewIndex() { return nullptr; }
bool CRObject::bIsBoundary() { return false; }

CString& CRObject::vGetText(CString& strResult)
{
    strResult.Empty();
    return strResult;
}

bool CRObject::bCommandEnabled(UINT) { return false; }
void CRObject::vWriteScript(CRScriptOut&) {}
int CRObject::nGetViewMask() { return m_nViewMask; }
void CRObject::vSetViewMask(int nMask) { m_nViewMask = nMask; }

// Mask bits and level values are numbered differently: bit 1 is the rafter level, bit 2 the
// ceiling and bit 4 the collar, while LEVEL_CEILING is 1 and LEVEL_RAFTER is 2. The initial mask 3
// therefore shows an object on ceiling and rafter but not on the collar level.
bool CRObject::bVisibleForMask(short nLevel, int bCollarAtRafter, int nMask)
{
    if (nLevel == LEVEL_ALL)
        return true;
    int nEffective = nMask;
    int nOwn = 0;
    // The registered function may decline by returning false; the mask passed in then counts as it
    // stands.
    if ((nMask & VIEWMASK_FOLLOW_MEMBERS) != 0 && robject::g_pfnMemberViewMask != nullptr
        && robject::g_pfnMemberViewMask(this, nOwn))
        nEffective = nOwn;
    switch (nLevel)
    {
    case LEVEL_CEILING:
        return (nEffective & 2) != 0;
    case LEVEL_RAFTER:
        // With the collar shown at the rafter level, an object with mask 4 appears in the rafter
        // view as well.
        return (nEffective & 1) != 0 || (bCollarAtRafter != 0 && (nEffective & 4) != 0);
    case LEVEL_COLLAR:
        return (nEffective & 4) != 0;
    default:
        return false;
    }
}

bool CRObject::bVisibleIn(short nLevel, int bCollarAtRafter)
{
    // Asks the virtual nGetViewMask and not the field, so a subclass that works out its mask is
    // respected.
    return bVisibleForMask(nLevel, bCollarAtRafter, nGetViewMask());
}

bool CRObject::bVisibleInDCForMask(CRDrawContext* pContext, int nMask)
{
    if (pContext == nullptr)
        return false;
    const short nLevel = (short)pContext->iGetShowValue(SHOW_LEVEL_VIEW);
    // Only the value 1 switches this on; any other setting counts as off.
    const int bCollar = pContext->iGetShowValue(SHOW_COLLAR_AT_RAFTER) == 1 ? 1 : 0;
    return bVisibleForMask(nLevel, bCollar, nMask);
}

bool CRObject::bVisibleInDC(CRDrawContext* pContext)
{
    return bVisibleInDCForMask(pContext, nGetViewMask());
}

void CRObject::vGetParents(CObArray&) {}
void CRObject::vGetChildren(CObArray&) {}

// Describes a whole selection by the type of its first object plus the number of objects. Further
// values are for the subclasses to add to the result.
JsonObject* CRObject::GetProperties(CRSelAr* pSelection)
{
    if (pSelection == nullptr || pSelection->GetSize() == 0)
        return nullptr;
    CObject* pFirst = pSelection->GetAt(0);
    int nType = nGetObjectTypeID(pFirst);
    // Only type 4 is put to the hook, so the cast is made for that type alone.
    if (nType == 4 && robject::g_pfnIsMetalWebJoist != nullptr
        && robject::g_pfnIsMetalWebJoist(static_cast<CRObject*>(pFirst)))
        nType = 97;
    JsonObject* pProperties = new JsonObject;
    pProperties->SetNamedValue(L"$VAR_OBJ_TYPEID", JsonValue::CreateNumberValue(nType));
    // The type name comes from the main frame class and is left out while there is no main window;
    // the number is there in any case.
    if (AfxGetMainWnd() != nullptr)
        pProperties->SetNamedValue(L"$VAR_OBJ_TYPE",
                                   JsonValue::CreateStringValue(CMainFrame::strGetTypeName(nType)));
    pProperties->SetNamedValue(L"$VAR_NUM_OBJECTS",
                               JsonValue::CreateNumberValue((double)pSelection->GetSize()));
    return pProperties;
}

void CRObject::vSetProperties(JsonObject* pProperties) { delete pProperties; }

int CRObject::vSetMultiProperties(JsonObject* pProperties)
{
    delete pProperties;
    return 0;
}

bool CRObject::nIsType(WORD nType) const
{
    // Both sides are cut to signed 16 bits before comparing, so 0xFFFF and -1 are the same type.
    return (int)(short)nGetObjectTypeID(this) == (int)(short)nType;
}

// Replaces the whole mask, including the bit that follows the members, and writes the field
// directly without calling vSetViewMask. All levels give 7, which is 1 + 2 + 4. An unknown level
// gives 0, which shows only in a view of all levels.
void CRObject::vSetViewMaskForLevel(int nLevel)
{
    switch (nLevel)
    {
    case LEVEL_ALL: m_nViewMask = 7; break;
    case LEVEL_CEILING: m_nViewMask = 2; break;
    case LEVEL_RAFTER: m_nViewMask = 1; break;
    case LEVEL_COLLAR: m_nViewMask = 4; break;
    default: m_nViewMask = 0; break;
    }
}

void vOpenOutlineCache()
{
    // Opening again drops what an open cache held. Scopes do not nest: the end of an inner one
    // closes the cache for the outer one too, which then has each outline made anew.
    robject::g_pOutlineCache = std::make_unique<std::map<const CRObject*, CGPointArray>>();
}

void vCloseOutlineCache()
{
    robject::g_pOutlineCache.reset();
}

// The result is emptied first, so null or an object without an outline gives an empty array. A hit
// in the open cache is copied out; otherwise the hook fills the array. The hook must not open or
// close the cache, because pCache is used again after it.
void vGetObjectOutline(CRObject* pObject, CGPointArray& aResult)
{
    aResult.RemoveAll();
    if (pObject == nullptr)
        return;
    auto* pCache = robject::g_pOutlineCache.get();
    if (pCache != nullptr)
    {
        const auto it = pCache->find(pObject);
        if (it != pCache->end())
        {
            aResult.Copy(it->second);
            return;
        }
    }
    if (robject::g_pfnObjectOutline != nullptr)
        robject::g_pfnObjectOutline(pObject, aResult);
    // Empty outlines are not kept, so the hook is asked again for such an object each time.
    if (pCache != nullptr && aResult.GetSize() > 0)
        (*pCache)[pObject].Copy(aResult);
}

// Turns p and b about a until the segment lies along the x axis, then compares x alone. With a (0,
// 0), b (0, 10) and p (3, 4) the angle is 90: p lands on (4, -3), b on (10, 0), and 0 <= 4 <= 10
// holds.
bool bProjectsOntoSegment(CGPoint p, CGPoint a, CGPoint b)
{
    const double d = dGetAngle(a, b);
    CGPoint pr, br;
    vRotateCGPoint(a, p, -d, pr);
    vRotateCGPoint(a, b, -d, br);
    return a.x <= pr.x && pr.x <= br.x;
}
