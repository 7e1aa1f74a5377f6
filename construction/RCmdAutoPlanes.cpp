/*
 * Builds roof planes over a set of walls run by run, asking for the point and height that fix each
 * run. pStartAutoPlanes shows the dialog, gathers walls and makes the command, whose constructor
 * creates the planes and enters the first step. vDo goes by nStep: 0 adds a run to the document, 1
 * takes a point or typed height, 2 takes the height; vPlaceRun then shifts the run and step 0
 * follows. A run sits in m_aCurrent until placed and then in m_aDone, and both lists are removed
 * if the command is broken off.
 */
#include "construction/RCmdAutoPlanes.h"

#include "app/KapChildFrame.h"
#include "runtime/AppUtils.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/RSelAr.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RAutoPlanes.h"
#include "roofgen/RRoofInputText.h"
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
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <cmath>

namespace kvcmdautoplanes
{
enum
{
    IDS_REF_POINT = 62528,
    IDS_Z_LEVEL = 62226,
    IDC_AP_OVERHANG = 1143,
    IDC_AP_ANGLE = 1090,
};
constexpr UINT nAutoPlanesCommand = 33039;
constexpr UINT nGoBack = 32801;
constexpr UINT nShowProps = 32800;
constexpr short nInputFlags = 7;
constexpr int nStageRoof = 4;
constexpr int nPlanesShowFlag = 51;
constexpr int nPlanesShowFlagOld = 7;
constexpr int nPlanesOnFlag51Setting = 208;
constexpr int nRoofAngleReal = 7;
constexpr int nCeilingHeightReal = 2;
constexpr int nRoofHeightReal = 8;
constexpr int nUseRoofHeightInt = 114;
constexpr WORD nAngleKind = 673;
constexpr int nAngleDecimals = 1;

// Gives 0 when no document is active, so the dialog can be constructed without one.
double dDefaultAngle()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->dGetCommonReal(nRoofAngleReal) : 0.0;
}
} // namespace kvcmdautoplanes

// Dialog ----------------------------------------------------------------------

CRAutoPlanesDlg::CRAutoPlanesDlg(CWnd* pParent) : CRDialog(IDD, pParent)
{
    m_dAngle = kvcmdautoplanes::dDefaultAngle();
}

void CRAutoPlanesDlg::DoDataExchange(CDataExchange* pDX)
{
    CRDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kvcmdautoplanes::IDC_AP_OVERHANG, m_dOverhang);
    DDX_Text(pDX, kvcmdautoplanes::IDC_AP_ANGLE, m_dAngle);
}

BOOL CRAutoPlanesDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    SetWindowText(strGetCommandText(kvcmdautoplanes::nAutoPlanesCommand, 0, 0));
    // Done after the base class call, since the edit control exists only then; the value is set
    // again to show it with one decimal.
    m_editAngle.bSubclassEdit(kvcmdautoplanes::IDC_AP_ANGLE, this, kvcmdautoplanes::nAngleKind);
    m_editAngle.vSetValue(m_dAngle, kvcmdautoplanes::nAngleDecimals);
    return TRUE;
}

void CRAutoPlanesDlg::OnOK()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc != nullptr && pDoc->pGetCommon() != nullptr)
    {
        UpdateData(TRUE);
        // The order matters: UpdateData fills m_dAngle from the plain text, and the edit control's
        // own parsing then replaces that value.
        m_dAngle = m_editAngle.dParseText();
    }
    EndDialog(IDOK);
}

CRCommand* pStartAutoPlanes(UINT nID)
{
    CRAutoPlanesDlg dlg;
    if (dlg.DoModal() != IDOK)
        return nullptr;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return nullptr;
    CRWallAr aWalls;
    if (CRSelAr* pSelection = pDoc->pGetSelection())
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (auto* pWall = dynamic_cast<CRWall*>(pSelection->GetAt(i)))
                aWalls.Add(pWall);
    // Objects in the selection that are not walls are skipped, and a selection without walls means
    // all walls of the document.
    if (aWalls.GetSize() == 0)
        aWalls.Append(*pDoc->pGetWallAr());
    return new CRCmdAutoPlanes(nID, aWalls, dlg.m_dOverhang, dlg.m_dAngle);
}

// Command ---------------------------------------------------------------------

