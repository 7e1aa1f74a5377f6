/*
 * Runs two dialogs that edit a set of selected openings at once; a value on which the openings
 * differ is shown blank or undetermined and is left alone on OK. Both share the size and crash
 * deck items. The larger dialog also works on a copy of the first opening: typing an offset,
 * length or ceiling height moves that copy along its dormer truss, and the preview step measures
 * it again and refills the edits. The selected openings change only in OnOK, which reads the
 * controls back; the copy itself is not written to them.
 */
#include "walls/ROpeningDlg.h"

#include "app/KapDoc.h"
#include "floor/RDeckingInventory.h"
#include "floor/RInventoryCombo.h"
#include "project/RCommon.h"
#include "runtime/DlgHelpers.h"
#include "truss/Truss.h"
#include "walls/ROpening.h"
#include "walls/ROpeningProps.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace kvopeningdlg
{
constexpr WORD nSignedNumber = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS
                               | CParsedEdit::ALLOW_PLUS;
constexpr int nDecimals = 2;
constexpr int nFormatShown = 0;
constexpr int nNormalizeFull = 1;
// Marks a ceiling height that is not set; the dialog then takes the height from the dormer truss.
constexpr double dNoCeilingHeight = -999.0;
// Tolerance for recognising dNoCeilingHeight, which may have passed through the text of an edit.
constexpr double dSameNumber = 0.0005;
// A typed offset or length must differ from the last one by more than this before the copy is
// placed again; 100.05 after 100 does not move it.
constexpr double dDormerChange = 0.1;
// Largest difference, in degrees, at which the line between two chord points still counts as
// running along the chord.
constexpr double dSameAngle = 0.1;
constexpr int nPreviewId = 32000;
constexpr double dJointMark = 60.0;
constexpr double dTopJointDims = 500.0;
constexpr double dBottomJointDims = -1000.0;
constexpr int nTextMarkPrefix = 9;

constexpr int nSettingIntersectMode = 127;
constexpr int nSettingLevel = 128;
constexpr int nSettingLoading = 129;
constexpr int nSettingPlacement = 130;
constexpr int nSettingSideOfOpening = 131;
constexpr int nSettingTrimmer = 134;
// Non-zero puts a prefix on the preview's caption and keeps the automatic marks box disabled for
// site-cut openings.
constexpr int nSettingSharedMarks = 100;

// The chord queries answer in the truss's plane with the height as y; the
// preview draws its heights as z.
CGPoint ptInElevation(const CGPoint& p) { return CGPoint(p.x, 0.0, p.y); }

// The edit holds text: its value in stored units.
bool bEditValue(CParsedEdit& edit, double& dValue)
{
    if (edit.m_hWnd == nullptr)
        return false;
    // Normalising may rewrite the text, which is fine once the dialog is accepted. bReadEdit, used
    // while the user types, leaves this step out.
    edit.vNormalize(nNormalizeFull);
    // Blank means that the openings differ or that nothing was typed. Returning false with dValue
    // untouched lets the callers keep each opening's own value.
    if (edit.strGetText().Trim().IsEmpty())
        return false;
    dValue = edit.dGetValue();
    return true;
}

void vSubclassNumber(CParsedEdit& edit, int nID, CWnd* pDlg)
{
    edit.bSubclassEdit(nID, pDlg, nSignedNumber);
    edit.vFormat(nFormatShown, nDecimals);
}

CButton* pButton(CWnd* pDlg, int nID) { return static_cast<CButton*>(pDlg->GetDlgItem(nID)); }

void vShow(CWnd* pDlg, int nID, bool bShow)
{
    if (CWnd* p = pDlg->GetDlgItem(nID))
        p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void vEnable(CWnd* pDlg, int nID, bool bEnable)
{
    if (CWnd* p = pDlg->GetDlgItem(nID))
        p->EnableWindow(bEnable ? TRUE : FALSE);
}
} // namespace kvopeningdlg

// ---------------------------------------------------------------------------
// Shared items

void CROpeningBaseItems::vShowCheck(int nID, int nCode, bool bValue)
{
    CButton* pBox = kvopeningdlg::pButton(m_pDlg, nID);
    if (pBox == nullptr)
        return;
    // The third state marks openings that differ, and nGetCheck turns it into -1 so that accepting
    // the dialog leaves their flags alone.
    if (bOpeningsAgree(nCode, m_aOpenings, 0))
        vSetCheckState(pBox, bValue ? BST_CHECKED : BST_UNCHECKED);
    else
        vSetCheckState(pBox, BST_INDETERMINATE);
}

// Returns 1 or 0 for a plain state, and -1 both for a missing box and for an undetermined one.
// Callers that store a flag do so only for results of 0 or more.
int CROpeningBaseItems::nGetCheck(int nID) const
{
    CButton* pBox = kvopeningdlg::pButton(m_pDlg, nID);
    if (pBox == nullptr)
        return -1;
    const int n = pBox->GetCheck();
    return n == BST_INDETERMINATE ? -1 : n == BST_CHECKED ? 1 : 0;
}

// Where the openings differ, no button is chosen here, so the choice stays open until the user
// makes one.
void CROpeningBaseItems::vShowRadio(const CGRadioGroup& group, int nCode, int nValue)
{
    if (bOpeningsAgree(nCode, m_aOpenings, 0))
        group.vSetValue(m_pDlg, nValue);
}

// Needs the dialog's controls to exist, so both dialogs call it after the base OnInitDialog.
// m_pDlg is set first because vShowCheck and vEnableCrashDeck look their controls up through it.
void CROpeningBaseItems::vInitItems(CWnd* pDlg)
{
    using namespace kvopeningdlg;
    m_pDlg = pDlg;
    vSubclassNumber(m_editWidth, IDC_WIDTH, pDlg);
    vSubclassNumber(m_editHeight, IDC_HEIGHT, pDlg);
    vSubclassNumber(m_editGap, IDC_CRASH_GAP, pDlg);
    vSubclassNumber(m_editZ, IDC_CRASH_Z, pDlg);
    auto* pList = static_cast<CComboBox*>(pDlg->GetDlgItem(IDC_CRASH_TYPE));
    if (pList != nullptr)
    {
        pList->ResetContent();
        nFillInventoryCombo(pList, eInvSheet);
    }
    if (m_aOpenings.GetSize() == 0)
        return;
    const CROpening& ref = *m_aOpenings.pGetAt(0);
    if (bOpeningsAgree(OPENING_WIDTH, m_aOpenings, 0))
        m_editWidth.vSetValue(ref.m_dWidth, nDecimals);
    if (bOpeningsAgree(OPENING_HEIGHT, m_aOpenings, 0))
        m_editHeight.vSetValue(ref.m_dHeight, nDecimals);
    if (bOpeningsAgree(OPENING_CRASH_DECK_GAP, m_aOpenings, 0))
        m_editGap.vSetValue(ref.m_dCrashDeckGap, nDecimals);
    if (bOpeningsAgree(OPENING_CRASH_DECK_Z, m_aOpenings, 0))
        m_editZ.vSetValue(ref.m_dCrashDeckZ, nDecimals);
    vShowCheck(IDC_CRASH_DECK, OPENING_CRASH_DECK, ref.m_bCrashDeck);
    if (pList != nullptr && bOpeningsAgree(OPENING_CRASH_DECK_TYPE, m_aOpenings, 0))
    {
        int nSel = nFindItemIndex(pList, ref.m_CrashDeckType);
        // An opening with no type yet gets the first sheet in the list. A type that is set but not
        // listed leaves the list without a selection, so the user is not shown a wrong sheet.
        if (nSel < 0 && bIsNullGUID(ref.m_CrashDeckType) && pList->GetCount() > 0)
            nSel = 0;
        pList->SetCurSel(nSel);
    }
    // Comes after the box has been filled, because it reads the box's state.
    vEnableCrashDeck();
}

void CROpeningBaseItems::vEnableCrashDeck()
{
    if (m_pDlg == nullptr)
        return;
    // An undetermined box counts as off here, so the deck's items can be edited only while the box
    // is ticked.
    const bool bOn = nGetCheck(IDC_CRASH_DECK) == 1;
    for (int nID : {int(IDC_CRASH_GAP), int(IDC_CRASH_TYPE), int(IDC_CRASH_Z)})
        kvopeningdlg::vEnable(m_pDlg, nID, bOn);
}

// Reads the shared controls once, then writes the values found into each opening. With widths 900
// and 1200 selected the width edit is blank, bWidth is false and both keep their widths, while a
// typed 1000 goes into both.
void CROpeningBaseItems::vApplyItems()
{
    using namespace kvopeningdlg;
    double dWidth = 0.0, dHeight = 0.0, dGap = 0.0, dZ = 0.0;
    const bool bWidth = bEditValue(m_editWidth, dWidth);
    const bool bHeight = bEditValue(m_editHeight, dHeight);
    const bool bGap = bEditValue(m_editGap, dGap);
    const bool bZ = bEditValue(m_editZ, dZ);
    const int nCrashDeck = nGetCheck(IDC_CRASH_DECK);
    const CRInventoryItem* pType = nullptr;
    if (auto* pList = static_cast<CComboBox*>(m_pDlg->GetDlgItem(IDC_CRASH_TYPE)); pList != nullptr)
        if (const int nSel = pList->GetCurSel(); nSel >= 0)
            pType = static_cast<const CRInventoryItem*>(pList->GetItemDataPtr(nSel));
    for (INT_PTR i = 0; i < m_aOpenings.GetSize(); ++i)
    {
        CROpening* p = m_aOpenings.pGetAt(i);
        if (p == nullptr)
            continue;
        if (bWidth)
            p->m_dWidth = dWidth;
        if (bHeight)
            p->m_dHeight = dHeight;
        if (nCrashDeck >= 0)
            p->m_bCrashDeck = nCrashDeck == 1;
        if (bGap)
            p->m_dCrashDeckGap = dGap;
        if (bIsValidInventoryItem(pType))
            p->m_CrashDeckType = pType->guidItem;
        if (bZ)
            p->m_dCrashDeckZ = dZ;
    }
}

// ---------------------------------------------------------------------------
// "Opening"

BEGIN_MESSAGE_MAP(CROpeningDlg, CRDialog)
    ON_BN_CLICKED(IDC_RAFTER, OnChoiceClicked)
    ON_BN_CLICKED(IDC_CEILING, OnChoiceClicked)
    ON_BN_CLICKED(IDC_BOTH, OnChoiceClicked)
    ON_BN_CLICKED(IDC_INFILL, OnChoiceClicked)
    ON_BN_CLICKED(IDC_SPLIT, OnChoiceClicked)
    ON_BN_CLICKED(IDC_SITE_CUT, OnChoiceClicked)
    ON_BN_CLICKED(IDC_MULTIPLE, OnChoiceClicked)
    ON_BN_CLICKED(IDC_SPACED, OnChoiceClicked)
    ON_BN_CLICKED(IDC_INACTIVE, OnChoiceClicked)
    ON_BN_CLICKED(IDC_DORMER, OnChoiceClicked)
    ON_BN_CLICKED(IDC_CRASH_DECK, OnCrashDeckClicked)
    ON_EN_CHANGE(IDC_OFFSET, OnOffsetChange)
    ON_EN_CHANGE(IDC_LENGTH, OnLengthChange)
    ON_EN_CHANGE(IDC_SLOPE_LENGTH, OnSlopeLengthChange)
    ON_EN_CHANGE(IDC_CEILING_HEIGHT, OnCeilingHeightChange)
END_MESSAGE_MAP()

CROpeningDlg::CROpeningDlg(CWnd* pParentWnd) : CRDialog(IDD, pParentWnd)
{
    // Each group pairs a button with the value stored in an opening. OnInitDialog uses the pairs
    // to choose a button, and OnOK uses them to read the value back.
    m_intersect.vAdd(IDC_INFILL, CROpening::INTERSECT_INFILL);
    m_intersect.vAdd(IDC_SPLIT, CROpening::INTERSECT_SPLIT);
    m_intersect.vAdd(IDC_SITE_CUT, CROpening::INTERSECT_SITE_CUT);
    m_level.vAdd(IDC_RAFTER, CROpening::LEVEL_RAFTERS);
    m_level.vAdd(IDC_CEILING, CROpening::LEVEL_CEILING);
    m_level.vAdd(IDC_BOTH, CROpening::LEVEL_BOTH);
    m_placement.vAdd(IDC_MULTIPLE, CROpening::PLACEMENT_MULTIPLE);
    m_placement.vAdd(IDC_SPACED, CROpening::PLACEMENT_SPACED);
    m_placement.vAdd(IDC_INACTIVE, CROpening::PLACEMENT_INACTIVE);
}

CROpeningDlg::~CROpeningDlg() = default;

// The order matters: shared items first, then the copy and the dormer measurements, and
// m_bInitialised last. Until that flag is set the change handlers return at once, so filling the
// edits does not count as typing.
BOOL CROpeningDlg::OnInitDialog()
{
    using namespace kvopeningdlg;
    CRDialog::OnInitDialog();
    vInitItems(this);
    // Trial placement is done on this copy, so the selected openings stay as they are until OnOK.
    if (m_aOpenings.GetSize() > 0 && m_aOpenings.pGetAt(0) != nullptr)
        m_pCopy = std::make_unique<CROpening>(*m_aOpenings.pGetAt(0));
    vSubclassNumber(m_editOffset, IDC_OFFSET, this);
    vSubclassNumber(m_editLength, IDC_LENGTH, this);
    vSubclassNumber(m_editSlope, IDC_SLOPE_LENGTH, this);
    vSubclassNumber(m_editCeiling, IDC_CEILING_HEIGHT, this);
    if (m_pCopy != nullptr)
    {
        const CROpening& ref = *m_pCopy;
        vShowRadio(m_level, OPENING_LEVEL, ref.m_nLevel);
        vShowRadio(m_placement, OPENING_PLACEMENT, ref.m_nPlacement);
        vShowRadio(m_intersect, OPENING_INTERSECT_MODE, ref.m_nIntersectMode);
        vShowCheck(IDC_USE_FOR_DECKING, OPENING_USE_FOR_DECKING, ref.m_bUseForDecking);
        vShowCheck(IDC_TRIMMER, OPENING_TRIMMER, ref.m_bTrimmer);
        vShowCheck(IDC_LOADING, OPENING_LOADING, ref.m_bLoading);
        vShowCheck(IDC_AUTO_MARKS, OPENING_AUTO_TRUSS_MARKS, ref.m_bAutoTrussMarks);
        vShowCheck(IDC_DORMER, OPENING_DORMER, ref.m_bDormer);
        vShowCheck(IDC_SIDE_OF_OPENING, OPENING_SIDE_OF_OPENING, ref.m_bSideOfOpening);
        if (bOpeningsAgree(OPENING_CEILING_HEIGHT, m_aOpenings, 0))
        {
            m_dCeilingHeight = ref.m_dCeilingHeight;
            vShowValue(m_editCeiling, m_dCeilingHeight);
        }
        if (CKapDoc* pDoc = pGetActiveDoc())
            m_pDormerTruss = m_pCopy->pGetDormerTruss(pDoc);
        // The opening's place along a designed dormer truss fills the
        // dormer edits and fixes the side the offset is measured from.
        if (CKapDoc* pDoc = pGetActiveDoc(); m_pDormerTruss != nullptr && m_pDormerTruss->bDesignFileExists(pDoc))
        {
            double dStart = 0.0, dEnd = 0.0, dNear = 0.0, dFar = 0.0;
            // Gives the two ends of the truss, the opening's two edges along it, the offset, and
            // the end from which that offset is measured.
            m_pCopy->vMeasureAlongTruss(pDoc, m_pDormerTruss, dStart, dEnd, dNear, dFar, m_dOffset, m_bFromStart);
            vPreparePreview();
            vUpdatePreview();
            // From here on vUpdatePreview keeps this side even if a later measurement picks the
            // other end.
            m_bSideFixed = true;
            m_dPlanLength = std::fabs(dFar - dNear);
            vTakeChordPitch(pDoc, dNear, dFar);
            // The plan length is the level run of the slope: at a pitch of 60 degrees a plan
            // length of 1000 gives 1000 / 0.5 = 2000 along the chord.
            const double c = std::cos(m_dChordPitch * M_PI / 180.0);
            m_dSlopeLength = c != 0.0 ? std::fabs(m_dPlanLength / c) : m_dPlanLength;
            vShowValue(m_editOffset, m_dOffset);
            vShowValue(m_editLength, m_dPlanLength);
            vShowValue(m_editSlope, m_dSlopeLength);
            // A dormer whose ceiling height is not set takes it from the truss, and the length
            // then follows from that height.
            if (ref.m_bDormer && std::fabs(m_dCeilingHeight - dNoCeilingHeight) < dSameNumber)
            {
                m_dCeilingHeight = m_pDormerTruss->dGetOpeningDim(pDoc, 1);
                vShowValue(m_editCeiling, m_dCeilingHeight);
                vApplyCeilingHeight();
            }
        }
    }
    // Sets the enabled and visible states from the values just filled in, while the change
    // handlers are still held back.
    OnChoiceChanged();
    m_bInitialised = true;
    return TRUE;
}

// Reads the chord's angle where an upright line halfway between the opening's edges crosses it:
// edges at 1000 and 3000 use x = 2000. The pitch becomes 0 if the truss leaves dAngle unset.
void CROpeningDlg::vTakeChordPitch(CKapDoc* pDoc, double dNear, double dFar)
{
    if (m_pDormerTruss == nullptr)
        return;
    const double x = (dNear + dFar) / 2.0;
    double dAngle = 0.0;
    m_pDormerTruss->vGetRafterAngle(pDoc, CGLine(CGPoint(x, -25000.0), CGPoint(x, 25000.0)), dAngle);
    m_dChordPitch = dAngle;
}

// Finds the level from which ceiling heights are measured. Without a document or truss it returns
// false and a base of 0. Heights are read as y from the dormer's lines but as z from joints and
// supports.
bool CROpeningDlg::bGetCeilingBase(CKapDoc* pDoc, double& dBase)
{
    dBase = 0.0;
    if (pDoc == nullptr || m_pDormerTruss == nullptr)
        return false;
    if (m_pDormerTruss->bHasDormer())
    {
        CGLine lineA, lineB;
        m_pDormerTruss->bGetDormerOpeningLines(pDoc, lineA, lineB);
        dBase = lineB.m_ptStart.y;
        return true;
    }
    CGPoint pt0, pt1;
    bool bFound0 = false, bFound1 = false;
    m_pDormerTruss->bFindEndJoints(pDoc, pt0, bFound0, pt1, bFound1);
    // Without the first end joint the base starts at 0. The first support can only lower it: a
    // joint at 120 with a support at 0 gives 0, while a support at 200 leaves 120.
    dBase = bFound0 ? pt0.z : 0.0;
    CGPointArray aSupports;
    m_pDormerTruss->vGetSupportPnts(pDoc, nullptr, aSupports);
    if (aSupports.GetSize() > 0)
        dBase = std::min(dBase, aSupports[0].z);
    return true;
}

// Gathers what both ceiling height conversions need, measured on the copy so that placements not
// yet accepted count. A true result also tells the callers that m_pDormerTruss is not null,
// because bGetCeilingBase has checked it.
bool CROpeningDlg::bMeasureDormerTruss(CKapDoc* pDoc, double& dBase, double& dStart, double& dEnd)
{
    dBase = dStart = dEnd = 0.0;
    if (m_pCopy == nullptr || !bGetCeilingBase(pDoc, dBase))
        return false;
    double dNear = 0.0, dFar = 0.0, dOffset = 0.0;
    bool bFromStart = true;
    m_pCopy->vMeasureAlongTruss(pDoc, m_pDormerTruss, dStart, dEnd, dNear, dFar, dOffset, bFromStart);
    return true;
}

// Goes inwards from the offset point by the length and takes the chord's height there above the
// base. On failure dHeight is left as it was, and OnChoiceChanged relies on that.
bool CROpeningDlg::bCeilingHeightFromLength(double dLength, double& dHeight)
{
    CKapDoc* pDoc = pGetActiveDoc();
    double dBase = 0.0, dStart = 0.0, dEnd = 0.0;
    if (!bMeasureDormerTruss(pDoc, dBase, dStart, dEnd))
        return false;
    // With a truss from 0 to 10000, an offset of 500 and a length of 2000, x is 2500 when measured
    // from the start and 7500 from the end.
    const double x = m_bFromStart ? m_dOffset + dStart + dLength : dEnd - m_dOffset - dLength;
    CGLine met;
    if (!m_pDormerTruss->bGetRafterCrossingLine(pDoc, CGLine(CGPoint(x, -25000.0), CGPoint(x, 25000.0)), met))
        return false;
    // The lower of the two crossing points is the underside of the chord; the preview's slope
    // dimension uses the upper one.
    dHeight = std::min(met.m_ptStart.y, met.m_ptEnd.y) - dBase;
    return true;
}

// The reverse of bCeilingHeightFromLength. When nothing can be measured it returns true and leaves
// dLength as the caller set it, so the caller must pass in a sensible length. False means that the
// height gives no usable length.
bool CROpeningDlg::bLengthFromCeilingHeight(double dHeight, double& dLength)
{
    CKapDoc* pDoc = pGetActiveDoc();
    double dBase = 0.0, dStart = 0.0, dEnd = 0.0;
    if (!bMeasureDormerTruss(pDoc, dBase, dStart, dEnd))
        return true;
    CGLine span;
    if (!m_pDormerTruss->bGetRafterSpanAt(pDoc, dBase + dHeight, span))
        return false;
    // From the offset point inwards to where the ceiling meets the top
    // chord rising from the same end.
    dLength = m_bFromStart ? span.m_ptStart.x - (dStart + m_dOffset) : (dEnd - m_dOffset) - span.m_ptEnd.x;
    // With the truss starting at 0, an offset of 3000 and the chord met at 2500 give -500, which
    // is refused.
    return dLength >= 0.0;
}

// Keeps the offset and the ceiling height and lets the length follow, then places the copy. A
// refused length returns before the plan or slope length changes.
void CROpeningDlg::vApplyCeilingHeight()
{
    double dLength = m_dPlanLength;
    if (m_pDormerTruss == nullptr || !bLengthFromCeilingHeight(m_dCeilingHeight, dLength))
        return;
    m_dPlanLength = dLength;
    const double c = std::cos(m_dChordPitch * M_PI / 180.0);
    m_dSlopeLength = c != 0.0 ? std::fabs(m_dPlanLength / c) : m_dPlanLength;
    vShowQuietly(m_editLength, m_dPlanLength);
    vPlaceOnDormerTruss();
}

// Carries the typed numbers over to the copy. Placement may change the copy's height, so the
// height edit is refreshed, and vApplyItems later reads the height from there. The preview comes
// last because it measures the copy where it now lies.
void CROpeningDlg::vPlaceOnDormerTruss()
{
    if (m_pDormerTruss == nullptr || m_pCopy == nullptr)
        return;
    m_pCopy->vPlaceAlongTruss(pGetActiveDoc(), m_pDormerTruss, m_bFromStart, m_dOffset, m_dPlanLength);
    vShowQuietly(m_editHeight, m_pCopy->m_dHeight);
    vUpdatePreview();
}

// Creates the preview once and enlarges the dialog to make room. Later calls find the window and
// return, so the dialog does not grow again.
void CROpeningDlg::vPreparePreview()
{
    if (m_hWnd == nullptr || m_wndPreview.m_hWnd != nullptr)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcScreen = rcClient;
    ClientToScreen(&rcScreen);
    MoveWindow(rcScreen.left, rcScreen.top, rcClient.Width() + 400, rcClient.Height() + 90);
    m_wndPreview.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE,
                        CRect(rcClient.right - 7, 7, rcClient.right + 386, rcClient.bottom - 10), this,
                        kvopeningdlg::nPreviewId);
}

