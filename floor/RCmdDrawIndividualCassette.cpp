/*
 * Turns points entered in the plan into a cassette. vDo is a step machine: each call handles one
 * input, and nStep tells which one is due, with step 3 used only by the rectangle command for the
 * joist direction. A closed outline goes to vCreateObject, which gathers the trusses and braces
 * within it, lets the wizard or the property dialog complete the cassette, and then adds it or
 * takes everything back through undo. Meanwhile vDrawRubberBand shows the outline in XOR, so a
 * band is erased by drawing exactly the same figure again.
 */
#include "floor/RCmdDrawIndividualCassette.h"

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "app/RUndoManager.h"
#include "commands/RCmdSteps.h"
#include "floor/CassettePropertyDlg.h"
#include "floor/RCassette.h"
#include "floor/RDeckingBoundary.h"
#include "platform/afx/ui/AfxFrame.h"
#include "runtime/AppUtils.h"
#include "truss/TrussAr.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CRCmdDrawIndividualCassette, CRCmdPolygon)

BOOL CRCmdDrawIndividualCassette::s_bShowProps = 1;

namespace kvcmdcassette
{
constexpr UINT nRectangleId = 33369;
constexpr UINT nFirstCornerPrompt = 2487;
constexpr UINT nOppositeCornerPrompt = 2488;
constexpr UINT nJoistDirectionPrompt = 2489;
constexpr UINT nSpecifyPointPrompt = 62224;
constexpr UINT nToPointPrompt = 62231;
constexpr short nPointKind = 7;
constexpr int nCassettesFlag = 57;
constexpr int nViewMaskFlag = 37;
constexpr int nAllStages = 2047;
// Project setting: members of every storey work together (0: storeys apart).
constexpr int nSettingStoreysTogether = 164;

bool bActiveChild()
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    return pMain != nullptr && dynamic_cast<CKapMDIChildFrame*>(pMain->MDIGetActive()) != nullptr;
}

// Steps 2 and 3 of vDo dereference the step's point, so they ask this first.
bool bPointStep()
{
    CRInput* pStep = pCurrentStep();
    return pStep != nullptr && pStep->bIsPointInput();
}

// The direction's angle with the x axis, 0 to 180 degrees.
double dAngleToXAxis(const CGPoint& ptFrom, const CGPoint& ptTo)
{
    const double dx = ptTo.x - ptFrom.x;
    const double dy = ptTo.y - ptFrom.y;
    const double dLength = std::hypot(dx, dy);
    // Equal points have no direction; returning early avoids a division by zero.
    if (dLength == 0.0)
        return 0.0;
    // Rounding could push the quotient just past 1, where acos has no result; the clamp prevents
    // that.
    return std::acos(std::clamp(dx / dLength, -1.0, 1.0)) * 180.0 / M_PI;
}

// Only for a cassette that has not been added to the project, since it is deleted here.
void vDiscard(CKapDoc* pDoc, CRCassette* pCassette)
{
    delete pCassette;
    // Making the cassette took its braces from the cassettes that held them
    // and bridged their strongbacks: the step recorded before gives the
    // project back as it was.
    if (CRUndoManager* pUndo = pDoc->pGetUndoManager())
        pUndo->vStepBack();
    pDoc->vUpdateModel(nAllStages);
    pDoc->UpdateAllViews(nullptr);
}
} // namespace kvcmdcassette

CRCommand* pStartCassetteWizardCommand(UINT nId)
{
    auto* pCommand = new CRCmdDrawIndividualCassette(nId);
    // Set after the constructor, which clears it; that is early enough, because only vCreateObject
    // reads it.
    pCommand->m_bWizard = true;
    return pCommand;
}

CRCmdDrawIndividualCassette::CRCmdDrawIndividualCassette(UINT nId) : CRCmdPolygon(nId)
{
    using namespace kvcmdcassette;
    m_bWizard = false;
    if (nId == nRectangleId)
        vDo();
    pShowProps = &s_bShowProps;
    vSwitchOnShowFlag(nCassettesFlag, &CKapDoc::vDrawCassettes);
}

bool CRCmdDrawIndividualCassette::bRectangle() const { return nCmdID == kvcmdcassette::nRectangleId; }

