// The base of every drawing and model object of a project. Commands, views,
// the selection and the document treat objects alike through these virtual
// operations; the object classes of the other subsystems override them. The
// order of the operations is the order of the original virtual table and is
// kept so that a reader can line the classes up with each other.
#pragma once

#include "core/ExtremeValue.h"
#include "core/GPointArray.h"
#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"

class CArchive;
class CDC;
class CGLine;
class CGRect;
class CKapDoc;
class CObArray;
class CRDrawContext;
class CRIndex;
class CGMoveObject;
class CRObAr;
class CRPrintColor;
class CRScaling;
class CRScriptOut;
class CRSelAr;
class JsonObject;

// Extreme points gathered over objects: a smallest and a largest value for x,
// y and z, each remembering the point that gave it.
struct CRExtent
{
    CGMinValue<double, CGPoint> m_xMin;
    CGMaxValue<double, CGPoint> m_xMax;
    CGMinValue<double, CGPoint> m_yMin;
    CGMaxValue<double, CGPoint> m_yMax;
    CGMinValue<double, CGPoint> m_zMin;
    CGMaxValue<double, CGPoint> m_zMax;

    void vConsider(const CGPoint& p)
    {
        m_xMin.vConsider(p.x, p); m_xMax.vConsider(p.x, p);
        m_yMin.vConsider(p.y, p); m_yMax.vConsider(p.y, p);
        m_zMin.vConsider(p.z, p); m_zMax.vConsider(p.z, p);
    }
};

// Level values of a 2D view and the display flags of the draw context that
// carry them.
enum
{
    LEVEL_ALL = 0,
    LEVEL_CEILING = 1,
    LEVEL_RAFTER = 2,
    LEVEL_COLLAR = 4,
    SHOW_LEVEL_VIEW = 37,
    SHOW_COLLAR_AT_RAFTER = 64,
};

// A view mask with this bit lets group marks and trusses decide by their own masks.
constexpr int VIEWMASK_FOLLOW_MEMBERS = 8;

class CRObject : public CObject
{
public:
    CRObject();
    CRObject(const CRObject& src);
    ~CRObject() override;

    // Framework operations keep the base class's record and empty stored form:
    // each serialisable subclass stores the base fields it needs itself.