// Draws the copy on its truss, and also renews the offset, plan length, slope length and pitch
// members from what it measures, so callers must not count on their earlier values afterwards.
// Unless exactly one opening is selected and it has a truss, it returns before touching anything.
void CROpeningDlg::vUpdatePreview()
{
    using namespace kvopeningdlg;
    CKapDoc* pDoc = pGetActiveDoc();
    if (m_aOpenings.GetSize() != 1 || m_pDormerTruss == nullptr || m_pCopy == nullptr || pDoc == nullptr)
        return;
    CRTruss* pTruss = m_pDormerTruss;
    CRDrawWnd& w = m_wndPreview;
    // 1.
    for (CGPointArray* pList : {&w.m_aSupports, &w.m_aOuterRoof, &w.m_aInnerRoof, &w.m_aLines, &w.m_aDimensions,
                                &w.m_aDimensions2, &w.m_aDesignPnts})
        pList->RemoveAll();
    w.m_aPolygonEnds.RemoveAll();
    w.m_aExtraPolygons.vDeleteAll();
    w.m_nPolygons = 0;
    // 2.
    pTruss->vGetEndSupports(pDoc, w.m_aOuterRoof, 0);
    pTruss->vGetEndSupports(pDoc, w.m_aInnerRoof, 1);
    pTruss->vGetSupportPnts(pDoc, nullptr, w.m_aSupports);
    // The window draws pairs only: a joint shows as a short upright stroke,
    // an end joint crossed by a level one.
    CGPointArray aJoints, aEndJoints;
    pTruss->vGetDesignJointPnts(pDoc, aJoints, aEndJoints);
    // A joint at x 1000, z 500 gets a stroke from z 440 to 560; an end joint there gets a level
    // one from x 940 to 1060.
    for (const auto& [pList, dDx, dDz] : {std::tuple(&aJoints, 0.0, dJointMark), std::tuple(&aEndJoints, dJointMark, 0.0)})
        for (INT_PTR i = 0; i < pList->GetSize(); ++i)
        {
            const CGPoint& p = pList->GetAt(i);
            w.m_aLines.Add(CGPoint(p.x - dDx, 0.0, p.z - dDz));
            w.m_aLines.Add(CGPoint(p.x + dDx, 0.0, p.z + dDz));
        }
    pTruss->bGetJointDimPnts(pDoc, 1, dTopJointDims, w.m_aDimensions);
    pTruss->bGetJointDimPnts(pDoc, 2, dBottomJointDims, w.m_aDimensions);
    CGLine lineA, lineB;
    if (pTruss->bHasDormer() && pTruss->bGetDormerOpeningLines(pDoc, lineA, lineB))
        for (const CGPoint& p : {lineA.m_ptStart, lineA.m_ptEnd, lineB.m_ptStart, lineB.m_ptEnd})
            w.m_aLines.Add(kvopeningdlg::ptInElevation(p));
    // 3.
    double dStart = 0.0, dEnd = 0.0, dNear = 0.0, dFar = 0.0, dOffset = 0.0;
    bool bFromStart = true;
    m_pCopy->vMeasureAlongTruss(pDoc, pTruss, dStart, dEnd, dNear, dFar, dOffset, bFromStart);
    if (!m_bSideFixed)
        m_bFromStart = bFromStart;
    // 4.
    const int nLevel = nGetCheckedLevel();
    if (nLevel != CROpening::LEVEL_CEILING)
        pTruss->vGetChordParts(pDoc, dNear, dFar, 0, w.m_aExtraPolygons);
    if (nLevel != CROpening::LEVEL_RAFTERS)
        pTruss->vGetChordParts(pDoc, dNear, dFar, 1, w.m_aExtraPolygons);
    // 5.
    const double dSideEnd = m_bFromStart ? dStart : dEnd;
    const double dOpeningEnd = m_bFromStart ? dNear : dFar;
    // A negative offset puts the opening's edge beyond the truss's end, where the two dimensions
    // would overlap. With the truss starting at 0 and edges at -200 and 1800, the offset covers
    // -200 to 0, inside the opening's own dimension, so it is drawn lower.
    const double dLow = dOffset < 0.0 ? -400.0 : -150.0;
    w.m_aDimensions.Add(CGPoint(dSideEnd, 0.0, dLow));
    w.m_aDimensions.Add(CGPoint(dOpeningEnd, 0.0, dLow));
    w.m_aDimensions.Add(CGPoint(dNear, 0.0, -150.0));
    w.m_aDimensions.Add(CGPoint(dFar, 0.0, -150.0));
    // 6.
    vTakeChordPitch(pDoc, dNear, dFar);
    CGLine metStart, metEnd;
    if (nLevel != CROpening::LEVEL_CEILING
        && pTruss->bGetRafterCrossingLine(pDoc, CGLine(CGPoint(dNear, -25000.0), CGPoint(dNear, 25000.0)), metStart)
        && pTruss->bGetRafterCrossingLine(pDoc, CGLine(CGPoint(dFar, -25000.0), CGPoint(dFar, 25000.0)), metEnd))
    {
        // The higher crossing point lies on the chord's top edge, so the dimension follows the
        // outside of the slope.
        const CGPoint a = metStart.m_ptStart.y > metStart.m_ptEnd.y ? metStart.m_ptStart : metStart.m_ptEnd;
        const CGPoint b = metEnd.m_ptStart.y > metEnd.m_ptEnd.y ? metEnd.m_ptStart : metEnd.m_ptEnd;
        // The slope is dimensioned only if the line between the points runs at the chord's pitch.
        // The angles may differ by half or full turns: 200 against a pitch of 20 leaves 180 and
        // matches, while 35 against 20 leaves 15 and does not.
        const double dAngle = ::dGetAngle(a, b);
        for (double dTurn : {0.0, 180.0, 360.0, -180.0, -360.0})
            if (std::fabs(dAngle - m_dChordPitch - dTurn) < dSameAngle)
            {
                w.m_aDimensions2.Add(ptInElevation(a));
                w.m_aDimensions2.Add(ptInElevation(b));
                break;
            }
    }
    // 7.
    m_dPlanLength = std::fabs(dFar - dNear);
    m_dOffset = dOffset;
    const double c = std::cos(m_dChordPitch * M_PI / 180.0);
    m_dSlopeLength = c != 0.0 ? std::fabs(m_dPlanLength / c) : m_dPlanLength;
    // The edit being typed in is left alone, because writing the measured value back would replace
    // the text under the user's hands.
    CWnd* pFocus = CWnd::GetFocus();
    const std::pair<CParsedEdit*, double> aShown[] = {
        {&m_editOffset, m_dOffset}, {&m_editLength, m_dPlanLength}, {&m_editSlope, m_dSlopeLength},
        {&m_editCeiling, m_dCeilingHeight}};
    for (const auto& [pEdit, dValue] : aShown)
        if (pFocus == nullptr || pFocus->m_hWnd != pEdit->m_hWnd)
            vShowQuietly(*pEdit, dValue);
    // 8.
    if (pTruss->bDesignFileExists(pDoc))
    {
        // The file from GetMarkDesignFileName is tried only if the first one gives no polygons.
        // The origin is set only when there are polygons to draw.
        w.m_nPolygons = pTruss->nGetGeom(w.m_aDesignPnts, w.m_aPolygonEnds, pTruss->GetDesignFileName(pDoc));
        if (w.m_nPolygons <= 0)
            w.m_nPolygons = pTruss->nGetGeom(w.m_aDesignPnts, w.m_aPolygonEnds, pTruss->GetMarkDesignFileName(pDoc));
        if (w.m_nPolygons > 0)
        {
            double dX = 0.0, dZ = 0.0;
            pTruss->bReadDesignOrigin(dX, dZ);
            w.vSetOrigin(dX, dZ);
            w.m_nMode = 2;
        }
    }
    // 9.
    w.m_strCaption = pTruss->m_strMark;
    if (pDoc->nGetCommonInt(nSettingSharedMarks) != 0)
        w.m_strCaption = pDoc->strGetCommonText(nTextMarkPrefix) + w.m_strCaption;
    if (w.m_hWnd != nullptr)
        w.Invalidate();
}

