/*
 * Puts a new surface into an existing roof plane by two clicked points. vDo steps through nStep: 0
 * prompts, 1 takes the first point and creates the surface, 2 takes the second and completes it,
 * after which the cycle starts again. Between the clicks the surface already exists but is
 * unfinished, held in m_pPlane and m_pSurface, with an undo step stored and undo switched off.
 * Whatever leaves that state has to settle it: vTakeSecondPoint by keeping the surface,
 * vDropSurface by deleting it and discarding the undo step.
 */
#include "roofgen/RCmdSurf.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "core/RPointBuffer.h"
#include "drawing/RPickMode.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RRoofInputText.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"

#include <cmath>

namespace kvcmdsurf
{
enum
{
    IDS_FIRST_BASE_POINT = 62522,
    IDS_SECOND_BASE_POINT = 62523,
};
constexpr short nPressFlags = 2;
constexpr short nPointFlags = 7;
constexpr UINT nGoBack = 32801;
constexpr UINT nExecute = 32802;
constexpr int nPlanesShowFlag = 51;
constexpr int nPlanesShowFlagOld = 7;
constexpr int nCommandShowFlag = 12;
constexpr int nPlanesOnFlag51Setting = 208;
constexpr int nStageRoof = 4;

// Kept outside the command object, so the choice lasts from one run to the next; the constructor
// hands its address to pShowProps and vTakeSecondPoint reads it.
BOOL g_bShowProps = FALSE;



void vAsk(UINT nPrompt, short nFlags) { vGiveStep(new CRInpPoint(nPrompt, nFlags)); }
} // namespace kvcmdsurf

CRCmdSurf::CRCmdSurf(UINT nID)
{
    nCmdID = nID;
    pShowProps = &kvcmdsurf::g_bShowProps;
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandText(nID, 0, 0));
    CKapDoc* pDoc = pGetActiveDoc();
    if (CKapChildFrame* pFrame = pGetActiveKapFrame())
    {
        // Remembered before the flag is forced on, because vTerminate compares with this value and
        // puts it back.
        m_bSavedShowFlag12 = pFrame->bShowFlag(kvcmdsurf::nCommandShowFlag);
        pFrame->vSetShowFlag(kvcmdsurf::nCommandShowFlag, 1);
        if (!pFrame->bShowFlag(kvcmdsurf::nPlanesShowFlag) && pDoc != nullptr
            && pDoc->nGetCommonInt(kvcmdsurf::nPlanesOnFlag51Setting) == 1)
            pFrame->vSetShowFlag(kvcmdsurf::nPlanesShowFlag, 1);
        else if (!pFrame->bShowFlag(kvcmdsurf::nPlanesShowFlagOld))
            pFrame->vSetShowFlag(kvcmdsurf::nPlanesShowFlagOld, 1);
        vRedrawActiveDoc();
    }
    nStep = 0;
    vDo();
}

bool CRCmdSurf::bInUse(UINT nID)
{
    if (nID == kvcmdsurf::nGoBack)
        return nStep >= 2;
    if (nID == kvcmdsurf::nExecute)
        return false;
    return true;
}

void CRCmdSurf::vSnapToPlane(CGPoint& ptClick) const
{
    const CGPoint pt = ptClick;
    CKapDoc* pDoc = pGetActiveDoc();
    const CRRoofPlane* pPlane = m_pPlane;
    if (pPlane == nullptr && pDoc != nullptr && pDoc->pGetRoofPlaneAr()->GetSize() > 0)
        pPlane = pDoc->pGetRoofPlaneAr()->pGetPlane(0);
    bool bPlane = false;
    CGPoint ptPlane;
    double dBest = 0.0;
    int rx = 0, ry = 0;
    const bool bRange = pDoc == nullptr || pDoc->pGetPickMode()->bGetRange(rx, ry);
    for (short i = 0; pPlane != nullptr && i < pPlane->nGetLimitLineCount(); ++i)
    {
        const CRPlaneLimitLine* pLine = pPlane->m_LimitArea.pGetLine(i);
        CGPoint ptFoot;
        if (pLine == nullptr || !bGetFootPntOnSegment(pLine->m_Pnt1, pLine->m_Pnt2, pt, ptFoot))
            continue;
        const double d = pt.dDist(ptFoot);
        // The range is a box, not a circle: with rx and ry at 50 a foot 40 off in both directions
        // passes, though it is 56.6 away. When the pick mode gives no range, distance alone
        // decides.
        if (bRange && (std::fabs(ptFoot.x - pt.x) > rx || std::fabs(ptFoot.y - pt.y) > ry))
            continue;
        if (!bPlane || d < dBest)
        {
            bPlane = true;
            dBest = d;
            ptPlane = ptFoot;
        }
    }
    CGPoint ptView;
    CKapView* pActive = pGetActiveKapView();
    const bool bView = pActive != nullptr && pActive->pointBuffer.nSnapPnt(pt, ptView) != 0;
    // The view's snap wins only when strictly nearer: foot at 30 and snap at 20 gives the snap,
    // both at 30 gives the foot. With neither found the click stays as it was.
    if (bPlane && bView)
        ptClick = pt.dDist(ptView) < dBest ? ptView : ptPlane;
    else if (bPlane)
        ptClick = ptPlane;
    else if (bView)
        ptClick = ptView;
}

void CRCmdSurf::vDo()
{
    switch (nStep)
    {
    case 0:
        kvcmdsurf::vAsk(kvcmdsurf::IDS_FIRST_BASE_POINT, kvcmdsurf::nPressFlags);
        nStep = 1;
        return;
    case 1:
        vTakeFirstPoint();
        return;
    case 2:
        vTakeSecondPoint();
        return;
    default:
        return;
    }
}

