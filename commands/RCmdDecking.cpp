/*
 * Two step-by-step commands turn points, sizes and angles into decking: one draws an outline and
 * fills it with sheets, the other makes a single sheet. Both keep their place in nStep; a call of
 * vDo reads the answer to the current input step, stores it, asks the next question and moves
 * nStep on, while a refused size or angle leaves nStep where it is. The area is first built as a
 * pending object owned by the command, then copied into the project. The rubber bands take their
 * shape from nStep, so a band has to be stopped before nStep moves on.
 */
#include "commands/RCmdDecking.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/GeomFunc.h"
#include "floor/DeckingBoundaryDlg.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "floor/RDeckingComponentNames.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"
#include "project/RCommon.h"

IMPLEMENT_DYNAMIC(CRCmdDeckingBoundary, CRCmdPolygon)
IMPLEMENT_DYNAMIC(CRCmdDrawDeckingComponent, CRCommand)

BOOL CRCmdDeckingBoundary::s_bShowProps = 1;
BOOL CRCmdDrawDeckingComponent::s_bShowProps = 1;

namespace kvcmddecking
{
constexpr UINT nRectangleId = 33366;
constexpr UINT nStepBackId = 32801;
constexpr UINT nSpecifyPointPrompt = 62224;
constexpr UINT nSpecifyAnglePrompt = 62225;
constexpr UINT nToPointPrompt = 62231;
constexpr UINT nSettingOutPrompt = 62392;
constexpr UINT nRotationPrompt = 62393;
constexpr UINT nWidthPrompt = 64519;
constexpr UINT nLengthPrompt = 64553;
constexpr short nPointKind = 7;
constexpr short nAngleKind = 8;
constexpr int nDeckingBoundariesFlag = 65;
constexpr int nDeckingComponentsFlag = 66;
constexpr int nAllStages = 2047;

CString strDirection(const CGPoint& ptFrom, const CGPoint& pt)
{
    CString str;
    str.Format("%6.1f\xB0", dGetAngle(ptFrom, pt));
    return str;
}

// The number of a number or angle step: the default for an empty entry,
// its negation for "-"; typed numbers are refused.
bool bReadDefault(double& dValue)
{
    auto* pNumber = dynamic_cast<CRInpNum*>(pCurrentStep());
    return pNumber != nullptr && pNumber->bGetDefault(dValue);
}

// Tested before pGetPoint is dereferenced, since the current step may be absent or of another
// kind.
bool bPointStep()
{
    CRInput* pStep = pCurrentStep();
    return pStep != nullptr && pStep->bIsPointInput();
}
} // namespace kvcmddecking

// ---------------------------------------------------------------------------
// Decking area

CRCmdDeckingBoundary::CRCmdDeckingBoundary(UINT nId, BYTE bStartedByCommand)
    : CRCmdPolygon(nId), m_bStartedByCommand(bStartedByCommand)
{
    using namespace kvcmddecking;
    // Each start sets the switch anew: off when another command started this one, on otherwise,
    // whatever the last run left in the static.
    s_bShowProps = bStartedByCommand ? 0 : 1;
    pShowProps = &s_bShowProps;
    if (CKapDoc* pDoc = pGetActiveDoc(); pDoc != nullptr && pGetActiveKapView() != nullptr)
    {
        vTakeDefaults();
        vSwitchOnShowFlag(nDeckingBoundariesFlag, &CKapDoc::vDrawDeckingBoundaries);
    }
}

CRCmdDeckingBoundary::~CRCmdDeckingBoundary() { vDeletePending(); }

// Called by the destructor, by Escape, before a new area is built and after its copy is added, so
// it has to accept that nothing is pending. Setting the pointer to null keeps a later call from
// deleting the same area twice.
void CRCmdDeckingBoundary::vDeletePending()
{
    if (m_pPending == nullptr)
        return;
    m_pPending->vReleaseComponents(pGetActiveDoc());
    delete m_pPending;
    m_pPending = nullptr;
}

