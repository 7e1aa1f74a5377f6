/*
 * Draws one roof surface from its outline, whose first two corners form the base line, and then
 * asks for its slope and height. vDo dispatches on nStep: steps 1 to 4 collect corners in
 * m_aOutline, vCloseOutline builds the plane and surface from them, steps 5 to 7 set slope and
 * height, and step 8 hands the plane to the document. Until the redraw, the outline, base markers
 * and arrow are XOR graphics, so they must be drawn a second time, with the same points, to
 * disappear. The outline's segments are also put into the view's snap buffer, counted by
 * m_nSnapSegments and taken out from the end.
 */
#include "roofgen/RCmdRoofMan.h"

#include "app/KapChildFrame.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "bracing/RBrace.h"
#include "commands/RCmdSteps.h"
#include "core/RPointBuffer.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RRoofInputText.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "trussedit/WallGeometry.h"
#include "trussedit/WallPlateData.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"
#include "views/RInputSurfHeight.h"
#include "views/RViewTransform.h"

#include <cmath>

namespace kvcmdroofman
{
enum
{
    IDS_FIRST_BASE_POINT = 62522,
    IDS_SECOND_BASE_POINT = 62523,
    IDS_SPECIFY_POINT = 62524,
    IDS_SPECIFY_SLOPE = 62525,
    IDS_POINT_FOR_Z = 62526,
    IDS_Z_LEVEL = 62527,
};
constexpr short nPointFlags = 7;
constexpr short nSlopeFlags = 9;
constexpr short nSlopeAgainFlags = 8;
constexpr UINT nGoBack = 32801;
constexpr UINT nExecute = 32802;
constexpr int nPlanesShowFlag = 51;
constexpr int nPlanesShowFlagOld = 7;
constexpr int nPlanesOnFlag51Setting = 208;
constexpr int nStageRoof = 4;
constexpr short nOutlineSnapType = 13;
constexpr double dSameBasePnt = 5.0;
constexpr double dMarkerPixels = 10.0;

BOOL g_bShowProps = FALSE;

// Null when there is no active view; both users check for that.
CRPointBuffer* pSnapBuffer()
{
    CKapView* pView = pGetActiveKapView();
    return pView != nullptr ? &pView->pointBuffer : nullptr;
}

void vAsk(CRInput* pStep) { vGiveStep(pStep); }
} // namespace kvcmdroofman

CRCmdRoofMan::CRCmdRoofMan(UINT nID)
{
    nCmdID = nID;
    pShowProps = &kvcmdroofman::g_bShowProps;
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandText(nID, 0, 0));
    CKapDoc* pDoc = pGetActiveDoc();
    if (CKapChildFrame* pFrame = pGetActiveKapFrame())
    {
        bool bChanged = false;
        if (!pFrame->bShowFlag(kvcmdroofman::nPlanesShowFlag) && pDoc != nullptr && pDoc->nGetCommonInt(kvcmdroofman::nPlanesOnFlag51Setting) == 1)
        {
            pFrame->vSetShowFlag(kvcmdroofman::nPlanesShowFlag, 1);
            bChanged = true;
        }
        else if (!pFrame->bShowFlag(kvcmdroofman::nPlanesShowFlagOld))
        {
            pFrame->vSetShowFlag(kvcmdroofman::nPlanesShowFlagOld, 1);
            bChanged = true;
        }
        // A redraw is needed only if one of the two plane flags was off and has been switched on.
        if (bChanged)
            vRedrawActiveDoc();
    }
    nStep = 0;
    vPostToMain(ID_INPUT_COMPLETE);
}

// Deletes a plane the document never received. vFinish clears m_bNewPlane when it adds the plane,
// so a plane of the document is not deleted here.
CRCmdRoofMan::~CRCmdRoofMan()
{
    if (m_bNewPlane)
        delete m_pPlane;
}

bool CRCmdRoofMan::bInUse(UINT nID)
{
    if (nID == kvcmdroofman::nGoBack)
        return nStep >= 2;
    // From step 4 on the outline has at least three corners, so Enter can close it or accept a
    // proposal.
    if (nID == kvcmdroofman::nExecute)
        return nStep >= 4;
    return true;
}