void CRCmdSurf::vTakeFirstPoint()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CGPoint pt = ptTakePoint();
    vSnapToPlane(pt);
    // Stored before the loop makes a surface, so that it holds the roof as it was; discarded below
    // when no plane takes the point. Undo then stays off until the surface is finished or dropped.
    pDoc->vStoreUndoStep(nCmdID, 0);
    vSetActiveUndo(false);
    CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr();
    for (INT_PTR i = 0; i < pPlanes->GetSize() && m_pPlane == nullptr; ++i)
    {
        CRRoofPlane* pPlane = pPlanes->pGetPlane(i);
        if (pPlane == nullptr)
            continue;
        // Asked before the surface is made: a plane with one surface of its
        // own refuses a second.
        const bool bAccepts = pPlane->bAcceptsInsertedSurface();
        CRRoofSurface* pSurface = pPlane->pCreateSurfaceAt(pt);
        if (pSurface == nullptr)
            continue;
        if (bAccepts)
        {
            m_pPlane = pPlane;
            m_pSurface = pSurface;
        }
        else
        {
            // A surface made on a plane that refuses it is taken out before it is freed, and the
            // search goes on with the next plane.
            pSurface->vRemove(pDoc);
            delete pSurface;
        }
    }
    if (m_pPlane == nullptr)
    {
        pDoc->vDiscardUndoStep();
        vSetActiveUndo(true);
        kvcmdsurf::vAsk(kvcmdsurf::IDS_FIRST_BASE_POINT, kvcmdsurf::nPressFlags);
        return;
    }
    if (CKapView* pActive = pGetActiveKapView())
        pActive->lastPoint.vSet(pt);
    vStartRubberBand(pt);
    kvcmdsurf::vAsk(kvcmdsurf::IDS_SECOND_BASE_POINT, kvcmdsurf::nPressFlags);
    nStep = 2;
}

void CRCmdSurf::vTakeSecondPoint()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (m_pPlane == nullptr || m_pSurface == nullptr)
        return;
    CGPoint pt = ptTakePoint();
    vSnapToPlane(pt);
    // After a refused end point the step, the surface and the rubber band stay, and the second
    // point is asked for again.
    if (!m_pPlane->bSetLastSurfaceEnd(pt))
    {
        kvcmdsurf::vAsk(kvcmdsurf::IDS_SECOND_BASE_POINT, kvcmdsurf::nPointFlags);
        return;
    }
    if (CKapView* pActive = pGetActiveKapView())
        pActive->lastPoint.vSet(pt);
    vStopRubberBand();
    if (kvcmdsurf::g_bShowProps && !bEditRoofSurface(m_pSurface, nullptr, nEditNewSurfaceMode))
    {
        m_pSurface->vClearBase2();
        CGPoint ptBase;
        m_pSurface->vGetBase1Pnt(ptBase);
        vStartRubberBand(ptBase);
        kvcmdsurf::vAsk(kvcmdsurf::IDS_FIRST_BASE_POINT, kvcmdsurf::nPointFlags);
        return;
    }
    m_pSurface->vUpdateLines();
    // Letting go of the pointers leaves the surface with its plane; from here on vDropSurface
    // would find nothing to delete.
    m_pPlane = nullptr;
    m_pSurface = nullptr;
    if (pDoc != nullptr)
    {
        pDoc->vSetModified(true);
        pDoc->vUpdateModel(kvcmdsurf::nStageRoof);
    }
    vRedrawActiveDoc();
    vSetActiveUndo(true);
    nStep = 0;
    vDo();
}

void CRCmdSurf::vDropSurface()
{
    CKapDoc* pDoc = pGetActiveDoc();
    // The order of the tests matters: the plane pointer is looked up in the document before
    // bHasSurface is called through it, and the surface is freed only while the plane still holds
    // it. A plane or surface already gone is just forgotten.
    if (m_pSurface != nullptr && m_pPlane != nullptr && pDoc != nullptr
        && iFindInArray(*pDoc->pGetRoofPlaneAr(), m_pPlane) >= 0 && m_pPlane->bHasSurface(m_pSurface))
    {
        m_pSurface->vRemove(pDoc);
        delete m_pSurface;
    }
    m_pSurface = nullptr;
    m_pPlane = nullptr;
    if (pDoc != nullptr)
        pDoc->vDiscardUndoStep();
    vSetActiveUndo(true);
}

void CRCmdSurf::vOnEscape()
{
    vStopRubberBand();
    if (nStep < 2)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    vDropSurface();
    vRedrawActiveDoc();
    nStep = 0;
    vDo();
}

void CRCmdSurf::vOnStepBack()
{
    if (nStep < 2)
        return;
    vStopRubberBand();
    vDropSurface();
    vRedrawActiveDoc();
    kvcmdsurf::vAsk(kvcmdsurf::IDS_FIRST_BASE_POINT, kvcmdsurf::nPointFlags);
    // Set directly to 1 because the prompt has just been given; going through step 0 would ask a
    // second time.
    nStep = 1;
}

void CRCmdSurf::vTerminate()
{
    if (pGetActiveDoc() == nullptr)
        return;
    // Ending between the two clicks must not leave a half-made surface in the roof.
    if (nStep == 2)
        vDropSurface();
    vStopRubberBand();
    if (CKapChildFrame* pFrame = pGetActiveKapFrame();
        pFrame != nullptr && pFrame->bShowFlag(kvcmdsurf::nCommandShowFlag) != m_bSavedShowFlag12)
    {
        pFrame->vSetShowFlag(kvcmdsurf::nCommandShowFlag, m_bSavedShowFlag12 ? 1 : 0);
        vRedrawActiveDoc();
    }
    CRCommand::vTerminate();
}
