/*
 * Runs a step machine in vDo: a step either puts up a prompt or reads the answer to the one
 * before, and nStep tells which comes next. Steps 2 to 5 repeat for each edge (point, line, slope,
 * closing test), and steps 6 and 7 ask for the height of a new plane. m_aLimitLines and
 * m_aNewSurfaces record in drawing order what this run has added, so that step back and Escape can
 * take it out from the end. A new plane belongs to the command until vCommit gives it to the
 * document and clears the pointer.
 */
#include "roofgen/RCmdRoof.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/RPointBuffer.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RRoofInputText.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "trussedit/RoofModelQueries.h"
#include "trussedit/WallGeometry.h"
#include "trussedit/WallPlateData.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"
#include "views/RInputSurfHeight.h"

#include <cmath>
#include <cstdlib>

namespace kvcmdroof
{
enum
{
    IDS_SPECIFY_POINT = 62224,
    IDS_SPECIFY_SLOPE = 62525,
    IDS_POINT_FOR_Z = 62526,
    IDS_Z_LEVEL = 62527,
};
constexpr short nPointFlags = 7;
constexpr short nSlopeFlags = 9;
constexpr UINT nGoBack = 32801;
constexpr int nDefaultHeightReal = 8;
constexpr int nDefaultSlopeReal = 7;
constexpr int nPlanesShowFlag = 51;
constexpr int nPlanesShowFlagOld = 7;
constexpr int nCommandShowFlag = 12;
constexpr int nPlanesOnFlag51Setting = 208;
// An edge with exactly this slope gets no surface; vTakeSlope stores a null entry for it.
constexpr double dGable = 90.0;
constexpr int nStageRoof = 4;

// The class's choice of showing the properties on Execute, for the run.
BOOL g_bShowProps = FALSE;




// Takes a line the drawing added out of its plane's chain and deletes it.
void vDeleteLine(CRRoofPlane* pPlane, CRPlaneLimitLine* pLine)
{
    if (pLine == nullptr)
        return;
    // A neighbour is unlinked only while it still points to this line, so a link that already
    // leads elsewhere is left alone.
    if (pLine->m_pPrev != nullptr && pLine->m_pPrev->m_pNext == pLine)
        pLine->m_pPrev->vSetNext(nullptr);
    if (pLine->m_pNext != nullptr && pLine->m_pNext->m_pPrev == pLine)
        pLine->m_pNext->vSetPrev(nullptr);
    if (pPlane != nullptr)
    {
        pPlane->m_LimitArea.m_bIsLocked = 0;
        pPlane->m_LimitArea.vDetachLine(pLine);
        // m_pNew must not go on pointing to the line, which is deleted below.
        if (pPlane->m_LimitArea.m_pNew == pLine)
            pPlane->m_LimitArea.m_pNew = nullptr;
    }
    delete pLine;
}
} // namespace kvcmdroof


CRCmdRoof::CRCmdRoof(UINT nID)
{
    nCmdID = nID;
    pShowProps = &kvcmdroof::g_bShowProps;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc != nullptr)
    {
        m_dDefaultHeight = pDoc->dGetCommonReal(kvcmdroof::nDefaultHeightReal);
        m_dDefaultSlope = pDoc->dGetCommonReal(kvcmdroof::nDefaultSlopeReal);
    }
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandText(nID, 0, 0));
    if (CKapChildFrame* pFrame = pGetActiveKapFrame())
    {
        // The state is read before the flag is forced on, because vTerminate puts this value back.
        m_bSavedShowFlag12 = pFrame->bShowFlag(kvcmdroof::nCommandShowFlag);
        pFrame->vSetShowFlag(kvcmdroof::nCommandShowFlag, 1);
        // With flag 51 off and setting 208 equal to 1, flag 51 is switched on. Otherwise flag 7 is
        // switched on if it is off. When neither applies and flag 12 was on already, nothing has
        // changed on the screen, and pDoc is set to null just to skip the redraw below.
        if (!pFrame->bShowFlag(kvcmdroof::nPlanesShowFlag) && pDoc != nullptr && pDoc->nGetCommonInt(kvcmdroof::nPlanesOnFlag51Setting) == 1)
            pFrame->vSetShowFlag(kvcmdroof::nPlanesShowFlag, 1);
        else if (!pFrame->bShowFlag(kvcmdroof::nPlanesShowFlagOld))
            pFrame->vSetShowFlag(kvcmdroof::nPlanesShowFlagOld, 1);
        else if (m_bSavedShowFlag12)
            pDoc = nullptr;
        if (pDoc != nullptr)
            vRedrawActiveDoc();
    }
    nStep = 0;
    vDo();
}

