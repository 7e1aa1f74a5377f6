/*
 * Two step-driven wizards that build a dormer, and the function that picks one of them by design
 * code. Both share a base that owns a wall macro for the front, a surface macro for the roof
 * planes and a list of truss macros. vDo advances nStep through points or sizes, the modal roof
 * page, the height and the truss pages. Since the model changes while the user is still answering,
 * the undo step stored before the first change is also the way back: vRollBack plays it, and
 * m_bUndoStored tells whether there is one.
 */
#include "construction/RCmdDormer.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "construction/RCmdOpening.h"
#include "construction/RDormerWallMacro.h"
#include "construction/RGuideSteps.h"
#include "core/GeomFunc.h"
#include "designlink/TrussGeometryQueries.h"
#include "designlink/TrussMeasures.h"
#include "floor/RInfillSection.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/DesignCodeTests.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RPlaneMacroBas.h"
#include "roofgen/RPlaneMacroDlg.h"
#include "roofgen/RRoofInputText.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RDimensions.h"
#include "trussedit/RTrussMacroBas.h"
#include "trussedit/RoofModelQueries.h"
#include "trussedit/RoofSurfaceAt.h"
#include "trussedit/WallPlateData.h"
#include "trussprops/RTrussSheet.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"
#include "views/RInputSurfHeight.h"
#include "walls/ROpening.h"
#include "project/RCommon.h"

#include <cmath>
#include <utility>

IMPLEMENT_DYNAMIC(CRCmdDormerBase, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdStdDormerWizard, CRCmdDormerBase)
IMPLEMENT_DYNAMIC(CRCmdUKDormerWizard, CRCmdDormerBase)

namespace kvcmddormer
{
enum : UINT
{
    ID_STEP_BACK = 32801,
    ID_UNDO = 32834,
    IDS_SPECIFY_POINT = 62224,
    IDS_SPECIFY_ANGLE = 62225,
    IDS_Z_LEVEL = 62226,
    IDS_POINT_1 = 62448,
    IDS_POINT_2 = 62449,
    IDS_REF_POINT = 62528,
    IDS_RIDGE_DISTANCE = 65218,
    IDS_GIVE_WIDTH = 64519,
    IDS_GIVE_HEIGHT = 64520,
};
enum : int
{
    RESULT_CANCEL = 2,
    RESULT_NEXT = 1099,
    RESULT_FINISH = 1100,
    RESULT_BACK = 1101,
};
constexpr short nPointFlags = 7;
constexpr short nAngleFlags = 8;
constexpr int nModeWizard = 1;
constexpr int nSurfaceStage = 4;
constexpr int nTrussStage = 8;
constexpr int nAllStages = 2047;
constexpr int nWorkingLevelSetting = 208;
constexpr int nWallTopReal = 2;
constexpr int nDefaultPitchReal = 7;
constexpr int nPlateReal = 60;
constexpr int nHeelReal = 63;
constexpr short nHeelDimension = 23;
constexpr short nTopChordEntry = 2;
constexpr short nTopChordKind = 4;
constexpr double dAngleStepLength = 400.0;

CKapDoc* pDormerDoc() { return pGetActiveDoc(); }

// True within 0.005 degrees of 90, 270 and 450 and, on the negative side, of -90 and -270. It
// keeps dWithHeel from dividing by a cosine of nearly zero.
bool bIsVertical(double dPitch)
{
    const double d = std::fabs(dPitch - 90.0);
    return std::fabs(d) < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005;
}

double dDimension(CKapDoc* pDoc, short nId)
{
    CRDimensions* pDims = pDoc != nullptr ? pDoc->pGetDimensions() : nullptr;
    return pDims != nullptr ? double(pDims->nGetDim(nId)) : 0.0;
}

// The level above the wall plate where a dormer's roof starts when no
// truss tells it: the top chord standing on the plate and its heel.
double dPlateReference(CKapDoc* pDoc)
{
    return dDimension(pDoc, nTopChordEntry) + pDoc->dGetCommonReal(nPlateReal) + pDoc->dGetCommonReal(nHeelReal);
}

// The heel measured up the slope, added unless the slope is vertical.
double dWithHeel(CKapDoc* pDoc, double dReference, double dPitch)
{
    if (bIsVertical(dPitch))
        return dReference;
    // With a heel of 100 and a pitch of 60 degrees the cosine is 0.5, so 200 is added; at pitch 0
    // it is just 100.
    return dReference + dDimension(pDoc, nHeelDimension) / std::cos(dPitch * M_PI / 180.0);
}

// The main trusses nearest the point in plan; the first found wins a tie.
CRTruss* pNearestMainTruss(CKapDoc* pDoc, const CGPoint& pt)
{
    // Only trusses whose family and variant are both 0 take part. The distance is to the segment
    // between the truss's two points, not to the endless line, so a truss that ends short of pt
    // counts as farther away.
    CRTruss* pBest = nullptr;
    double dBest = 0.0;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; pTrusses != nullptr && i < pTrusses->GetSize(); ++i)
    {
        CRTruss* pTruss = pTrusses->pGetTruss(i);
        if (pTruss == nullptr || pTruss->m_Type.m_nFamily != 0 || pTruss->m_Type.m_nVariant != 0)
            continue;
        const double d = dDistPntSegment(pt, pTruss->m_Pnt[0], pTruss->m_Pnt[1]);
        if (pBest == nullptr || d < dBest)
        {
            pBest = pTruss;
            dBest = d;
        }
    }
    return pBest;
}