void CRCmdRoofMan::vOnExecute()
{
    // Enter takes the point under the cursor or the proposal as it stands;
    // at the reference prompt it takes a typed level, as a click takes a point.
    if (nStep == 4 || nStep == 5 || nStep == 7 || (nStep == 6 && bIsPlainNumberEntry(CRInput::csGetInputText())))
        vPostToMain(ID_INPUT_COMPLETE);
}

// Steps 1 to 7 read the answer to the prompt given by the step before. Step 8 needs no answer and
// is called directly once the height is set.
void CRCmdRoofMan::vDo()
{
    switch (nStep)
    {
    case 0:
        kvcmdroofman::vAsk(new CRInpPnt(kvcmdroofman::IDS_FIRST_BASE_POINT, kvcmdroofman::nPointFlags));
        nStep = 1;
        return;
    case 1:
    {
        const CGPoint pt = ptTakePoint();
        m_aOutline.RemoveAll();
        m_aOutline.Add(pt);
        // Undo stays off while the outline is being drawn; vFinish and vTerminate switch it on
        // again.
        vSetActiveUndo(false);
        kvcmdroofman::vAsk(new CRInpPnt(kvcmdroofman::IDS_SECOND_BASE_POINT, kvcmdroofman::nPointFlags));
        vMoveRubberBand(pt);
        nStep = 2;
        return;
    }
    case 2:
        vTakeBase2();
        return;
    case 3:
        vTakeFirstCorner();
        return;
    case 4:
        vTakeCorner();
        return;
    case 5:
        vTakeSlope();
        return;
    case 6:
        vTakeHeightReference();
        return;
    case 7:
        vTakeHeight();
        return;
    case 8:
        vFinish();
        return;
    default:
        return;
    }
}

// Takes the point in line with the last corner. An empty outline has no corner to align to, so the
// point is taken as it is.
CGPoint CRCmdRoofMan::ptTakeOrtho()
{
    if (m_aOutline.GetSize() == 0)
        return ptTakePoint();
    return ptTakeStraightPoint(m_aOutline[m_aOutline.GetSize() - 1]);
}

void CRCmdRoofMan::vAskCorner() { kvcmdroofman::vAsk(new CRInpPnt(kvcmdroofman::IDS_SPECIFY_POINT, kvcmdroofman::nPointFlags)); }

void CRCmdRoofMan::vTakeBase2()
{
    if (m_aOutline.GetSize() == 0)
        return;
    const CGPoint pt = ptTakeOrtho();
    // A copy: adding the second point below may move the outline's storage.
    const CGPoint ptBase1 = m_aOutline[0];
    // The second base point is refused only if it is near in both directions: an offset of (4, 4)
    // is asked again, (6, 0) is accepted. A base that is too short would give the surface no
    // usable direction.
    if (std::fabs(pt.x - ptBase1.x) < kvcmdroofman::dSameBasePnt && std::fabs(pt.y - ptBase1.y) < kvcmdroofman::dSameBasePnt)
    {
        kvcmdroofman::vAsk(new CRInpPnt(kvcmdroofman::IDS_SECOND_BASE_POINT, kvcmdroofman::nPointFlags));
        return;
    }
    // Kept apart from the outline because vCloseOutline sets the surface's second base point from
    // it.
    m_Base2Pnt = pt;
    m_aOutline.Add(pt);
    vRegisterSegment(ptBase1, pt);
    vAskCorner();
    vStopRubberBand();
    vXorSegment(ptBase1, pt);
    // Markers and arrow need both base points in m_aOutline, so this comes after the point is
    // added. From step 3 on they are on the screen and have to be erased in pairs with this call.
    vXorMarkersAndArrow();
    vMoveRubberBand(pt);
    nStep = 3;
}

