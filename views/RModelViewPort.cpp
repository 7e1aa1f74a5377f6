/*
 * Shows the 2D model through a frame on the sheet, with optional roof section profiles beside it.
 * vDraw exchanges the view's shared transform for the one rcApplyMapping makes, draws the contents
 * under a clip, then puts the sheet transform back before the frame and the profiles are drawn.
 * The sections run twice, first to gather extents and then to draw, because ptSectionToSheet
 * places points relative to those extents. Stored fields depend on the document's format version,
 * and CRIDModelViewPort refers to a measure point by viewport and index.
 */
#include "views/RModelViewPort.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RSelAr.h"
#include "drawing/RRoofSection.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxDC.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"

IMPLEMENT_SERIAL(CRModelViewPort, CRViewPort, 1)
IMPLEMENT_SERIAL(CRIDModelViewPort, CObject, 1)

namespace kvmodelviewport
{
// Serialize compares the document's version with these when writing and when reading. Changing a
// value shifts every later field of documents already stored.
constexpr short nFormatFitToPanel = 542;
constexpr short nFormatSections = 544;
constexpr short nFormatProfile = 545;
constexpr short nFormatMeasurePnts = 548;
constexpr short nFormatViewPortFlag = 574;
// The one format that kept the locked byte here rather than in the base.
constexpr short nFormatLockedHere = 577;
constexpr int nOutputDrag = 3;
constexpr int nSnapTypeInside = 41;
// Between the model area and a section profile beside it, model units.
constexpr double dSectionGap = 300.0;
// Between the profile rows of a panel down the sheet, model units.
constexpr double dRowGap = 500.0;
} // namespace kvmodelviewport

CRModelViewPort::CRModelViewPort() { vResetSectionExtents(); }

CRModelViewPort::CRModelViewPort(const CGRect& rcFrame, const CGRect& rcWorld, const CRShowMode* pShowMode,
                                 BYTE bViewPortFlag)
    : CRViewPort(rcFrame, pShowMode), m_rcWorld(rcWorld), m_bViewPortFlag(bViewPortFlag)
{
    vResetSectionExtents();
    vReadDefaults();
}

void CRModelViewPort::vResetSectionExtents()
{
    // The rectangles start inside out, left above right and top below bottom, so the first point
    // to arrive sets all four sides. Zeros here would wrongly draw the origin into every extent.
    for (CGRect* pExtent : {&m_rcHorizontalExtent, &m_rcVerticalExtent})
        *pExtent = CGRect(DBL_MAX, -DBL_MAX, -DBL_MAX, DBL_MAX);
}

void CRModelViewPort::vExtendSectionExtent(const CGPoint& p)
{
    // The pass flag raised by vDrawSection picks the rectangle. Whenever the horizontal flag is
    // down, the point counts for the vertical section.
    CGRect& rc = m_bHorizontalPass ? m_rcHorizontalExtent : m_rcVerticalExtent;
    rc.left = std::min(rc.left, p.x);
    rc.right = std::max(rc.right, p.x);
    rc.top = std::max(rc.top, p.y);
    rc.bottom = std::min(rc.bottom, p.y);
}

void CRModelViewPort::vExtendRow(const CGPoint& p, bool bDrawn)
{
    // A negative current row means that no row is being tracked, and the point is dropped.
    if (m_nCurrentRow < 0)
        return;
    std::vector<CGRect>& aRows = bDrawn ? m_aDrawnRows : m_aMeasuredRows;
    // A row not met before starts with nothing measured.
    while (aRows.size() <= size_t(m_nCurrentRow))
        aRows.emplace_back(DBL_MAX, -DBL_MAX, -DBL_MAX, DBL_MAX);
    CGRect& rc = aRows[size_t(m_nCurrentRow)];
    rc.left = std::min(rc.left, p.x);
    rc.right = std::max(rc.right, p.x);
    rc.top = std::max(rc.top, p.y);
    rc.bottom = std::min(rc.bottom, p.y);
}