// The opposite corner lies diagonally from the first, so a lock to the axes would flatten the
// rectangle.
bool CRCmdDrawIndividualCassette::bSuppressOrtho() { return bRectangle() && nStep <= 3; }

void CRCmdDrawIndividualCassette::vDo()
{
    using namespace kvcmdcassette;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    const bool bRect = bRectangle();
    switch (nStep)
    {
    case 0:
        aVertices.RemoveAll();
        ptSavedLast = pActive->lastPoint.m_pt;
        vAskPoint(bRect ? nFirstCornerPrompt : nSpecifyPointPrompt, nPointKind);
        nStep = 1;
        return;
    case 1:
    {
        // An input that is not a point leaves nStep as it is.
        if (!bPointStep())
            return;
        const CGPoint p = ptTakePoint();
        aVertices.Add(p);
        vStartRubberBand(p);
        vAskPoint(bRect ? nOppositeCornerPrompt : nToPointPrompt, nPointKind);
        nStep = 2;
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
        // The entered point is first held to the ortho direction from the last vertex and then
        // projected to the guide. The outline and the last point both take the result q, not the
        // raw input.
        pActive->pointBuffer.vApplyOrtho(L, ptEntered, ptOrtho);
        pActive->pointBuffer.vProjectToGuide(L, ptOrtho, q);
        pActive->lastPoint.vSet(q);
        if (bRect)
        {
            // The corners run round from the first: (0, 0) and (6000, 2400) give (0, 0), (6000,
            // 0), (6000, 2400), (0, 2400). Step 3 and the band rely on 0 and 2 being opposite.
            const CGPoint first = aVertices[0];
            aVertices.Add(CGPoint(q.x, first.y, 0.0));
            aVertices.Add(q);
            aVertices.Add(CGPoint(first.x, q.y, 0.0));
        }
        else if (!q.bNear2D(L) && !q.bNear2D(aVertices[0]))
        {
            // A point away from both the last and the first vertex extends the outline, and step 2
            // repeats. A point on either of them closes it and is not added again.
            aVertices.Add(q);
            vAddEdge(L, q);
            vAskPoint(nToPointPrompt, nPointKind);
            vStartRubberBand(q);
            return;
        }
        // The outline is closed; its edges were there to snap to while it grew.
        vRemoveEdges();
        // Fewer than three vertices enclose nothing, so no cassette is made.
        if (aVertices.GetSize() < 3)
        {
            vNextOutline();
            return;
        }
        if (!bRect)
        {
            vCreateObject();
            vNextOutline();
            return;
        }
        // The band of the joist direction is drawn as step 3 draws it, so
        // that its erasing matches.
        nStep = 3;
        vStartRubberBand(aVertices[1]);
        CKapView::vSetInput(pActive, new CRInpPnt(nJoistDirectionPrompt, nPointKind, aVertices[1]), true);
        return;
    }
    case 3:
    {
        vStopRubberBand();
        if (aVertices.GetSize() != 4 || !bPointStep())
            return;
        const CGPoint ptDirection = *pCurrentStep()->pGetPoint();
        // A point on the first corner gives no direction, and the outline is dropped.
        if (ptDirection.bNear2D(aVertices[0]))
        {
            vNextOutline();
            return;
        }
        const double dAngle = dAngleToXAxis(aVertices[0], ptDirection);
        // A direction nearer to the y axis swaps corners 1 and 3. A point at (100, 500) from the
        // first corner gives about 78.7 degrees, so (0, 0), (6000, 0), (6000, 2400), (0, 2400)
        // becomes (0, 0), (0, 2400), (6000, 2400), (6000, 0). At exactly 45 or 135 degrees the
        // order stays.
        if (dAngle > 45.0 && dAngle < 135.0)
        {
            // The first edge runs along the joists.
            const CGPoint p1 = aVertices[1];
            aVertices[1] = aVertices[3];
            aVertices[3] = p1;
        }
        vCreateObject();
        aVertices.RemoveAll();
        vNextOutline();
        return;
    }
    default: return;
    }
}