void CRCmdRoofMan::vTakeFirstCorner()
{
    const CGPoint pt = ptTakeOrtho();
    // The third corner must differ from both base points, as two distinct points do not enclose an
    // area. A repeated point is asked for again and nStep stays 3.
    for (INT_PTR i = 0; i < m_aOutline.GetSize(); ++i)
        if (m_aOutline[i].bNear2D(pt))
        {
            vAskCorner();
            return;
        }
    vAppendCorner(pt);
    vAskCorner();
    nStep = 4;
}

void CRCmdRoofMan::vTakeCorner()
{
    if (m_aOutline.GetSize() < 3)
        return;
    const CGPoint pt = ptTakeOrtho();
    vStopRubberBand();
    // A click on the first corner or again on the last one closes the outline. With corners A, B,
    // C and D, clicking A or D adds the edge from D to A. Other points become new corners, and
    // step 4 goes on.
    if (!pt.bNear2D(m_aOutline[0]) && !pt.bNear2D(m_aOutline[m_aOutline.GetSize() - 1]))
    {
        vAppendCorner(pt);
        vAskCorner();
        return;
    }
    vCloseOutline();
}

// Needs at least one corner in the outline. The previous corner is copied before Add, which may
// move the array's storage.
void CRCmdRoofMan::vAppendCorner(const CGPoint& pt)
{
    const CGPoint ptLast = m_aOutline[m_aOutline.GetSize() - 1];
    m_aOutline.Add(pt);
    vRegisterSegment(ptLast, pt);
    vStopRubberBand();
    vXorSegment(ptLast, pt);
    vMoveRubberBand(pt);
}

void CRCmdRoofMan::vCloseOutline()
{
    const CGPoint ptBase1 = m_aOutline[0];
    const CGPoint ptLast = m_aOutline[m_aOutline.GetSize() - 1];
    // The first corner is stored again as the end point, so four corners make five entries. The
    // loop below then leads the plane's line chain back to its start.
    m_aOutline.Add(ptBase1);
    vRegisterSegment(ptLast, ptBase1);
    vXorSegment(ptLast, ptBase1);

    m_pPlane = new CRRoofPlane;
    // The new plane is of the current layer's storey from the start: the wall
    // plate its height prompt offers is one of that storey.
    m_pPlane->vSetLayer(nGetActiveFrameLayer());
    m_bNewPlane = 1;
    CRPlaneLimitLine* pPrev = nullptr;
    CRPlaneLimitLine* pBaseLine = nullptr;
    for (INT_PTR i = 0; i < m_aOutline.GetSize(); ++i)
    {
        m_pPlane->vAddLimitPoint(m_aOutline[i], pPrev);
        // vAddLimitPoint hands its line back through pPrev. After the first pass this is the line
        // starting at the first base point, and it is kept as the base line.
        if (i == 0)
            pBaseLine = pPrev;
    }
    m_pPlane->vSetIndividual();
    m_pSurface = m_pPlane->pCreateSurfaceAt(ptBase1);
    if (m_pSurface == nullptr || pBaseLine == nullptr)
    {
        // An outline the plane cannot close (it crosses itself on a limit
        // line): the closing click is taken back and the corners go on.
        vDeletePlane();
        // Takes out the repeated first corner along with its segment and snap record, so the
        // outline is again as it was before the closing click.
        vRemoveLastCorner();
        vMoveRubberBand(m_aOutline[m_aOutline.GetSize() - 1]);
        vAskCorner();
        return;
    }
    // The base runs along the first line drawn, whichever line the plane
    // finds first at the shared corners.
    m_pSurface->vSetBase1(ptBase1, pBaseLine);
    m_pSurface->vSetBase2(m_Base2Pnt, pBaseLine);
    m_pSurface->vUpdateLines();
    double dSlope = 0.0, dHeight = 0.0;
    // Without a proposal from the plane the previous default slope and height stay in place.
    if (m_pPlane->bProposePitchAndHeight(dSlope, dHeight))
    {
        m_dDefaultSlope = dSlope;
        m_dDefaultHeight = dHeight;
    }
    kvcmdroofman::vAsk(new CRInpClick(kvcmdroofman::IDS_SPECIFY_SLOPE, kvcmdroofman::nSlopeFlags, m_dDefaultSlope));
    nStep = 5;
}

