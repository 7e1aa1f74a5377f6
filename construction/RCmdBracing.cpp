/*
 * Runs the interactive command that places braces and straps on trusses, as a state machine on
 * nStep that vDo advances whenever an input step is answered. Clicks are snapped into m_aPnts, and
 * with joint snap on the truss under each click is remembered so that the new brace can be linked
 * to it. Plywood types collect four points, the design type also asks for a quantity, and a strap
 * needs one click, since bPlaceStrap works out its line from the nearest wall. After creation the
 * command returns to point 1. The chosen type is static and steers the snapping, the chord flags,
 * the rubber band and the creation alike.
 */
#include "construction/RCmdBracing.h"

#include "app/KapChildFrame.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBrace.h"
#include "bracing/RBraceSettings.h"
#include "bracing/RDesignFactory.h"
#include "commands/RCmdSteps.h"
#include "core/GeomFunc.h"
#include "core/RSelAr.h"
#include "views/DegMath.h"
#include "designlink/RZolJoint.h"
#include "drawing/RSnapMode.h"
#include "platform/afx/ui/AfxWin.h"
#include "printing/NumberText.h"
#include "project/DesignCodeTests.h"
#include "runtime/AppUtils.h"
#include "runtime/ClassNames.h"
#include "runtime/MenuHelpers.h"
#include "runtime/Presets.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RDimensions.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"
#include "walls/RWall.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CRCmdBracing, CRCommand)

int CRCmdBracing::s_nType = BRACE_RAFTER;
// The statics keep the last choices from one run of the command to the next; the constructor
// corrects the type if it does not fit the project's mode.
int CRCmdBracing::s_nQuantity = 1;
BOOL CRCmdBracing::s_bShowProps = 1;
// Results of bPlaceStrap: it clears both flags and sets exactly one of them before it returns
// true. vCreateBrace reads them to turn a plain restraint strap into its parallel or perpendicular
// type.
bool CRCmdBracing::s_bParallelStrap = false;
bool CRCmdBracing::s_bPerpendicularStrap = false;

namespace kvcmdbracing
{
constexpr UINT nPromptPoint1 = 62448;
constexpr UINT nPromptPoint2 = 62449;
constexpr UINT nPromptHeight = 62226;
constexpr UINT nPromptToPoint = 62231;
constexpr UINT nPromptQuantity = 63097;
constexpr UINT ID_STEP_BACK = 32801;
constexpr UINT ID_SHOW_PROPS = 32800;
constexpr UINT ID_REFRESH_VIEW = 32987;
constexpr int nFlagTrusses = 6;
constexpr int nFlagTopChordBraces = 33;
constexpr int nFlagBottomChordBraces = 34;
constexpr int nFlagBraces = 38;
constexpr int nTypeTruss = 4;
constexpr int nBraceStage = 512;
// The nKind values fill the point buffer's type list and so limit what a snap may hit. They are a
// different numbering from nTypeTruss, which is compared with the type of an object found.
constexpr short nKindPlain = 0;
constexpr short nKindHelpLine = 6;
constexpr short nKindTruss = 10;
constexpr short nKindBrace = 21;
constexpr short nKindJoint = 22;
constexpr short nKindGrid = 27;
constexpr short nKindStrongback = 30;

bool bFlag(int n)
{
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    return pFrame != nullptr && pFrame->bShowFlag(n);
}

// Returns true only when the flag really changed, so that callers can redraw just then. Without an
// active frame nothing is set and the answer is false.
bool bSetFlag(int n, bool bOn)
{
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    if (pFrame == nullptr || pFrame->bShowFlag(n) == bOn)
        return false;
    pFrame->vSetShowFlag(n, bOn ? 1 : 0);
    return true;
}

// Whether the brace-type field offers the type for the project.
bool bOffered(CKapDoc* pDoc, int nType)
{
    if (pDoc == nullptr)
        return true;
    // In floor mode the parallel and perpendicular straps are held back from the list, because
    // vCreateBrace derives them from a restraint strap according to where it lies.
    if (pDoc->bIsFloorMode())
    {
        if (!bIsSpecialBraceType(nType) || nType == BRACE_PARALLEL_STRAP || nType == BRACE_PERPENDICULAR_STRAP)
            return false;
    }
    else if (!bIsStandardModeType(nType))
        return false;
    // This last test applies in both modes: a T-brace also needs a project design code that
    // bIsCode15 accepts, while the other types pass.
    return nType != BRACE_T_BRACE || bIsCode15(pDoc->eDesignCode);
}

// The snap flags and kinds with which a point of the type finds its place.
void vSnapSettingsFor(int nType, int nFlagsNow, int& nFlags, std::initializer_list<short>& aKinds)
{
    // These lists must be static. Assigning an initializer_list copies no elements, so aKinds
    // would refer to a dead array after the return if the lists were local.
    static const std::initializer_list<short> aStrongback = {nKindStrongback};
    static const std::initializer_list<short> aStrap = {nKindBrace, nKindTruss, nKindHelpLine, nKindGrid};
    static const std::initializer_list<short> aNoggin = {nKindPlain};
    static const std::initializer_list<short> aUplift = {nKindTruss};
    static const std::initializer_list<short> aJoint = {nKindJoint};
    // The straps and the noggin keep the user's current snap flags; the cases below that set
    // nFlags replace them completely.
    nFlags = nFlagsNow;
    switch (nType)
    {
    case BRACE_STRONGBACK: nFlags = SNAP_END; aKinds = aStrongback; break;
    case BRACE_RESTRAINT_STRAP: case BRACE_PARALLEL_STRAP: case BRACE_PERPENDICULAR_STRAP: case BRACE_GABLE_STRAP:
        aKinds = aStrap;
        break;
    case BRACE_STRAP_NOGGIN: aKinds = aNoggin; break;
    case BRACE_UPLIFT_STRAP: nFlags = SNAP_INTERSECTION; aKinds = aUplift; break;
    default: nFlags = SNAP_MIDDLE; aKinds = aJoint; break;
    }
}

void vSetKinds(CRPointBuffer& buffer, const CWordArray& aKinds)
{
    buffer.vClearTypes();
    for (INT_PTR i = 0; i < aKinds.GetSize(); ++i)
        buffer.vAddType(aKinds[i]);
}

void vRedrawActive()
{
    if (CKapView* pView = pGetActiveKapView())
        pView->Invalidate();
}
} // namespace kvcmdbracing