CRCmdRoof::~CRCmdRoof()
{
    m_aLimitLines.RemoveAll();
    m_aNewSurfaces.RemoveAll();
}

// Going back needs a second stored point, that is, at least one segment drawn. Other command IDs
// are reported as available.
bool CRCmdRoof::bInUse(UINT nID)
{
    if (nID == kvcmdroof::nGoBack)
        return aPnts.GetSize() > 1;
    return true;
}

void CRCmdRoof::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    CRCmdPnts::vDraw(pDC, pContext);
    // A new plane is not in the document yet: the command shows it.
    if (aPnts.GetSize() >= 2 && m_pPlane != nullptr && m_bNewPlane && pContext != nullptr)
        m_pPlane->vDraw(pDC, pContext, 0, 0);
}

// Takes the first plane of the document that answers 2 for the point, and otherwise starts an
// empty one. m_bNewPlane settles ownership from here on: only a new plane may be deleted as a
// whole by the command.
void CRCmdRoof::vFindOrCreatePlane(const CGPoint& pt)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRRoofPlaneAr* pPlanes = pDoc != nullptr ? pDoc->pGetRoofPlaneAr() : nullptr;
    for (INT_PTR i = 0; pPlanes != nullptr && i < pPlanes->GetSize(); ++i)
    {
        CRRoofPlane* pPlane = pPlanes->pGetPlane(i);
        if (pPlane != nullptr && pPlane->nClassifyPoint(pt) == 2)
        {
            m_pPlane = pPlane;
            m_bNewPlane = false;
            // This line was there before the drawing. It takes index 0, where nOwnLines leaves it
            // out of the count, so that undoing the drawing does not delete it.
            m_aLimitLines.Add(pPlane->pGetLimitLineAt(pt));
            return;
        }
    }
    vNewEmptyPlane();
}

// The document does not know this plane yet, so each path that gives the drawing up has to delete
// it.
void CRCmdRoof::vNewEmptyPlane()
{
    m_pPlane = new CRRoofPlane;
    m_bNewPlane = true;
    m_pPlane->vSetLayer(nGetActiveFrameLayer());
}

// The size of the array is not enough, as edges without a surface hold null entries: {null, null}
// has two entries but no surface.
bool CRCmdRoof::bAnySurface() const
{
    for (INT_PTR i = 0; i < m_aNewSurfaces.GetSize(); ++i)
        if (m_aNewSurfaces.GetAt(i) != nullptr)
            return true;
    return false;
}

int CRCmdRoof::nOwnLines() const
{
    // With three entries, a new plane has 3 own lines and an existing plane 3 - 1 = 2.
    return (int)m_aLimitLines.GetSize() - (m_bNewPlane ? 0 : 1);
}

