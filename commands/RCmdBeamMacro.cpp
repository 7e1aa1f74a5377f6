/*
 * Asks for a macro and a base line step by step, then has the macro generate trusses along that
 * line. nStep holds the state: 0 opens the dialog, 1 waits for a wall, 2 and 3 take two points
 * instead, and 4 takes the side point and places. Both routes meet in step 4, where vPlace takes
 * the base line from m_pWall when it is set and from the two points otherwise. The command owns
 * the chosen macro and deletes it.
 */
#include "commands/RCmdBeamMacro.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "construction/RCmdFloorMacro.h"
#include "construction/RWallEnds.h"
#include "core/GeomFunc.h"
#include "core/RPointBuffer.h"
#include "designlink/MarkFiles.h"
#include "designlink/RZqpOrder.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RFindMatching.h"
#include "trussedit/RTrussMacroBas.h"
#include "trussedit/RTrussMacroDlg.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"
#include "walls/RWall.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CRCmdBeamMacro, CRCommand)

namespace kvcmdbeammacro
{
enum : UINT
{
    ID_STEP_BACK = 32801,
    ID_CANCEL = 32799,
    ID_INPUT_CALCULATOR = 32981,
    IDS_SPECIFY_POINT = 62224,
    IDS_POINT_1 = 62448,
    IDS_POINT_2 = 62449,
    IDS_SPECIFY_WALL = 65238,
    IDS_CALCULATOR_STATUS = 64546,
};
constexpr int nBeamMacroMode = 4;
constexpr int nTrussesFlag = 6;
constexpr int nTrussStage = 8;
constexpr short nWallKind = 2;
constexpr short nPointKind = 7;
constexpr WORD nWallType = 2;
constexpr double dParallelTolerance = 0.005;

// Angles are in degrees and the sense of direction does not count. 0.001 and 180 differ by
// 179.999, which lies within 0.005 of 180, so they are parallel; 359.999 and 0 match through the
// test against 360.
bool bParallel(double dAngle, double dOther)
{
    const double d = std::fabs(dAngle - dOther);
    return d < dParallelTolerance || std::fabs(d - 180.0) < dParallelTolerance ||
           std::fabs(d - 360.0) < dParallelTolerance;
}

// The wall under the point among walls, help lines and dimension lines.
CRWall* pWallUnderPoint(const CGPoint& p)
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return nullptr;
    CRPointBuffer& buffer = pActive->pointBuffer;
    CWordArray aSaved;
    // The buffer belongs to the view, so its list of types is saved here and put back after the
    // search. Without that, later searches in the view would find only the three types set below.
    aSaved.Copy(buffer.GetTypes());
    buffer.vClearTypes();
    for (WORD n : {WORD(1), WORD(2), WORD(5)})
        buffer.vAddType(n);
    CRObject* pObject = nullptr;
    WORD nType = 0;
    buffer.nFindObjectAt(p, pObject, nType);
    buffer.vClearTypes();
    for (INT_PTR i = 0; i < aSaved.GetSize(); ++i)
        buffer.vAddType(aSaved[i]);
    // When the search returns one of the other two kinds the result is null, and step 1 goes on
    // waiting for a wall.
    return nType == nWallType ? dynamic_cast<CRWall*>(pObject) : nullptr;
}
} // namespace kvcmdbeammacro

CRCmdBeamMacro::CRCmdBeamMacro(UINT nID)
{
    using namespace kvcmdbeammacro;
    nCmdID = nID;
    nStep = 0;
    if (CKapChildFrame* pFrame = pGetActiveKapFrame())
        pFrame->vSetShowFlag(nTrussesFlag, 1);
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->UpdateAllViews(nullptr);
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandMenuText(nID, 0));
    // The dialog of step 0 thus runs while the object is still being constructed, which is why a
    // cancel there posts the end of the command instead of ending it directly.
    vDo();
}

CRCmdBeamMacro::~CRCmdBeamMacro() { delete m_pMacro; }

bool CRCmdBeamMacro::bInUse(UINT nID)
{
    return nID == kvcmdbeammacro::ID_STEP_BACK || nID == kvcmdbeammacro::ID_CANCEL;
}

