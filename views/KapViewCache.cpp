// The plan view's recording hooks: the drawing context reports what it puts
// on the device, and the view decides which of its display caches keep it.
#include "views/KapView.h"

#include "platform/afx/ui/AfxDC.h"
#include "views/2DDisplayCache.h"

namespace kvviewcache
{
// The selection's own recording takes everything while it runs; otherwise
// a main recording in progress, and the quick picture's while panning.
template <class F> void vRecord(CKapView& view, bool bPan, F f)
{
    // The selection's recording is exclusive: the return keeps a primitive it takes out of both
    // the plan's cache and the quick picture's. It needs both flags, so a dirty selection cache
    // that is not being recorded leaves the primitive to the tests below.
    if (view.bSelCacheDirty && view.bRecordingSel)
    {
        f(*view.selCache);
        return;
    }
    // A cache takes primitives only while it is dirty; once it counts as complete, further drawing
    // must not append to it.
    if (view.abCacheDirty[view.nCurCache] && view.bScreenOutput)
        f(*view.caches[view.nCurCache]);
    // This test does not depend on the one above, so f can run twice for one primitive and must
    // not use up what it captures. With a dirty plan cache on screen and a quick picture being
    // recorded, a line goes into both, while a text, passed with bPan false, goes into the plan's
    // cache alone.
    if (bPan && !view.bPanCacheValid && view.bRecordingPan)
        f(*view.panCache);
}

// The suspension is raised around the active command's drawing and around the replay of the quick
// picture, which would otherwise be recorded again.
bool bRecords(const CKapView& view) { return view.bCache2D && !view.bRecordSuspended; }
} // namespace kvviewcache

// Tells whether a primitive drawn now would land in the current plan cache and that cache belongs
// to the view's present scene. The conditions repeat those of vRecord and have to change together
// with them.
bool CKapView::bSceneDrawsRecording() const
{
    // The null test comes first because a view without a scene would otherwise match a cache that
    // has none either.
    return pScene != nullptr && kvviewcache::bRecords(*this) && !(bSelCacheDirty && bRecordingSel) &&
           abCacheDirty[nCurCache] && bScreenOutput && caches[nCurCache]->m_pScene == pScene;
}

// Sets the mode on the device and records it by the same precedence as vRecord. The result is the
// mode that was set before, or -1 without a device context.
int CKapView::iSetBkMode(CDC* pDC, int nMode)
{
    if (pDC == nullptr)
        return -1;
    const int nOld = pDC->SetBkMode(nMode);
    if (bSelCacheDirty && bRecordingSel)
    {
        selCache->vAddBkMode(nMode);
        return nOld;
    }
    if (!bCache2D)
        return nOld;
    if (abCacheDirty[nCurCache] && bScreenOutput)
        caches[nCurCache]->vAddBkMode(nMode);
    if (!bPanCacheValid && bRecordingPan)
        panCache->vAddBkMode(nMode);
    return nOld;
}

void CKapView::vCacheLine(const CGPoint& a, const CGPoint& b, const LOGPEN& pen, bool bWorldWidth)
{
    if (kvviewcache::bRecords(*this))
        kvviewcache::vRecord(*this, true,
                             [&](C2DDisplayCache& c) { c.vAddLine(a, b, pen, bWorldWidth ? 1 : 0, this); });
}

void CKapView::vCacheTextLine(const CGPoint& a, const CGPoint& b, double dTextHeight, const LOGPEN& pen)
{
    if (kvviewcache::bRecords(*this))
        kvviewcache::vRecord(*this, true, [&](C2DDisplayCache& c) { c.vAddTextLine(a, b, dTextHeight, pen, this); });
}

void CKapView::vCachePen(const LOGPEN& pen, bool bWorldWidth)
{
    if (kvviewcache::bRecords(*this))
        kvviewcache::vRecord(*this, true, [&](C2DDisplayCache& c) { c.vAddPen(pen, bWorldWidth ? 1 : 0, this); });
}