// Without a default area both members keep the values they had. The rotation is later offered as
// the default of step 4, while step 3 offers the first vertex and not the setting-out point taken
// here.
void CRCmdDeckingBoundary::vTakeDefaults()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRDeckingBoundary* pDefault = pDoc != nullptr ? pDoc->pGetDefaultDeckingBoundary() : nullptr;
    if (pDefault == nullptr)
        return;
    m_ptSettingOut = pDefault->m_ptSettingOut;
    m_dRotation = pDefault->m_dRotation;
}

// Step 0 starts an outline, 1 takes its first point, 2 each further point, 3 the setting-out point
// and 4 the rotation; 5 builds the area. The move from 2 to 3 is made in vFinishOutline, not here.
void CRCmdDeckingBoundary::vDo()
{
    using namespace kvcmddecking;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr || pActive->GetDocument() == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        aVertices.RemoveAll();
        vTakeDefaults();
        ptSavedLast = pActive->lastPoint.m_pt;
        vAskPoint(nSpecifyPointPrompt, nPointKind);
        nStep = 1;
        return;
    case 1:
    {
        if (!bPointStep())
            return;
        const CGPoint p = ptTakePoint();
        aVertices.Add(p);
        vAskPoint(nToPointPrompt, nPointKind);
        nStep = 2;
        vStartRubberBand(p);
        return;
    }
    case 2:
    {
        vStopRubberBand();
        if (!bPointStep() || aVertices.GetSize() == 0)
            return;
        const CGPoint L = aVertices[aVertices.GetSize() - 1];
        const CGPoint ptEntered = *pCurrentStep()->pGetPoint();
        CGPoint ptOrtho, q;
        // Ortho is applied first, measured from the last vertex, and its result is then projected
        // to the guide. The corrected point q, not the raw entry, becomes the last point and the
        // vertex.
        pActive->pointBuffer.vApplyOrtho(L, ptEntered, ptOrtho);
        pActive->pointBuffer.vProjectToGuide(L, ptOrtho, q);
        pActive->lastPoint.vSet(q);
        if (nCmdID == nRectangleId)
        {
            // The first vertex and the entered point are opposite corners, and the other two are
            // made from their coordinates. From (0,0) and (4000,3000) the outline is (0,0),
            // (4000,0), (4000,3000), (0,3000).
            const CGPoint V = aVertices[0];
            aVertices.Add(CGPoint(q.x, V.y, 0.0));
            aVertices.Add(q);
            aVertices.Add(CGPoint(V.x, q.y, 0.0));
            vFinishOutline();
            return;
        }
        // A point on the last vertex or back on the first one closes the outline and is not added
        // itself: three points and then the first again leave three vertices, not four.
        if (q.bNear2D(L) || q.bNear2D(aVertices[0]))
        {
            vFinishOutline();
            return;
        }
        aVertices.Add(q);
        vAddEdge(L, q);
        vAskPoint(nToPointPrompt, nPointKind);
        vStartRubberBand(q);
        return;
    }
    case 3:
        if (!bPointStep())
            return;
        m_ptSettingOut = *pCurrentStep()->pGetPoint();
        nStep = 4;
        CKapView::vSetInput(pActive, new CRInpAngle(nRotationPrompt, nAngleKind, m_dRotation, m_ptSettingOut), true);
        vStartRubberBand(m_ptSettingOut);
        return;
    case 4:
    {
        double dRotation = 0.0;
        if (!bReadDefault(dRotation))
            return;
        m_dRotation = dRotation;
        // The rotation's band is drawn at this step only: taken away later
        // it would stay on the plan under the property sheet.
        vStopRubberBand();
        nStep = 5;
        [[fallthrough]];
    }
    case 5:
        vStopRubberBand();
        // Reset before the area is made, so that the vDo at the end of this case begins a new
        // outline.
        nStep = 0;
        // A cancelled sheet has already restarted the outline.
        if (!bMakePendingBoundary())
            return;
        vCreateObject();
        if (m_bStartedByCommand)
        {
            // The end is posted, so this call has returned before the command is taken down.
            vPostToMain(ID_COMMAND_END);
            return;
        }
        vDo();
        return;
    default: return;
    }
}

