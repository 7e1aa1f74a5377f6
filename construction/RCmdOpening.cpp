/*
 * Runs a dialogue numbered by nStep: vDo asks for a corner, a width, a depth and an angle, plus a
 * pitch for decking openings, then builds the opening. Steps 0, 2, 4 and 6 only put a question,
 * while 1, 3, 5, 7 and 8 wait for its answer, and an answer that can't be read leaves the step as
 * it is. The answers stay in the m_dGiven members and vCreateOpening works on copies, so one
 * opening's width and depth are offered again for the next. The undo step is recorded before the
 * dialogs open, because they may apply the opening and still be cancelled.
 */
#include "construction/RCmdOpening.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/GeomFunc.h"
#include "core/RPointBuffer.h"
#include "floor/CassetteUpdateScope.h"
#include "floor/RInfillSection.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RRoofSurface.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "trussedit/RoofModelQueries.h"
#include "trussprops/RTrussSheet.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"
#include "walls/ROpening.h"
#include "walls/ROpeningProps.h"
#include "project/RCommon.h"

#include <cmath>
#include <utility>

IMPLEMENT_DYNAMIC(CRCmdOpening, CRCommand)

BOOL CRCmdOpening::s_bShowProps = 1;

namespace kvcmdopening
{
enum : UINT
{
    IDS_SPECIFY_POINT = 62224,
    IDS_SPECIFY_ANGLE = 62225,
    IDS_SPECIFY_PITCH = 64365,
    IDS_GIVE_WIDTH = 64519,
    IDS_GIVE_HEIGHT = 64520,
    ID_STEP_BACK = 32801,
    ID_UNDO = 32834,
};
constexpr short nPointFlags = 7;
constexpr short nLengthFlags = 7;
constexpr short nAngleFlags = 8;
constexpr int nOpeningsFlag = 40;
constexpr int nTrussStage = 8;
constexpr int nAllStages = 2047;
constexpr int nFirstFloorStairSide = 1;
// Heights closer than this count as level in vOrientRoofOpening, which then takes the depth side
// as running along the contour.
constexpr double dLevelTolerance = 1.0;

CGPoint ptOnSurface(const CRRoofSurface* pSurface, const CGPoint& p)
{
    CGPoint ptResult = p;
    pSurface->GetSurfacePnt(ptResult);
    return ptResult;
}
} // namespace kvcmdopening

CRCmdOpening::CRCmdOpening(UINT nId)
{
    using namespace kvcmdopening;
    nCmdID = nId;
    vSwitchOnShowFlag(nOpeningsFlag, &CKapDoc::vDrawOpenings);
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandMenuText(nId, 0));
    // The switch is a static, so a choice made during one run of the command still holds in the
    // next.
    pShowProps = &s_bShowProps;
    nStep = 0;
    // nStep has to be 0 by now: this call asks for the first corner before the constructor
    // returns.
    vDo();
}

// Only the step back depends on the state: it gets true from step 2 on, since before that no
// answer exists to return to.
bool CRCmdOpening::bInUse(UINT nID) { return nID != kvcmdopening::ID_STEP_BACK || nStep >= 2; }

void CRCmdOpening::vAskWidth()
{
    vGiveStep(new CRInpClick(kvcmdopening::IDS_GIVE_WIDTH, kvcmdopening::nLengthFlags, m_dGivenWidth));
    nStep = 3;
    vStartRubberBand(m_ptFirst);
}

void CRCmdOpening::vAskDepth()
{
    vGiveStep(new CRInpClick(kvcmdopening::IDS_GIVE_HEIGHT, kvcmdopening::nLengthFlags, m_dGivenDepth));
    nStep = 5;
    vStartRubberBand(m_ptFirst);
}

void CRCmdOpening::vAskAngle()
{
    vGiveStep(new CRInpAngle(kvcmdopening::IDS_SPECIFY_ANGLE, kvcmdopening::nAngleFlags, 0.0, m_ptFirst));
    nStep = 7;
    vStartRubberBand(m_ptFirst);
}

