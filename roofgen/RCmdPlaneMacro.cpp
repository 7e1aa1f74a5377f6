/*
 * Runs a command that builds roof planes from a chosen macro, as a state machine driven by nStep.
 * vDo is entered again as input arrives: 0 chooses the macro, 1 asks, 2 takes points or angles, 3
 * builds, 4 takes a reference point, 5 a height, and 6 finishes. An undo step is stored just
 * before building, and undo stays off until the command fails, terminates or is destroyed. Escape
 * and step back remove built planes and return to an earlier step.
 */
#include "roofgen/RCmdPlaneMacro.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/GeomFunc.h"
#include "dialogs/RFloat.h"
#include "platform/afx/AfxException.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RRoofInputText.h"
#include "roofgen/RPlaneMacroDlg.h"
#include "roofgen/RPlaneMacros.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "trussdata/RDimensions.h"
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

namespace kvcmdplanemacro
{
enum
{
    IDS_SPECIFY_POINT = 62532,
    IDS_SPECIFY_ANGLE = 62225,
    IDS_REF_POINT = 62528,
    IDS_Z_LEVEL = 62226,
};
constexpr UINT nPropertiesCommand = 32800;
constexpr short nPointFlags = 7;
constexpr short nAngleFlags = 8;
// Length used to turn an entered angle into a point; only the direction carries information.
constexpr double dAngleStepLength = 400.0;
constexpr int nPlanesShowFlag = 51;
constexpr int nPlanesShowFlagOld = 7;
constexpr int nPlanesOnFlag51Setting = 208;
constexpr int nFixedHeightSetting = 114;
constexpr int nFixedHeightReal = 8;
constexpr int nDefaultPitchReal = 7;

CString strLoadMacroCmdText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

void vRedrawAll(CKapDoc* pDoc)
{
    if (pDoc != nullptr)
        pDoc->UpdateAllViews(nullptr);
}
} // namespace kvcmdplanemacro

using namespace kvcmdplanemacro;

CRCmdPlaneMacro::CRCmdPlaneMacro(UINT nID) : m_nCommandId(int(nID))
{
    nCmdID = nID;
    // Remembered so that vOnEscape can put the view's last point back where it was before the
    // command.
    if (CKapView* pActive = pGetActiveKapView())
        m_SavedLastPnt = pActive->lastPoint.m_pt;
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandText(nID, 0, 0));
    vShowRoofPlanes();
    // The first step runs inside the constructor, so the macro dialog opens while the command is
    // being created.
    nStep = 0;
    vDo();
}

CRCmdPlaneMacro::~CRCmdPlaneMacro()
{
    // Repeats part of vTerminate, so undo comes back on even if that was not called; doing both
    // does no harm.
    vSetUndoEnabled(true);
    vClosePicture();
}

void CRCmdPlaneMacro::vShowRoofPlanes()
{
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pFrame == nullptr || pDoc == nullptr)
        return;
    // Flag 51 is switched on if it is off and the document setting asks for it; otherwise flag 7
    // is switched on if it is off. Without a change there is no redraw.
    if (!pFrame->bShowFlag(nPlanesShowFlag) && pDoc->nGetCommonInt(nPlanesOnFlag51Setting) == 1)
        pFrame->vSetShowFlag(nPlanesShowFlag, 1);
    else if (!pFrame->bShowFlag(nPlanesShowFlagOld))
        pFrame->vSetShowFlag(nPlanesShowFlagOld, 1);
    else
        return;
    vRedrawAll(pDoc);
}

void CRCmdPlaneMacro::vSetUndoEnabled(bool bOn)
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->m_bUndoEnabled = bOn ? 1 : 0;
}

void CRCmdPlaneMacro::vClosePicture()
{
    // The window may already be gone, hence the handle test; it is destroyed while its object
    // still exists.
    if (m_pPicture != nullptr && m_pPicture->m_hWnd != nullptr)
        m_pPicture->DestroyWindow();
    m_pPicture.reset();
}

void CRCmdPlaneMacro::vSelectMacro()
{
    CRPlaneMacroDlg dlg;
    // The former macro goes before the dialog opens, so a cancelled dialog leaves null, which vDo
    // takes as the wish to stop.
    m_pMacro.reset();
    if (dlg.DoModal() == IDOK)
        m_pMacro.reset(dlg.pGetSelectedMacro());
}