// ---------------------------------------------------------------- joints

CRJointData::CRJointData(CKapDoc* pDoc, CRTruss* pTruss) : m_pTruss(pTruss)
{
    // Without a truss the object stays without joints, and bNearestJoint then finds nothing.
    if (pTruss == nullptr)
        return;
    m_dAngle = pTruss->dGetAngle();
    // Joint distances are measured from point 0 moved sideways by half the truss thickness. At
    // angle 0 and thickness 50 the origin lies 25 from point 0, in the direction of 90 degrees.
    m_ptOrigin = ptPolarPnt(*pTruss->pGetPnt(0), pTruss->dGetThickness() / 2.0, m_dAngle + 90.0);
    m_ptOrigin.z = pTruss->m_dEndHeight[0];
    pTruss->vGetJoints(pDoc, *this);
}

// Finds the chord joint nearest to pt in plan, among the sides switched on. dDist doubles as the
// running minimum and is compared only once a joint is held, so its value on entry does not
// matter. With no match both outputs stay untouched and the result is false.
bool CRJointData::bNearestJoint(bool bBottom, bool bTop, const CGPoint& pt, int nType, CGPoint& ptJoint,
                                double& dDist) const
{
    const CRZolJoint* pHeld = nullptr;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        const CRZolJoint* pJoint = GetAt(i);
        if (pJoint == nullptr || !pJoint->bIsChordJoint())
            continue;
        // A joint can count as both bottom and top side; one enabled side is enough to keep it.
        if (!((bBottom && pJoint->bIsBottomSide()) || (bTop && pJoint->bIsTopSide())))
            continue;
        double dAlong = pJoint->m_dMainDist;
        // A bottom joint under a top joint lies a hair further on, so that
        // both stay pickable.
        if (pJoint->bIsBottomSide())
            for (INT_PTR k = 0; k < GetSize(); ++k)
                if (k != i && GetAt(k) != nullptr && std::fabs(GetAt(k)->m_dMainDist - pJoint->m_dMainDist) <= 0.1)
                {
                    dAlong += 0.01;
                    break;
                }
        CGPoint p = ptPolarPnt(m_ptOrigin, dAlong, m_dAngle);
        p.z = m_ptOrigin.z + pJoint->m_dMainHeight;
        // Height is left out of the distance, so a top and a bottom joint above each other compete
        // as near equals and need the tie rule below.
        const double d = std::hypot(p.x - pt.x, p.y - pt.y);
        bool bTake = pHeld == nullptr;
        if (!bTake)
        {
            // Distances within 1.0 count as the same place, and there the brace type decides. For
            // a rafter brace a pure top joint at 40.6 replaces a held bottom joint at 40.0
            // although it is further away. If neither joint has the preferred side, the one found
            // first stays.
            if (std::fabs(d - dDist) <= 1.0)
            {
                if (nType == BRACE_RAFTER)
                    bTake = pJoint->bIsTopSide() && !pJoint->bIsBottomSide() && pHeld->bIsBottomSide();
                else if (nType == BRACE_CEILING)
                    bTake = pJoint->bIsBottomSide() && !pJoint->bIsTopSide() && pHeld->bIsTopSide();
                else
                    bTake = d < dDist;
            }
            else
                bTake = d < dDist;
        }
        if (bTake)
        {
            pHeld = pJoint;
            ptJoint = p;
            dDist = d;
        }
    }
    return pHeld != nullptr;
}

// ---------------------------------------------------------------- command

CRCmdBracing::CRCmdBracing(UINT nID)
{
    using namespace kvcmdbracing;
    nCmdID = nID;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc != nullptr && pDoc->bIsFloorMode())
    {
        // The type left by the previous run may belong to the other project mode, where the combo
        // does not offer it. A default of the current mode replaces it before the flags and the
        // combo are set from it.
        if (!bIsSpecialBraceType(s_nType))
            s_nType = BRACE_STRONGBACK;
    }
    else if (bIsSpecialBraceType(s_nType))
        s_nType = BRACE_WEB_CHEVRON;

    if (!bFlag(nFlagBraces))
    {
        // Braces that were hidden are switched on and painted straight into the active view, so
        // the user can see what is already there.
        bSetFlag(nFlagBraces, true);
        CKapView* pActive = pGetActiveKapView();
        if (pActive != nullptr && pDoc != nullptr)
        {
            CKapDC dc(FALSE);
            CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
            pDoc->vDrawBraces(&dc, &context, 0, 0);
            pDoc->vDrawPlywoodBraces(&dc, &context, 0, 0);
        }
    }
    bool bChanged = bSetFlag(nFlagTrusses, true);
    // The call stands left of the || on purpose: the other way round, a change already noted would
    // skip it and leave the chord flags unset.
    bChanged = bSetChordFlags(s_nType) || bChanged;
    if (bChanged && pDoc != nullptr)
        if (CKapView* pActive = pGetActiveKapView())
        {
            CKapDC dc(FALSE);
            CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
            pDoc->vDrawTrusses(&dc, &context, 0, 0);
        }

    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandText(nID, 0, 0));
    // One joint set per truss is built once, when the command starts, so mouse moves need not work
    // the joints out again. The command owns these objects and the destructor deletes them.
    if (pDoc != nullptr)
        for (INT_PTR i = 0; i < pDoc->pGetTrussAr()->GetSize(); ++i)
            m_aJoints.Add(new CRJointData(pDoc, pDoc->pGetTrussAr()->pGetTruss(i)));
    vFillTypeCombo();
    // The pointer refers to the static, so a change made through it is still there the next time
    // the command starts.
    pShowProps = &s_bShowProps;
    nStep = 0;
    vDo();
}

CRCmdBracing::~CRCmdBracing()
{
    for (INT_PTR i = 0; i < m_aJoints.GetSize(); ++i)
        delete m_aJoints[i];
}

