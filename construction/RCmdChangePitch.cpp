/*
 * Two commands that change objects selected beforehand, each a small state machine on nStep that
 * vDo advances whenever an input is completed. The pitch command asks for a pivot point, then for
 * a pitch, and vApplyPitch lifts the base lines before it writes the new angle. The level command
 * asks for one number and moves each object by it. Both own and delete their selection, store an
 * undo step before the first change, let vRefresh rebuild model and views afterwards, and end by
 * posting ID_COMMAND_END.
 */
#include "construction/RCmdChangePitch.h"

#include <cmath>
#include <set>

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdMove.h"
#include "commands/RCmdRotate.h"
#include "commands/RCmdSteps.h"
#include "core/RSelAr.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "runtime/MenuHelpers.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"
#include "roof/TanDeg.h"

IMPLEMENT_DYNAMIC(CRCmdChangePitch, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdChangeZLevel, CRCommand)

double CRCmdChangeZLevel::dLastAdjustment = 0.0;

namespace kvchangepitch
{
constexpr UINT IDS_SPECIFY_POINT = 62224;
constexpr UINT IDS_SPECIFY_PITCH = 64365;
constexpr UINT IDS_SPECIFY_ADJUSTMENT = 64782;
constexpr UINT IDS_ASK_WALL_UNDERSIDE = 62129;
constexpr short INPUT_FLAGS = 7;
constexpr UINT ID_PROPERTIES = 32800;
constexpr UINT ID_STEP_BACK = 32801;
constexpr int ALL_STAGES = 2047;
// Pitches this close to the first surface's count as the same one.
constexpr double PITCH_TOLERANCE = 0.1;

void vShowMenuText(UINT nID)
{
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandMenuText(nID, 0));
}

void vRefresh(CKapDoc* pDoc)
{
    pDoc->vUpdateModel(ALL_STAGES);
    pDoc->vUpdateView();
    pDoc->UpdateAllViews(nullptr);
    pDoc->vSetModified(true);
}
} // namespace kvchangepitch

// --- CRCmdChangePitch ---------------------------------------------------

CRCmdChangePitch::CRCmdChangePitch(UINT nID, CRSelAr* pSelection) : pSel(pSelection)
{
    nCmdID = nID;
    kvchangepitch::vShowMenuText(nID);
    nStep = 0;
    vPostToMain(ID_INPUT_COMPLETE);
}

CRCmdChangePitch::~CRCmdChangePitch() { delete pSel; }

// Goes through the selection in order, so where two surfaces overlap at the point the earlier one
// is returned. Objects of other kinds are skipped.
CRRoofSurface* CRCmdChangePitch::pSurfaceAt(const CGPoint& pt) const
{
    for (INT_PTR i = 0; pSel != nullptr && i < pSel->GetSize(); ++i)
        if (auto* pSurface = dynamic_cast<CRRoofSurface*>(pSel->pGetObject(i)); pSurface != nullptr && pSurface->bIsInside(pt))
            return pSurface;
    return nullptr;
}

// dPitch is written only when true is returned. With pitches of 30.00, 30.08 and 30.16 the third
// is 0.16 away from the first, so the result is false although neighbours differ by only 0.08.
bool CRCmdChangePitch::bCommonPitch(double& dPitch) const
{
    const CRRoofSurface* pFirst = nullptr;
    for (INT_PTR i = 0; pSel != nullptr && i < pSel->GetSize(); ++i)
    {
        auto* pSurface = dynamic_cast<CRRoofSurface*>(pSel->pGetObject(i));
        if (pSurface == nullptr)
            continue;
        if (pFirst == nullptr)
            pFirst = pSurface;
        // Every surface is held against the first, so a slow drift of
        // small differences still counts as different pitches.
        else if (std::fabs(pSurface->m_dPlaneAngle - pFirst->m_dPlaneAngle) > kvchangepitch::PITCH_TOLERANCE)
            return false;
    }
    if (pFirst == nullptr)
        return false;
    dPitch = pFirst->m_dPlaneAngle;
    return true;
}