bool CRCmdPlaneMacro::bIsAngleStep() const
{
    // The answer depends on m_nPointIndex, the index of the pick still to come, so it changes once
    // that index moves on.
    return m_pMacro != nullptr && m_pMacro->bHidePickMarker(m_nPointIndex);
}

void CRCmdPlaneMacro::vAskPoint()
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    CRInput* pInput = nullptr;
    if (bIsAngleStep())
    {
        // The angle is measured at the last picked point, or at the origin if there is none.
        const CGPoint ptBase = m_aPoints.GetSize() > 0 ? m_aPoints[m_aPoints.GetSize() - 1] : CGPoint();
        pInput = new CRInpAngle(IDS_SPECIFY_ANGLE, nAngleFlags, 0.0, ptBase);
    }
    else
    {
        CString strPrompt;
        // The index counts from 0 but the prompt from 1, so the first pick asks for point 1.
        strPrompt.Format(strLoadMacroCmdText(IDS_SPECIFY_POINT), m_nPointIndex + 1);
        pInput = new CRInpPnt(strPrompt, nPointFlags);
    }
    CKapView::vSetInput(pActive, pInput, true);
}

bool CRCmdPlaneMacro::bGetStepPoint(CRInput* pInput, CGPoint& ptOut)
{
    if (pInput == nullptr)
        return false;
    if (!bIsAngleStep())
    {
        if (!pInput->bIsPointInput() || pInput->pGetPoint() == nullptr)
            return false;
        ptOut = *pInput->pGetPoint();
        return true;
    }
    auto* pNum = dynamic_cast<CRInpNum*>(pInput->pGetInput());
    double dAngle = 0.0;
    // An unreadable number returns false, and vDo then stays in step 2.
    if (pNum == nullptr || !bReadStepNumber(pNum, dAngle))
        return false;
    const CGPoint ptPrev = m_aPoints.GetSize() > 0 ? m_aPoints[m_aPoints.GetSize() - 1] : CGPoint();
    // The point starts 400 to the right of the previous one and is rotated about it. From (1000,
    // 500) an angle of 0 gives (1400, 500).
    ptOut = ptRotatedAbout(ptPrev, CGPoint(ptPrev.x + dAngleStepLength, ptPrev.y, ptPrev.z), dAngle);
    ptOut.z = ptPrev.z;
    return true;
}

void CRCmdPlaneMacro::vDo()
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        vSelectMacro();
        // Without a macro the command ends through vOnEscape, which at step 0 posts the end
        // command.
        if (m_pMacro == nullptr)
        {
            vOnEscape();
            return;
        }
        m_pPicture = std::make_unique<CRFloat>();
        // The guide picture is only a help: if its window cannot be created, it is dropped and the
        // picking goes on.
        if (!m_pPicture->bCreate(pActive, UINT(m_pMacro->m_nGuidePictureID)))
            m_pPicture.reset();
        [[fallthrough]];
    // Entered directly after an escape from a built roof, so the same macro is used again without
    // the dialog.
    case 1:
        vAskPoint();
        nStep = 2;
        return;
    case 2:
    {
        CGPoint pt;
        // Read before the index moves on, because afterwards it would describe the next pick.
        const bool bAngle = bIsAngleStep();
        if (!bGetStepPoint(pActive->pInput, pt))
            return;
        m_aPoints.Add(pt);
        ++m_nPointIndex;
        // A point made from an angle does not become the view's last point and starts no rubber
        // band.
        if (!bAngle)
        {
            pActive->lastPoint.vSet(pt);
            vStartRubberBand(pt);
        }
        // With 3 pick points the index reaches 1 and 2 and asks again; at 3 building starts
        // without waiting for input.
        if (m_nPointIndex < m_pMacro->m_nPickPnts)
        {
            vAskPoint();
            return;
        }
        nStep = 3;
        vDo();
        return;
    }
    case 3:
        vBuild();
        return;
    case 4:
        vTakeReferencePoint();
        return;
    case 5:
        vTakeHeight();
        return;
    case 6:
        vFinish();
        return;
    default:
        return;
    }
}