// The result is signed, so a click to the left of or below the first point gives a negative
// length: first x 1000 and click x 400 give -600. When the current step is no CRInpClick, dValue
// is left alone and false comes back.
bool CRCmdOpening::bReadClickLength(const CGPoint& ptFirst, bool bAlongX, double& dValue)
{
    auto* pClick = dynamic_cast<CRInpClick*>(pCurrentStep());
    if (pClick == nullptr)
        return false;
    if (!pClick->bTakeClick())
        return bReadStepNumber(pClick, dValue);
    CGPoint ptClick = pClick->ptCur;
    CGPoint ptSnapped;
    if (CKapView* pActive = pGetActiveKapView(); pActive != nullptr && pActive->pointBuffer.nSnapPnt(ptClick, ptSnapped))
        ptClick = ptSnapped;
    dValue = bAlongX ? ptClick.x - ptFirst.x : ptClick.y - ptFirst.y;
    return true;
}

bool CRCmdOpening::bReadLength(bool bAlongX, double& dValue) { return bReadClickLength(m_ptFirst, bAlongX, dValue); }

// The corners run round the outline, so joining them in order and closing gives the rectangle.
// From (0,0) with width 1200, depth 600 and angle 0 they are (0,0), (1200,0), (1200,600) and
// (0,600). Negative lengths run the opposite way.
void CRCmdOpening::vGetRectangle(const CGPoint& ptFirst, double dWidth, double dDepth, double dAngle, CGPoint aCorners[4])
{
    aCorners[0] = ptFirst;
    aCorners[1] = ptPolarPnt(ptFirst, dWidth, dAngle);
    aCorners[2] = ptPolarPnt(aCorners[1], dDepth, dAngle + 90.0);
    aCorners[3] = ptPolarPnt(ptFirst, dDepth, dAngle + 90.0);
}

bool CRCmdOpening::bReadAngle(double& dValue)
{
    return bReadStepNumber(dynamic_cast<CRInpNum*>(pCurrentStep()), dValue);
}

void CRCmdOpening::vDo()
{
    using namespace kvcmdopening;
    if (pGetActiveKapView() == nullptr || nStep > 8)
        return;
    double dValue = 0.0;
    switch (nStep)
    {
    case 0:
        vAskPoint(IDS_SPECIFY_POINT, nPointFlags);
        nStep = 1;
        return;
    case 1:
        m_ptFirst = ptTakePoint();
        vAskWidth();
        return;
    // Steps 2, 4 and 6 are set only by vOnStepBack; going forward, the vAsk methods move straight
    // to the waiting step.
    case 2: vAskWidth(); return;
    case 3:
        if (!bReadLength(true, dValue))
            return;
        vStopRubberBand();
        m_dGivenWidth = dValue;
        vAskDepth();
        return;
    case 4: vAskDepth(); return;
    case 5:
        if (!bReadLength(false, dValue))
            return;
        vStopRubberBand();
        m_dGivenDepth = dValue;
        vAskAngle();
        return;
    case 6: vAskAngle(); return;
    case 7:
        if (!bReadAngle(dValue))
            return;
        vStopRubberBand();
        m_dGivenAngle = dValue;
        // Only decking openings have a pitch; the other two kinds are complete once the angle is
        // known.
        if (nCmdID == ID_DECKING_OPENING)
        {
            vGiveStep(new CRInpAngle(IDS_SPECIFY_PITCH, nAngleFlags, 0.0, m_ptFirst));
            nStep = 8;
            vStartRubberBand(m_ptFirst);
            return;
        }
        break;
    case 8:
        if (!bReadAngle(dValue))
            return;
        vStopRubberBand();
        m_dPitch = dValue;
        break;
    default: return;
    }
    // The rubber band is already stopped here, so none is left on screen while the dialogs of
    // vCreateOpening are open.
    vCreateOpening();
    nStep = 0;
    vPostToMain(ID_INPUT_COMPLETE);
}

// At the first corner this ends the command; at a later step it only drops the current opening and
// starts again from a new corner.
void CRCmdOpening::vOnEscape()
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