double CRModelViewPort::dGetRowOffset() const
{
    using namespace kvmodelviewport;
    // A row that has not been measured yet gets the plain gap, as row 0 does.
    if (m_nCurrentRow < 0 || size_t(m_nCurrentRow) >= m_aMeasuredRows.size())
        return dRowGap;
    // With rows 0 and 1 measured 200 and 400 high, row 2 starts at 500 + (200 + 500) + (400 + 500)
    // = 2100.
    double d = dRowGap;
    for (size_t i = 0; i < size_t(m_nCurrentRow); ++i)
        d += m_aMeasuredRows[i].top - m_aMeasuredRows[i].bottom + dRowGap;
    return d;
}

CGPoint CRModelViewPort::ptSectionToSheet(const CGPoint& p) const
{
    using namespace kvmodelviewport;
    CGPoint q;
    // The horizontal profile hangs with its highest point 300 below the model area: with left and
    // bottom at 0 and an extent top of 2000, the point (1000, 1500) goes to (1000, -800). The
    // vertical profile has its lowest point 300 left of the area and grows further left with
    // height, while the distance along the cut runs upwards.
    if (m_bHorizontalPass)
        q = CGPoint(m_rcWorld.left + p.x, m_rcWorld.bottom - dSectionGap - (m_rcHorizontalExtent.top - p.y), 0.0);
    else
        q = CGPoint(m_rcWorld.left - dSectionGap - (p.y - m_rcVerticalExtent.bottom), m_rcWorld.bottom + p.x, 0.0);
    const CGPoint M((m_rcWorld.left + m_rcWorld.right) / 2.0, (m_rcWorld.top + m_rcWorld.bottom) / 2.0, 0.0);
    // The profile is placed in model units first, then turned about the model centre, so that it
    // keeps its side of a model that is itself shown turned. Rotation counts only together with
    // the fit to a panel.
    if (m_bFitToPanel && m_dRotation != 0.0)
    {
        CGPoint r;
        vRotateCGPoint(M, q, m_dRotation, r);
        q = r;
    }
    // A scale of 0 counts as 1, as in rcApplyMapping. The model centre M lands on the frame centre
    // F, and distances from it are multiplied by the scale.
    const double s = m_dScale != 0.0 ? m_dScale : 1.0;
    const CGPoint F((m_rcFrame.left + m_rcFrame.right) / 2.0, (m_rcFrame.top + m_rcFrame.bottom) / 2.0, 0.0);
    return CGPoint(F.x + (q.x - M.x) * s, F.y + (q.y - M.y) * s, 0.0);
}

void CRModelViewPort::vDrawSection(bool bHorizontal, CRDrawContext* pContext)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const double dMidX = (m_rcWorld.left + m_rcWorld.right) / 2.0;
    const double dMidY = (m_rcWorld.top + m_rcWorld.bottom) / 2.0;
    // The horizontal cut runs left to right at mid height, the vertical one bottom to top at mid
    // width. Distances along the cut therefore start at the left or the bottom edge, which is
    // where ptSectionToSheet adds them.
    const CGPoint ptStart = bHorizontal ? CGPoint(m_rcWorld.left, dMidY, 0.0) : CGPoint(dMidX, m_rcWorld.bottom, 0.0);
    const CGPoint ptEnd = bHorizontal ? CGPoint(m_rcWorld.right, dMidY, 0.0) : CGPoint(dMidX, m_rcWorld.top, 0.0);
    CRRoofSection cut(ptStart, ptEnd);
    // The flag is up only while this cut runs. It tells vExtendSectionExtent and ptSectionToSheet
    // which section their points belong to, so two cuts must not overlap in time.
    BYTE& bPass = bHorizontal ? m_bHorizontalPass : m_bVerticalPass;
    bPass = 1;
    cut.vDrawInViewPort(pDoc, *pDoc->pGetTrussAr(), pContext, this);
    bPass = 0;
}

void CRModelViewPort::vMeasureSections(CRDrawContext* pContext)
{
    // Both extents are emptied, even when just one section is on, so that a section switched off
    // leaves no old size behind for vFitScaleToSections.
    m_bMeasuring = 1;
    vResetSectionExtents();
    if (m_bHorizontalSection)
        vDrawSection(true, pContext);
    if (m_bVerticalSection)
        vDrawSection(false, pContext);
    m_bMeasuring = 0;
}