// Shows the chord braces that belong to the type: bottom only, top only, neither for straps and
// strongbacks, both for the rest. The same two flags tell ptSnapToJoint which joints it may pick,
// so this has to run whenever the type changes. Returns whether a redraw is due.
bool CRCmdBracing::bSetChordFlags(int nType)
{
    using namespace kvcmdbracing;
    bool bTop = true, bBottom = true;
    switch (nType)
    {
    case BRACE_CEILING: case BRACE_STEEL_BOTTOM: case BRACE_PLYWOOD_CEILING: bTop = false; break;
    case BRACE_RAFTER: case BRACE_STEEL_TOP: case BRACE_PLYWOOD_RAFTER: bBottom = false; break;
    case BRACE_STRONGBACK: case BRACE_RESTRAINT_STRAP: case BRACE_STRAP_NOGGIN: case BRACE_PARALLEL_STRAP:
    case BRACE_PERPENDICULAR_STRAP: case BRACE_GABLE_STRAP: case BRACE_WALL_PLATE_STRAP: case BRACE_UPLIFT_STRAP:
        bTop = bBottom = false;
        break;
    default: break;
    }
    // Both calls get their own variable so that both are made; joined directly by ||, a changed
    // top flag would keep the bottom flag from being set.
    const bool bChangedTop = bSetFlag(nFlagTopChordBraces, bTop);
    const bool bChangedBottom = bSetFlag(nFlagBottomChordBraces, bBottom);
    return bChangedTop || bChangedBottom;
}

// Fills the combo with the types offered for the project and selects the current one again.
void CRCmdBracing::vFillTypeCombo()
{
    CRToolEntry* pBar = pGetToolEntry();
    if (pBar == nullptr || !pBar->vLayoutField(1, 135, 1000))
        return;
    if (CComboBox* pCombo = pBar->pGetCombo(); pCombo->GetSafeHwnd() != nullptr)
        pCombo->ResetContent();
    CKapDoc* pDoc = pGetActiveDoc();
    int nSel = -1;
    for (int nRow = 0; nRow < nBraceTypes; ++nRow)
    {
        const int nType = nGetBraceTypeAtRow(nRow);
        if (!kvcmdbracing::bOffered(pDoc, nType))
            continue;
        CString strName;
        strName.LoadString(nBraceTypeNameFirst + nType);
        const int nItem = pBar->nAddComboString(strName);
        if (nItem < 0)
            continue;
        // Types that are not offered are skipped, so a combo index is not a table row. The type
        // itself is stored with the item, and nReadType gets it back from there.
        pBar->vSetComboItemData(nItem, DWORD_PTR(nType));
        if (nType == s_nType)
            nSel = nItem;
    }
    // If the current type is not in the list, no selection is set here and s_nType keeps its
    // value.
    if (nSel >= 0)
        pBar->vSetComboSel(nSel);
}

// Copies the combo's choice into s_nType and returns it. Without an input bar or a selection the
// last type stays valid, so callers get a usable type in either case.
int CRCmdBracing::nReadType()
{
    if (CRToolEntry* pBar = pGetToolEntry())
    {
        const int nSel = pBar->nGetComboSel();
        if (nSel >= 0)
            s_nType = int(pBar->dwGetComboItemData(nSel));
    }
    return s_nType;
}

void CRCmdBracing::vOnInputSelChange()
{
    nReadType();
    // The views are redrawn only if a chord flag really switched; between two types with the same
    // flags nothing visible changes.
    if (bSetChordFlags(s_nType))
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->UpdateAllViews(nullptr);
}

// False only for a truss, the kind of object on which this command's own clicks are meant to land.
bool CRCmdBracing::bOfferObjectMenu(CRObject* pObject)
{
    return pObject == nullptr || nGetObjectTypeID(pObject) != kvcmdbracing::nTypeTruss;
}

bool CRCmdBracing::bInUse(UINT nID) { return nID != kvcmdbracing::ID_STEP_BACK; }

// Snaps pt into entry 0 or 1 of m_aPnts and notes the truss found there. On false vDo leaves nStep
// as it is, so the same point is asked for again.
bool CRCmdBracing::bSnapInto(const CGPoint& pt, int nEntry)
{
    using namespace kvcmdbracing;
    CKapView* pActive = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pActive == nullptr || pDoc == nullptr)
        return false;
    // A reference to the member pointer, cleared first: a failed or free snap must not leave the
    // truss of an earlier click to be linked to the new brace.
    CRTruss*& pTruss = nEntry == 0 ? m_pTruss1 : m_pTruss2;
    pTruss = nullptr;
    CRPointBuffer& buffer = pActive->pointBuffer;
    // With joint snap off the ordinary snap settings apply and no truss is looked up, so that end
    // of the brace stays unlinked.
    if (!m_bJointSnap)
    {
        CGPoint ptSnapped;
        if (!buffer.nSnapPnt(pt, ptSnapped))
            return false;
        m_aPnts[nEntry] = ptSnapped;
        return true;
    }
    CRSnapMode* pMode = pDoc->pGetSnapMode();
    // The snap flags belong to the document and the type list to the view, not to this command.
    // Both are saved here and put back below; an early return in between would leave the user with
    // the settings of the brace type.
    const int nFlagsBefore = pMode->nGetFlags();
    CWordArray aKindsBefore;
    aKindsBefore.Copy(buffer.GetTypes());
    int nFlags = nFlagsBefore;
    std::initializer_list<short> aKinds;
    vSnapSettingsFor(nReadType(), nFlagsBefore, nFlags, aKinds);
    pMode->vSetFlags(nFlags);
    buffer.vClearTypes();
    for (short n : aKinds)
        buffer.vAddType(WORD(n));
    CGPoint ptSnapped;
    const bool bSnapped = buffer.nSnapToKinds(pt, ptSnapped) != 0;
    CRObject* pObject = nullptr;
    WORD nType = 0;
    if (bSnapped)
    {
        m_aPnts[nEntry] = ptSnapped;
        // The first search may have hit a joint, a grid or another brace. A second one at the
        // snapped point, limited to trusses, finds the truss to link to.
        buffer.vClearTypes();
        buffer.vAddType(WORD(nKindTruss));
        if (buffer.nFindObjectAt(ptSnapped, pObject, nType) && nType == nTypeTruss)
            pTruss = static_cast<CRTruss*>(pObject);
    }
    pMode->vSetFlags(nFlagsBefore);
    vSetKinds(buffer, aKindsBefore);
    // A snapped point alone is not enough here: with joint snap on, each end must also lie on a
    // truss.
    return bSnapped && pTruss != nullptr;
}