// Goes back to the asking step of the previous question, not to a waiting step, so that vDo puts
// the question anew: from 5, where the depth is awaited, to 2, which asks for the width.
void CRCmdOpening::vOnStepBack()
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
    // From the pitch back to the angle it was asked after.
    case 8: nStep = 6; break;
    default: break;
    }
    vPostToMain(ID_INPUT_COMPLETE);
}

void CRCmdOpening::vTerminate() { vStopRubberBand(); }

void CRCmdOpening::vDrawRubberBand()
{
    if (!bRubberBand || !bRubberVisible)
        return;
    double a = 0.0;
    double w = m_dGivenWidth;
    double d = m_dGivenDepth;
    switch (nStep)
    {
    case 3:
        // Both sides follow the cursor here, though the answer to this step sets only the width.
        w = ptCur.x - m_ptFirst.x;
        d = ptCur.y - m_ptFirst.y;
        break;
    case 5: d = ptCur.y - m_ptFirst.y; break;
    case 7: a = dStepDirection(m_ptFirst, ptCur); break;
    case 8:
        a = m_dGivenAngle;
        // In plan a pitched depth looks shorter by the cosine of the pitch: 1200 at 60 degrees is
        // drawn as 600.
        d = m_dGivenDepth * std::cos(dStepDirection(m_ptFirst, ptCur) * M_PI / 180.0);
        break;
    default: return;
    }
    CGPoint aCorners[4];
    vGetRectangle(m_ptFirst, w, d, a, aCorners);
    vDrawXorLines(aCorners, 4, true);
}

CString CRCmdOpening::csGetPosText(const CGPoint& pt, bool bSnapped)
{
    if (nStep < 7)
        return CRCommand::csGetPosText(pt, bSnapped);
    CString str;
    str.Format("%6.1f\xB0", dStepDirection(m_ptFirst, pt));
    return str;
}

// Lengths are first made positive, then the surface heights at both ends of the depth side decide
// the turn. The start corner moves along with each quarter or half turn, so the rectangle keeps
// covering the ground it was drawn on. The arguments are written only at the end.
void CRCmdOpening::vOrientRoofOpening(CKapDoc* pDoc, CGPoint& ptOpening, double& dAngle, double& dWidth,
                                      double& dDepth)
{
    using namespace kvcmdopening;
    const CRRoofSurface* pSurface = pDoc != nullptr ? pGetRoofSurfaceAt(pDoc, ptOpening) : nullptr;
    if (pSurface == nullptr)
        return;
    CGPoint P = ptOpening;
    double a = dAngle, w = dWidth, d = dDepth;
    // A negative side is turned round by moving the start to its other end: x 1000 with width -600
    // at angle 0 becomes x 400 with width 600.
    if (w < 0.0)
    {
        P = ptPolarPnt(P, w, a);
        w = -w;
    }
    if (d < 0.0)
    {
        P = ptPolarPnt(P, d, a + 90.0);
        d = -d;
    }
    const CGPoint A = ptOnSurface(pSurface, P);
    const CGPoint B = ptOnSurface(pSurface, ptPolarPnt(A, d, a + 90.0));
    if (std::fabs(A.z - B.z) < dLevelTolerance)
    {
        // The depth was drawn along the contour: the side that rises
        // becomes the depth.
        const CGPoint Q = ptOnSurface(pSurface, ptPolarPnt(A, w, a));
        if (Q.z > A.z)
        {
            // With A at (0,0), angle 0, width 1200 and depth 600, the start becomes (0,600) and
            // the angle -90. The width then runs 600 back to A, and the depth runs 1200 along the
            // old width, uphill.
            P = ptPolarPnt(A, d, a + 90.0);
            a -= 90.0;
        }
        else
        {
            // The same rectangle falling along its width starts at (1200,0) with angle 90, so the
            // depth runs back towards A. A surface level both ways ends up here too.
            P = ptPolarPnt(A, w, a);
            a += 90.0;
        }
        std::swap(w, d);
    }
    else if (A.z > B.z)
    {
        // Drawn downhill: start from the far, lower side.
        P = ptPolarPnt(B, w, a);
        // P needed the old angle. After the half turn the width runs back to B and the depth
        // climbs from there to the side of A.
        a += 180.0;
    }
    else
    {
        P = A;
    }
    ptOpening = P;
    dAngle = a;
    dWidth = w;
    dDepth = d;
}