void CRCmdChangePitch::vDo()
{
    using namespace kvchangepitch;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        if (pSel == nullptr || pSel->GetSize() == 0)
        {
            vPostToMain(ID_COMMAND_END);
            return;
        }
        vAskPoint(IDS_SPECIFY_POINT, INPUT_FLAGS);
        nStep = 1;
        return;
    case 1:
    {
        CRInput* pStep = pCurrentStep();
        if (pStep == nullptr || pStep->pGetPoint() == nullptr)
            return;
        ptPivot = *pStep->pGetPoint();
        // A click beside the selected surfaces leaves nStep at 1, and the next click is tried
        // again. vApplyPitch relies on this, as it looks up the surface at ptPivot once more.
        if (pSurfaceAt(ptPivot) == nullptr)
            return;
        pActive->lastPoint.vSet(ptPivot);
        vStartRubberBand(ptPivot);
        double dPitch = 0.0;
        // Only a shared pitch is offered as a default; mixed pitches leave the entry without one.
        if (bCommonPitch(dPitch))
            vGiveStep(new CRInpFloat(IDS_SPECIFY_PITCH, INPUT_FLAGS, dPitch, 1));
        else
            vGiveStep(new CRInpFloat(IDS_SPECIFY_PITCH, INPUT_FLAGS));
        nStep = 2;
        return;
    }
    case 2:
    {
        vStopRubberBand();
        // An empty entry leaves the roof as it is, even with a default shown.
        const CString strText = CRInput::csGetInputText();
        if (!strText.IsEmpty())
        {
            const double dPitch = atof(strText);
            // A vertical surface has no height to keep.
            if (std::fabs(std::fabs(dPitch) - 90.0) > PITCH_TOLERANCE)
                vApplyPitch(dPitch);
        }
        vPostToMain(ID_COMMAND_END);
        return;
    }
    default:
        return;
    }
}

// Measures how high the pivot lies above the base line, works out the lift dz from old and new
// pitch, raises the planes and then sets the angle. No undo step is stored when there is no
// document or no surface at the pivot.
void CRCmdChangePitch::vApplyPitch(double dPitch)
{
    CWaitCursor wait;
    CKapDoc* pDoc = pGetActiveDoc();
    CRRoofSurface* pPivotSurface = pSurfaceAt(ptPivot);
    if (pDoc == nullptr || pPivotSurface == nullptr)
        return;
    pDoc->vStoreUndoStep(nCmdID);
    CGPoint ptTop = ptPivot;
    pPivotSurface->GetSurfacePnt(ptTop);
    // The foot is the pivot's projection on the base line. GetSurfacePnt supplies the z of both
    // points, and their difference is the rise the old pitch gives over that distance.
    CGPoint ptFoot = pPivotSurface->GetBaseLine().GetFootPnt(ptPivot);
    pPivotSurface->GetSurfacePnt(ptFoot);
    const double dRise = ptTop.z - ptFoot.z;
    // For a pivot 1000 above its foot, going from 45 to 30 degrees gives dz = (1 - 0.577) * 1000 =
    // 423: the slope then rises only 577 over the same distance, and 423 + 577 is the old 1000. A
    // near-flat old pitch would bring a tangent near zero into the divisor, so it takes the other
    // branch.
    const double dOld = pPivotSurface->m_dPlaneAngle;
    // With the new pitch the height over the foot shrinks or grows; the
    // base rises by what keeps the pivot where it was.
    const double dz = std::fabs(dOld) < kvchangepitch::PITCH_TOLERANCE
                          ? dRise
                          : (1.0 - dTanDeg(dPitch) / dTanDeg(dOld)) * dRise;
    // Several selected surfaces can belong to one plane. The set lets each surface be raised once,
    // since a second pass would add dz twice.
    std::set<CRRoofSurface*> aRaised;
    for (INT_PTR i = 0; i < pSel->GetSize(); ++i)
    {
        auto* pSurface = dynamic_cast<CRRoofSurface*>(pSel->pGetObject(i));
        CRRoofPlane* pPlane = pSurface != nullptr ? pSurface->m_pMyParent : nullptr;
        if (pPlane == nullptr)
            continue;
        for (int n = 0; n < pPlane->nGetSurfaceCount(); ++n)
        {
            CRRoofSurface* pMember = pPlane->pGetSurface(n);
            if (pMember == nullptr || !aRaised.insert(pMember).second)
                continue;
            for (int nBase = 0; nBase < 2; ++nBase)
                pMember->vSetBaseHeight(nBase, pMember->dGetBaseHeight(nBase) + dz);
        }
    }
    // The angle goes to the selected surfaces alone; other members of their planes were lifted
    // above but keep their pitch.
    for (INT_PTR i = 0; i < pSel->GetSize(); ++i)
        if (auto* pSurface = dynamic_cast<CRRoofSurface*>(pSel->pGetObject(i)))
            pSurface->m_dPlaneAngle = dPitch;
    kvchangepitch::vRefresh(pDoc);
}