void CRCmdRoofMan::vTakeSlope()
{
    auto* pNum = dynamic_cast<CRInpNum*>(pCurrentStep());
    double dSlope = 0.0;
    if (pNum == nullptr || m_pSurface == nullptr || !bReadStepNumber(pNum, dSlope))
        return;
    // The angle has to be set first, since the height prompt is built with the surface's
    // m_dPlaneAngle.
    m_pSurface->vSetAngle(dNormalizeAngle(dSlope));
    vAskHeightReference();
    nStep = 6;
}

// Asks for a point or a height, with the wall plate's height and distance when the plane has such
// data. Step back from step 7 uses it again.
void CRCmdRoofMan::vAskHeightReference()
{
    const double dAngle = m_pSurface != nullptr ? m_pSurface->m_dPlaneAngle : m_dDefaultSlope;
    double dWallHeight = 0.0, dDistance = 0.0;
    if (bGetWallPlateData(m_pPlane, dWallHeight, dDistance))
        kvcmdroofman::vAsk(new CRInpPntOrHeight(kvcmdroofman::IDS_POINT_FOR_Z, kvcmdroofman::nPointFlags, dAngle, dWallHeight, dDistance));
    else
        kvcmdroofman::vAsk(new CRInpPntOrHeight(kvcmdroofman::IDS_POINT_FOR_Z, kvcmdroofman::nPointFlags, dAngle));
}

void CRCmdRoofMan::vTakeHeightReference()
{
    if (m_pSurface == nullptr)
        return;
    if (bIsPlainNumberEntry(CRInput::csGetInputText()))
    {
        const double dHeight = CRInput::dGetInputNumber();
        // A typed level applies to both ends of the base, which makes the base horizontal: 2500
        // puts ends 0 and 1 both at 2500. The level prompt of step 7 is then skipped.
        m_pSurface->vSetBaseHeight(0, dHeight);
        m_pSurface->vSetBaseHeight(1, dHeight);
        nStep = 8;
        vDo();
        return;
    }
    CKapView* pActive = pGetActiveKapView();
    CRInput* pStep = pActive != nullptr ? pActive->pInput : nullptr;
    if (pStep == nullptr || pStep->pGetPoint() == nullptr)
        return;
    m_HeightRefPnt = *pStep->pGetPoint();
    pActive->lastPoint.vSet(m_HeightRefPnt);
    double dProposal = 0.0;
    // Neighbouring roofs may supply the level at this point. If they do, it becomes the proposal;
    // if not, the last default is offered and the calculator opens.
    const bool bProposed = m_pPlane->bGetHeightFromNeighbours(dProposal, m_HeightRefPnt);
    if (bProposed)
        m_dDefaultHeight = dProposal;
    kvcmdroofman::vAsk(new CRInpFunctionDecorator(new CRInpSurfHeight(kvcmdroofman::IDS_Z_LEVEL, kvcmdroofman::nPointFlags, m_dDefaultHeight, m_pSurface->m_dPlaneAngle,
                                                        dGetWallTopAt(m_HeightRefPnt), 0)));
    if (!bProposed)
        CRInput::vStartCalculator(pGetActiveDoc());
    nStep = 7;
}

void CRCmdRoofMan::vTakeHeight()
{
    auto* pHeight = dynamic_cast<CRInpSurfHeight*>(pCurrentStep());
    double dHeight = m_dDefaultHeight;
    // An answer that cannot be read leaves step 7 open, and the surface is not changed.
    if (pHeight == nullptr || m_pSurface == nullptr || !bReadStepNumber(pHeight, dHeight))
        return;
    // The level holds at the clicked reference point, not at the base line.
    m_pSurface->vSetHeightAt(dHeight, m_HeightRefPnt);
    nStep = 8;
    vDo();
}