void CRCmdRoof::vDo()
{
    CKapDoc* pDoc = pGetActiveDoc();
    switch (nStep)
    {
    case 0:
        vSetActiveUndo(true);
        m_aLimitLines.RemoveAll();
        m_aNewSurfaces.RemoveAll();
        vGiveStep(new CRInpPnt(kvcmdroof::IDS_SPECIFY_POINT, kvcmdroof::nPointFlags));
        nStep = 1;
        return;
    case 1:
    {
        const CGPoint pt = ptTakePoint();
        vFindOrCreatePlane(pt);
        vSetActiveUndo(false);
        // The undo step is stored before the first line changes the plane. Escape and a step back
        // to the start discard it again.
        if (pDoc != nullptr)
            pDoc->vStoreUndoStep(nCmdID, 0);
        vAddPoint(pt);
        m_StartPnt = pt;
        nStep = 2;
        // Step 2 only puts up a prompt and needs no input, so it is run at once.
        vDo();
        return;
    }
    case 2:
        vGiveStep(new CRInpPnt(kvcmdroof::IDS_SPECIFY_POINT, kvcmdroof::nPointFlags));
        nStep = 3;
        return;
    case 3:
        vTakeSegment();
        return;
    case 4:
        vTakeSlope();
        return;
    case 5:
        vCloseTest();
        return;
    case 6:
        vTakeReferencePoint();
        return;
    case 7:
        vTakeHeight();
        return;
    default:
        return;
    }
}

// Turns the clicked point into a limit line from m_StartPnt and then asks for that line's slope.
// The start point itself moves on later, in vCloseTest.
void CRCmdRoof::vTakeSegment()
{
    if (aPnts.GetSize() == 0 || m_pPlane == nullptr)
        return;
    const CGPoint ptLast = aPnts[aPnts.GetSize() - 1];
    CGPoint pt = ptTakeStraightPoint(ptLast);
    // Clicking the last point again closes the outline: after A, B and C, a second click on C
    // gives the segment from C to A.
    if (pt.bNear2D(ptLast))
        pt = aPnts[0];
    m_CurPnt = pt;
    CRPlaneLimitLine* pLine = nullptr;
    // If the plane gives no line, nothing is recorded and nStep stays 3, so another point can be
    // taken.
    if (m_pPlane->nAddLine(m_StartPnt, m_CurPnt, pLine) == 0 || pLine == nullptr)
        return;
    // A line that is already listed is not added twice; vRemoveLastLine would otherwise meet it
    // again after deleting it.
    if (iFindInArray(m_aLimitLines, pLine) < 0)
        m_aLimitLines.Add(pLine);
    vAddPoint(m_CurPnt);
    vGiveStep(new CRInpClick(kvcmdroof::IDS_SPECIFY_SLOPE, kvcmdroof::nSlopeFlags, m_dDefaultSlope));
    nStep = 4;
}

void CRCmdRoof::vTakeSlope()
{
    auto* pNum = dynamic_cast<CRInpNum*>(pCurrentStep());
    double dSlope = 0.0;
    if (pNum == nullptr || !bReadStepNumber(pNum, dSlope))
        return;
    CRRoofSurface* pSurface = nullptr;
    // A slope of 90 creates no surface and does not become the next default. Slopes of 35, 90 and
    // 35 store {surface, null, surface}, and 35 is still proposed for the next edge.
    if (dSlope != kvcmdroof::dGable && m_aLimitLines.GetSize() > 0)
    {
        auto* pLine = static_cast<CRPlaneLimitLine*>(m_aLimitLines.GetAt(m_aLimitLines.GetSize() - 1));
        pSurface = m_pPlane->pAddSurface(pLine, dSlope);
        if (pSurface != nullptr)
        {
            m_dDefaultSlope = dSlope;
            vRedrawActiveDoc();
        }
    }
    // The null is stored too: step back takes one surface entry and one line per edge, and a gap
    // would make it remove the surface of an earlier edge.
    m_aNewSurfaces.Add(pSurface);
    nStep = 5;
    vDo();
}

// When wall plate data is found for the plane, its height and distance go into the prompt. Both
// forms can be answered with a point or a number, which vTakeReferencePoint tells apart.
void CRCmdRoof::vAskReferencePoint()
{
    double dWallHeight = 0.0, dDistance = 0.0;
    if (bGetWallPlateData(m_pPlane, dWallHeight, dDistance))
        vGiveStep(new CRInpPntOrHeight(kvcmdroof::IDS_POINT_FOR_Z, kvcmdroof::nPointFlags, m_dDefaultSlope, dWallHeight, dDistance));
    else
        vGiveStep(new CRInpPntOrHeight(kvcmdroof::IDS_POINT_FOR_Z, kvcmdroof::nPointFlags, m_dDefaultSlope));
}