// Setting an edit's text raises the same change message as typing, and the handlers ignore it
// while m_bInitialised is off. The earlier state is put back instead of plain true, because this
// also runs inside OnInitDialog, before the dialog is ready.
void CROpeningDlg::vShowQuietly(CParsedEdit& edit, double dValue)
{
    const bool bWas = m_bInitialised;
    m_bInitialised = false;
    vShowValue(edit, dValue);
    m_bInitialised = bWas;
}

// LEVEL_BOTH is also the answer when neither of the two buttons is checked.
int CROpeningDlg::nGetCheckedLevel() const
{
    if (IsDlgButtonChecked(IDC_RAFTER) == BST_CHECKED)
        return CROpening::LEVEL_RAFTERS;
    if (IsDlgButtonChecked(IDC_CEILING) == BST_CHECKED)
        return CROpening::LEVEL_CEILING;
    return CROpening::LEVEL_BOTH;
}

// Brings the dependent controls in line with the current choices. It runs once while the dialog
// opens and again on each choice click, so each state is set both ways and not only switched off.
void CROpeningDlg::OnChoiceChanged()
{
    using namespace kvopeningdlg;
    int nIntersect = -1;
    const bool bIntersect = m_intersect.bGetValue(this, nIntersect);
    const bool bSplit = bIntersect && nIntersect == CROpening::INTERSECT_SPLIT;
    for (int nID : {int(IDC_MULTIPLE), int(IDC_SPACED), int(IDC_INACTIVE), int(IDC_SIDE_OF_OPENING)})
        vEnable(this, nID, !bSplit);

    // For split or differing openings the marks box is enabled unless both levels are chosen. For
    // site-cut ones it needs the inactive placement and no shared marks, and for infill it stays
    // disabled.
    bool bMarks = false;
    if (!bIntersect || nIntersect == CROpening::INTERSECT_SPLIT)
        bMarks = IsDlgButtonChecked(IDC_BOTH) != BST_CHECKED;
    else if (nIntersect == CROpening::INTERSECT_SITE_CUT)
    {
        CKapDoc* pDoc = pGetActiveDoc();
        bMarks = IsDlgButtonChecked(IDC_INACTIVE) == BST_CHECKED
                 && (pDoc == nullptr || pDoc->nGetCommonInt(nSettingSharedMarks) == 0);
    }
    vEnable(this, IDC_AUTO_MARKS, bMarks);

    const int nLevel = nGetCheckedLevel();
    // The dormer box is offered for the rafter level only. It is cleared as well as hidden,
    // because OnOK reads the box even when it cannot be seen.
    if (nLevel != CROpening::LEVEL_RAFTERS)
    {
        vShow(this, IDC_DORMER, false);
        vSetCheckState(pButton(this, IDC_DORMER), BST_UNCHECKED);
        vShow(this, IDC_CEILING_HEIGHT, false);
        vShow(this, IDC_CEILING_HEIGHT_LABEL, false);
        for (int nID : {int(IDC_OFFSET), int(IDC_LENGTH), int(IDC_SLOPE_LENGTH)})
            vEnable(this, nID, true);
    }
    else
    {
        vShow(this, IDC_DORMER, true);
        const bool bDormer = IsDlgButtonChecked(IDC_DORMER) == BST_CHECKED;
        vShow(this, IDC_CEILING_HEIGHT, bDormer);
        vShow(this, IDC_CEILING_HEIGHT_LABEL, bDormer);
        // With a dormer the ceiling height drives the length, so these three edits are locked.
        for (int nID : {int(IDC_OFFSET), int(IDC_LENGTH), int(IDC_SLOPE_LENGTH)})
            vEnable(this, nID, !bDormer);
        // The flag limits the filling below to once per tick, so that a height typed later is not
        // replaced at the next click. Clearing the box arms it again.
        if (!bDormer)
            m_bCeilingHeightSet = false;
        else if (!m_bCeilingHeightSet)
        {
            // The first time the ceiling height is wanted it comes from the
            // dormer truss, or from the plan length already shown.
            double d = 0.0;
            if (m_pDormerTruss != nullptr && bReadEdit(m_editCeiling, d))
            {
                CKapDoc* pDoc = pGetActiveDoc();
                // An unset height is taken from the truss. Otherwise it is worked out from the
                // plan length, and d keeps the edit's value if that fails.
                if (std::fabs(d - dNoCeilingHeight) < dSameNumber)
                    d = m_pDormerTruss->dGetOpeningDim(pDoc, 1);
                else
                    bCeilingHeightFromLength(m_dPlanLength, d);
                m_dCeilingHeight = d;
                vShowQuietly(m_editCeiling, m_dCeilingHeight);
            }
            m_bCeilingHeightSet = true;
        }
    }
    const bool bCeiling = nLevel == CROpening::LEVEL_CEILING;
    vShow(this, IDC_SLASH, !bCeiling);
    vShow(this, IDC_SLOPE_LENGTH, !bCeiling);
    // Comes last, because the preview depends on the level and on the ceiling height settled
    // above.
    vUpdatePreview();
}