// Moves a raw point to where the brace end would go, for the rubber band and for the second click.
// It changes no member, so it can run on every mouse move.
CGPoint CRCmdBracing::ptSnapToJoint(const CGPoint& pt)
{
    using namespace kvcmdbracing;
    if (!m_bJointSnap)
    {
        CGPoint p = pt;
        if (CKapView* pActive = pGetActiveKapView())
        {
            CGPoint ptSnapped;
            if (pActive->pointBuffer.nSnapPnt(pt, ptSnapped))
                p = ptSnapped;
            // The ortho restriction is relative to ptAnchor, which has a meaning only while a band
            // is being drawn.
            if (bRubberBand)
            {
                CGPoint ptOrtho;
                pActive->pointBuffer.vApplyOrtho(ptAnchor, p, ptOrtho);
                p = ptOrtho;
            }
        }
        return p;
    }
    const bool bBottom = bFlag(nFlagBottomChordBraces);
    const bool bTop = bFlag(nFlagTopChordBraces);
    // Types that show no chord braces, such as the straps, have no joints to pick from, so the
    // point is used as clicked.
    if (!bBottom && !bTop)
        return pt;
    bool bFound = false;
    CGPoint ptBest = pt;
    double dBest = 0.0;
    // Takes the best joint over all trusses. bFound lets the first hit in whatever dBest holds.
    // Between two trusses only the distance counts, and equal distances keep the earlier truss;
    // the preference for top or bottom joints works within one truss.
    for (INT_PTR i = 0; i < m_aJoints.GetSize(); ++i)
    {
        CGPoint p;
        double d = 0.0;
        if (m_aJoints[i]->bNearestJoint(bBottom, bTop, pt, s_nType, p, d) && (!bFound || d < dBest))
        {
            bFound = true;
            ptBest = p;
            dBest = d;
        }
    }
    return ptBest;
}

void CRCmdBracing::vAskPoint2()
{
    vGiveStep(new CRInpFunctionDecorator(new CRInpPoint(kvcmdbracing::nPromptPoint2, 2)));
}

void CRCmdBracing::vStartOver()
{
    nStep = 0;
    vDo();
}

// nStep says what the answered input was for: 1 and 2 are the points, 4 and 5 their heights, 6 a
// further plywood corner, 3 the quantity; 0 starts a round. A return that leaves nStep alone keeps
// waiting for the same input.
void CRCmdBracing::vDo()
{
    using namespace kvcmdbracing;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    // This is the step just answered; it is fetched before a case gives the next one.
    CRInput* pStep = pCurrentStep();
    switch (nStep)
    {
    case 0:
        // Two empty entries are added at once, because the later steps write to m_aPnts[0] and
        // m_aPnts[1] by index.
        m_aPnts.RemoveAll();
        m_aPnts.Add(CGPoint());
        m_aPnts.Add(CGPoint());
        m_pTruss1 = m_pTruss2 = nullptr;
        // Each round begins with joint snap on, even if the user or a plywood brace switched it
        // off in the last one.
        m_bJointSnap = 1;
        vGiveStep(new CRInpFunctionDecorator(new CRInpPoint(nPromptPoint1, 2)));
        nStep = 1;
        break;
    case 1:
    {
        m_bNoggin = false;
        if (pStep == nullptr || !bSnapInto(*pStep->pGetPoint(), 0))
            return;
        const int nType = nReadType();
        // A strap is done after one click: bPlaceStrap fills in both points. If it finds no
        // suitable wall, nStep stays 1 and the user can click elsewhere.
        if (m_bJointSnap && bIsStrapType(nType))
        {
            if (bPlaceStrap(nType))
                vFinish();
            return;
        }
        pActive->lastPoint.vSet(m_aPnts[0]);
        ptCur = ptSnapToJoint(m_aPnts[0]);
        vStartRubberBand(m_aPnts[0]);
        if (m_bJointSnap)
        {
            vAskPoint2();
            nStep = 2;
        }
        else
        {
            // A freely snapped point may have no useful height, so one is asked for, with the
            // point's own z as the proposal.
            CString strZ;
            vFormatDouble(m_aPnts[0].z, strZ, 2, 2);
            vGiveStep(new CRInpZHeight(nPromptHeight, 7, strZ));
            nStep = 4;
        }
        break;
    }
    case 4:
    {
        auto* pHeight = dynamic_cast<CRInpZHeight*>(pStep);
        // Starts from the point's z, so the height stays as it was if the current step is not a
        // height input.
        double dZ = m_aPnts[0].z;
        if (pHeight != nullptr)
            pHeight->bGetHeight(dZ);
        m_aPnts[0].z = dZ;
        vGiveStep(new CRInpFunctionDecorator(new CRInpPnt(nPromptPoint2, 7)));
        nStep = 2;
        break;
    }
    case 2:
    {
        // The current point is where the click was, moved to its joint as
        // the band showed it.
        const CGPoint pt = pStep != nullptr ? ptSnapToJoint(*pStep->pGetPoint()) : ptCur;
        if (!bSnapInto(pt, 1))
            return;
        nReadType();
        pActive->lastPoint.vSet(m_aPnts[1]);
        if (m_bJointSnap)
        {
            vAfterPoint2();
            break;
        }
        vStartRubberBand(m_aPnts[1]);
        CString strZ;
        vFormatDouble(m_aPnts[1].z, strZ, 2, 2);
        vGiveStep(new CRInpZHeight(nPromptHeight, 7, strZ));
        nStep = 5;
        break;
    }
    case 5:
    {
        auto* pHeight = dynamic_cast<CRInpZHeight*>(pStep);
        double dZ = m_aPnts[1].z;
        if (pHeight != nullptr)
            pHeight->bGetHeight(dZ);
        m_aPnts[1].z = dZ;
        vAfterPoint2();
        break;
    }
    case 6:
    {
        vStopRubberBand();
        const CGPoint pt = pStep != nullptr ? *pStep->pGetPoint() : ptCur;
        pActive->lastPoint.vSet(pt);
        // Corners three and four are appended behind the first two points. The third click makes
        // the size 3 and the prompt comes again; the fourth makes it 4 and the brace is created.
        m_aPnts.Add(pt);
        if (m_aPnts.GetSize() >= 4)
        {
            vCreateBrace();
            vStartOver();
            break;
        }
        vStartRubberBand(pt);
        vGiveStep(new CRInpPnt(nPromptToPoint, 7));
        nStep = 6;
        break;
    }
    case 3:
    {
        double dValue = s_nQuantity;
        if (!bReadStepNumber(dynamic_cast<CRInpNum*>(pStep), dValue))
            return;
        // The cast cuts off decimals, so 2.7 becomes 2. Zero or a negative number creates nothing,
        // as vCreateDesignBraces returns at once.
        s_nQuantity = int(dValue);
        vStopRubberBand();
        vCreateDesignBraces(s_nQuantity, 0);
        vStartOver();
        break;
    }
    default:
        break;
    }
}