// Closes the outline. Fewer than three vertices enclose no area, so such an outline is dropped and
// the next one begun; otherwise the setting-out point is asked for, with the first vertex as its
// default.
void CRCmdDeckingBoundary::vFinishOutline()
{
    using namespace kvcmddecking;
    // The edges were only there to snap to while the outline grew.
    vRemoveEdges();
    if (aVertices.GetSize() < 3)
    {
        vNextOutline();
        return;
    }
    if (CKapView* pActive = pGetActiveKapView())
        CKapView::vSetInput(pActive, new CRInpPnt(nSettingOutPrompt, nPointKind, aVertices[0]), true);
    nStep = 3;
}

// The display settings of the default area are copied in before the layout or the property sheet,
// so both work with the final style. With the sheet switched off the layout is made here. After a
// cancel, vOnEscape has already deleted the pending area, so m_pPending is null and the caller
// must not go on to vCreateObject.
bool CRCmdDeckingBoundary::bMakePendingBoundary()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    vDeletePending();
    m_pPending = new CRDeckingBoundary(pDoc, aVertices, m_ptSettingOut, m_dRotation);
    if (CRDeckingBoundary* pDefault = pDoc->pGetDefaultDeckingBoundary())
    {
        m_pPending->m_bShowSettingOut = pDefault->m_bShowSettingOut;
        m_pPending->m_SheetStyle.m_aPnts.RemoveAll();
        m_pPending->m_SheetStyle.vCopyFrom(pDefault->m_SheetStyle);
    }
    if (s_bShowProps)
    {
        if (!bEditDeckingBoundaries(m_pPending, nullptr))
        {
            nStep = 0;
            vOnEscape();
            return false;
        }
    }
    else
        m_pPending->vLayoutComponents();
    return true;
}

// The project receives a copy; the pending area stays with the command and is deleted at the end.
// The undo step is stored before vAdd, so that it holds the project without the new area.
void CRCmdDeckingBoundary::vCreateObject()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || m_pPending == nullptr)
        return;
    pDoc->vStoreUndoStep(nCmdID);
    auto* pNew = new CRDeckingBoundary(*m_pPending);
    pNew->vSetLayer(nGetActiveFrameLayer());
    pNew->vAdd(pDoc);
    pDoc->UpdateAllViews(nullptr);
    pDoc->vUpdateView(pGetActiveKapView());
    pDoc->vSetModified(true);
    vDeletePending();
}

void CRCmdDeckingBoundary::vOnEscape()
{
    vDeletePending();
    CRCmdPolygon::vOnEscape();
}

void CRCmdDeckingBoundary::vOnStepBack()
{
    // Once the outline is finished, going back asks for the setting-out
    // point again, and from there the outline is drawn anew.
    if (nStep == 4)
    {
        vStopRubberBand();
        if (CKapView* pActive = pGetActiveKapView())
            CKapView::vSetInput(pActive, new CRInpPnt(kvcmddecking::nSettingOutPrompt, kvcmddecking::nPointKind,
                                                     aVertices[0]),
                                true);
        nStep = 3;
        return;
    }
    if (nStep == 3)
    {
        vOnEscape();
        return;
    }
    CRCmdPolygon::vOnStepBack();
}

// Up to step 2 the polygon's own band is drawn. Step 3 has none, and at step 4 a line from the
// anchor to the cursor shows the rotation. The same line drawn twice disappears, because it is an
// XOR line.
void CRCmdDeckingBoundary::vDrawRubberBand()
{
    if (nStep <= 2)
    {
        CRCmdPolygon::vDrawRubberBand();
        return;
    }
    if (!bRubberBand || aVertices.GetSize() <= 2 || nStep != 4)
        return;
    const CGPoint aLine[2] = {ptAnchor, ptCur};
    vDrawXorLines(aLine, 2, false);
}

// Ortho would hold the second corner level with the first or straight above or below it, which
// leaves a rectangle without height or width. Once both corners are in, it applies again.
bool CRCmdDeckingBoundary::bSuppressOrtho() { return nCmdID == kvcmddecking::nRectangleId && nStep <= 2; }

CString CRCmdDeckingBoundary::csGetPosText(const CGPoint& pt, bool bSnapped)
{
    if (nStep == 4)
        return kvcmddecking::strDirection(ptAnchor, pt);
    return CRCommand::csGetPosText(pt, bSnapped);
}

// ---------------------------------------------------------------------------
// Decking component