void CROpeningDlg::OnChoiceClicked() { OnChoiceChanged(); }

void CROpeningDlg::OnCrashDeckClicked() { vEnableCrashDeck(); }

bool CROpeningDlg::bChanged(double dOld, double dNew) { return std::fabs(dNew - dOld) > kvopeningdlg::dDormerChange; }

bool CROpeningDlg::bReadEdit(CParsedEdit& edit, double& dValue)
{
    // Blank text returns false, so emptying an edit to type a new number does not place the
    // opening at 0.
    if (edit.m_hWnd == nullptr || edit.strGetText().Trim().IsEmpty())
        return false;
    dValue = edit.dParseText();
    return true;
}

void CROpeningDlg::vShowValue(CParsedEdit& edit, double dValue)
{
    if (edit.m_hWnd != nullptr)
        edit.vSetValue(dValue, kvopeningdlg::nDecimals);
}

// Moves the copy to the new offset first, then works the length out again so that the ceiling
// height still holds there.
void CROpeningDlg::OnOffsetChange()
{
    double d = 0.0;
    if (!m_bInitialised || !bReadEdit(m_editOffset, d))
        return;
    // Compared before m_dOffset is overwritten. A tiny change is still stored, though it causes no
    // placement.
    const bool bMoved = bChanged(m_dOffset, d);
    m_dOffset = d;
    if (!bMoved)
        return;
    vPlaceOnDormerTruss();
    vApplyCeilingHeight();
}