// Hands the finished plane to the document and resets the command for the next surface. The
// outline is kept until its screen graphics have been erased, as erasing needs the same points.
void CRCmdRoofMan::vFinish()
{
    CKapDoc* pDoc = pGetActiveDoc();
    // vEraseOutline looks at nStep, but a closed outline has at least four entries, so its markers
    // are erased although the step is already 0.
    nStep = 0;
    if (m_pSurface != nullptr)
        m_pSurface->vUpdateLines();
    while (m_nSnapSegments > 0)
        vUnregisterSegment();
    // The properties are edited while the plane is still outside the document and before the undo
    // step is stored.
    if (kvcmdroofman::g_bShowProps && m_pSurface != nullptr)
        bEditRoofSurfaces(m_pSurface, nullptr, nEditNewSurfaceMode);
    vSetActiveUndo(true);
    // Stored before vAdd, so the undo step describes the document without the new plane.
    if (pDoc != nullptr)
        pDoc->vStoreUndoStep(nCmdID, 0);
    if (m_pPlane != nullptr)
    {
        m_pPlane->vSetLayer(nGetActiveFrameLayer());
        if (pDoc != nullptr)
        {
            m_pPlane->vAdd(pDoc);
            // Ownership passes to the document here. The delete further down therefore runs only
            // when there was no document to take the plane.
            m_bNewPlane = 0;
        }
        if (m_pSurface != nullptr)
            m_pSurface->vAttachTrusses();
    }
    vEraseOutline();
    if (m_bNewPlane)
        delete m_pPlane;
    m_pPlane = nullptr;
    m_pSurface = nullptr;
    m_bNewPlane = 0;
    m_aOutline.RemoveAll();
    if (pDoc != nullptr)
    {
        pDoc->vUpdateModel(kvcmdroofman::nStageRoof);
        pDoc->vSetModified(true);
    }
    vRedrawActiveDoc();
    vPostToMain(ID_INPUT_COMPLETE);
}

void CRCmdRoofMan::vMoveRubberBand(const CGPoint& pt)
{
    m_RubberAnchor = pt;
    vStopRubberBand();
    vStartRubberBand(pt);
}

void CRCmdRoofMan::vRegisterSegment(const CGPoint& a, const CGPoint& b)
{
    if (CRPointBuffer* pBuffer = kvcmdroofman::pSnapBuffer())
    {
        // A null object together with the outline's snap type is the mark by which
        // vUnregisterSegment knows the command's own records.
        pBuffer->vAddSegment(kvcmdroofman::nOutlineSnapType, nullptr, a, b);
        ++m_nSnapSegments;
    }
}

void CRCmdRoofMan::vUnregisterSegment()
{
    if (m_nSnapSegments <= 0)
        return;
    // The count goes down even if the record has already vanished from the buffer. Otherwise the
    // loops that run until it reaches 0 would not end.
    --m_nSnapSegments;
    CRPointBuffer* pBuffer = kvcmdroofman::pSnapBuffer();
    if (pBuffer == nullptr || pBuffer->nGetCount() == 0)
        return;
    // A redraw of the view rebuilds its buffer without the command's
    // segments: only a record of ours may go.
    const CRPointRecord* pLast = pBuffer->pGetRecord(pBuffer->nGetCount() - 1);
    if (pLast->m_nKind == CRPointRecord::SEGMENT && pLast->m_nDrawType == kvcmdroofman::nOutlineSnapType && pLast->m_pObject == nullptr)
        pBuffer->bRemoveLast();
}

// Calling this again with the same two points removes the line from the screen.
void CRCmdRoofMan::vXorSegment(const CGPoint& a, const CGPoint& b)
{
    const CGPoint aPnts[2] = {a, b};
    vDrawXorLines(aPnts, 2, false);
}

// Draws the markers and arrow or, when they are already shown, erases them. With fewer than two
// corners it does nothing, so it has to be called before the base points are removed.
void CRCmdRoofMan::vXorMarkersAndArrow()
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr || m_aOutline.GetSize() < 2)
        return;
    CREraseDC dc(FALSE);
    CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
    // These are aids for the eye only; their circles and lines are not collected as snap points.
    context.bSetCollectSnap(false);
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    context.pSelectPen(&pen);
    vDrawBaseMarkers(context);
    vDrawSlopeArrow(context);
    // The pen is declared after the context and so is destroyed before it. It has to be deselected
    // while it still exists.
    context.pSelectPen(nullptr);
}