CRCmdDrawDeckingComponent::CRCmdDrawDeckingComponent(UINT nId)
{
    using namespace kvcmddecking;
    nCmdID = nId;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pGetActiveKapView() == nullptr)
        return;
    vSwitchOnShowFlag(nDeckingComponentsFlag, &CKapDoc::vDrawDeckingComponents);
    if (AfxGetMainWnd() == nullptr)
        return;
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandMenuText(nId, 0));
    pShowProps = &s_bShowProps;
    // Without a default sheet, width, length and angle start at 0. Afterwards the members keep the
    // last answers, which are offered as defaults for the next sheet.
    if (const CRDeckingComponent* pDefault = pDoc->pGetDefaultDeckingComponent())
    {
        m_dAngle = m_dMadeAngle = pDefault->m_dAngle;
        m_dWidth = m_dMadeWidth = pDefault->m_dWidth;
        m_dLength = m_dMadeLength = pDefault->m_dLength;
    }
    nStep = 0;
    // The first question is asked from the constructor, so the defaults and nStep have to be set
    // by now.
    vDo();
}

CRCmdDrawDeckingComponent::~CRCmdDrawDeckingComponent() = default;

// A click is snapped first, then measured from the base point with its sign. With the base at
// (1000,500), a click at (3400,900) gives a width of 2400 or a length of 400; a click at x = 400
// gives a width of -600. Without a click the step's number is read, and its refusal is passed on.
bool CRCmdDrawDeckingComponent::bReadSize(bool bAlongY, double& dValue)
{
    auto* pClick = dynamic_cast<CRInpClick*>(pCurrentStep());
    if (pClick == nullptr)
        return false;
    if (pClick->bTakeClick())
    {
        CGPoint pt = pClick->ptCur;
        if (CKapView* pActive = pGetActiveKapView())
        {
            CGPoint ptSnapped;
            if (pActive->pointBuffer.nSnapPnt(pt, ptSnapped))
                pt = ptSnapped;
        }
        dValue = bAlongY ? pt.y - m_ptBase.y : pt.x - m_ptBase.x;
        return true;
    }
    return pClick->bGetDefault(dValue);
}

// Odd steps wait for an answer; the even steps 2, 4 and 6 ask a question again without reading
// one. An accepted answer falls through to the next question, while vOnStepBack sets an even step
// to repeat an earlier one.
void CRCmdDrawDeckingComponent::vDo()
{
    using namespace kvcmddecking;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        vAskPoint(nSpecifyPointPrompt, nPointKind);
        nStep = 1;
        return;
    case 1:
        m_ptBase = ptTakePoint();
        [[fallthrough]];
    case 2:
        vGiveStep(new CRInpClick(nWidthPrompt, nPointKind, m_dWidth));
        nStep = 3;
        vStartRubberBand(m_ptBase);
        return;
    case 3:
        if (!bReadSize(false, m_dWidth))
            return;
        vStopRubberBand();
        [[fallthrough]];
    case 4:
        vGiveStep(new CRInpClick(nLengthPrompt, nPointKind, m_dLength));
        nStep = 5;
        vStartRubberBand(m_ptBase);
        return;
    case 5:
        if (!bReadSize(true, m_dLength))
            return;
        vStopRubberBand();
        [[fallthrough]];
    case 6:
        vGiveStep(new CRInpAngle(nSpecifyAnglePrompt, nAngleKind, m_dAngle, m_ptBase));
        nStep = 7;
        vStartRubberBand(m_ptBase);
        return;
    case 7:
    {
        // bReadDefault takes a number step of whatever kind, so the check for the angle step is
        // made here first.
        if (dynamic_cast<CRInpAngle*>(pCurrentStep()) == nullptr)
            return;
        double dAngle = 0.0;
        if (!bReadDefault(dAngle))
            return;
        m_dAngle = dAngle;
        vStopRubberBand();
        vCreateComponent();
        // Set before the message is posted, so that the next vDo asks for the base point of
        // another sheet.
        nStep = 0;
        vPostToMain(ID_INPUT_COMPLETE);
        return;
    }
    default: return;
    }
}