CRCmdAutoPlanes::CRCmdAutoPlanes(UINT nID, CRWallAr& aWalls, double dOverhang, double dAngle)
    : m_pAutoPlanes(std::make_unique<CRAutoPlanes>(dOverhang, dAngle))
{
    using namespace kvcmdautoplanes;
    nCmdID = nID;
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandText(nID, 0, 0));
    CKapDoc* pDoc = pGetActiveDoc();
    if (CKapChildFrame* pFrame = pGetActiveKapFrame())
    {
        // With flag 51 off and the setting at 1, flag 51 is turned on and flag 7 left as it is. In
        // every other case, also when flag 51 is already on, flag 7 is turned on if it is off.
        if (!pFrame->bShowFlag(nPlanesShowFlag) && pDoc != nullptr && pDoc->nGetCommonInt(nPlanesOnFlag51Setting) == 1)
            pFrame->vSetShowFlag(nPlanesShowFlag, 1);
        else if (!pFrame->bShowFlag(nPlanesShowFlagOld))
            pFrame->vSetShowFlag(nPlanesShowFlagOld, 1);
        vRedrawActiveDoc();
    }
    if (pDoc != nullptr)
    {
        // Stored before any plane is made, so one undo step covers all runs and vOnEscape can
        // discard it as a whole.
        pDoc->vStoreUndoStep(nID);
        m_pAutoPlanes->vCreatePlanes(pDoc, aWalls);
    }
    nStep = 0;
    vDo();
}

// Defined here, where CRAutoPlanes is a complete type, as deleting it through the unique_ptr
// requires.
CRCmdAutoPlanes::~CRCmdAutoPlanes() = default;

// This surface stands for the whole run when its angle, base point and storey are needed. Null
// means that no plane of the run has a surface.
CRRoofSurface* CRCmdAutoPlanes::pFirstSurface() const
{
    for (INT_PTR i = 0; i < m_aCurrent.GetSize(); ++i)
        if (CRRoofPlane* pPlane = m_aCurrent.pGetPlane(i); pPlane != nullptr && pPlane->nGetSurfaceCount() > 0)
            return pPlane->pGetSurface(0);
    return nullptr;
}

void CRCmdAutoPlanes::vDo()
{
    if (pGetActiveKapView() == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        vNextRun();
        break;
    case 1:
        vTakeReference();
        break;
    case 2:
        vTakeHeight();
        break;
    default:
        break;
    }
}

void CRCmdAutoPlanes::vBuildRun()
{
    m_aCurrent.RemoveAll();
    m_pAutoPlanes->vGetRunPlanes(m_nRun, m_aCurrent);
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // The planes enter the document before their height is known, so the user sees the run while
    // choosing its reference; vPlaceRun corrects the height later.
    for (INT_PTR i = 0; i < m_aCurrent.GetSize(); ++i)
        m_aCurrent.pGetPlane(i)->vAdd(pDoc);
    pDoc->vUpdateModel(kvcmdautoplanes::nStageRoof);
    vRedrawActiveDoc();
}

void CRCmdAutoPlanes::vNextRun()
{
    using namespace kvcmdautoplanes;
    if (m_nRun >= m_pAutoPlanes->nGetRunCount())
    {
        // Emptying the list is what keeps the finished planes: vTerminate removes whatever is
        // still in it.
        m_aDone.RemoveAll();
        vPostToMain(ID_COMMAND_END);
        return;
    }
    // On a repeat the run's planes are already in m_aCurrent and in the document, and building
    // them again would add them twice.
    if (!m_bRepeat)
        vBuildRun();
    m_bRepeat = 0;
    CRRoofSurface* pSurface = pFirstSurface();
    if (pSurface == nullptr)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    // The proposed point is the last point before the input is given, so
    // that the prompt offers the point an empty entry takes.
    CGPoint ptProposed = m_pAutoPlanes->GetRunRefPnt(m_nRun);
    if (pSurface->nGetSurfaceKind() == 1 && pSurface->pGetPolygon().GetSize() > 0)
        ptProposed = pSurface->pGetPolygon()[0];
    if (CKapView* pView = pGetActiveKapView())
        pView->lastPoint.vSet(ptProposed);
    double dWallHeight = 0.0, dDistance = 0.0;
    if (bGetWallPlateData(pSurface->m_pMyParent, dWallHeight, dDistance))
        vGiveStep(new CRInpPntOrHeight(IDS_REF_POINT, nInputFlags, pSurface->m_dPlaneAngle, dWallHeight, dDistance));
    else
        vGiveStep(new CRInpPntOrHeight(IDS_REF_POINT, nInputFlags, pSurface->m_dPlaneAngle));
    // Undo stays off while a run is unplaced; vPlaceRun and vRemoveBuiltPlanes turn it on again.
    vSetActiveUndo(false);
    vStartRubberBand(ptProposed);
    nStep = 1;
}