void CRModelViewPort::vDrawSections(CRDrawContext* pContext)
{
    m_aMeasurePnts.RemoveAll();
    // Measuring has to be finished before the first point is placed: the horizontal profile hangs
    // from its extent's top and the vertical one stands on its extent's bottom, so a half-grown
    // extent would shift points against each other.
    vMeasureSections(pContext);
    if (m_bHorizontalSection)
        vDrawSection(true, pContext);
    if (m_bVerticalSection)
        vDrawSection(false, pContext);
}

void CRModelViewPort::vFitScaleToSections()
{
    // Extents are taken afresh here, without a context, so the result does not depend on an
    // earlier drawing.
    vMeasureSections(nullptr);
    const double dWidth = m_rcWorld.right - m_rcWorld.left;
    const double dHeight = m_rcWorld.top - m_rcWorld.bottom;
    // The profile height counts twice because the model stays centred in the frame, so room on one
    // side needs the same room on the other. A model 10000 wide with a vertical profile 3000 high
    // needs 10000 + 6000 + 1200 = 17200. An extent with nothing measured gives a negative height,
    // which the maximum turns into 0.
    const double dNeededWidth =
        dWidth + 2.0 * std::max(0.0, m_rcVerticalExtent.top - m_rcVerticalExtent.bottom) + 1200.0;
    const double dNeededHeight =
        dHeight + 2.0 * std::max(0.0, m_rcHorizontalExtent.top - m_rcHorizontalExtent.bottom) + 1200.0;
    if (dNeededWidth <= 0.0 || dNeededHeight <= 0.0)
        return;
    const CGRect& rcFrame = rcGetFrame();
    // The tighter direction decides. A frame 172 wide for a needed 17200 allows at most 0.01, and
    // a scale already smaller than that is kept.
    const double dFit = std::min((rcFrame.right - rcFrame.left) / dNeededWidth, (rcFrame.top - rcFrame.bottom) / dNeededHeight);
    if (dGetScale() > dFit)
        vSetScale(dFit);
}

void vToggleSectionView(UINT nCommandId, CRSelAr* pSelection)
{
    if (pSelection == nullptr || pSelection->GetSize() != 1)
        return;
    auto* pViewPort = dynamic_cast<CRModelViewPort*>(pSelection->pGetObject(0));
    if (pViewPort == nullptr)
        return;
    // Every command other than 2368 and 2370 lands on the vertical section, so the caller must
    // pass only the four section commands.
    const bool bHorizontal = nCommandId == 2368 || nCommandId == 2370;
    BYTE& bSection = bHorizontal ? pViewPort->m_bHorizontalSection : pViewPort->m_bVerticalSection;
    bSection = bSection ? 0 : 1;
    // The fit runs only on switching a section on, once its flag is set, since vMeasureSections
    // skips sections that are off. Switching off leaves the reduced scale as it is.
    if (bSection)
        pViewPort->vFitScaleToSections();
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        pDoc->vSetModified(true);
        pDoc->UpdateAllViews(nullptr);
    }
}

CRModelViewPort::~CRModelViewPort()
{
    // The module lines belong to the viewport and are deleted with it. The objects in m_aContents
    // are not owned and must stay out of this loop.
    for (INT_PTR i = 0; i < m_aModuleLines.GetSize(); ++i)
        delete m_aModuleLines.GetAt(i);
    m_aModuleLines.RemoveAll();
}

CRObject* CRModelViewPort::pDuplicate(CKapDoc&, CRObAr&, CRObAr&)
{
    auto* pCopy = new CRModelViewPort(m_rcFrame, m_rcWorld, &m_showMode, m_bViewPortFlag);
    vCopySettings(pCopy);
    return pCopy;
}

void CRModelViewPort::vCopySettings(CRViewPort* pTarget)
{
    CRViewPort::vCopySettings(pTarget);
    // A target of another viewport kind takes over just the base settings. The module lines are
    // owned pointers, so copying them across would have both destructors delete the same objects.
    auto* pModel = dynamic_cast<CRModelViewPort*>(pTarget);
    if (pModel == nullptr || pModel == this)
        return;
    pModel->m_rcWorld = m_rcWorld;
    pModel->m_ptReference = m_ptReference;
    pModel->m_bFitToPanel = m_bFitToPanel;
    pModel->m_dRotation = m_dRotation;
}