    virtual void vRemove(CKapDoc* pDoc);
    virtual void vAdd(CKapDoc* pDoc);
    virtual void vInsert(CKapDoc* pDoc);
    virtual int bEditProperties(CRSelAr* pSelection);
    virtual void vBeginChange();
    virtual void vEndChange();
    virtual void vMovePnt(int nPnt, double dx, double dy);
    virtual void vMove(double dx, double dy);
    virtual void vMovePolar(double dAngle, double dDist);
    virtual void vUpdateExtents(CRExtent& extent);
    virtual void vStretch(double dAngle, double dDist);
    virtual bool bIsClosed();
    virtual void vBeginMove();
    virtual void vEndMove();
    virtual void vRotatePnt(int nPnt, const CGPoint& ptCentre, double dAngle);
    virtual void vRotate(const CGPoint& ptCentre, double dAngle);
    virtual void vMirror(const CGPoint& ptAxis, double dAxisAngle);
    virtual void vCopy(const CRObject* pSource);
    virtual CRObject* pCopyAndAdd(CKapDoc& doc);
    virtual CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew);
    virtual void vUpdateRefs(CObArray& aOld, CObArray& aNew);
    virtual void vDelete(CKapDoc* pDoc);
    virtual bool bIsFree();
    virtual void vFilterSelection(UINT nCommandId, CRSelAr& selection);
    virtual void vMoveZ(double dz, CRObAr* pObjects, int nFlag);
    virtual bool bIsAtLevel(double dHeight);
    virtual void vTransform(const CRScaling& scaling);
    virtual bool bEndsInPntArray(const CGPointArray& aPoints);
    virtual void vSelectPntsInRect(const CGRect& rc);
    virtual void vSelectNearestPnt(const CGPoint& p);
    virtual void vEraseGrips();
    virtual void vDrawGrip(CDC* pDC, CRDrawContext* pContext, const CGPoint& p);
    virtual void vGetPntAt(int nPnt, CGPoint& ptResult);
    virtual int bHasType(int nKind);
    virtual void vReserved39();
    virtual void vReserved40(int nFirst, int nSecond);
    virtual void vTrimToLine(const CGPoint& ptRay, double dRayAngle, int nEnd);
    virtual void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass);
    virtual void vDrawDirection(CDC* pDC, CRDrawContext* pContext, int bReverse);
    virtual CGRect& GetBoundRect(CGRect& rcResult);
    virtual CRObject* pGetPickObject(CRObject* pObject, int nSecond);
    virtual int bIsEditablePnt(int nFirst, int nSecond);
    virtual int nGetLayer();
    virtual void vSetLayer(int nLayer);
    virtual void vSplitAt(CKapDoc* pDoc, const CGPoint& p);
    virtual bool bIntersect(const CGLine& line, CGPoint& ptResult);
    virtual bool bIsOnObject(const CGPoint& p);
    virtual bool bIsConnected();
    virtual void vDeletePnt();
    virtual void vGetConnected(CObArray& aConnected);
    virtual void vRemoveConnected(CObArray& aObjects);
    // The caller owns the drag object.
    virtual CGMoveObject* pNewMoveObject(const CGPoint& ptGrab);
    virtual int bAdjustTo(const CGPoint& p);
    virtual void vOnTrussChanged(CRObject* pTruss, CObArray& aObjects);
    virtual void vNotifyTrussChanged(CRObject* pObject, int nFlag);
    virtual int bIsDrawingObject();
    virtual int bCanMoveFreely();
    virtual CRPrintColor* pGetColor();
    virtual CRPrintColor* pGetColor2();
    virtual void vMoveBy(const CGPoint& vMove);
    virtual void vSetCentrePnt(const CGPoint& p);
    virtual void GetCentrePnt(CGPoint& ptResult);
    virtual void GetLabelPnt(CGPoint& ptResult);
    virtual void vSetPnts(CRObject* pObject);
    virtual double dGetAngle();
    virtual double dGetTextAngle();
    virtual void vUpdate();
    virtual int nReserved72(int n1, int n2, int n3, int n4);
    virtual void vDebugPrint(int nTraceLevel);
    virtual int bReserved74(CRObject* pObject);
    virtual CRIndex* pNewIndex();
    virtual bool bIsBoundary();
    virtual CString& vGetText(CString& strResult);
    virtual bool bCommandEnabled(UINT nCommandId);
    virtual void vWriteScript(CRScriptOut& out);
    virtual int nGetViewMask();
    virtual void vSetViewMask(int nMask);
    virtual bool bVisibleForMask(short nLevel, int bCollarAtRafter, int nMask);
    virtual bool bVisibleIn(short nLevel, int bCollarAtRafter);
    virtual bool bVisibleInDCForMask(CRDrawContext* pContext, int nMask);
    virtual bool bVisibleInDC(CRDrawContext* pContext);
    virtual void vGetParents(CObArray& aParents);
    virtual void vGetChildren(CObArray& aChildren);
    // The caller owns the result; null for an empty selection.
    virtual JsonObject* GetProperties(CRSelAr* pSelection);
    // Both take over the pane's object and release it.
    virtual void vSetProperties(JsonObject* pProperties);
    virtual int vSetMultiProperties(JsonObject* pProperties);
    // Panels of a cassette sheet: a locked one survives the sheet's new
    // layout, and dimension lines on a panel refer to it by its id (0: none).
    virtual bool bIsLockedPanel() const { return false; }
    virtual int nGetPanelId() const { return 0; }

    bool nIsType(WORD nType) const;
    void vSetViewMaskForLevel(int nLevel);

    CGPointArray m_aMarkedPnts;
    int m_bMarked = 0;
    // Set through vSetLayer or vCopy: the walls sorted by layer hold while
    // the count those two move on stays (core/LayerChanges.h).
    int m_nLayer = 0;
    int m_nViewMask = 3;
    // While set the document's drawing passes skip the object: the view sets
    // it on the selection for one screen draw, the DXF export for the
    // export, deletion for the objects being deleted. Copies start clear.
    BYTE m_bDrawSuppressed = 0;

private:
    CRObject& operator=(const CRObject&) = delete;
};

// Group marks and trusses answer their members' or their own masks; the
// classes of those subsystems register how, so the object base needs neither.
using PFN_MEMBER_VIEWMASK = bool (*)(CRObject* pObject, int& nMask);
void vSetMemberViewMaskHook(PFN_MEMBER_VIEWMASK pfn);
// Trusses of the metal-web joist family report type 97 to the properties panes.
void vSetMetalWebJoistHook(bool (*pfn)(CRObject* pTruss));

// Plan outlines of walls and trusses, cached while the decking layout walks them.
using PFN_OBJECT_OUTLINE = void (*)(CRObject* pObject, CGPointArray& aOutline);
void vSetObjectOutlineHook(PFN_OBJECT_OUTLINE pfn);
void vOpenOutlineCache();
void vCloseOutlineCache();
void vGetObjectOutline(CRObject* pObject, CGPointArray& aResult);

// Opens the outline cache for its lifetime and closes it at the end, also
// when the work inside throws.
class CROutlineCacheScope
{
public:
    CROutlineCacheScope() { vOpenOutlineCache(); }
    ~CROutlineCacheScope() { vCloseOutlineCache(); }
    CROutlineCacheScope(const CROutlineCacheScope&) = delete;
    CROutlineCacheScope& operator=(const CROutlineCacheScope&) = delete;
};

// Whether p projects onto the segment from a to b, ends included.
bool bProjectsOntoSegment(CGPoint p, CGPoint a, CGPoint b);