void CKapView::vCacheBrush(const LOGBRUSH& brush)
{
    if (kvviewcache::bRecords(*this))
        kvviewcache::vRecord(*this, true, [&](C2DDisplayCache& c) { c.vAddBrush(brush); });
}

void CKapView::vCachePolygon(const CGPoint* pPnts, int nCount, bool bOutline, bool bClosed, bool bTextGround)
{
    if (kvviewcache::bRecords(*this))
        kvviewcache::vRecord(*this, true, [&](C2DDisplayCache& c) {
            c.vAddPolygon(pPnts, nCount, bOutline ? 1 : 0, bClosed ? 1 : 0, bTextGround ? 1 : 0);
        });
}

// Circles and arcs keep the suspension like every other primitive: what an
// active command draws over the plan (its rubber band, a picked circle) would
// otherwise stay in the recorded plan and come back on every replay.
void CKapView::vCacheCircle(const CGPoint& a, const CGPoint& b)
{
    if (kvviewcache::bRecords(*this))
        kvviewcache::vRecord(*this, true, [&](C2DDisplayCache& c) { c.vAddCircle(a, b); });
}

void CKapView::vCacheArc(const CGPoint& a, const CGPoint& b, const CGPoint& ptStart, const CGPoint& ptEnd)
{
    if (kvviewcache::bRecords(*this))
        kvviewcache::vRecord(*this, true, [&](C2DDisplayCache& c) { c.vAddArc(a, b, ptStart, ptEnd); });
}

void CKapView::vCacheHelpLine(const CGPoint& pt, double dAngle, int nType)
{
    if (kvviewcache::bRecords(*this))
        kvviewcache::vRecord(*this, true, [&](C2DDisplayCache& c) { c.vAddHelpLine(pt, dAngle, nType, this); });
}

// Images are kept out of the quick picture's cache, as are texts and viewport brackets.
void CKapView::vCacheImage(CImageObject* pImage, const CGPoint& ptOrigin, const CGPoint& ptSize)
{
    if (kvviewcache::bRecords(*this))
        kvviewcache::vRecord(*this, false, [&](C2DDisplayCache& c) { c.vAddImage(pImage, ptOrigin, ptSize); });
}

void CKapView::vCacheText(const CGPoint& pt, const C2DCachedFontParameters& font, double dHeight, double dAngle,
                          const CString& strText, double dLegibleHeight, UINT nTextAlign, COLORREF crText,
                          int nAlignCode)
{
    if (kvviewcache::bRecords(*this))
        kvviewcache::vRecord(*this, false, [&](C2DDisplayCache& c) {
            c.vAddText(pt, font, dHeight, dAngle, strText, dLegibleHeight, nTextAlign, crText, nAlignCode);
        });
}

// Begin and end must pass the same bPan value, or a cache would receive one half of the pair.
void CKapView::vCacheViewPortBegin(CRModelViewPort* pViewPort)
{
    if (kvviewcache::bRecords(*this))
        kvviewcache::vRecord(*this, false, [&](C2DDisplayCache& c) { c.vAddVPBegin(pViewPort); });
}

void CKapView::vCacheViewPortEnd()
{
    if (kvviewcache::bRecords(*this))
        kvviewcache::vRecord(*this, false, [&](C2DDisplayCache& c) { c.vAddVPEnd(); });
}

void CKapView::vCacheSelectObject(CGdiObject* pObject)
{
    // The casts sort the object by its class; null or another kind, such as a font, records
    // nothing.
    if (auto* pPen = dynamic_cast<CPen*>(pObject))
    {
        LOGPEN lp {};
        // GetObject returns 0 on failure, and the zeroed structure is then not recorded as a pen.
        if (pPen->GetObject(sizeof(LOGPEN), &lp) != 0)
            vCachePen(lp, false);
    }
    else if (auto* pBrush = dynamic_cast<CBrush*>(pObject))
    {
        LOGBRUSH lb {};
        if (pBrush->GetObject(sizeof(LOGBRUSH), &lb) != 0)
            vCacheBrush(lb);
    }
}