void CRCmdPlaneMacro::vBuild()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pActive = pGetActiveKapView();
    vClosePicture();
    if (pDoc != nullptr)
    {
        // The undo step is stored before the first change, and recording is then switched off
        // while the planes are made and moved.
        pDoc->vStoreUndoStep(UINT(m_nCommandId), 0);
        pDoc->m_bUndoEnabled = 0;
    }
    try
    {
        m_pMacro->vSetPickedPnts(m_aPoints);
        m_pMacro->vBuildOutline();
    }
    catch (CInvalidArgException* pException)
    {
        // A macro whose dimensions do not fit its shape builds nothing: what
        // it made so far goes, and the command ends without a change.
        pException->Delete();
        // The planes go first, together with the stored undo step, and only then is undo switched
        // on again.
        vDeleteBuiltPlanes();
        vSetUndoEnabled(true);
        vPostToMain(ID_COMMAND_END);
        return;
    }
    m_pMacro->vSetCurrentLayer();
    if (pDoc != nullptr)
        pDoc->vUpdateModel(4);
    vRedrawAll(pDoc);
    CRRoofSurface* pFirst = m_pMacro->pGetFirstSurface();
    // With no surface there is nothing to set a height for, so the reference point and height
    // steps are skipped.
    if (pFirst == nullptr)
    {
        nStep = 6;
        vDo();
        return;
    }
    // The wall plate under the new roof is offered as the calculator's
    // wall height and eaves distance.
    double dWallHeight = 0.0, dDistance = 0.0;
    CRInput* pReference = bGetWallPlateData(pFirst->m_pMyParent, dWallHeight, dDistance)
                              ? new CRInpPntOrHeight(IDS_REF_POINT, nPointFlags, pFirst->m_dPlaneAngle, dWallHeight, dDistance)
                              : new CRInpPntOrHeight(IDS_REF_POINT, nPointFlags, pFirst->m_dPlaneAngle);
    CKapView::vSetInput(pActive, pReference, true);
    nStep = 4;
}

void CRCmdPlaneMacro::vTakeReferencePoint()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pActive = pGetActiveKapView();
    CRInput* pInput = pActive->pInput;
    // A plain number typed instead of a point is taken as the height of the first base point of
    // surface 0. The roof is moved at once and the height step is left out.
    if (bIsPlainNumberEntry(CRInput::csGetInputText()))
    {
        if (CRRoofSurface* pSurface = m_pMacro->pGetSurface(0))
        {
            pSurface->vGetBase1Pnt(m_RefPnt);
            m_RefPnt.z = CRInput::dGetInputNumber();
            m_pMacro->vMoveToHeightAt(m_RefPnt);
        }
        if (pDoc != nullptr)
            pDoc->vUpdateModel(2047);
        nStep = 6;
        vDo();
        return;
    }
    // Without a point the command stays in step 4 and waits.
    if (pInput == nullptr || pInput->pGetPoint() == nullptr)
        return;
    m_RefPnt = *pInput->pGetPoint();
    pActive->lastPoint.vSet(m_RefPnt);
    vStopRubberBand();
    vStartRubberBand(m_RefPnt);

    CRRoofSurface* pRoof = pGetRoofSurfaceAt(pDoc, m_RefPnt);
    // The pitch comes from the roof surface under the point, or else from the document's default.
    const double dAngle = pRoof != nullptr ? pRoof->m_dPlaneAngle : (pDoc != nullptr ? pDoc->dGetCommonReal(nDefaultPitchReal) : 0.0);
    const double dWallTop = dGetWallTopAt(m_RefPnt);
    bool bCalculator = !bPointOnHorizontalEdge(m_RefPnt, pRoof);
    double dHeight = 0.0;
    // Proposes a height in this order: the roof the macro stands on, another roof surface at the
    // point, the fixed height if its setting is on, and last the wall top plus a pitch allowance.
    // The first two also keep the calculator closed.
    if (m_pMacro->bOnExistingRoof())
    {
        dHeight = m_pMacro->dGetRoofZAt(m_RefPnt);
        bCalculator = false;
    }
    else if (pRoof != nullptr && !m_pMacro->bOwnsSurface(pRoof))
    {
        // A copy is projected onto the surface, so the reference point keeps its own z until a
        // height is entered.
        CGPoint pt = m_RefPnt;
        pRoof->GetSurfacePnt(pt);
        dHeight = pt.z;
        bCalculator = false;
    }
    else if (pDoc != nullptr && pDoc->nGetCommonInt(nFixedHeightSetting) != 0)
        dHeight = pDoc->dGetCommonReal(nFixedHeightReal);
    else
    {
        CRDimensions* pDims = pDoc != nullptr ? pDoc->pGetDimensions() : nullptr;
        // The dimension is cut to a whole number before use.
        const double d = pDims != nullptr ? double(int(pDims->nGetDim(0))) : 0.0;
        const double c = std::cos(std::fmod(dAngle, 360.0) * M_PI / 180.0);
        // A wall top of 2500, a dimension of 200 and a pitch of 60 degrees give 2500 + 200 / 0.5 =
        // 2900. Close to vertical the cosine nears 0, so the plain dimension is added instead.
        dHeight = std::fabs(c) < 0.001 ? dWallTop + d : dWallTop + d / c;
    }
    CKapView::vSetInput(
        pActive, new CRInpFunctionDecorator(new CRInpSurfHeight(IDS_Z_LEVEL, nPointFlags, dHeight, dAngle, dWallTop, 0)),
        true);
    if (bCalculator)
        CRInput::vStartCalculator(pDoc);
    nStep = 5;
}