// Projects a copy of the point onto the surface and returns its z. Without a surface dHeight is
// left untouched; vTakeReferencePoint passes m_dDefaultHeight itself and so keeps its old
// proposal.
bool CRCmdRoof::bGetExistingRoofHeightAt(const CGPoint& p, double& dHeight) const
{
    CRRoofSurface* pExisting = pGetRoofSurfaceAt(pGetActiveDoc(), p);
    if (pExisting == nullptr)
        return false;
    CGPoint pt = p;
    pExisting->GetSurfacePnt(pt);
    dHeight = pt.z;
    return true;
}

// Gives true as well when there is no plane or the plane has no surfaces.
bool CRCmdRoof::bNotOnPlaneEaves(const CGPoint& p) const
{
    for (int i = 0; m_pPlane != nullptr && i < m_pPlane->nGetSurfaceCount(); ++i)
        if (bPointOnHorizontalEdge(p, m_pPlane->pGetSurface(i)))
            return false;
    return true;
}

// Decides how drawing goes on after an edge. An open outline gets its next point, and a closed one
// without surfaces is committed without a height. A new plane goes on to the height prompts, while
// an extended plane takes the height it already has at the closing point.
void CRCmdRoof::vCloseTest()
{
    CKapDoc* pDoc = pGetActiveDoc();
    // The end of this edge is the start of the next one. For an extended plane that has just
    // closed, it is also the point where the height is read and set.
    m_StartPnt = m_CurPnt;
    if (!m_pPlane->bHasClosedOutline())
    {
        nStep = 2;
        vDo();
        return;
    }
    if (!bAnySurface())
    {
        vCommit();
        vRestart();
        return;
    }
    if (m_bNewPlane)
    {
        nStep = 6;
        if (pDoc != nullptr)
        {
            // The model cuts the surfaces against each other only for planes
            // of the document.
            CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr();
            pPlanes->Add(m_pPlane);
            pDoc->vUpdateModel(kvcmdroof::nStageRoof);
            // The position is searched for again after the update instead of being taken as the
            // last one. The plane must leave the array, because it is still the command's:
            // vDiscardPlane may delete it, and vCommit adds it properly later.
            const INT_PTR nAt = iFindInArray(*pPlanes, m_pPlane);
            if (nAt >= 0)
                pPlanes->RemoveAt(nAt);
        }
        vRedrawActiveDoc();
        vAskReferencePoint();
        return;
    }
    double dHeight = 0.0;
    if (m_pPlane->bGetHeightAt(m_StartPnt, dHeight))
    {
        vSetHeight(dHeight);
        return;
    }
    vCommit();
    vRestart();
}

// A typed number is the height itself and ends the drawing without step 7. A clicked point only
// fixes where the height applies, and step 7 then asks for the level.
void CRCmdRoof::vTakeReferencePoint()
{
    CKapView* pActive = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    if (bIsPlainNumberEntry(CRInput::csGetInputText()))
    {
        CRRoofSurface* pFirst = m_pPlane->pGetSurface(0);
        if (pFirst == nullptr)
        {
            vCommit();
            vRestart();
            return;
        }
        // A typed level comes without a point, so the first base point of the first surface serves
        // as the place where it holds.
        pFirst->vGetBase1Pnt(m_StartPnt);
        vSetHeight(CRInput::dGetInputNumber());
        return;
    }
    CRInput* pStep = pActive != nullptr ? pActive->pInput : nullptr;
    if (pStep == nullptr || pStep->pGetPoint() == nullptr)
        return;
    m_StartPnt = *pStep->pGetPoint();
    pActive->lastPoint.vSet(m_StartPnt);
    vStopRubberBand();
    vStartRubberBand(m_StartPnt);
    bool bCalculator = true;
    // A roof already at this point supplies the proposed level, and the calculator stays closed.
    // Elsewhere it opens unless the point lies on a level edge of the new plane.
    if (bGetExistingRoofHeightAt(m_StartPnt, m_dDefaultHeight))
        bCalculator = false;
    else
        bCalculator = bNotOnPlaneEaves(m_StartPnt);
    vGiveStep(new CRInpFunctionDecorator(new CRInpSurfHeight(kvcmdroof::IDS_Z_LEVEL, kvcmdroof::nPointFlags, m_dDefaultHeight, m_dDefaultSlope,
                                                             dGetWallTopAt(m_StartPnt), 0)));
    if (bCalculator)
        CRInput::vStartCalculator(pDoc);
    nStep = 7;
}