bool CRCmdOpening::bEditOpening(CKapDoc* pDoc, CROpening* pOpening)
{
    // With the dialogs switched off the opening is accepted as drawn, and vApply isn't called
    // here.
    if (!bGetShowProps())
        return true;
    if (!pOpening->bEditProperties(nullptr))
        return false;
    // Cancelling the truss sheet only leads back to the opening's properties; the edit as a whole
    // fails when those are cancelled.
    for (;;)
    {
        pOpening->vApply(pDoc);
        CRInfillSection* pSection = pOpening->pGetInfillSection(pDoc);
        if (pSection == nullptr)
            return true;
        // Repeated on each pass, since the mode may have changed in the reopened properties.
        if (pOpening->nGetIntersectMode() == CROpening::INTERSECT_SITE_CUT)
            pSection->vSetBinderLevel(1);
        CRTrussSheet sheet(AfxGetMainWnd());
        sheet.vSetInfillSection(pSection);
        if (sheet.DoModal() == IDOK)
            return true;
        if (!pOpening->bEditProperties(nullptr))
            return false;
    }
}

void CRCmdOpening::vCreateOpening()
{
    using namespace kvcmdopening;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    pDoc->vStoreUndoStep(nCmdID, 0);
    // Turning a roof opening can swap and negate these values, so it works on copies and leaves
    // the given ones as they were entered.
    m_ptOpening = m_ptFirst;
    m_dOpeningAngle = m_dGivenAngle;
    m_dOpeningWidth = m_dGivenWidth;
    m_dOpeningDepth = m_dGivenDepth;
    CROpening* pOpening = nullptr;
    CRFloorOpening* pFloor = nullptr;
    switch (nCmdID)
    {
    case ID_FLOOR_OPENING:
        pOpening = pFloor = new CRFloorOpening(m_ptOpening, m_dOpeningAngle);
        break;
    case ID_DECKING_OPENING: pOpening = new CRDeckingOpening(m_ptOpening, m_dOpeningAngle, m_dPitch); break;
    default:
        vOrientRoofOpening(pDoc, m_ptOpening, m_dOpeningAngle, m_dOpeningWidth, m_dOpeningDepth);
        pOpening = new CROpening(m_ptOpening, m_dOpeningAngle);
        break;
    }
    pOpening->vSetWidth(m_dOpeningWidth);
    pOpening->vSetHeight(m_dOpeningDepth);
    pOpening->vMakeOutline();
    if (pFloor != nullptr)
    {
        pFloor->vSetStairTop(nFirstFloorStairSide);
        vNewLMTrimmerTemplate(pDoc);
    }
    {
        // The scope lasts to the end of this block, so it also covers the undo and the removal of
        // the trimmer template.
        CCassetteUpdateScope batch;
        pOpening->vSetLayer(nGetActiveFrameLayer());
        if (bEditOpening(pDoc, pOpening))
        {
            pOpening->vAdd(pDoc);
            {
                // The guard has a block of its own so that it ends right after this model update,
                // before the dependent trusses are replaced.
                CRCommonSetting188Guard warningOff(pDoc);
                pDoc->vUpdateModel(nTrussStage);
            }
            pDoc->vReplaceDependentTrusses();
            pDoc->UpdateAllViews(nullptr);
            pDoc->vUpdateView(pGetActiveKapView());
            pDoc->vSetModified(true);
        }
        else
        {
            // The opening was never added to the document, so it still belongs to this method.
            delete pOpening;
            // What applying the opening changed goes back with the step
            // recorded before it.
            if (CWnd* pMain = AfxGetMainWnd())
                pMain->SendMessage(WM_COMMAND, ID_UNDO, 0);
            // SendMessage returns only when the undo command has been handled, so this step is
            // stored after it.
            pDoc->vStoreUndoStep(nCmdID, 0);
            pDoc->vDiscardUndoStep();
            pDoc->vUpdateModel(nAllStages);
            pDoc->UpdateAllViews(nullptr);
        }
        vDeleteLMTrimmerTemplate();
    }
}