void CRCmdBracing::vAfterPoint2()
{
    if (bIsPlywoodBrace(s_nType))
    {
        // The two remaining plywood corners need not lie on joints, so joint snap goes off for
        // them; step 0 of the next round turns it on again.
        m_bJointSnap = 0;
        nStep = 6;
        vStartRubberBand(m_aPnts[1]);
        vGiveStep(new CRInpPnt(kvcmdbracing::nPromptToPoint, 7));
        return;
    }
    vFinish();
}

// Ends the input of points. A design brace first goes through the quantity step and is created
// from there, a T-brace is created at once as a single piece of variant 1, and the other types go
// to vCreateBrace.
void CRCmdBracing::vFinish()
{
    using namespace kvcmdbracing;
    const int nType = nReadType();
    if (nType == BRACE_DESIGN)
    {
        vGiveStep(new CRInpNum(nPromptQuantity, 7, s_nQuantity));
        nStep = 3;
        vStartRubberBand(m_aPnts[1]);
        return;
    }
    vStopRubberBand();
    if (nType == BRACE_T_BRACE)
        vCreateDesignBraces(1, 1);
    else
        vCreateBrace();
    vStartOver();
}

// Creates one brace from m_aPnts in a fixed order: store the undo step, build, link to the
// trusses, let the user edit, then add to the document. Until the dialog is confirmed the brace
// can still be dropped.
void CRCmdBracing::vCreateBrace()
{
    using namespace kvcmdbracing;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const int nChosen = nReadType();
    // The chosen type is kept beside the final one: a restraint strap is built as a parallel or
    // perpendicular strap if bPlaceStrap found it to be so.
    int nType = nChosen;
    if (nType == BRACE_RESTRAINT_STRAP)
    {
        if (s_bParallelStrap)
            nType = BRACE_PARALLEL_STRAP;
        else if (s_bPerpendicularStrap)
            nType = BRACE_PERPENDICULAR_STRAP;
    }
    CRBrace* pBrace = nullptr;
    if (bIsPlywoodBrace(nType))
    {
        // Checked before the undo step is stored, so that leaving here leaves no empty step
        // behind.
        if (m_aPnts.GetSize() < 4)
            return;
        pDoc->vStoreUndoStep(nCmdID);
        pBrace = new CRBrace(nType, m_aPnts[0], m_aPnts[1], m_aPnts[2], m_aPnts[3]);
    }
    else
    {
        pDoc->vStoreUndoStep(nCmdID);
        pBrace = new CRBrace(nType, m_aPnts[0], m_aPnts[1]);
    }
    pBrace->vSetLayer(nGetActiveFrameLayer());
    // Links are made only for ends where a truss was found. A strap placed by one click has just
    // the first.
    if (m_pTruss1 != nullptr)
        pBrace->vLinkEnd(pDoc, 0, m_pTruss1);
    if (m_pTruss2 != nullptr)
        pBrace->vLinkEnd(pDoc, 1, m_pTruss2);
    // The flip side of an uplift strap depends on which side of the strap's line point 0 of its
    // truss lies.
    if (nType == BRACE_UPLIFT_STRAP && m_pTruss1 != nullptr)
    {
        CGLine line;
        pBrace->GetLine(line);
        pBrace->m_bFlipSide = line.bIsLeft(*m_pTruss1->pGetPnt(0));
    }
    // The two longitudinal types keep the level of their points; the others take theirs from the
    // joint.
    if (nChosen != BRACE_LONGITUDINAL_RAFTER && nChosen != BRACE_LONGITUDINAL_CEILING)
        pBrace->vTakeLevelFromJoint(pDoc);
    // On Cancel the brace has not been added yet, so it is deleted here and the undo step stored
    // above is dropped with it.
    if (s_bShowProps && !pBrace->bEditProperties(nullptr))
    {
        pBrace->vRemove(pDoc);
        delete pBrace;
        pDoc->vDiscardUndoStep();
        return;
    }
    // Comes after the dialog, so it works with the values the user has just confirmed.
    pBrace->vUpdateFromTrusses(pDoc);
    pDoc->vUpdateCassettesFor(pBrace);
    pBrace->vAdd(pDoc);
    pDoc->vSetModified(false);
    // bPlaceStrap asks for this noggin when the strap crosses a joist. It is created only after
    // the strap was accepted and has no undo step of its own, so one undo covers both.
    if (bIsStrapType(nType) && m_bNoggin)
    {
        auto* pNoggin = new CRBrace(BRACE_STRAP_NOGGIN, m_ptNoggin1, m_ptNoggin2);
        pNoggin->vSetLayer(nGetActiveFrameLayer());
        if (m_pTruss1 != nullptr)
            pNoggin->vLinkEnd(pDoc, 0, m_pTruss1);
        pNoggin->vUpdateFromTrusses(pDoc);
        pNoggin->vAdd(pDoc);
        m_bNoggin = false;
    }
    if (nType == BRACE_STRONGBACK)
        pDoc->vUpdateModel(nBraceStage);
    vRedrawActive();
    pDoc->UpdateAllViews(nullptr);
}