// The calculator entry does another job here, see vOnCalculator, so it gets its own status text;
// other ids pass unchanged.
UINT CRCmdBeamMacro::nMapMessageId(UINT nID)
{
    return nID == kvcmdbeammacro::ID_INPUT_CALCULATOR ? kvcmdbeammacro::IDS_CALCULATOR_STATUS : nID;
}

void CRCmdBeamMacro::vAskWall()
{
    using namespace kvcmdbeammacro;
    vGiveStep(new CRInpFunctionDecorator(new CRInpPnt(IDS_SPECIFY_WALL, nWallKind)));
    nStep = 1;
}

void CRCmdBeamMacro::vDo()
{
    using namespace kvcmdbeammacro;
    if (pGetActiveKapView() == nullptr)
        return;
    switch (nStep)
    {
    case 0:
    {
        CRTrussMacroDlg dlg;
        dlg.vSetMode(nBeamMacroMode);
        if (dlg.DoModal() != IDOK)
        {
            vPostToMain(ID_COMMAND_END);
            return;
        }
        // The chosen macro now belongs to this command. A null choice leaves m_pMacro as it was,
        // and vPlace does nothing while that is null.
        if (CRTrussMacroBas* pChosen = dlg.pGetSelectedMacro())
        {
            delete m_pMacro;
            m_pMacro = pChosen;
        }
        if (CKapDoc* pDoc = pGetActiveDoc())
        {
            pDoc->vSetModified(true);
            pDoc->UpdateAllViews(nullptr);
        }
        vAskWall();
        return;
    }
    case 1:
    {
        CRInput* pStep = pCurrentStep();
        if (pStep == nullptr)
            return;
        if (CRWall* pWall = pWallUnderPoint(*pStep->pGetPoint()))
        {
            // A wall gives the whole base line, so the two point steps are skipped. A click that
            // finds no wall leaves nStep at 1 and can be repeated.
            m_pWall = pWall;
            vAskPoint(IDS_SPECIFY_POINT, nPointKind);
            nStep = 4;
        }
        return;
    }
    case 2:
        m_FirstPnt = ptTakePoint();
        vAskPoint(IDS_POINT_2, nPointKind);
        vStartRubberBand(m_FirstPnt);
        nStep = 3;
        return;
    case 3:
        m_SecondPnt = ptTakePoint();
        vStopRubberBand();
        vAskPoint(IDS_SPECIFY_POINT, nPointKind);
        nStep = 4;
        return;
    case 4:
        vPlace(ptTakePoint());
        vPostToMain(ID_COMMAND_END);
        return;
    default: return;
    }
}

// Switches between picking a wall and giving two points. It acts only in steps 1 and 2; once the
// first point is taken the choice stands until a step back.
void CRCmdBeamMacro::vOnCalculator()
{
    using namespace kvcmdbeammacro;
    if (nStep == 1)
    {
        vAskPoint(IDS_POINT_1, nPointKind);
        nStep = 2;
    }
    else if (nStep == 2)
        vAskWall();
}

void CRCmdBeamMacro::vOnStepBack()
{
    switch (nStep)
    {
    case 1:
    case 2:
        nStep = 0;
        vDo();
        return;
    case 3:
        vStopRubberBand();
        vAskPoint(kvcmdbeammacro::IDS_POINT_1, kvcmdbeammacro::nPointKind);
        nStep = 2;
        return;
    case 4:
        // The wall must be forgotten here, since vPlace prefers it to the two points and the user
        // may give points next.
        m_pWall = nullptr;
        vAskWall();
        return;
    default: return;
    }
}

void CRCmdBeamMacro::vOnEscape()
{
    vStopRubberBand();
    nStep = 0;
    vDo();
}

void CRCmdBeamMacro::vTerminate()
{
    vStopRubberBand();
    delete m_pMacro;
    // The null keeps the destructor, or a new choice in the dialog, from deleting the macro a
    // second time.
    m_pMacro = nullptr;
}