void CRCmdRoofMan::vEraseOutline()
{
    if (m_aOutline.GetSize() >= 2)
    {
        // With only two corners the markers are on the screen only from step 3 on. XOR drawing
        // something that is not shown would make it appear instead of removing it.
        if (m_aOutline.GetSize() > 2 || nStep >= 3)
            vXorMarkersAndArrow();
        vDrawXorLines(m_aOutline.GetData(), (int)m_aOutline.GetSize(), false);
    }
    while (m_nSnapSegments > 0)
        vUnregisterSegment();
}

// Erases the last segment while both its ends are still stored, then drops its snap record and the
// corner. The first corner stays, because a single point has no segment.
void CRCmdRoofMan::vRemoveLastCorner()
{
    if (m_aOutline.GetSize() < 2)
        return;
    const INT_PTR n = m_aOutline.GetSize();
    vXorSegment(m_aOutline[n - 2], m_aOutline[n - 1]);
    vUnregisterSegment();
    m_aOutline.RemoveAt(n - 1);
}

// The surface is not deleted on its own, as it goes with its plane; only the pointer is cleared.
void CRCmdRoofMan::vDeletePlane()
{
    if (m_bNewPlane)
        delete m_pPlane;
    m_pPlane = nullptr;
    m_pSurface = nullptr;
    m_bNewPlane = 0;
}

void CRCmdRoofMan::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    CRCommand::vDraw(pDC, pContext);
    if (pContext == nullptr || m_aOutline.GetSize() < 2)
        return;
    pContext->vPolylineAr(m_aOutline);
    if (dynamic_cast<CREraseDC*>(pDC) != nullptr)
    {
        vDrawBaseMarkers(*pContext);
        vDrawSlopeArrow(*pContext);
    }
}

void CRCmdRoofMan::vDrawBaseMarkers(CRDrawContext& context) const
{
    if (m_aOutline.GetSize() < 2)
        return;
    const CRViewTransform* pTransform = context.pGetTransform();
    // The radius is converted from 10 pixels, so the markers look equally large at different
    // zooms. Without a transform it is 10 world units.
    const double r = pTransform != nullptr ? pTransform->dLenToWorld(kvcmdroofman::dMarkerPixels) : kvcmdroofman::dMarkerPixels;
    for (int i = 0; i < 2; ++i)
    {
        const CGPoint& p = m_aOutline[i];
        context.vCircle(p, r, false);
        context.vLine(CGPoint(p.x - r, p.y), CGPoint(p.x + r, p.y));
        context.vLine(CGPoint(p.x, p.y - r), CGPoint(p.x, p.y + r));
    }
}

// Lays the arrow out with x along the base from its first point and y to the left of it, then
// turns and shifts it into place. It sits at the middle of the base and points to the right of the
// drawing direction. For a base from (0, 0) to (4000, 0) the shaft runs from (2000, 500) to (2000,
// -300), with the tip at (2000, -500).
void CRCmdRoofMan::vGetSlopeArrow(CGPoint aShaft[2], CGPoint aHead[3]) const
{
    const CGPoint b1 = m_aOutline.GetSize() > 0 ? m_aOutline[0] : CGPoint();
    const CGPoint b2 = m_aOutline.GetSize() > 1 ? m_aOutline[1] : b1;
    const double dx = b2.x - b1.x, dy = b2.y - b1.y;
    // If the base points coincide within 1e-4, there is no direction to follow and the angle is 0.
    const double a = (std::fabs(dx) < 1e-4 && std::fabs(dy) < 1e-4) ? 0.0 : std::atan2(dy, dx);
    const double L = std::hypot(dx, dy);
    const double c = std::cos(a), s = std::sin(a);
    // For a base drawn straight up, c is 0 and s is 1, so (x, y) becomes (-y, x) from the first
    // point: with a length of 4000 the tip lands at (500, 2000).
    const auto Turn = [&](double x, double y) { return CGPoint(b1.x + x * c - y * s, b1.y + x * s + y * c); };
    aShaft[0] = Turn(L / 2, 500);
    aShaft[1] = Turn(L / 2, -300);
    aHead[0] = Turn(L / 2, -500);
    aHead[1] = Turn(L / 2 - 100, -300);
    aHead[2] = Turn(L / 2 + 100, -300);
}