void CRCmdChangePitch::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    vDrawMarked(pSel, pDC, pContext);
    CRCommand::vDraw(pDC, pContext);
}

void CRCmdChangePitch::vTerminate()
{
    vStopRubberBand();
    vRedrawDocViews();
}

bool CRCmdChangePitch::bInUse(UINT nID)
{
    return nID == ID_COMMAND_ESCAPE || nID == ID_COMMAND_EXECUTE || (nID == kvchangepitch::ID_STEP_BACK && nStep == 2);
}

// --- CRCmdChangeZLevel --------------------------------------------------

CRCmdChangeZLevel::CRCmdChangeZLevel(UINT nID, CRSelAr* pSelection) : pSel(pSelection)
{
    nCmdID = nID;
    kvchangepitch::vShowMenuText(nID);
    nStep = 0;
    vDo();
}

CRCmdChangeZLevel::~CRCmdChangeZLevel() { delete pSel; }

void CRCmdChangeZLevel::vDo()
{
    using namespace kvchangepitch;
    if (nStep == 0)
    {
        vGiveStep(new CRInpFloat(IDS_SPECIFY_ADJUSTMENT, INPUT_FLAGS, dLastAdjustment, 0));
        nStep = 1;
        return;
    }
    if (nStep != 1)
        return;
    double dValue = 0.0;
    if (!bReadTypedNumber(dynamic_cast<CRInpNum*>(pCurrentStep()), dValue))
        return;
    dLastAdjustment = dValue;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pSel == nullptr)
        return;
    pDoc->vStoreUndoStep(nCmdID);
    bool bAtLevel = false;
    // One object at the level is enough to ask the question, so the search stops there. Without
    // one the message box is skipped and the objects are moved with mode 0.
    for (INT_PTR i = 0; i < pSel->GetSize() && !bAtLevel; ++i)
        if (CRObject* pObject = pSel->pGetObject(i))
            bAtLevel = pObject->bIsAtLevel(dValue);
    CString strQuestion;
    strQuestion.LoadString(IDS_ASK_WALL_UNDERSIDE);
    const bool bUnderside = bAtLevel && AfxMessageBox(strQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
    for (INT_PTR i = 0; i < pSel->GetSize(); ++i)
        if (CRObject* pObject = pSel->pGetObject(i))
            pObject->vMoveZ(dValue, pSel, bUnderside ? 1 : 0);
    vRefresh(pDoc);
    vPostToMain(ID_COMMAND_END);
}

void CRCmdChangeZLevel::vOnEscape() { vPostToMain(ID_COMMAND_END); }

bool CRCmdChangeZLevel::bInUse(UINT nID)
{
    return nID != kvchangepitch::ID_PROPERTIES && nID != kvchangepitch::ID_STEP_BACK;
}