// Plan and slope length follow each other by the chord pitch at the opening.
void CROpeningDlg::OnLengthChange()
{
    double d = 0.0;
    if (!m_bInitialised || !bReadEdit(m_editLength, d))
        return;
    const bool bMoved = bChanged(m_dPlanLength, d);
    m_dPlanLength = d;
    if (!bMoved)
        return;
    const double c = std::cos(m_dChordPitch * M_PI / 180.0);
    if (c != 0.0)
    {
        m_dSlopeLength = std::fabs(m_dPlanLength / c);
        vShowQuietly(m_editSlope, m_dSlopeLength);
    }
    vPlaceOnDormerTruss();
}

void CROpeningDlg::OnSlopeLengthChange()
{
    double d = 0.0;
    if (!m_bInitialised || !bReadEdit(m_editSlope, d))
        return;
    const bool bMoved = bChanged(m_dSlopeLength, d);
    m_dSlopeLength = d;
    if (!bMoved)
        return;
    // The inverse of the step in OnLengthChange: a slope length of 2000 at 60 degrees gives a plan
    // length of 1000.
    m_dPlanLength = std::fabs(m_dSlopeLength * std::cos(m_dChordPitch * M_PI / 180.0));
    vShowQuietly(m_editLength, m_dPlanLength);
    vPlaceOnDormerTruss();
}