// Treats the two ends separately. The first wall that touches an end, is not parallel to the base
// and runs towards the members' side decides where that end goes; an end without such a wall stays
// where it is.
CGLine CRCmdBeamMacro::FitToWalls(CKapDoc* pDoc, const CGLine& base, const CGPoint& ptSide)
{
    using namespace kvcmdbeammacro;
    CGLine fitted = base;
    if (pDoc == nullptr)
        return fitted;
    const double a = base.dGetAngle();
    const bool bSideLeft = base.bIsLeft(ptSide);
    // The members go on the current layer and rest on walls of that storey:
    // while storeys are kept apart the floor below's crossing wall does not
    // move their ends.
    CObArray aWalls;
    pDoc->vGetWallsOnLayer(nGetActiveFrameLayer(), aWalls);
    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        const CGPoint ptEnd = nEnd == 0 ? base.m_ptStart : base.m_ptEnd;
        for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        {
            auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
            // A wall along the base, such as the picked one, can touch the end too, but it does
            // not cross the line and so cannot limit it.
            if (pWall == nullptr || bParallel(CGLine(pWall->Pnt(0), pWall->Pnt(1)).dGetAngle(), a) ||
                !bWallTouchesPoint(pWall, ptEnd))
                continue;
            // The wall must run from the end towards the members' side.
            const CGPoint& ptFar = pWall->Pnt(0).dDist(ptEnd) > pWall->Pnt(1).dDist(ptEnd) ? pWall->Pnt(0) : pWall->Pnt(1);
            if (base.bIsLeft(ptFar) != bSideLeft)
                continue;
            CGPoint ptNearest, ptFarthest;
            if (vGetWallExtremes(pWall, base.GetMidPnt(), ptNearest, ptFarthest))
            {
                CGPoint ptCross;
                // Intersects a parallel to the base through the nearest point with a perpendicular
                // through the farthest. For a base along x, nearest (9.8, 0) and farthest (10.2,
                // 4) give (10.2, 0).
                if (iIntersectDirsPnt(ptNearest, a, ptFarthest, a + 90.0, ptCross) != 0)
                {
                    ptCross.z = ptEnd.z;
                    (nEnd == 0 ? fitted.m_ptStart : fitted.m_ptEnd) = ptCross;
                }
            }
            break;
        }
    }
    return fitted;
}

void CRCmdBeamMacro::vPlace(const CGPoint& ptSide)
{
    using namespace kvcmdbeammacro;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || m_pMacro == nullptr)
        return;
    CWaitCursor wait;
    CMainFrame* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    const bool bInfoShown = pMain != nullptr && pMain->m_wndStatusBar.m_hWnd != nullptr && pMain->m_wndStatusBar.bInfoVisible();
    if (bInfoShown)
        pMain->m_wndStatusBar.vSetInfoVisible(FALSE);
    // Stored before anything is generated, so that the branch for a failed run can discard it
    // again.
    pDoc->vStoreUndoStep(nCmdID, 0);

    const CGLine base = m_pWall != nullptr ? m_pWall->GetNearestSideLine(ptSide) : CGLine(m_FirstPnt, m_SecondPnt);
    const CGLine fitted = FitToWalls(pDoc, base, ptSide);
    const CGLineRef lineRef(fitted.m_ptStart, fitted.m_ptEnd, ptSide, m_pWall);
    m_pMacro->vSetReferenceLine(lineRef.m_line);
    // The first run passes null, later ones the macro itself. The flag falls after a successful
    // run and is set again when the document is restored.
    const int nResult = m_pMacro->nGenerate(m_bFirstRun ? nullptr : m_pMacro);
    m_pMacro->vAssignTrussMarks();
    CRTrussAr aNew;
    m_pMacro->vGetTrusses(aNew);
    m_pMacro->vCommitTrusses();
    vFinishMacroTrusses(pDoc, *m_pMacro, aNew);
    if (nResult == 1)
    {
        m_bFirstRun = 0;
        pDoc->vUpdateModel(nTrussStage);
        pDoc->vSetModified(true);
        pDoc->UpdateAllViews(nullptr);
        if (CRZqpOrder* pOrder = pDoc->pGetZqpOrder())
            pOrder->vUpdate(pDoc);
    }
    else
        pDoc->vDiscardUndoStep();
    // The info display was hidden for the time of the generation. A return added between there and
    // here would leave it hidden.
    if (bInfoShown)
        pMain->m_wndStatusBar.vSetInfoVisible(TRUE);
}