// After an undo put the document back, the macro's planes are gone with
// it: only its memory of them is cleared.
void vForgetPlanes(CRPlaneMacroBas* pMacro)
{
    if (pMacro == nullptr)
        return;
    pMacro->m_Planes.RemoveAll();
    pMacro->m_Surfaces.RemoveAll();
    pMacro->m_Outline.RemoveAll();
    pMacro->m_bPicked = 0;
}

// The macro's planes on the plan, with its roofs as the model then sees
// them; false when its dimensions do not fit the dormer.
bool bBuildSurfaces(CKapDoc* pDoc, CRPlaneMacroBas* pMacro)
{
    try
    {
        pMacro->vBuildOutline();
    }
    catch (CInvalidArgException* pException)
    {
        pException->Delete();
        return false;
    }
    pMacro->vSetCurrentLayer();
    vUpdateModelWithout151(pDoc, kvcmddormer::nSurfaceStage);
    return true;
}

// The point of the view's step, also through a decorator, made the view's
// last point.
CGPoint ptTakeStepPoint()
{
    CKapView* pActive = pGetActiveKapView();
    CRInput* pStep = pCurrentStep();
    if (pActive == nullptr || pStep == nullptr)
        return CGPoint();
    const CGPoint pt = *pStep->pGetPoint();
    pActive->lastPoint.vSet(pt);
    return pt;
}

void vRedraw(CKapDoc* pDoc)
{
    if (CKapView* pView = pGetActiveKapView())
        pDoc->vUpdateView(pView);
}
} // namespace kvcmddormer

// ---- The shared base ------------------------------------------------------

CRCmdDormerBase::CRCmdDormerBase(UINT nID)
{
    nCmdID = nID;
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandMenuText(nID, 0));
}

CRCmdDormerBase::~CRCmdDormerBase()
{
    delete m_pWallMacro;
    delete m_pSurfaceMacro;
}

bool CRCmdDormerBase::bInUse(UINT nID) { return nID != kvcmddormer::ID_STEP_BACK || nStep > 1; }

void CRCmdDormerBase::vRestart()
{
    nStep = 0;
    vDo();
}

// Frees what one run has chosen. The wall macro is left alone, since the standard wizard creates
// it once in its constructor and uses it again after each reset.
void CRCmdDormerBase::vReset()
{
    m_bFinish = 0;
    m_aTrussMacros.vDeleteAll();
    delete m_pSurfaceMacro;
    m_pSurfaceMacro = nullptr;
}

void CRCmdDormerBase::vStoreUndo()
{
    if (CKapDoc* pDoc = kvcmddormer::pDormerDoc())
    {
        pDoc->vStoreUndoStep(nCmdID, 0);
        m_bUndoStored = true;
    }
}

// Discards the stored step without playing it, so the model stays as it is; vRollBack is the
// variant that restores it.
void CRCmdDormerBase::vDropUndo()
{
    CKapDoc* pDoc = kvcmddormer::pDormerDoc();
    if (pDoc != nullptr && m_bUndoStored)
        pDoc->vDiscardUndoStep();
    m_bUndoStored = false;
}

void CRCmdDormerBase::vRollBack()
{
    CKapDoc* pDoc = kvcmddormer::pDormerDoc();
    if (pDoc == nullptr || !m_bUndoStored)
        return;
    // SendMessage returns only after the undo command has been handled, so the macro forgets its
    // planes afterwards. Posting would let the lines below run on the old state.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_COMMAND, kvcmddormer::ID_UNDO, 0);
    kvcmddormer::vForgetPlanes(m_pSurfaceMacro);
    pDoc->vStoreUndoStep(nCmdID, 0);
    pDoc->vDiscardUndoStep();
    m_bUndoStored = false;
}

// Runs the modal roof page and returns its button code. A page closed without a choice keeps the
// macro chosen before; otherwise the command takes over the new one and deletes the old.
int CRCmdDormerBase::nRunSurfacePage()
{
    CRPlaneMacroDlg dlg;
    dlg.m_nKind = kvcmddormer::nModeWizard;
    dlg.m_pFitObject = m_pWallMacro;
    dlg.DoModal();
    // The points that follow are typed or clicked in the plan.
    if (CKapView* pActive = pGetActiveKapView())
        pActive->SetFocus();
    if (CRPlaneMacroBas* pChosen = dlg.pGetSelectedMacro())
    {
        delete m_pSurfaceMacro;
        m_pSurfaceMacro = pChosen;
    }
    if (m_pSurfaceMacro != nullptr)
        m_pSurfaceMacro->m_pWallMacro = m_pWallMacro;
    return dlg.m_nResult;
}