void CRModelViewPort::vMoveModel(const CGPoint& vMove)
{
    m_rcWorld.left += vMove.x;
    m_rcWorld.right += vMove.x;
    m_rcWorld.top += vMove.y;
    m_rcWorld.bottom += vMove.y;
}

CRID* CRModelViewPort::pGetID(const CGPoint& p)
{
    // The first point near p wins when several lie close together. The returned reference is newly
    // allocated and holds the point's index, not its position, so it follows the list when
    // vDrawSections rebuilds it.
    for (INT_PTR i = 0; i < m_aMeasurePnts.GetSize(); ++i)
        if (m_aMeasurePnts[i].bNear2D(p))
            return new CRIDModelViewPort(this, (int)i);
    return nullptr;
}

void CRModelViewPort::Serialize(CArchive& ar)
{
    using namespace kvmodelviewport;
    CRViewPort::Serialize(ar);
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr)
        return;
    // The version steers storing as well as loading, so both branches must test the same
    // conditions in the same order. At version 546, for example, the fit, section and profile
    // fields are present, but the measure points and everything after them are not.
    const short v = pDoc->m_nFormatVersion;
    if (ar.IsStoring())
    {
        ar << m_rcWorld << m_ptReference;
        if (v >= nFormatFitToPanel)
        {
            ar << m_bFitToPanel << m_dRotation;
            m_aModuleLines.Serialize(ar);
        }
        if (v >= nFormatSections)
            ar << m_bHorizontalSection << m_bVerticalSection;
        if (v >= nFormatProfile)
            ar << m_bProfileMode;
        if (v >= nFormatMeasurePnts)
        {
            ar << (int32_t)m_aMeasurePnts.GetSize();
            for (INT_PTR i = 0; i < m_aMeasurePnts.GetSize(); ++i)
                ar << m_aMeasurePnts[i];
        }
        if (v >= nFormatViewPortFlag)
            ar << m_bViewPortFlag;
        // Tested for equality, unlike the other fields: only this one version carries the byte
        // here, and testing for later versions too would put the reader one byte off.
        if (v == nFormatLockedHere)
            ar << (BYTE)(m_bLocked ? 1 : 0);
        return;
    }
    ar >> m_rcWorld >> m_ptReference;
    if (v >= nFormatFitToPanel)
    {
        ar >> m_bFitToPanel >> m_dRotation;
        m_aModuleLines.Serialize(ar);
    }
    if (v >= nFormatSections)
        ar >> m_bHorizontalSection >> m_bVerticalSection;
    if (v >= nFormatProfile)
        ar >> m_bProfileMode;
    if (v >= nFormatMeasurePnts)
    {
        int32_t n = 0;
        ar >> n;
        // A negative count can only come from a damaged archive and ends the loading with an
        // exception before the present points are dropped.
        if (n < 0)
            AfxThrowArchiveException(CArchiveException::badIndex);
        m_aMeasurePnts.RemoveAll();
        for (int32_t i = 0; i < n; ++i)
        {
            CGPoint p;
            ar >> p;
            m_aMeasurePnts.Add(p);
        }
    }
    if (v >= nFormatViewPortFlag)
        ar >> m_bViewPortFlag;
    if (v == nFormatLockedHere)
    {
        BYTE b = 0;
        ar >> b;
        m_bLocked = b != 0 ? 1 : 0;
    }
}