void CRCmdRoof::vTakeHeight()
{
    auto* pHeight = dynamic_cast<CRInpSurfHeight*>(pCurrentStep());
    double dHeight = m_dDefaultHeight;
    // A number that cannot be read leaves step 7 waiting. If the current step is of another type,
    // the default height is used.
    if (pHeight != nullptr && !bReadStepNumber(pHeight, dHeight))
        return;
    m_dDefaultHeight = dHeight;
    vSetHeight(dHeight);
}

// The typed level, the answered height prompt and the extended plane all end here. The height has
// to be set before vCommit, which clears m_pPlane.
void CRCmdRoof::vSetHeight(double dHeight)
{
    m_pPlane->vSetHeightAt(dHeight, m_StartPnt);
    vCommit();
    vRestart();
}

void CRCmdRoof::vRestart()
{
    nStep = 0;
    vDo();
}

// Finishes the plane and hands it over. The property dialog and vAdd need m_pPlane, so the
// pointers are cleared after them, and the model is updated once the plane is in the document.
void CRCmdRoof::vCommit()
{
    CKapDoc* pDoc = pGetActiveDoc();
    vStopRubberBand();
    vClearPoints(false);
    for (INT_PTR i = 0; i < m_aNewSurfaces.GetSize(); ++i)
        if (CRRoofSurface* pSurface = m_aNewSurfaces.pGetSurface(i))
            pSurface->vAttachTrusses();
    if (m_bNewPlane && pDoc != nullptr && m_pPlane != nullptr)
        m_pPlane->vAdd(pDoc);
    if (kvcmdroof::g_bShowProps && m_pPlane != nullptr)
    {
        CRSurfAr aSurfaces;
        m_pPlane->vGetSurfaces(aSurfaces, false);
        if (aSurfaces.GetSize() > 0)
            bEditRoofSurfaces(aSurfaces.pGetSurface(0), &aSurfaces, 0);
    }
    // The plane is no longer the command's to delete. With the pointer null, a later
    // vDiscardPlane, for instance from vTerminate, has no plane to touch.
    m_pPlane = nullptr;
    m_bNewPlane = false;
    m_aLimitLines.RemoveAll();
    m_aNewSurfaces.RemoveAll();
    if (pDoc != nullptr)
    {
        pDoc->vSetModified(true);
        pDoc->vUpdateModel(kvcmdroof::nStageRoof);
    }
    vRedrawActiveDoc();
}

void CRCmdRoof::vRemoveLastSurface()
{
    if (m_aNewSurfaces.GetSize() == 0)
        return;
    CRRoofSurface* pSurface = m_aNewSurfaces.pGetSurface(m_aNewSurfaces.GetSize() - 1);
    m_aNewSurfaces.RemoveAt(m_aNewSurfaces.GetSize() - 1);
    // A null entry stands for an edge without a surface; only its place in the array goes.
    if (pSurface != nullptr)
    {
        pSurface->vRemove(pGetActiveDoc());
        delete pSurface;
    }
}

void CRCmdRoof::vRemoveLastLine()
{
    if (nOwnLines() <= 0)
        return;
    auto* pLine = static_cast<CRPlaneLimitLine*>(m_aLimitLines.GetAt(m_aLimitLines.GetSize() - 1));
    m_aLimitLines.RemoveAt(m_aLimitLines.GetSize() - 1);
    // The list entry is already gone at this point, so it cannot outlive the line that is deleted
    // with its plane.
    if (m_bNewPlane && m_pPlane->nGetLimitLineCount() <= 1)
    {
        // The plane's only line goes with the plane; drawing goes on in a
        // fresh empty one.
        delete m_pPlane;
        vNewEmptyPlane();
        return;
    }
    kvcmdroof::vDeleteLine(m_pPlane, pLine);
}