void CRCmdAutoPlanes::vTakeReference()
{
    using namespace kvcmdautoplanes;
    CRRoofSurface* pSurface = pFirstSurface();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pSurface == nullptr || pDoc == nullptr)
        return;
    // A plain number is taken as the height at the surface's own base point and skips the height
    // step: 2700 gives m_Base1Pnt with z 2700, and the run is placed at once.
    if (bIsPlainNumberEntry(CRInput::csGetInputText()))
    {
        vStopRubberBand();
        m_RefPnt = pSurface->m_Base1Pnt;
        m_RefPnt.z = CRInput::dGetInputNumber();
        vPlaceRun();
        m_bRepeat = 0;
        nStep = 0;
        vDo();
        return;
    }
    CKapView* pView = pGetActiveKapView();
    CRInput* pStep = pView != nullptr ? pView->pInput : nullptr;
    if (pStep == nullptr || pStep->pGetPoint() == nullptr)
        return;
    m_RefPnt = *pStep->pGetPoint();
    pView->lastPoint.vSet(m_RefPnt);
    vStopRubberBand();
    vStartRubberBand(m_RefPnt);
    // The run is roofed on its own storey: a lower roof or wall under the
    // point belongs to another.
    const CRRoofSurface* pUnder = pGetRoofSurfaceOnLayerAt(pDoc, pSurface, m_RefPnt);
    // This angle only serves the proposed height and the next input step; the angle of the run's
    // own planes is not changed.
    double dAngle = pUnder != nullptr ? pUnder->m_dPlaneAngle : pDoc->dGetCommonReal(nRoofAngleReal);
    CObArray aWalls;
    pDoc->vGetWallsOnLayerOf(pSurface, aWalls);
    const double dWallTop = dGetWallTopAt(m_RefPnt, aWalls);
    double dHeight = 0.0;
    if (pSurface->nGetSurfaceKind() == 1)
        dHeight = pDoc->dGetCommonReal(nCeilingHeightReal);
    else if (pDoc->nGetCommonInt(nUseRoofHeightInt) != 0)
        dHeight = pDoc->dGetCommonReal(nRoofHeightReal);
    else
    {
        const double d = pDoc->pGetDimensions() != nullptr ? pDoc->pGetDimensions()->nGetDim(0) : 0.0;
        // Whole turns are taken off and the sign is kept: 400 becomes 40 and -400 becomes -40.
        if (dAngle > 360.0 || dAngle < -360.0)
            dAngle -= 360.0 * std::trunc(dAngle / 360.0);
        const double dCos = std::cos(dAngle * M_PI / 180.0);
        // The dimension is divided by the cosine to get its vertical measure on the slope: 200 at
        // 60 degrees gives 400, and with a wall top of 2400 the proposal is 2800. Close to 90
        // degrees the cosine nears zero, so the dimension is added undivided.
        dHeight = std::fabs(dCos) < 0.001 ? d + dWallTop : d / dCos + dWallTop;
    }
    vGiveStep(new CRInpFunctionDecorator(new CRInpSurfHeight(IDS_Z_LEVEL, nInputFlags, dHeight, dAngle, dWallTop, 0)));
    nStep = 2;
}

void CRCmdAutoPlanes::vTakeHeight()
{
    auto* pHeight = dynamic_cast<CRInpSurfHeight*>(pCurrentStep());
    // An entry that cannot be read leaves the command in this step, with the run still unplaced.
    if (pHeight != nullptr && !bReadStepNumber(pHeight, m_RefPnt.z))
        return;
    vStopRubberBand();
    vPlaceRun();
    m_bRepeat = 0;
    nStep = 0;
    vDo();
}