CGRect CRModelViewPort::rcApplyMapping(CRViewTransform& t, const CRViewTransform& sheet, const RECT& rcDevice) const
{
    const double s = m_dScale != 0.0 ? m_dScale : 1.0;
    const double w = std::fabs(m_rcWorld.right - m_rcWorld.left);
    const double h = std::fabs(m_rcWorld.top - m_rcWorld.bottom);
    const CGPoint M((m_rcWorld.left + m_rcWorld.right) / 2.0, (m_rcWorld.top + m_rcWorld.bottom) / 2.0, 0.0);
    t.dScaleX = sheet.dScaleX * s;
    // The visible size is the model rectangle itself when fitted, otherwise that rectangle divided
    // by the scale: a width of 1000 at scale 0.5 gives 2000.
    const double cw = m_bFitToPanel ? w : w / s;
    const double ch = m_bFitToPanel ? h : h / s;
    if (!m_bFitToPanel)
    {
        const CGPoint F((m_rcFrame.left + m_rcFrame.right) / 2.0, (m_rcFrame.top + m_rcFrame.bottom) / 2.0, 0.0);
        const CGPoint& O = sheet.ptOrigin;
        // The origin is chosen so that the frame centre F shows the model centre M. With F.x =
        // 100, O.x = 0, M.x = 5000 and s = 0.5 it becomes 5000 - 200 = 4800.
        t.ptOrigin = CGPoint(M.x + (O.x - F.x) / s, M.y + (O.y - F.y) / s, O.z);
    }
    else
    {
        t.dAngle = m_dRotation;
        t.ptOrigin = M;
        t.vCentreOn(rcDevice);
        // Set once more after the centring, so that the origin ends on the model centre whatever
        // vCentreOn did to it.
        t.ptOrigin = M;
    }
    // Texts and line sizes grow with the viewport.
    t.dScaleY = sheet.dScaleY * s;
    return CGRect(M.x - cw / 2.0, M.y + ch / 2.0, M.x + cw / 2.0, M.y - ch / 2.0);
}

void CRModelViewPort::vApplyMapping(CDC* pDC, CRDrawContext* pContext)
{
    CKapView* pView = pContext != nullptr ? pContext->pGetView() : nullptr;
    if (pView == nullptr || pView->GetDocument() == nullptr || pView->pCurTransform == nullptr || pDC == nullptr)
        return;
    CRViewTransform& t = *pView->pCurTransform;
    // The sheet mapping must be copied first, because t is the view's own transform and is
    // overwritten below. Neither it nor the narrowed clip is put back here; that is left to the
    // caller.
    const CRViewTransform sheet = t;
    RECT rcFrame = sheet.rcToDevice(m_rcFrame);
    const CGRect rcCull = rcApplyMapping(t, sheet, rcFrame);
    pContext->vSetClipRect(rcCull);
    RECT rcClip = t.rcToDevice(rcCull);
    vPrinterToScreen(pDC, rcClip);
    CRect rc(rcClip);
    rc.NormalizeRect();
    pDC->IntersectClipRect(&rc);
}