// Works out a default for the roof level at pt and asks for it, leaving nStep to the caller. The
// pitch comes from the dormer surface at pt or the project default; the reference height comes
// from the nearest main truss or, without one, from the wall plate.
void CRCmdDormerBase::vAskHeightLevel(const CGPoint& pt)
{
    using namespace kvcmddormer;
    CKapDoc* pDoc = pDormerDoc();
    if (pDoc == nullptr)
        return;
    CRRoofSurface* pSurface = m_pSurfaceMacro != nullptr ? m_pSurfaceMacro->pGetSurfaceAt(pt) : nullptr;
    const double dPitch = pSurface != nullptr ? pSurface->m_dPlaneAngle : pDoc->dGetCommonReal(nDefaultPitchReal);
    double dReference = 0.0;
    if (CRTruss* pTruss = pNearestMainTruss(pDoc, pt))
    {
        // Its own fixed level, else where it bears on the walls under its
        // ends, raised by its Z-level.
        double dBase = 0.0;
        if (!bGetSupportHeight(pDoc, pTruss, pt, pTruss->dGetAngle(), dBase, nullptr))
            dBase = pDoc->dGetCommonReal(nWallTopReal);
        dBase += nGetTrussDimValue(pTruss, nTopChordEntry, nTopChordKind);
        dReference = dBase + pTruss->dGetAtticRoomDim();
    }
    else
        dReference = dPlateReference(pDoc);
    // A vertical slope takes the reference itself: the heel has no height
    // to add along it.
    const double dDefault = dWithHeel(pDoc, dReference, dPitch);
    vGiveStep(new CRInpFunctionDecorator(
        new CRInpSurfHeight(IDS_Z_LEVEL, nPointFlags, dDefault, dPitch, dReference, nHeelDimension)));
}