void CRCmdDrawIndividualCassette::vCreateObject()
{
    using namespace kvcmdcassette;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || !bActiveChild())
        return;
    // Must come before the cassette is constructed, because vDiscard returns the project to this
    // step.
    pDoc->vStoreUndoStep(nCmdID);
    // The cassette goes on the frame's current layer; while storeys are kept
    // apart a joist of the floor below under the same outline is no member.
    const int nLayer = nGetActiveFrameLayer();
    const bool bEveryStorey = pDoc->nGetCommonInt(nSettingStoreysTogether) != 0;
    // Serves trusses and braces alike. An empty entry fails the cast and is passed over; the layer
    // is compared only while storeys are kept apart.
    auto bTakes = [&](CObject* pObject) {
        auto* pRObject = dynamic_cast<CRObject*>(pObject);
        return pRObject != nullptr && (bEveryStorey || pRObject->nGetLayer() == nLayer) &&
               pRObject->bEndsInPntArray(aVertices);
    };
    CObArray aMembers;
    CRTrussAr* pTrusses = pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; pTrusses != nullptr && i < pTrusses->GetSize(); ++i)
        if (bTakes(pTrusses->GetAt(i)))
            aMembers.Add(pTrusses->GetAt(i));
    CObArray aBraces;
    CRObAr* pBraces = pDoc->pGetBraceAr();
    for (INT_PTR i = 0; i < pBraces->GetSize(); ++i)
        if (bTakes(pBraces->GetAt(i)))
            aBraces.Add(pBraces->GetAt(i));
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    auto* pCassette = new CRCassette(aVertices, aMembers, aBraces);
    pCassette->vSetViewMaskForLevel(pActive->showMode.nGetFlag(nViewMaskFlag));
    pCassette->vSetNextMark(pDoc);
    CRDeckingBoundary* pDecking = nullptr;
    // With the wizard flag the wizard completes the cassette; otherwise the property dialog does
    // so if s_bShowProps is 1, and if not, the cassette is added unasked. Cancelling either one
    // discards it.
    if (m_bWizard)
    {
        if (CRCassette* pTemplate = pDoc->pGetDefaultCassette())
            pCassette->vCopyPart(2, *pTemplate);
        if (!bRunCassetteWizard(pCassette, pDecking))
        {
            vDiscard(pDoc, pCassette);
            return;
        }
    }
    else if (s_bShowProps == 1 && !pCassette->bEditProperties(nullptr))
    {
        vDiscard(pDoc, pCassette);
        return;
    }
    // Until vAdd the cassette belongs to this method, which is why the cancelled branches above
    // delete it. The layer is set before it joins the project.
    pCassette->vSetLayer(nLayer);
    pCassette->vAdd(pDoc);
    if (pDecking != nullptr)
    {
        pDecking->vSetLayer(nLayer);
        pDecking->vAdd(pDoc);
    }
    pDoc->UpdateAllViews(nullptr);
    pDoc->vUpdateView(pActive);
    pDoc->vSetModified(true);
}

void CRCmdDrawIndividualCassette::vDrawRectangleBand(const CGPoint& p, const CGPoint& q)
{
    // The first corner is repeated as the fifth point to close the ring.
    const CGPoint aOutline[5] = {p, CGPoint(q.x, p.y, p.z), q, CGPoint(p.x, q.y, q.z), p};
    vDrawXorLines(aOutline, 5, false);
    if (CKapView* pActive = pGetActiveKapView())
    {
        CREraseDC dc(FALSE);
        pActive->vDrawRectDimensions(&dc, p, q);
    }
}

void CRCmdDrawIndividualCassette::vDrawRubberBand()
{
    if (!bRectangle())
    {
        CRCmdPolygon::vDrawRubberBand();
        return;
    }
    if (!bRubberBand || !bRubberVisible || aVertices.GetSize() == 0)
        return;
    // Step 1 counts too, because vDo starts the band before it moves nStep to 2; both steps must
    // draw the same figure for the erasing to match.
    if (nStep == 1 || nStep == 2)
    {
        vDrawRectangleBand(aVertices[0], ptCur);
        const CGPoint aDiagonal[2] = {ptCur, aVertices[0]};
        vDrawXorLines(aDiagonal, 2, false);
        return;
    }
    if (nStep == 3 && aVertices.GetSize() == 4)
    {
        // The rectangle is fixed by now, and only the line from the first corner to the cursor
        // moves.
        vDrawRectangleBand(aVertices[0], aVertices[2]);
        const CGPoint aDirection[2] = {aVertices[0], ptCur};
        vDrawXorLines(aDirection, 2, false);
    }
}