void CRModelViewPort::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass)
{
    using namespace kvmodelviewport;
    CKapView* pView = pContext != nullptr ? pContext->pGetView() : nullptr;
    if (pView == nullptr || !pContext->bLayerVisible(nGetLayer()))
        return;
    vCheckFrameLines();
    // While being dragged, the viewport shows just its four frame lines and leaves the transform
    // alone.
    if (nMode == nOutputDrag)
    {
        for (int i = 0; i < 4; ++i)
            m_aFrameLines.pGetLine(i)->vDraw(pDC, pContext, nOutputDrag, 0);
        return;
    }
    CKapDoc* pDoc = pView->GetDocument();
    if (pDoc == nullptr || pView->pCurTransform == nullptr)
        return;
    CRViewTransform& T = *pView->pCurTransform;
    {
        CRDrawSetup setup(&m_showMode, pDoc->pGetLayers(), nGetLayer());
        CRDrawContext inner(pDC, pView, nMode, false, &setup);
        // The frame's device rectangle has to be taken while T is still the sheet mapping;
        // afterwards the same coordinates would be read as model coordinates.
        RECT rcDevice = T.rcToDevice(m_rcFrame);
        CRect R(rcDevice);
        R.NormalizeRect();
        const bool bGround = pView->bScreenOutput && pDC != nullptr;
        if (bGround && m_bProfileMode)
            pDC->FillSolidRect(&R, RGB(255, 255, 255));
        // T refers to the view's own transform, so S keeps the sheet mapping for the restore at
        // the end of this block. An early return added in between would leave the view in the
        // model mapping.
        const CRViewTransform S = T;
        const CGRect rcCull = rcApplyMapping(T, S, rcDevice);
        inner.vSetClipRect(rcCull);
        // The clip is given in the page's own units on every device: a preview
        // device maps them to the screen itself, so converting them first would
        // clip the content away there.
        RECT rcClip = T.rcToDevice(rcCull);
        CRect rcClipped(rcClip);
        rcClipped.NormalizeRect();
        if (pDC != nullptr)
        {
            pDC->SaveDC();
            pDC->IntersectClipRect(&rcClipped);
        }
        if (!m_bProfileMode)
        {
            pView->vCacheViewPortBegin(this);
            // The white ground goes with the contents: recorded in their
            // section, in the contents' own mapping, every replay clears it
            // over the viewports drawn before as this paint does, through
            // the OpenGL scene too.
            if (bGround)
            {
                const CGPoint aGround[4] = {T.ptToWorld(R.left, R.top), T.ptToWorld(R.right, R.top),
                                            T.ptToWorld(R.right, R.bottom), T.ptToWorld(R.left, R.bottom)};
                inner.vFillOutline(aGround, 4, RGB(255, 255, 255), true);
            }
            // These members tell the view whose contents it is drawing and are cleared straight
            // after. m_lastTransform, in contrast, keeps the content mapping beyond this drawing.
            pView->pCurViewPort = this;
            pView->pFrameOwner = this;
            pView->frameTransform = S;
            m_lastTransform = T;
            if (m_aContents.GetSize() > 0)
                pView->vDrawObjectsForOutput(m_aContents, pDC, &inner, nMode);
            else
                pView->vDrawForOutput(pDC, &inner, nMode);
            pView->pFrameOwner = nullptr;
            pView->pCurViewPort = nullptr;
            if (m_aModuleLines.GetSize() > 0)
            {
                // Module lines may reach beyond the visible model rectangle, so the clip is
                // widened to the whole frame. Selecting a region replaces the earlier clip, where
                // intersecting could only narrow it further; RestoreDC undoes both.
                inner.vSetClipRect(T.rcToWorld(R));
                if (pDC != nullptr)
                {
                    CRgn rgn;
                    rgn.CreateRectRgnIndirect(&R);
                    pDC->SelectClipRgn(&rgn);
                }
                for (INT_PTR i = 0; i < m_aModuleLines.GetSize(); ++i)
                    if (auto* pLine = dynamic_cast<CRObject*>(m_aModuleLines.GetAt(i)))
                        pLine->vDraw(pDC, &inner, nMode, nPass);
            }
            pView->vCacheViewPortEnd();
        }
        if (pDC != nullptr)
            pDC->RestoreDC(-1);
        // The frame and the section profiles below are given in sheet coordinates, so the sheet
        // mapping has to be back before they are drawn.
        T = S;
        inner.bSetCollectSnap(true);
    }
    vDrawFrame(pDC, pContext, nMode);
    pContext->bSetCollectSnap(true);
    pContext->nSetType(nSnapTypeInside);
    // The 2D view shows no cassette sheet, so a profile-mode viewport has no
    // profile to draw.
    if (!m_bProfileMode && (m_bHorizontalSection || m_bVerticalSection))
        vDrawSections(pContext);
    pContext->bSetCollectSnap(false);
}

CRIDModelViewPort::CRIDModelViewPort(CRModelViewPort* pViewPort, int nIndex) : CRID(pViewPort, nIndex)
{
    if (m_pObject != nullptr)
        m_pObject->vAddRef(this);
}

CGPoint& CRIDModelViewPort::GetPnt(CGPoint& ptResult)
{
    ptResult = CGPoint(0.0, 0.0, 0.0);
    // The point is looked up at each call, so it follows the latest drawing. A missing viewport or
    // an index past the end of a rebuilt list gives the zero point.
    if (auto* pViewPort = dynamic_cast<CRModelViewPort*>(m_pObject))
        if (m_nPart >= 0 && m_nPart < pViewPort->m_aMeasurePnts.GetSize())
            ptResult = pViewPort->m_aMeasurePnts[m_nPart];
    return ptResult;
}

CRID* CRIDModelViewPort::pClone() { return new CRIDModelViewPort(dynamic_cast<CRModelViewPort*>(m_pObject), m_nPart); }

void CRIDModelViewPort::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    // Older formats hold nothing for such a reference, so neither direction touches the archive.
    if (pDoc == nullptr || pDoc->m_nFormatVersion < kvmodelviewport::nFormatMeasurePnts)
        return;
    if (ar.IsStoring())
    {
        ar << (int32_t)m_nPart;
        ar.WriteObject(m_pObject);
        return;
    }
    int32_t n = 0;
    ar >> n;
    m_nPart = n;
    ReadMeasObj(ar, m_pObject);
}