// Creates nCount braces between the two points as one undo step. They are added to the document
// only after the dialog, if it is shown, has been confirmed for the whole set.
void CRCmdBracing::vCreateDesignBraces(int nCount, int nVariant)
{
    using namespace kvcmdbracing;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || nCount <= 0)
        return;
    pDoc->vStoreUndoStep(nCmdID);
    CObArray aBraces;
    vMakeDesignBraces(pDoc, nVariant, nCount, m_aPnts[0], m_aPnts[1], m_pTruss1, m_pTruss2, aBraces);
    // Nothing could be made from these points, so the undo step would be empty and is taken back.
    if (aBraces.GetSize() == 0)
    {
        pDoc->vDiscardUndoStep();
        return;
    }
    if (s_bShowProps)
    {
        CRSelAr* pSelection = pDoc->pGetSelection();
        // The user's selection is borrowed for the dialog. It is copied here and restored straight
        // afterwards, before the result is looked at, so Cancel also gets it back.
        CObArray aBefore;
        aBefore.Copy(*pSelection);
        // The dialog edits every brace of the selection at once.
        pSelection->RemoveAll();
        pSelection->Append(aBraces);
        const bool bOK = static_cast<CRBrace*>(aBraces[0])->bEditProperties(pSelection) != 0;
        pSelection->RemoveAll();
        pSelection->Append(aBefore);
        if (!bOK)
        {
            // Cancel applies to the whole set: each brace is removed and deleted, as none has been
            // handed to the document by vAdd yet.
            for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
            {
                static_cast<CRBrace*>(aBraces[i])->vRemove(pDoc);
                delete aBraces[i];
            }
            pDoc->vDiscardUndoStep();
            return;
        }
    }
    CKapView* pActive = pGetActiveKapView();
    for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
    {
        auto* pBrace = static_cast<CRBrace*>(aBraces[i]);
        pBrace->vAdd(pDoc);
        if (pActive != nullptr)
        {
            CKapDC dc(FALSE);
            CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
            pBrace->vDraw(&dc, &context, 0, 0);
        }
    }
    // The active view has just been drawn into directly, so the loop sends the refresh command
    // only to the other views of the document.
    POSITION pos = pDoc->GetFirstViewPosition();
    while (pos != nullptr)
        if (CView* pView = pDoc->GetNextView(pos); pView != nullptr && pView != pActive)
        {
            pView->SendMessage(WM_COMMAND, ID_REFRESH_VIEW, 0);
            pView->Invalidate();
        }
    pDoc->vSetModified(false);
    vRedrawActive();
}

// The band is drawn in XOR, so drawing the same lines a second time erases them. ptAnchor, ptCur
// and m_aPnts must therefore not change between the two calls, or traces stay on the screen.
void CRCmdBracing::vDrawRubberBand()
{
    if (!bRubberBand || !bRubberVisible)
        return;
    if (nStep <= 2)
    {
        const CGPoint aBand[2] = {ptAnchor, ptCur};
        vDrawXorLines(aBand, 2, false);
        return;
    }
    if (!bIsPlywoodBrace(s_nType))
        return;
    // After the first two points only plywood types show a band: the corners clicked so far with
    // the current point as the last one.
    CArray<CGPoint, const CGPoint&> aLine;
    aLine.Append(m_aPnts);
    aLine.Add(ptCur);
    vDrawXorLines(aLine.GetData(), int(aLine.GetSize()), true);
}

void CRCmdBracing::vOnMouseMove(UINT, CPoint pt)
{
    CKapView* pActive = pGetActiveKapView();
    // While the user types in the input bar the view lacks the focus, and the band then stays
    // where it is.
    if (pActive == nullptr || CWnd::GetFocus() != pActive)
        return;
    CKapDC dc(FALSE);
    CPoint ptLogical = pt;
    dc.DPtoLP(&ptLogical);
    const CGPoint ptRaw = pActive->ptToWorld(ptLogical);
    CString strPos;
    // During the second point the status pane is left free for the angle and length shown further
    // down.
    if (nStep != 2)
    {
        strPos.Format("%7.f,%7.f", ptRaw.x, ptRaw.y);
        vSetStatusPaneText(3, strPos);
    }
    if (!bRubberBand)
        return;
    CRect rcClient;
    pActive->GetClientRect(&rcClient);
    // Outside the view the band is erased once and marked invisible, so further moves out there do
    // not draw it again. The capture set below is what lets those moves arrive here, and it is
    // released now.
    if (!rcClient.PtInRect(pt))
    {
        vDrawRubberBand();
        bRubberVisible = 0;
        ReleaseCapture();
        return;
    }
    pActive->SetCapture();
    const CGPoint ptNew = nStep == 3 ? ptRaw : ptSnapToJoint(ptRaw);
    const POINT ptDevice = pActive->ptToDevice(ptNew);
    // Snapping often yields the same pixel for many moves; returning early avoids erasing and
    // redrawing an unchanged band.
    if (ptDevice.x == m_ptDrawn.x && ptDevice.y == m_ptDrawn.y && bRubberVisible)
        return;
    // Erases the old band while ptCur still holds the old position. ptCur may change only after
    // this, and the call at the end draws the new band.
    vDrawRubberBand();
    double dAngle = 0.0, dLength = 0.0;
    CString strText;
    // The same angle the brace will show in its properties and in the
    // design files, so the user sees while drawing what is stored.
    if (bGetBraceAngleAndLength(pGetActiveDoc(), s_nType, m_pTruss1, nullptr, ptAnchor, ptNew, dAngle, dLength))
        strText.Format("%.0f\xb0, %.0f mm", dAngle, dLength);
    else if (s_nType == BRACE_LONGITUDINAL)
        strText.Format("%7.f,%7.f", ptNew.x, ptNew.y);
    vSetStatusPaneText(3, strText);
    ptCur = ptNew;
    m_ptDrawn = CPoint(ptDevice.x, ptDevice.y);
    bRubberVisible = 1;
    vDrawRubberBand();
}

// At point 1 there is nothing to give up, so Escape ends the command. In a later step it drops the
// points entered so far and begins again at point 1.
void CRCmdBracing::vOnEscape()
{
    if (nStep == 1)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    vStopRubberBand();
    vStartOver();
}

// Moves the focus back and forth between the type combo and the view; vOnMouseMove needs it in the
// view.
void CRCmdBracing::vOnTab()
{
    CRToolEntry* pBar = pGetToolEntry();
    if (pBar == nullptr)
        return;
    if (pBar->bComboHasFocus())
    {
        if (CKapView* pActive = pGetActiveKapView())
            pActive->SetFocus();
    }
    else
        pBar->vSetComboFocus();
}

// Switches joint snap on or off in the middle of the input and asks again for whatever the change
// affects.
void CRCmdBracing::vOnCalculator()
{
    using namespace kvcmdbracing;
    m_bJointSnap = m_bJointSnap ? 0 : 1;
    switch (nStep)
    {
    // Point 1 stays valid, so the band starts from it again and only point 2 is asked for. A
    // height being entered for point 2 is given up.
    case 2: case 5:
        vStartRubberBand(m_aPnts[0]);
        if (m_bJointSnap)
            vAskPoint2();
        else
            vGiveStep(new CRInpFunctionDecorator(new CRInpPnt(nPromptPoint2, 7)));
        nStep = 2;
        break;
    // The height of point 1 is asked only with joint snap off, so the switch has just turned it
    // on. Point 1 has to be clicked again to find its joint and truss.
    case 4:
        vStopRubberBand();
        vGiveStep(new CRInpFunctionDecorator(new CRInpPoint(nPromptPoint1, 2)));
        nStep = 1;
        break;
    // At the quantity both points are already fixed, so the switch made above is undone.
    case 3:
        m_bJointSnap = m_bJointSnap ? 0 : 1;
        break;
    case 1:
        // Without joint snap point 1 is any snapped point of the plan.
        if (m_bJointSnap)
            vGiveStep(new CRInpFunctionDecorator(new CRInpPoint(nPromptPoint1, 2)));
        else
            vGiveStep(new CRInpFunctionDecorator(new CRInpPnt(nPromptPoint1, 7)));
        break;
    default:
        break;
    }
}