// Moves the whole run up or down so that one of its surfaces passes through m_RefPnt. That surface
// is the first one containing the point or, if none does, the one whose height there is nearest.
// With the surface at 2500 and the point at 2700, every surface rises by 200, so the run keeps its
// shape.
void CRCmdAutoPlanes::vPlaceRun()
{
    CRRoofSurface* pHolder = nullptr;
    CRRoofSurface* pNearest = nullptr;
    double dNearest = 0.0;
    for (INT_PTR i = 0; i < m_aCurrent.GetSize() && pHolder == nullptr; ++i)
        for (int j = 0; j < m_aCurrent.pGetPlane(i)->nGetSurfaceCount(); ++j)
        {
            CRRoofSurface* pSurface = m_aCurrent.pGetPlane(i)->pGetSurface(j);
            if (pSurface->bIsInside(m_RefPnt))
            {
                pHolder = pSurface;
                break;
            }
            // GetSurfacePnt writes the surface's height into the point it is given, so it works on
            // a copy and the wanted height survives.
            CGPoint pt = m_RefPnt;
            pSurface->GetSurfacePnt(pt);
            if (pNearest == nullptr || std::fabs(pt.z - m_RefPnt.z) < dNearest)
            {
                pNearest = pSurface;
                dNearest = std::fabs(pt.z - m_RefPnt.z);
            }
        }
    CRRoofSurface* pGauge = pHolder != nullptr ? pHolder : pNearest;
    double dShift = 0.0;
    if (pGauge != nullptr)
    {
        CGPoint pt = m_RefPnt;
        pGauge->GetSurfacePnt(pt);
        dShift = m_RefPnt.z - pt.z;
    }
    for (INT_PTR i = 0; i < m_aCurrent.GetSize(); ++i)
    {
        CRRoofPlane* pPlane = m_aCurrent.pGetPlane(i);
        for (int j = 0; j < pPlane->nGetSurfaceCount(); ++j)
        {
            CRRoofSurface* pSurface = pPlane->pGetSurface(j);
            // Each surface is set at its own base point from its own base height, which keeps the
            // height differences between the surfaces.
            pSurface->vSetHeightAt(pSurface->dGetBaseHeight(0) + dShift, pSurface->m_Base1Pnt);
        }
        pPlane->vUpdateAllSurfaces();
    }
    // Placed planes are kept in m_aDone so that an Escape in a later run can still remove them.
    m_aDone.Append(m_aCurrent);
    m_aCurrent.RemoveAll();
    ++m_nRun;
    vSetActiveUndo(true);
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        pDoc->vSetModified(true);
        pDoc->vUpdateModel(kvcmdautoplanes::nStageRoof);
    }
    vRedrawActiveDoc();
}

// Asks for the reference point of the same run again; m_bRepeat makes vNextRun reuse the planes
// that already stand.
void CRCmdAutoPlanes::vRepeatReference()
{
    vStopRubberBand();
    m_bRepeat = 1;
    nStep = 0;
    vDo();
}

void CRCmdAutoPlanes::vOnEscape()
{
    vStopRubberBand();
    if (nStep == 2)
    {
        vRepeatReference();
        return;
    }
    // Escape at the point step gives up the whole command: the runs placed earlier go too,
    // together with the undo step stored at the start.
    vRemoveBuiltPlanes();
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vDiscardUndoStep();
    vRedrawActiveDoc();
    vPostToMain(ID_COMMAND_END);
}

void CRCmdAutoPlanes::vOnStepBack()
{
    if (nStep == 2)
        vRepeatReference();
}

// Going back is offered only at the height step, the one place where vOnStepBack does anything.
bool CRCmdAutoPlanes::bInUse(UINT nID)
{
    if (nID == kvcmdautoplanes::nGoBack)
        return nStep == 2;
    return nID != kvcmdautoplanes::nShowProps;
}

void CRCmdAutoPlanes::vRemoveBuiltPlanes()
{
    vSetActiveUndo(true);
    for (CRRoofPlaneAr* pList : {&m_aCurrent, &m_aDone})
    {
        for (INT_PTR i = pList->GetSize() - 1; i >= 0; --i)
            if (CRRoofPlane* pPlane = pList->pGetPlane(i))
                pPlane->vRemoveFromDocument();
        // The emptied lists make a second call harmless, as when vTerminate follows vOnEscape.
        pList->RemoveAll();
    }
    if (CKapView* pView = pGetActiveKapView())
        pView->Invalidate();
}

void CRCmdAutoPlanes::vTerminate()
{
    vStopRubberBand();
    // After a normal finish both lists are empty and nothing is removed; if the command ends in
    // any other way, the planes built so far go with it.
    vRemoveBuiltPlanes();
    vRedrawActiveDoc();
    CRCommand::vTerminate();
}

void CRCmdAutoPlanes::vOnFrameClose()
{
    vRemoveBuiltPlanes();
    CRCommand::vOnFrameClose();
}