// Returns false, with nothing moved, when the entry holds no number, and the callers then stay in
// their step. Otherwise the typed level becomes pt.z and the dormer roof is moved to that height
// at the point.
bool CRCmdDormerBase::bApplyHeight(CGPoint& pt)
{
    using namespace kvcmddormer;
    CKapDoc* pDoc = pDormerDoc();
    double z = 0.0;
    if (pDoc == nullptr || m_pSurfaceMacro == nullptr || !bReadStepNumber(dynamic_cast<CRInpNum*>(pCurrentStep()), z))
        return false;
    pt.z = z;
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    // The rebuild of the roof is long; what the pointer rested on is stale.
    if (auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pMain->vSetIdle(0);
    m_pSurfaceMacro->vMoveToHeightAt(pt);
    m_pSurfaceMacro->vFinishRoof();
    m_pSurfaceMacro->vUpdatePlanes();
    vUpdateModelWithout151(pDoc, nSurfaceStage);
    vRedraw(pDoc);
    return true;
}

// Shows one truss page for each surface role and collects the choices, then commits them together.
// True means the run was completed and vRestart called, false that the user cancelled or went back
// past the first page. In both cases the follow-up step is already set, so a caller must not set
// nStep itself.
bool CRCmdDormerBase::bRunTrussPages()
{
    using namespace kvcmddormer;
    if (m_bFinish != 0)
    {
        vRestart();
        return true;
    }
    CWordArray aKinds;
    if (m_pSurfaceMacro != nullptr)
        m_pSurfaceMacro->vGetSurfaceRoles(m_pWallMacro, aKinds);
    const int n = int(aKinds.GetSize());
    int i = 0;
    while (i >= 0 && i < n)
    {
        CRTrussMacroBas* pChosen = nullptr;
        // Page numbers start at 3 and the total is n + 2, so two roles give 3 of 4 and 4 of 4.
        const int nResult = nRunSurfaceTrussPage(m_pSurfaceMacro, m_pWallMacro, aKinds[i], i + 3, n + 2, pChosen);
        // Added before the result is examined, so the list holds the choice on every path; after a
        // cancel, vOnEscape leads to vReset, which deletes it.
        if (pChosen != nullptr)
            m_aTrussMacros.Add(pChosen);
        if (nResult == RESULT_CANCEL)
        {
            vOnEscape();
            return false;
        }
        if (nResult == RESULT_NEXT)
            ++i;
        else if (nResult == RESULT_FINISH)
            break;
        else if (nResult == RESULT_BACK)
        {
            // This page's choice goes, and the one of the page before, which
            // is shown again.
            if (pChosen != nullptr)
            {
                m_aTrussMacros.RemoveAt(m_aTrussMacros.GetSize() - 1);
                delete pChosen;
            }
            // Going back from the second page with choices A and B drops B above and A here; i
            // becomes 0 and the first page chooses anew. From the first page i becomes -1, which
            // ends the loop.
            if (m_aTrussMacros.GetSize() > 0)
            {
                delete m_aTrussMacros[m_aTrussMacros.GetSize() - 1];
                m_aTrussMacros.RemoveAt(m_aTrussMacros.GetSize() - 1);
            }
            --i;
        }
        else if (pChosen != nullptr)
        {
            // The same page again must not leave a second choice of it.
            m_aTrussMacros.RemoveAt(m_aTrussMacros.GetSize() - 1);
            delete pChosen;
        }
    }
    if (i < 0)
    {
        vOnTrussPagesBack();
        return false;
    }
    vCommitTrussMacros();
    vRestart();
    return true;
}

// Generates the macros in page order, handing each one its predecessor, and commits one before the
// next is generated. The model is rebuilt once, after the last.
void CRCmdDormerBase::vCommitTrussMacros()
{
    CKapDoc* pDoc = kvcmddormer::pDormerDoc();
    CRTrussMacroBas* pPrevious = nullptr;
    for (INT_PTR i = 0; i < m_aTrussMacros.GetSize(); ++i)
    {
        m_aTrussMacros[i]->nGenerate(pPrevious);
        m_aTrussMacros[i]->vCommitTrusses();
        pPrevious = m_aTrussMacros[i];
    }
    if (pDoc == nullptr)
        return;
    pDoc->vUpdateModel(kvcmddormer::nAllStages);
    pDoc->UpdateAllViews(nullptr);
}

// ---- The standard wizard --------------------------------------------------

CRCmdStdDormerWizard::CRCmdStdDormerWizard(UINT nID) : CRCmdDormerBase(nID)
{
    m_pWallMacro = new CRDormerWallMacro(this);
    nStep = 0;
    vDo();
}

bool CRCmdStdDormerWizard::bInUse(UINT nID) { return nID != kvcmddormer::ID_STEP_BACK || nStep > 0; }

// Ends the command instead of beginning another dormer. The value -1 matches no case of vDo and is
// below the limit in vTerminate, which would otherwise roll the finished dormer back.
void CRCmdStdDormerWizard::vRestart()
{
    nStep = -1;
    vPostToMain(ID_COMMAND_END);
}

void CRCmdStdDormerWizard::vAskSecondPoint()
{
    using namespace kvcmddormer;
    if (m_pSurfaceMacro != nullptr && m_pSurfaceMacro->bHidePickMarker(1))
        vGiveStep(new CRInpAngle(IDS_SPECIFY_ANGLE, nAngleFlags, 0.0, m_Pnt1));
    else
        vAskPoint(IDS_POINT_2, nPointFlags);
    vStartRubberBand(m_Pnt1);
    nStep = 2;
}

bool CRCmdStdDormerWizard::bTakeSecondPoint()
{
    using namespace kvcmddormer;
    if (auto* pAngle = dynamic_cast<CRInpAngle*>(pCurrentStep()))
    {
        double dAngle = 0.0;
        if (!bReadStepNumber(pAngle, dAngle))
            return false;
        // An angle of 0 gives a point 400 away from m_Pnt1 along x; other angles turn that point
        // about m_Pnt1.
        m_Pnt2 = ptRotatedAbout(m_Pnt1, CGPoint(m_Pnt1.x + dAngleStepLength, m_Pnt1.y, m_Pnt1.z), dAngle);
        return true;
    }
    m_Pnt2 = ptTakePoint();
    return true;
}

// Puts the points in the direction of the base line of the roof surface under m_Pnt1. With
// stations of 3000 and 1000 along it they are swapped; with no surface there the order of picking
// stays.
void CRCmdStdDormerWizard::vOrderPoints()
{
    CRRoofSurface* pSurface = pGetRoofSurfaceAt(kvcmddormer::pDormerDoc(), m_Pnt1);
    if (pSurface == nullptr)
        return;
    const double dAngle = CGLine(pSurface->m_Base1Pnt, pSurface->m_Base2Pnt).dGetAngle();
    if (dGetStationAlongDir(pSurface->m_Base1Pnt, dAngle, m_Pnt1) > dGetStationAlongDir(pSurface->m_Base1Pnt, dAngle, m_Pnt2))
        std::swap(m_Pnt1, m_Pnt2);
}

void CRCmdStdDormerWizard::vProposeHeightPoint()
{
    using namespace kvcmddormer;
    if (m_pSurfaceMacro == nullptr || m_pSurfaceMacro->pGetFirstSurface() == nullptr)
    {
        vRestart();
        return;
    }
    m_HeightPnt = m_pWallMacro->GetRefPnt(pDormerDoc(), m_Pnt1, m_pWallMacro->dGetAngle());
    if (CKapView* pActive = pGetActiveKapView())
        pActive->lastPoint.vSet(m_HeightPnt);
    vStartRubberBand(m_HeightPnt);
    vGiveStep(new CRInpFunctionDecorator(new CRInpPnt(IDS_REF_POINT, nPointFlags)));
    nStep = 3;
}

void CRCmdStdDormerWizard::vAskRidgeDistance()
{
    using namespace kvcmddormer;
    vGiveStep(new CRInpFunctionDecorator(new CRInpFloat(IDS_RIDGE_DISTANCE, nPointFlags, 0.0, 0)));
    nStep = 5;
}

// Finds the roof the dormer stands on. It takes the lowest surface under the first front point
// unless that is the dormer's own, then tries both base ends of the dormer surface and the middle
// between them. m_pSurfaceMacro must be set.
CRRoofSurface* CRCmdStdDormerWizard::pFindMainSurface()
{
    CKapDoc* pDoc = kvcmddormer::pDormerDoc();
    CRRoofSurface* pOwn = m_pSurfaceMacro->pGetSurfaceAt(m_Pnt1);
    CRRoofSurface* pLowest = pGetLowestRoofSurfaceAt(pDoc, m_Pnt1);
    if (pLowest != nullptr && pLowest != pOwn)
        return pLowest;
    CRRoofSurface* pS = pOwn != nullptr ? pOwn : m_pSurfaceMacro->pGetFirstSurface();
    if (pS == nullptr)
        return nullptr;
    const CGPoint aAt[] = {pS->m_Base1Pnt, pS->m_Base2Pnt, CGLine(pS->m_Base1Pnt, pS->m_Base2Pnt).GetMidPnt()};
    for (const CGPoint& p : aAt)
        if (CRRoofSurface* pLow = pGetLowestRoofSurfaceAt(pDoc, p); pLow != nullptr && pLow != pS)
            return pLow;
    return nullptr;
}

// The distance is taken down from the main roof's top edge: with that edge at 6000 and an entry of
// 500 the dormer top goes to 5500. Without a main surface the height stays and the wizard still
// moves on.
bool CRCmdStdDormerWizard::bApplyRidgeDistance()
{
    double dDistance = 0.0;
    if (!bReadStepNumber(dynamic_cast<CRInpNum*>(pCurrentStep()), dDistance))
        return false;
    CKapDoc* pDoc = kvcmddormer::pDormerDoc();
    if (CRRoofSurface* pMain = pFindMainSurface(); pMain != nullptr && pDoc != nullptr)
    {
        m_pSurfaceMacro->vSetTopHeight(dGetTopEdgeZ(pMain) - dDistance);
        pDoc->vUpdateModel(kvcmddormer::nSurfaceStage);
        pDoc->UpdateAllViews(nullptr);
    }
    return true;
}

// Steps: 0 roof page, 1 and 2 the front, 3 the height point, 4 the level there, 5 the ridge
// distance in place of 3 and 4. An entry that cannot be read returns without touching nStep, so
// the same question stays open.
void CRCmdStdDormerWizard::vDo()
{
    using namespace kvcmddormer;
    CKapDoc* pDoc = pDormerDoc();
    if (pGetActiveKapView() == nullptr || pDoc == nullptr)
        return;
    switch (nStep)
    {
    case 0:
    {
        vReset();
        const int nResult = nRunSurfacePage();
        if (m_pSurfaceMacro == nullptr || (nResult != RESULT_NEXT && nResult != RESULT_FINISH))
        {
            vDropUndo();
            vPostToMain(ID_COMMAND_END);
            return;
        }
        if (nResult == RESULT_FINISH)
            m_bFinish = 1;
        vAskPoint(IDS_POINT_1, nPointFlags);
        nStep = 1;
        return;
    }
    case 1:
        m_Pnt1 = ptTakePoint();
        vAskSecondPoint();
        return;
    case 2:
        if (!bTakeSecondPoint())
            return;
        vStopRubberBand();
        // Stored before the front is built; from here on, leaving the wizard means rolling back.
        vStoreUndo();
        vOrderPoints();
        static_cast<CRDormerWallMacro*>(m_pWallMacro)->vSetFrontPoints(m_Pnt1, m_Pnt2);
        if (!bBuildSurfaces(pDoc, m_pSurfaceMacro))
        {
            // Dimensions that do not fit the front build no dormer.
            vRollBack();
            nStep = 0;
            vDo();
            return;
        }
        if (CKapView* pActive = pGetActiveKapView())
            pActive->Invalidate();
        vProposeHeightPoint();
        return;
    case 3:
        m_HeightPnt = ptTakeStepPoint();
        m_pSurfaceMacro->vMoveToHeightAt(m_HeightPnt);
        vStartRubberBand(m_HeightPnt);
        nStep = 4;
        vAskHeightLevel(m_HeightPnt);
        return;
    case 4:
        if (!bApplyHeight(m_HeightPnt))
            return;
        bRunTrussPages();
        return;
    case 5:
        if (!bApplyRidgeDistance())
            return;
        vStopRubberBand();
        bRunTrussPages();
        return;
    default: return;
    }
}

void CRCmdStdDormerWizard::vOnCalculator()
{
    if (nStep == 3)
        vAskRidgeDistance();
    else if (nStep == 5)
    {
        vGiveStep(new CRInpFunctionDecorator(new CRInpPnt(kvcmddormer::IDS_REF_POINT, kvcmddormer::nPointFlags)));
        nStep = 3;
    }
}

void CRCmdStdDormerWizard::vOnEscape()
{
    if (nStep == 1)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    // Read before nStep is reset. Above step 2 the roof planes are in the model and have to be
    // undone; before that there is only a possible undo step to drop.
    const bool bBuilt = nStep > 2;
    if (bBuilt)
        vRollBack();
    else
        vDropUndo();
    vStopRubberBand();
    if (bBuilt)
        if (CKapView* pActive = pGetActiveKapView())
            pActive->Invalidate();
    nStep = 0;
    vDo();
}

void CRCmdStdDormerWizard::vOnStepBack()
{
    if (nStep == 1)
    {
        nStep = 0;
        vDo();
        return;
    }
    // Both steps follow the building of the planes, so going back to the second point removes
    // them, and taking that point builds them again. From step 4 the planes stay and only the
    // height point is asked for once more.
    if (nStep == 3 || nStep == 5)
        vRollBack();
    vStopRubberBand();
    switch (nStep)
    {
    case 2:
        vAskPoint(kvcmddormer::IDS_POINT_1, kvcmddormer::nPointFlags);
        nStep = 1;
        return;
    case 3:
    case 5:
        vAskSecondPoint();
        return;
    case 4: vProposeHeightPoint(); return;
    default: return;
    }
}

void CRCmdStdDormerWizard::vOnTrussPagesBack()
{
    nStep = 4;
    vAskHeightLevel(m_HeightPnt);
}

void CRCmdStdDormerWizard::vTerminate()
{
    vStopRubberBand();
    // Steps 3 to 5 mean a dormer that is built but not completed, which must not stay behind when
    // the command ends.
    if (nStep > 2)
        vRollBack();
}

// ---- The UK wizard --------------------------------------------------------

CRCmdUKDormerWizard::CRCmdUKDormerWizard(UINT nID) : CRCmdDormerBase(nID)
{
    nStep = 0;
    vDo();
}

// Runs before the opening is made and again after its properties were edited, so that the level
// passed to the wall macro is worked out for the final opening.
void CRCmdUKDormerWizard::vOrient(CKapDoc* pDoc)
{
    using namespace kvcmddormer;
    CRCmdOpening::vOrientRoofOpening(pDoc, m_OpeningPnt, m_dOpeningAngle, m_dOpeningWidth, m_dOpeningDepth);
    if (pDoc != nullptr)
        m_dWallLevel = dWithHeel(pDoc, dPlateReference(pDoc), pDoc->dGetCommonReal(nDefaultPitchReal));
}

void CRCmdUKDormerWizard::vAskWidth()
{
    vGiveStep(new CRInpClick(kvcmddormer::IDS_GIVE_WIDTH, kvcmddormer::nPointFlags, m_dGivenWidth));
    vStartRubberBand(m_FirstPnt);
}

void CRCmdUKDormerWizard::vAskDepth()
{
    vGiveStep(new CRInpClick(kvcmddormer::IDS_GIVE_HEIGHT, kvcmddormer::nPointFlags, m_dGivenDepth));
    vStartRubberBand(m_FirstPnt);
}

void CRCmdUKDormerWizard::vAskAngle()
{
    vGiveStep(new CRInpAngle(kvcmddormer::IDS_SPECIFY_ANGLE, kvcmddormer::nAngleFlags, 0.0, m_FirstPnt));
    vStartRubberBand(m_FirstPnt);
}

bool CRCmdUKDormerWizard::bReadLength(bool bAlongX, double& dValue)
{
    return CRCmdOpening::bReadClickLength(m_FirstPnt, bAlongX, dValue);
}

// Alternates between the opening's properties and the sheet of its infill section until the sheet
// is accepted. Cancelling the sheet returns to the properties; cancelling those gives false, and
// the caller deletes the opening. A site cut or an opening without a section needs no sheet.
bool CRCmdUKDormerWizard::bEditOpening(CKapDoc* pDoc, CROpening* pOpening)
{
    if (!pOpening->bEditProperties(nullptr))
        return false;
    for (;;)
    {
        pOpening->vApply(pDoc);
        if (pOpening->nGetIntersectMode() == CROpening::INTERSECT_SITE_CUT)
            return true;
        CRInfillSection* pSection = pOpening->pGetInfillSection(pDoc);
        if (pSection == nullptr)
            return true;
        CRTrussSheet sheet(AfxGetMainWnd());
        sheet.vSetInfillSection(pSection);
        if (sheet.DoModal() == IDOK)
            return true;
        if (!pOpening->bEditProperties(nullptr))
            return false;
    }
}

bool CRCmdUKDormerWizard::bCreateOpening(CKapDoc* pDoc)
{
    using namespace kvcmddormer;
    vStoreUndo();
    auto* pOpening = new CROpening(m_OpeningPnt, m_dOpeningAngle);
    pOpening->vSetWidth(m_dOpeningWidth);
    pOpening->vSetHeight(m_dOpeningDepth);
    pOpening->m_bDormer = true;
    pOpening->vSetLevel(CROpening::LEVEL_RAFTERS);
    pOpening->vMakeOutline();
    if (!bEditOpening(pDoc, pOpening))
    {
        // Not yet added to the document, so it is still owned here.
        delete pOpening;
        vRollBack();
        pDoc->vUpdateModel(nAllStages);
        pDoc->UpdateAllViews(nullptr);
        nStep = 0;
        vDo();
        return false;
    }
    pOpening->vAdd(pDoc);
    pOpening->vSetLayer(nGetActiveFrameLayer());
    pDoc->UpdateAllViews(nullptr);
    vRedraw(pDoc);
    pDoc->vSetModified(true);
    // The user may have moved or resized the opening in its properties.
    m_dOpeningWidth = pOpening->dGetWidth();
    m_dOpeningDepth = pOpening->dGetHeight();
    m_OpeningPnt = pOpening->GetOrigin();
    m_dOpeningAngle = pOpening->dGetAngle();
    vOrient(pDoc);
    delete m_pWallMacro;
    m_pWallMacro = new CROpeningWallMacro(m_dWallLevel, pOpening, this);
    return true;
}

// Shows the roof page for the opening and builds the planes. Cancel, Back and dimensions that do
// not fit all end in vOnEscape, which starts the wizard over; only a built roof goes on to the
// ridge point.
void CRCmdUKDormerWizard::vRunSurfaceStep()
{
    using namespace kvcmddormer;
    CKapDoc* pDoc = pDormerDoc();
    if (m_pWallMacro != nullptr)
        m_pWallMacro->vSetAngle(m_dOpeningAngle);
    const int nResult = nRunSurfacePage();
    bool bDone = false;
    if ((nResult == RESULT_NEXT || nResult == RESULT_FINISH) && m_pSurfaceMacro != nullptr && pDoc != nullptr)
    {
        if (nResult == RESULT_FINISH)
            m_bFinish = 1;
        bDone = bBuildSurfaces(pDoc, m_pSurfaceMacro);
    }
    else if (nResult == RESULT_BACK)
    {
        // With nStep at 2 vOnEscape skips its own rollback, as the opening is undone right here.
        nStep = 2;
        vRollBack();
        delete m_pSurfaceMacro;
        m_pSurfaceMacro = nullptr;
    }
    if (!bDone)
    {
        vOnEscape();
        return;
    }
    vRedraw(pDoc);
    vAskRidgePoint();
}

void CRCmdUKDormerWizard::vAskRidgePoint()
{
    using namespace kvcmddormer;
    nStep = 5;
    CRRoofSurface* pSurface = m_pSurfaceMacro != nullptr ? m_pSurfaceMacro->pGetFirstSurface() : nullptr;
    // Step 8 has no case in vStep, so further input does nothing, while vOnEscape, which rolls
    // back above step 3, can still undo the opening.
    if (pSurface == nullptr)
    {
        // Nothing to raise: the wizard waits for Escape.
        nStep = 8;
        return;
    }
    m_RidgePnt = m_pWallMacro->GetRefPnt(pDormerDoc(), m_OpeningPnt, m_dOpeningAngle);
    if (CKapView* pActive = pGetActiveKapView())
        pActive->lastPoint.vSet(m_RidgePnt);
    vStartRubberBand(m_RidgePnt);
    double dHeight = 0.0, dDistance = 0.0;
    if (bGetWallPlateData(pSurface->m_pMyParent, dHeight, dDistance))
        vGiveStep(new CRInpPntOrHeight(IDS_REF_POINT, nPointFlags, pSurface->m_dPlaneAngle, dHeight, dDistance));
    else
        vGiveStep(new CRInpPntOrHeight(IDS_REF_POINT, nPointFlags, pSurface->m_dPlaneAngle));
}

// A plain number such as 2700 is taken as the z at the first base point of the dormer surface; any
// other entry is taken as a point.
void CRCmdUKDormerWizard::vTakeRidgePoint()
{
    CRRoofSurface* pSurface = m_pSurfaceMacro->pGetFirstSurface();
    if (bIsPlainNumberEntry(CRInput::csGetInputText()) && pSurface != nullptr)
    {
        m_RidgePnt = pSurface->m_Base1Pnt;
        m_RidgePnt.z = CRInput::dGetInputNumber();
    }
    else
        m_RidgePnt = ptTakePoint();
    m_pSurfaceMacro->vMoveToHeightAt(m_RidgePnt);
    if (CKapView* pActive = pGetActiveKapView())
        pActive->lastPoint.vSet(m_RidgePnt);
    vStopRubberBand();
    vStartRubberBand(m_RidgePnt);
}

// vStep is split off so that the guard below covers the whole step, including the dialogs it
// opens.
void CRCmdUKDormerWizard::vDo()
{
    CKapDoc* pDoc = kvcmddormer::pDormerDoc();
    if (pGetActiveKapView() == nullptr || pDoc == nullptr)
        return;
    // The dormer moves the trusses itself: no warning about overlaps.
    CRCommonSetting188Guard warningOff(pDoc);
    vStep(pDoc);
}

void CRCmdUKDormerWizard::vStep(CKapDoc* pDoc)
{
    using namespace kvcmddormer;
    double dValue = 0.0;
    switch (nStep)
    {
    case 0:
        vReset();
        // Deleted after vReset, because the surface macro freed there points to it.
        delete m_pWallMacro;
        m_pWallMacro = nullptr;
        vAskPoint(IDS_SPECIFY_POINT, nPointFlags);
        nStep = 1;
        return;
    case 1:
        m_FirstPnt = ptTakePoint();
        // nStep is set before asking, as the rubber band that vAskWidth starts is drawn according
        // to it.
        nStep = 2;
        vAskWidth();
        return;
    case 2:
        if (!bReadLength(true, dValue))
            return;
        vStopRubberBand();
        m_dGivenWidth = dValue;
        nStep = 3;
        vAskDepth();
        return;
    case 3:
        if (!bReadLength(false, dValue))
            return;
        vStopRubberBand();
        m_dGivenDepth = dValue;
        nStep = 4;
        vAskAngle();
        return;
    case 4:
        if (!bReadStepNumber(dynamic_cast<CRInpNum*>(pCurrentStep()), dValue))
            return;
        vStopRubberBand();
        m_dGivenAngle = dValue;
        // The given values stay as entered, for asking again and for the rubber band; the
        // opening's copies are the ones read back after editing.
        m_OpeningPnt = m_FirstPnt;
        m_dOpeningWidth = m_dGivenWidth;
        m_dOpeningDepth = m_dGivenDepth;
        m_dOpeningAngle = m_dGivenAngle;
        vOrient(pDoc);
        if (bCreateOpening(pDoc))
            vRunSurfaceStep();
        return;
    case 5:
        vTakeRidgePoint();
        nStep = 6;
        vAskHeightLevel(m_RidgePnt);
        return;
    case 6:
        if (!bApplyHeight(m_RidgePnt))
            return;
        if (!bRunTrussPages())
            return;
        pDoc->vUpdateModel(nTrussStage);
        pDoc->vReplaceDependentTrusses();
        pDoc->UpdateAllViews(nullptr);
        vRedraw(pDoc);
        pDoc->vSetModified(true);
        return;
    default: return;
    }
}

void CRCmdUKDormerWizard::vOnEscape()
{
    if (nStep == 1)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    if (nStep > 3)
        vRollBack();
    vStopRubberBand();
    nStep = 0;
    vDo();
}

// Up to step 4 only the previous question is asked again. From step 5 the planes are removed and
// the roof page returns, with the opening kept; from step 6 the ridge point is asked for again.
void CRCmdUKDormerWizard::vOnStepBack()
{
    if (nStep == 1)
        return;
    vStopRubberBand();
    switch (nStep)
    {
    case 2:
        vAskPoint(kvcmddormer::IDS_SPECIFY_POINT, kvcmddormer::nPointFlags);
        nStep = 1;
        return;
    case 3:
        nStep = 2;
        vAskWidth();
        return;
    case 4:
        nStep = 3;
        vAskDepth();
        return;
    case 5: vOnTrussPagesBack(); return;
    case 6: vAskRidgePoint(); return;
    default: return;
    }
}

void CRCmdUKDormerWizard::vOnTrussPagesBack()
{
    CKapDoc* pDoc = kvcmddormer::pDormerDoc();
    if (m_pSurfaceMacro != nullptr)
        m_pSurfaceMacro->vDeletePlanes();
    if (pDoc != nullptr)
        kvcmddormer::vRedraw(pDoc);
    // Keeps nStep above the limit of 3 in vOnEscape, so a cancel of the page also undoes the
    // opening.
    nStep = 4;
    // Needed here as well, because step back does not come through vDo and its guard.
    CRCommonSetting188Guard warningOff(pDoc);
    vRunSurfaceStep();
}

void CRCmdUKDormerWizard::vTerminate() { vStopRubberBand(); }

// Up to step 4 the opening's rectangle is drawn instead of a line. From a first point at (1000,
// 1000) and the cursor at (3000, 2500), step 2 shows 2000 by 1500; step 3 keeps the given width
// and lets the depth follow; step 4 keeps both and turns the rectangle toward the cursor.
void CRCmdUKDormerWizard::vDrawRubberBand()
{
    if (!bRubberBand || !bRubberVisible)
        return;
    if (nStep == 5 || nStep == 6)
    {
        CRCommand::vDrawRubberBand();
        return;
    }
    double a = 0.0, w = m_dGivenWidth, d = m_dGivenDepth;
    switch (nStep)
    {
    case 2:
        w = ptCur.x - m_FirstPnt.x;
        d = ptCur.y - m_FirstPnt.y;
        break;
    case 3: d = ptCur.y - m_FirstPnt.y; break;
    case 4: a = dStepDirection(m_FirstPnt, ptCur); break;
    default: return;
    }
    CGPoint aCorners[4];
    CRCmdOpening::vGetRectangle(m_FirstPnt, w, d, a, aCorners);
    vDrawXorLines(aCorners, 4, true);
}

CString CRCmdUKDormerWizard::csGetPosText(const CGPoint& pt, bool bSnapped)
{
    // While the angle is asked for, the direction is shown instead of the position: 45 degrees
    // reads 45.0 with two blanks in front and a degree sign behind.
    if (nStep != 4)
        return CRCommand::csGetPosText(pt, bSnapped);
    CString str;
    str.Format("%6.1f\xB0", dStepDirection(m_FirstPnt, pt));
    return str;
}

// ---- The main frame's start -----------------------------------------------

CRCommand* pStartDormerWizard(UINT nID)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return nullptr;
    // Set before the wizard is created, because both constructors run step 0 at once, and for the
    // standard one that already opens the roof page.
    pDoc->vSetCommonInt(kvcmddormer::nWorkingLevelSetting, 0);
    if (bIsUKCode(-2))
        return new CRCmdUKDormerWizard(nID);
    return new CRCmdStdDormerWizard(nID);
}