void CRCmdDrawDeckingComponent::vCreateComponent()
{
    using namespace kvcmddecking;
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pActive = pGetActiveKapView();
    if (pDoc == nullptr || pActive == nullptr)
        return;
    pDoc->vStoreUndoStep(nCmdID);
    // Noted before the property sheet opens, so changes the user makes there do not show in these
    // members.
    m_ptMade = m_ptBase;
    m_dMadeAngle = m_dAngle;
    m_dMadeWidth = m_dWidth;
    m_dMadeLength = m_dLength;
    auto* pSheet = new CRDeckingComponent(m_ptMade, m_dMadeAngle);
    pSheet->vSetWidth(m_dMadeWidth);
    pSheet->vSetLength(m_dMadeLength);
    pSheet->vBuildOutline();
    pSheet->vSetLayer(nGetActiveFrameLayer());
    if (s_bShowProps && !pSheet->bEditProperties(nullptr))
    {
        // The sheet has not been added to the project yet, so a cancel has to delete it here.
        delete pSheet;
        pDoc->vUpdateModel(nAllStages);
        pDoc->UpdateAllViews(nullptr);
        return;
    }
    pSheet->vAdd(pDoc);
    if (CRComponentNames* pNames = pDoc->pGetComponentNames())
        pSheet->m_strName = pNames->GetName(pSheet);
    // The guard is a local object and lasts to the end of the function, so it covers the view
    // updates and vSetModified below.
    CRCommonSetting188Guard warningOff(pDoc);
    pDoc->UpdateAllViews(nullptr);
    pDoc->vUpdateView(pActive);
    pDoc->vSetModified(true);
}

// The value being asked for comes from the cursor and the ones already given from the members.
// Storing the answer before the band is stopped therefore does not change the shape that has to be
// drawn again to erase it.
void CRCmdDrawDeckingComponent::vDrawRubberBand()
{
    if (!bRubberBand || !bRubberVisible)
        return;
    double a = 0.0;
    double w = ptCur.x - m_ptBase.x;
    double l = ptCur.y - m_ptBase.y;
    switch (nStep)
    {
    case 3: break;
    case 5: w = m_dWidth; break;
    case 7:
        a = dGetAngle(m_ptBase, ptCur);
        w = m_dWidth;
        l = m_dLength;
        break;
    default: return;
    }
    // The width runs along the angle and the length at 90 degrees to it. For a base of (0,0),
    // width 2400 and length 1200, angle 0 gives (2400,0), (2400,1200), (0,1200); angle 90 gives
    // (0,2400), (-1200,2400), (-1200,0).
    CGPoint c[4];
    c[0] = m_ptBase;
    vPolarPnt(c[0], w, a, c[1]);
    vPolarPnt(c[1], l, a + 90.0, c[2]);
    vPolarPnt(c[0], l, a + 90.0, c[3]);
    vDrawXorLines(c, 4, true);
}

CString CRCmdDrawDeckingComponent::csGetPosText(const CGPoint& pt, bool bSnapped)
{
    if (nStep >= 7)
        return kvcmddecking::strDirection(m_ptBase, pt);
    return CRCommand::csGetPosText(pt, bSnapped);
}

// At the first question Escape ends the command; later it gives up the sheet in hand and goes back
// to the base point.
void CRCmdDrawDeckingComponent::vOnEscape()
{
    if (nStep == 1)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    vStopRubberBand();
    nStep = 0;
    vPostToMain(ID_INPUT_COMPLETE);
}

// Goes back one question: from the width to the base point, from the length to the width, from the
// angle to the length. The band goes first, while nStep still describes its shape. Returning to
// step 2 skips the reading in step 1, so the base point is kept.
void CRCmdDrawDeckingComponent::vOnStepBack()
{
    if (nStep == 1)
        return;
    vStopRubberBand();
    switch (nStep)
    {
    case 2:
    case 3: nStep = 0; break;
    case 4:
    case 5: nStep = 2; break;
    case 6:
    case 7: nStep = 4; break;
    default: break;
    }
    vPostToMain(ID_INPUT_COMPLETE);
}

void CRCmdDrawDeckingComponent::vTerminate() { vStopRubberBand(); }

// Stepping back is offered once the base point is given; every other command id is reported as in
// use.
bool CRCmdDrawDeckingComponent::bInUse(UINT nID)
{
    if (nID != kvcmddecking::nStepBackId)
        return true;
    return nStep >= 2;
}