void CROpeningDlg::OnCeilingHeightChange()
{
    double d = 0.0;
    // The ceiling height edit acts only for a dormer; without the tick its text moves nothing.
    if (!m_bInitialised || IsDlgButtonChecked(IDC_DORMER) != BST_CHECKED || !bReadEdit(m_editCeiling, d))
        return;
    m_dCeilingHeight = d;
    vApplyCeilingHeight();
}

// Stores the size and crash deck items first, then the choices in both the project settings and
// the openings. Placement along the truss comes last, so it works on openings that already hold
// their new values.
void CROpeningDlg::OnOK()
{
    using namespace kvopeningdlg;
    vApplyItems();
    CKapDoc* pDoc = pGetActiveDoc();
    // Without a project the settings cannot take the choices.
    if (pDoc == nullptr)
        return;
    CRCommon* pCommon = pDoc->pGetCommon();
    // The controls are read once, before anything below is written. A group or box without a
    // single value is skipped in the settings and in the openings alike.
    int nLevel = -1, nIntersect = -1, nPlacement = -1;
    const bool bLevel = m_level.bGetValue(this, nLevel);
    const bool bIntersect = m_intersect.bGetValue(this, nIntersect);
    const bool bPlacement = m_placement.bGetValue(this, nPlacement);
    double dCeiling = 0.0;
    const bool bCeiling = bEditValue(m_editCeiling, dCeiling);
    const int nDormer = nGetCheck(IDC_DORMER), nLoading = nGetCheck(IDC_LOADING);
    const int nMarks = nGetCheck(IDC_AUTO_MARKS), nTrimmer = nGetCheck(IDC_TRIMMER);
    const int nSide = nGetCheck(IDC_SIDE_OF_OPENING), nDecking = nGetCheck(IDC_USE_FOR_DECKING);
    if (bLevel)
        pCommon->vSetInt(nSettingLevel, nLevel);
    if (nLoading >= 0)
        pCommon->vSetInt(nSettingLoading, nLoading);
    if (bIntersect)
        pCommon->vSetInt(nSettingIntersectMode, nIntersect);
    if (nTrimmer >= 0)
        pCommon->vSetInt(nSettingTrimmer, nTrimmer);
    if (bPlacement)
        pCommon->vSetInt(nSettingPlacement, nPlacement);
    if (nSide >= 0)
        pCommon->vSetInt(nSettingSideOfOpening, nSide);
    for (INT_PTR i = 0; i < m_aOpenings.GetSize(); ++i)
    {
        CROpening* p = m_aOpenings.pGetAt(i);
        if (p == nullptr)
            continue;
        if (bLevel)
            p->m_nLevel = nLevel;
        if (bCeiling)
            p->m_dCeilingHeight = dCeiling;
        if (nDormer >= 0)
            p->m_bDormer = nDormer == 1;
        if (nLoading >= 0)
            p->m_bLoading = nLoading == 1;
        if (nMarks >= 0)
            p->m_bAutoTrussMarks = nMarks == 1;
        if (bIntersect)
            p->m_nIntersectMode = nIntersect;
        if (nTrimmer >= 0)
            p->m_bTrimmer = nTrimmer == 1;
        if (bPlacement)
            p->m_nPlacement = nPlacement;
        if (nSide >= 0)
            p->m_bSideOfOpening = nSide == 1;
        if (nDecking >= 0)
            p->m_bUseForDecking = nDecking == 1;
    }
    // Typed dormer placement moves every opening standing on a designed truss.
    double dOffset = 0.0, dLength = 0.0;
    // Both numbers are needed; with either edit blank the openings stay where they are.
    if (bEditValue(m_editOffset, dOffset) && bEditValue(m_editLength, dLength))
        for (INT_PTR i = 0; i < m_aOpenings.GetSize(); ++i)
            if (CROpening* p = m_aOpenings.pGetAt(i))
            {
                CRTruss* pTruss = p->pGetDormerTruss(pDoc);
                if (pTruss == nullptr || !pTruss->bDesignFileExists(pDoc))
                    continue;
                // The outline is made again because vApplyItems may have changed the size, and
                // only then is the opening placed. The side held in m_bFromStart, found on the
                // first opening, is used for each of them.
                p->vMakeOutline();
                p->vPlaceAlongTruss(pDoc, pTruss, m_bFromStart, dOffset, dLength);
            }
    CRDialog::OnOK();
}