void CRCmdPlaneMacro::vTakeHeight()
{
    CKapView* pActive = pGetActiveKapView();
    // The height input sits inside the decorator set in step 4, so it has to be unwrapped first.
    CRInput* pInner = pActive->pInput != nullptr ? pActive->pInput->pGetInput() : nullptr;
    if (auto* pHeight = dynamic_cast<CRInpSurfHeight*>(pInner))
    {
        double z = 0.0;
        // An unreadable height leaves the command in step 5; an input of another kind keeps the z
        // the reference point already has.
        if (!bReadStepNumber(pHeight, z))
            return;
        m_RefPnt.z = z;
    }
    vStopRubberBand();
    m_pMacro->vMoveToHeightAt(m_RefPnt);
    vFinish();
}

// The macro completes its roof and planes before the model is updated, so the update works on the
// final planes.
void CRCmdPlaneMacro::vFinish()
{
    CKapDoc* pDoc = pGetActiveDoc();
    m_pMacro->vFinishRoof();
    m_pMacro->vUpdatePlanes();
    if (pDoc != nullptr)
    {
        pDoc->vSetModified(true);
        pDoc->vUpdateModel(2047);
        pDoc->vUpdateView(pGetActiveKapView());
    }
    vRedrawAll(pDoc);
    vPostToMain(ID_COMMAND_END);
}

void CRCmdPlaneMacro::vDeleteBuiltPlanes()
{
    if (m_pMacro != nullptr)
        m_pMacro->vDeletePlanes();
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        // Dropped because the planes it was stored for have just been deleted.
        pDoc->vDiscardUndoStep();
        vRedrawAll(pDoc);
    }
}

void CRCmdPlaneMacro::vOnEscape()
{
    if (CKapView* pActive = pGetActiveKapView())
        pActive->lastPoint.vSet(m_SavedLastPnt);
    vStopRubberBand();
    vClosePicture();
    if (nStep == 0)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    // Planes exist only after step 3. With them the command returns to step 1 and keeps the macro;
    // before that it returns to step 0 and the macro is chosen anew.
    const bool bBuilt = nStep > 3;
    if (bBuilt)
        vDeleteBuiltPlanes();
    // Points and index are reset together, since the index has to match the number of points
    // taken.
    m_aPoints.RemoveAll();
    m_nPointIndex = 0;
    nStep = bBuilt ? 1 : 0;
    vPostToMain(ID_INPUT_COMPLETE);
}

void CRCmdPlaneMacro::vOnStepBack()
{
    // With no pick left to take back, the step before is the choice of the macro.
    if (m_aPoints.GetSize() == 0)
    {
        vClosePicture();
        nStep = 0;
        vDo();
        return;
    }
    if (nStep > 3)
        vDeleteBuiltPlanes();
    // Only the last pick is lost. The index falls with it, so vAskPoint asks for that same pick
    // again, as a point or an angle.
    m_aPoints.RemoveAt(m_aPoints.GetSize() - 1);
    --m_nPointIndex;
    vStopRubberBand();
    if (m_aPoints.GetSize() > 0)
        vStartRubberBand(m_aPoints[m_aPoints.GetSize() - 1]);
    vAskPoint();
    nStep = 2;
}

void CRCmdPlaneMacro::vTerminate()
{
    vClosePicture();
    vStopRubberBand();
    vSetUndoEnabled(true);
    // The macro is released last; steps 2 to 6 use it without testing for null, so none of them
    // may run after this.
    m_pMacro.reset();
}

// At step 0 the command does not count as in use; later it does for any command id but the
// properties command.
bool CRCmdPlaneMacro::bInUse(UINT nID) { return nStep != 0 && nID != nPropertiesCommand; }