// A new plane is deleted whole. From an existing plane only this drawing's additions are taken
// out, surfaces before the lines they rest on. Each call shortens its array, which ends the loops.
void CRCmdRoof::vDiscardPlane()
{
    if (m_pPlane != nullptr)
    {
        if (m_bNewPlane)
            delete m_pPlane;
        else
        {
            while (m_aNewSurfaces.GetSize() > 0)
                vRemoveLastSurface();
            while (nOwnLines() > 0)
                vRemoveLastLine();
        }
    }
    m_pPlane = nullptr;
    m_bNewPlane = false;
    m_aLimitLines.RemoveAll();
    m_aNewSurfaces.RemoveAll();
    vClearPoints(false);
}

void CRCmdRoof::vOnEscape()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (nStep <= 1)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    // Escape at the slope prompt does not cancel the drawing. It leaves the edge without a
    // surface, just as a slope of 90 does, and goes on to the closing test.
    if (nStep == 4)
    {
        m_aNewSurfaces.Add(nullptr);
        nStep = 5;
        vDo();
        return;
    }
    vStopRubberBand();
    if (pDoc != nullptr)
        pDoc->vDiscardUndoStep();
    vDiscardPlane();
    vRedrawActiveDoc();
    vRestart();
}

void CRCmdRoof::vOnStepBack()
{
    // The reference point of step 7 was not added to aPnts, so the base class's step back is left
    // out there.
    if (nStep < 7)
        CRCmdPnts::vOnStepBack();
    switch (nStep)
    {
    case 3:
        // The last edge has its slope entry by now, so surface and line both go. With no own line
        // left, the first click itself is taken back and drawing restarts at step 0.
        if (nOwnLines() > 0)
        {
            vRemoveLastSurface();
            vRemoveLastLine();
            vRedrawActiveDoc();
            nStep = 2;
        }
        else
        {
            if (CKapDoc* pDoc = pGetActiveDoc())
                pDoc->vDiscardUndoStep();
            vDiscardPlane();
            nStep = 0;
        }
        vDo();
        break;
    case 4:
        // The slope of this line has not been answered yet. It has no entry in m_aNewSurfaces, and
        // removing one here would hit the edge before it.
        vRemoveLastLine();
        nStep = 2;
        vDo();
        break;
    case 6:
        vRemoveLastSurface();
        vRemoveLastLine();
        vRedrawActiveDoc();
        nStep = 2;
        vDo();
        break;
    case 7:
        vAskReferencePoint();
        if (aPnts.GetSize() > 0)
        {
            if (CKapView* pActive = pGetActiveKapView())
                pActive->lastPoint.vSet(aPnts[aPnts.GetSize() - 1]);
            vStopRubberBand();
            vStartRubberBand(aPnts[aPnts.GetSize() - 1]);
        }
        nStep = 6;
        break;
    default:
        break;
    }
    // The next segment must start at the last point still stored; vTakeReferencePoint may have
    // moved m_StartPnt to the reference point.
    if (aPnts.GetSize() > 0)
        m_StartPnt = aPnts[aPnts.GetSize() - 1];
}

void CRCmdRoof::vTerminate()
{
    // Drops an unfinished drawing; after a commit there is no plane left to drop. Of the display
    // flags only flag 12 is put back, while the plane flags stay as the constructor set them.
    vDiscardPlane();
    if (CKapChildFrame* pFrame = pGetActiveKapFrame(); pFrame != nullptr && pFrame->bShowFlag(kvcmdroof::nCommandShowFlag) != m_bSavedShowFlag12)
    {
        pFrame->vSetShowFlag(kvcmdroof::nCommandShowFlag, m_bSavedShowFlag12 ? 1 : 0);
        vRedrawActiveDoc();
    }
    CRCmdPnts::vTerminate();
}