void CRCmdRoofMan::vDrawSlopeArrow(CRDrawContext& context) const
{
    if (m_aOutline.GetSize() < 2)
        return;
    CGPoint aShaft[2], aHead[3];
    vGetSlopeArrow(aShaft, aHead);
    context.vLine(aShaft[0], aShaft[1]);
    context.vClosedPolyline(aHead, 3);
}

// Before the second base point is asked for, Escape ends the command; later it throws the outline
// away and starts again at step 0.
void CRCmdRoofMan::vOnEscape()
{
    vStopRubberBand();
    if (nStep <= 1)
    {
        vSetActiveUndo(true);
        vPostToMain(ID_COMMAND_END);
        return;
    }
    // Must come first, as it reads both m_aOutline and nStep, which are reset below.
    vEraseOutline();
    vDeletePlane();
    m_aOutline.RemoveAll();
    nStep = 0;
    vPostToMain(ID_INPUT_COMPLETE);
}

void CRCmdRoofMan::vOnStepBack()
{
    CKapView* pActive = pGetActiveKapView();
    // Rubber band and the view's last point go to the same corner, so the next entry starts where
    // the line on the screen starts.
    const auto vBackTo = [&](const CGPoint& pt) {
        vMoveRubberBand(pt);
        if (pActive != nullptr)
            pActive->lastPoint.vSet(pt);
    };
    switch (nStep)
    {
    case 2:
        vStopRubberBand();
        m_aOutline.RemoveAll();
        nStep = 0;
        vPostToMain(ID_INPUT_COMPLETE);
        break;
    case 3:
        vStopRubberBand();
        // The markers have to go while both base points are still stored; after vRemoveLastCorner
        // this call would do nothing.
        vXorMarkersAndArrow();
        vRemoveLastCorner();
        vBackTo(m_aOutline[0]);
        kvcmdroofman::vAsk(new CRInpPnt(kvcmdroofman::IDS_SECOND_BASE_POINT, kvcmdroofman::nPointFlags));
        nStep = 2;
        break;
    case 4:
        vStopRubberBand();
        vRemoveLastCorner();
        vBackTo(m_aOutline[m_aOutline.GetSize() - 1]);
        vAskCorner();
        // With only the base left, the next point is the third corner again and needs the check of
        // step 3.
        if (m_aOutline.GetSize() <= 2)
            nStep = 3;
        break;
    case 5:
        vDeletePlane();
        // Removes the closing entry, not a drawn corner: an outline of four corners goes from five
        // entries back to four.
        vRemoveLastCorner();
        vBackTo(m_aOutline[m_aOutline.GetSize() - 1]);
        vAskCorner();
        nStep = 4;
        break;
    case 6:
        // Plane and surface are kept, and only the slope is asked again.
        kvcmdroofman::vAsk(new CRInpClick(kvcmdroofman::IDS_SPECIFY_SLOPE, kvcmdroofman::nSlopeAgainFlags, m_dDefaultSlope));
        nStep = 5;
        break;
    case 7:
        vAskHeightReference();
        nStep = 6;
        break;
    default:
        break;
    }
}

// Cleans up the screen and the snap buffer. The outline and nStep are reset only after
// vEraseOutline has used them, and an unfinished plane is left to the destructor.
void CRCmdRoofMan::vTerminate()
{
    vSetActiveUndo(true);
    vEraseOutline();
    m_aOutline.RemoveAll();
    vStopRubberBand();
    nStep = 0;
    CRCommand::vTerminate();
}