void CRCmdBracing::vTerminate()
{
    vStopRubberBand();
    if (CRToolEntry* pBar = pGetToolEntry())
        pBar->bRecalcLayout();
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SetFocus();
}

// ---------------------------------------------------------- automatic strap

namespace kvcmdbracing
{
// Length of a strap unless an uplift strap gets its own from the preset.
constexpr double dStrapLength = 1450.0;
constexpr double dStrapAngleTolerance = 0.1;
constexpr double dNearBrace = 50.0;
constexpr double dNogginReach = 600.0;
constexpr int nFamilyJoist = 8;
constexpr int nDimStrapDrop = 26;
// Project setting: members of every storey work together (0: storeys apart).
constexpr int nSettingStoreysTogether = 164;

// Whether two directions in degrees are parallel, opposite ones included. 179.95 against 0 leaves
// a remainder of 179.95, which the first test rejects, but 180 - 179.95 = 0.05 is below the
// tolerance of 0.1.
bool bAlong(double a, double h)
{
    const double d = std::fmod(std::fabs(a - h), 180.0);
    return d < dStrapAngleTolerance || 180.0 - d < dStrapAngleTolerance;
}

// Drops p at a right angle onto the endless line, so the foot may lie beyond the ends. For a line
// from (0,0) to (100,0) and p at (30,40), t is 0.3 and the foot (30,0). The height of p is kept,
// except for a line without length, which returns its start point.
CGPoint ptFootOnLine(const CGLine& line, const CGPoint& p)
{
    const double dx = line.m_ptEnd.x - line.m_ptStart.x, dy = line.m_ptEnd.y - line.m_ptStart.y;
    const double dLen2 = dx * dx + dy * dy;
    if (dLen2 <= 0.0)
        return line.m_ptStart;
    const double t = ((p.x - line.m_ptStart.x) * dx + (p.y - line.m_ptStart.y) * dy) / dLen2;
    return CGPoint(line.m_ptStart.x + t * dx, line.m_ptStart.y + t * dy, p.z);
}

// Both strap points onto the line beside A-B at the distance, on the side
// of the strap's start.
void vOffsetBeside(const CGPoint& a, const CGPoint& b, CGPoint& p1, CGPoint& p2, double dDist)
{
    // A strap that is not parallel to A-B stays as it is, since moving both ends onto the offset
    // line would turn it.
    if (!bAlong(dGetAngle(p1, p2), dGetAngle(a, b)))
        return;
    const double dDir = dGetAngle(a, b);
    const CGLine left(ptPolarPnt(a, dDist, dDir + 90.0), ptPolarPnt(b, dDist, dDir + 90.0));
    const CGLine right(ptPolarPnt(a, dDist, dDir - 90.0), ptPolarPnt(b, dDist, dDir - 90.0));
    // The start alone picks the side, and both ends then go to the same line; choosing for each
    // end could put them on opposite sides.
    const CGLine& line = left.m_ptStart.dDist(p1) <= right.m_ptStart.dDist(p1) ? left : right;
    const double z1 = p1.z, z2 = p2.z;
    p1 = ptFootOnLine(line, p1);
    p2 = ptFootOnLine(line, p2);
    p1.z = z1;
    p2.z = z2;
}
} // namespace kvcmdbracing