// ---------------------------------------------------------------------------
// "Decking opening"

BEGIN_MESSAGE_MAP(CRDeckingOpeningDlg, CRDialog)
    ON_BN_CLICKED(IDC_CRASH_DECK, OnCrashDeckClicked)
END_MESSAGE_MAP()

CRDeckingOpeningDlg::CRDeckingOpeningDlg(CWnd* pParentWnd) : CRDialog(IDD, pParentWnd) {}

BOOL CRDeckingOpeningDlg::OnInitDialog()
{
    using namespace kvopeningdlg;
    CRDialog::OnInitDialog();
    vInitItems(this);
    vSubclassNumber(m_editPitch, IDC_PITCH, this);
    // OnOK holds the pitch to the same limits, so the two places must be changed together.
    m_editPitch.vSetMin(-89.0, FALSE);
    m_editPitch.vSetMax(89.0, FALSE);
    // The edit stays blank when the pitches differ, and OnOK then writes no pitch.
    if (m_aOpenings.GetSize() > 0 && bOpeningsAgree(OPENING_PITCH, m_aOpenings, 0))
        if (auto* pDecking = dynamic_cast<CRDeckingOpening*>(m_aOpenings.pGetAt(0)))
        {
            CString strPitch;
            strPitch.Format("%f", pDecking->m_dPitch);
            m_editPitch.vSetText(strPitch, nDecimals);
            m_editPitch.vFormat(nFormatShown, nDecimals);
        }
    return TRUE;
}

void CRDeckingOpeningDlg::OnCrashDeckClicked() { vEnableCrashDeck(); }

// The pitch has to be stored before vMakeOutline, which tilts the corners by it. vApply follows,
// so the decking is laid again from the new size and pitch.
void CRDeckingOpeningDlg::OnOK()
{
    using namespace kvopeningdlg;
    vApplyItems();
    double dPitch = 0.0;
    if (bEditValue(m_editPitch, dPitch))
    {
        m_editPitch.vCheckRange(FALSE);
        // Holds the pitch within the limits whatever the edit returns: 95 becomes 89 and -95
        // becomes -89.
        dPitch = std::max(-89.0, std::min(89.0, m_editPitch.dGetValue()));
        CKapDoc* pDoc = pGetActiveDoc();
        for (INT_PTR i = 0; i < m_aOpenings.GetSize(); ++i)
            if (auto* pDecking = dynamic_cast<CRDeckingOpening*>(m_aOpenings.pGetAt(i)))
            {
                pDecking->m_dPitch = dPitch;
                pDecking->vMakeOutline();
                pDecking->vApply(pDoc);
            }
    }
    CRDialog::OnOK();
}