// Works out a strap's two points from one click. The nearest wall gives start and direction; then
// the level and position are settled by the first case that fits: along a strongback or noggin,
// along a joist, across a joist, or else the default level. It fails only without a document or a
// usable wall.
bool CRCmdBracing::bPlaceStrap(int nType)
{
    using namespace kvcmdbracing;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    // A copy, because p1 below refers to m_aPnts[0] and overwrites the clicked point, which is
    // needed again for the noggin.
    const CGPoint c0 = m_aPnts[0];
    CRWall* pBest = nullptr;
    double dBest = 0.0;
    CGPoint ptFoot3;
    // The strap ties its truss down to a wall it stands on: while storeys are
    // kept apart, a wall of another floor below or above in plan is no anchor.
    CObArray aWalls;
    if (m_pTruss1 != nullptr)
        pDoc->vGetWallsForTruss(m_pTruss1, aWalls);
    else
        aWalls.Append(*pDoc->pGetWallAr());
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls[i]);
        CGPoint ptFoot;
        if (pWall == nullptr || !pWall->bFootOnLine(c0, 3, ptFoot))
            continue;
        const double d = std::hypot(ptFoot.x - c0.x, ptFoot.y - c0.y);
        if (pBest == nullptr || d < dBest)
        {
            pBest = pWall;
            dBest = d;
            ptFoot3 = ptFoot;
        }
    }
    if (pBest == nullptr)
        return false;
    CGPoint ptFoot2;
    // Two equal feet would give no direction for the strap.
    if (!pBest->bFootOnLine(c0, 2, ptFoot2) || ptFoot2.bEqual(ptFoot3))
        return false;
    CGPoint& p1 = m_aPnts[0];
    CGPoint& p2 = m_aPnts[1];
    p1 = ptFoot3;
    const double h = dGetAngle(p1, ptFoot2);
    double dLength = dStrapLength;
    if (nType == BRACE_UPLIFT_STRAP)
        if (const CRFixingPreset* pPreset = pGetCeilingStrapPreset())
            dLength = pPreset->dLength1;
    p2 = ptPolarPnt(p1, dLength, h);
    p2.z = p1.z;

    s_bParallelStrap = s_bPerpendicularStrap = false;
    CRBraceSettings* pSettings = pDoc->pGetBraceSettings();

    // A strongback or noggin the strap lies along: one of the clicked joist's
    // storey while storeys are kept apart.
    CRBrace* pAlong = nullptr;
    double dAlongDist = 0.0;
    // True whenever there is no clicked truss, so the layer test in the loop reads m_pTruss1 only
    // when it is set.
    const bool bEveryStorey = m_pTruss1 == nullptr || pDoc->nGetCommonInt(nSettingStoreysTogether) != 0;
    const CObArray& aBraces = *pDoc->pGetBraceAr();
    for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
    {
        auto* pBrace = dynamic_cast<CRBrace*>(aBraces[i]);
        if (pBrace == nullptr || (pBrace->nGetType() != BRACE_STRONGBACK && pBrace->nGetType() != BRACE_STRAP_NOGGIN))
            continue;
        if (!bEveryStorey && pBrace->nGetLayer() != m_pTruss1->nGetLayer())
            continue;
        if (!bAlong(dGetAngle(pBrace->m_ptStart, pBrace->m_ptEnd), h))
            continue;
        const double d = dDistSegments(pBrace->m_ptStart, pBrace->m_ptEnd, p1, p2);
        // Of the braces parallel to the strap and closer than 50, the nearest one wins.
        if (d < dNearBrace && (pAlong == nullptr || d < dAlongDist))
        {
            pAlong = pBrace;
            dAlongDist = d;
        }
    }
    if (pAlong != nullptr)
    {
        s_bPerpendicularStrap = true;
        double d = 0.0, t = 0.0;
        pSettings->vGetPerpendicularStrapSize(d, t);
        // Half of both thicknesses together puts the strap face to face with the brace: a 45 wide
        // brace and a 5 thick strap give an offset of 25 between their centre lines.
        vOffsetBeside(pAlong->m_ptStart, pAlong->m_ptEnd, p1, p2, (t + pAlong->m_dWidth) / 2.0);
        // Lowers the strap by half the difference in depth. With a level of 300, a brace depth of
        // 200 and a strap depth of 50 it comes to 300 - 75 = 225.
        p1.z = p2.z = pAlong->m_ptEnd.z - (pAlong->m_dDepth - d) / 2.0;
        return true;
    }

    // A metal-web joist the strap lies along; while storeys are kept apart a
    // joist of another floor stacked under the clicked one is not it.
    CRTrussAr aTrusses;
    if (m_pTruss1 != nullptr)
        pDoc->vGetTrussesOnLayerOf(m_pTruss1, aTrusses);
    else
        aTrusses.Append(*pDoc->pGetTrussAr());
    CRTruss* pJoist = nullptr;
    double dJoistDist = 0.0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        if (pTruss->m_Type.m_nFamily != nFamilyJoist || !bAlong(pTruss->dGetAngle(), h))
            continue;
        const double d = dDistSegments(*pTruss->pGetPnt(0), *pTruss->pGetPnt(1), p1, p2);
        if (pJoist == nullptr || d < dJoistDist)
        {
            pJoist = pTruss;
            dJoistDist = d;
        }
    }
    // Only the nearest parallel joist is tested. The strap must lie within half the joist's
    // thickness plus 5, so at a thickness of 90 the distance has to be below 50.
    if (pJoist != nullptr && dJoistDist < pJoist->dGetThickness() / 2.0 + 5.0)
    {
        s_bParallelStrap = true;
        double d = 0.0, t = 0.0;
        pSettings->vGetParallelStrapSize(d, t);
        vOffsetBeside(*pJoist->pGetPnt(0), *pJoist->pGetPnt(1), p1, p2, (pJoist->dGetThickness() + t) / 2.0);
        p1.z = p2.z = pJoist->pGetPnt(0)->z;
        return true;
    }

    // A metal-web joist the strap crosses: the strap runs under it and a
    // noggin beside the strap carries it to the next joist.
    const double dDrop = pDoc->pGetDimensions() != nullptr ? pDoc->pGetDimensions()->nGetDim(nDimStrapDrop) : 0;
    const CGLine strap(p1, p2);
    auto bCrossing = [&](CRTruss* pTruss, const CGLine& line, CGPoint& ptCut) {
        // Crossing means at a right angle to the strap, within the tolerance of bAlong; joists at
        // a slant are passed over.
        if (pTruss->m_Type.m_nFamily != nFamilyJoist || !bAlong(pTruss->dGetAngle(), h + 90.0))
            return false;
        return CGLine(*pTruss->pGetPnt(0), *pTruss->pGetPnt(1)).bIntersect(line, ptCut);
    };
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CGPoint ptCut;
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        if (!bCrossing(pTruss, strap, ptCut))
            continue;
        // The level comes from the first crossing joist in the order of the list, less the drop
        // from the project's dimensions, which is 0 if there are none.
        p1.z = p2.z = pTruss->pGetPnt(0)->z - dDrop;
        s_bPerpendicularStrap = true;
        // Looks up to 600 beyond the strap's far end for a joist to carry the noggin. If none is
        // crossed there, the noggin ends level with the strap.
        const CGLine reach(p2, ptPolarPnt(p2, dNogginReach, h));
        CGPoint ptEnd = p2;
        for (INT_PTR k = 0; k < aTrusses.GetSize(); ++k)
            if (CGPoint pt; bCrossing(aTrusses.pGetTruss(k), reach, pt))
            {
                ptEnd = pt;
                break;
            }
        CGPoint ptStart = c0;
        pBest->bFootOnLine(c0, 1, ptStart);
        double dDepth = 0.0, dWidth = 0.0, dStrapDepth = 0.0, dStrapThickness = 0.0;
        pSettings->vGetTimberSizeAlt(dDepth, dWidth);
        pSettings->vGetStrapSize(dStrapDepth, dStrapThickness);
        // Noggin and strap lie side by side: 45 wide timber and a 5 thick strap give 25 between
        // their centre lines, measured to the side of h + 90.
        const double dSide = (dWidth + dStrapThickness) / 2.0;
        m_ptNoggin1 = ptPolarPnt(ptStart, dSide, h + 90.0);
        m_ptNoggin2 = ptPolarPnt(ptEnd, dSide, h + 90.0);
        m_ptNoggin1.z = m_ptNoggin2.z = p1.z;
        // Tells vCreateBrace to build the noggin from the two points as well; step 1 clears the
        // flag before the next strap is placed.
        m_bNoggin = true;
        return true;
    }

    // A project whose joists were all drawn by hand holds no joist settings:
    // the joists' default level stands in, as it does for a drawn joist.
    p1.z = p2.z = pDoc->dGetJoistDefaultLevel() - dDrop;
    // With no strongback, noggin or joist to go by, the strap counts as parallel and keeps the
    // position found from the wall.
    s_bParallelStrap = true;
    return true;
}
