#include "trussprops/RTrussLadder.h"

#include "app/KapDoc.h"
#include "floor/RMultiSelect.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RCommon.h"
#include "runtime/DlgHelpers.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "trussdata/RDimensions.h"
#include "trussprops/RTrussSheet.h"
#include "trussprops/TimberList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

namespace kvtrussladder
{
constexpr UINT nLadderTemplateCt = 443;
enum : int {
    nLadderSwitchIdCt = 1425,
    nLadderCountIdCt = 2020,
    nLadderCountEditIdCt = 1127,
    nLadderMatchIdCt = 1096,
    nLadderTimberLabelIdCt = 1193,
    nLadderTimberIdCt = 1022,
    nLadderRaftersLabelIdCt = 1194,
    nLadderRaftersIdCt = 1094,
    nLadderWidthLabelIdCt = 1195,
    nLadderWidthIdCt = 1123,
    nLadderNoggingIdCt = 1460,
    nLadderNoggingLabelIdCt = 1246,
    nLadderNoggingCentresIdCt = 1002,
    nLadderFollowIdCt = 1097,
    nLadderPitchLabelIdCt = 1782,
    nLadderPitchIdCt = 1003,
    nLadderSpanLabelIdCt = 1783,
    nLadderSpanIdCt = 1321,
    nLadderOverhangLabelIdCt = 1905,
    nLadderOverhangIdCt = 1322,
    nLadderIntermediateIdCt = 1486,
    nLadderLimitIdCt = 2206,
    nLadderDistancesLabelIdCt = 2170,
    nLadderStaggeredIdCt = 2384,
    nLadderDistancesIdCt = 2389,
    nLadderCentreIdCt = 2390,
    nLadderPictureIdCt = 2391,
};
constexpr int nLadderPictureBitmapCt = 2392;
constexpr UINT nLadderCountCaptionsCt = 63152;
constexpr WORD nLadderNumberKindCt = 33;
constexpr WORD nLadderListKindCt = 1057;
constexpr int nShownDecimals = 2;

// The common settings of the defaults.
enum : int {
    nLadderFlagMatchCt = 33,
    nLadderFlagNoggingCt = 34,
    nLadderFlagFollowCt = 35,
    nLadderFlagIntermediateCt = 38,
    nLadderFlagStaggeredCt = 40,
    nLadderFlagCentreCt = 41,
    nLadderIntRaftersCt = 337,
    nLadderIntTimberWidthCt = 338,
    nLadderIntTimberDepthCt = 339,
    nLadderRealWidthCt = 155,
    nLadderRealNoggingCentresCt = 156,
    nLadderRealPitchCt = 157,
    nLadderRealSpanCt = 158,
    nLadderRealOverhangCt = 159,
    nLadderRealLimitCt = 163,
    nLadderTextGradeCt = 27,
};

// The properties of the common-value test.
enum : int {
    nLadderSameLadderCt = 41,
    nLadderSameCountCt = 42,
    nLadderSameWidthCt = 45,
    nLadderSameGradeCt = 169,
    nLadderSameTimberWidthCt = 170,
    nLadderSameTimberDepthCt = 171,
    nLadderSameRaftersCt = 172,
    nLadderSameNoggingCentresCt = 174,
    nLadderSamePitchCt = 176,
    nLadderSameSpanCt = 177,
    nLadderSameOverhangCt = 178,
    nLadderSameDistancesCt = 184,
};

// Enabled in truss mode only while the ladder box is not cleared.
const int aLadderControls[] = {nLadderCountIdCt,        nLadderCountEditIdCt,    nLadderMatchIdCt,       nLadderTimberLabelIdCt,
                               nLadderTimberIdCt,       nLadderRaftersLabelIdCt, nLadderRaftersIdCt,     nLadderWidthLabelIdCt,
                               nLadderWidthIdCt,        nLadderNoggingIdCt,      nLadderNoggingLabelIdCt, nLadderNoggingCentresIdCt,
                               nLadderFollowIdCt,       nLadderPitchLabelIdCt,   nLadderPitchIdCt,       nLadderSpanLabelIdCt,
                               nLadderSpanIdCt,         nLadderOverhangLabelIdCt, nLadderOverhangIdCt,   nLadderIntermediateIdCt,
                               nLadderLimitIdCt,        nLadderDistancesLabelIdCt, nLadderStaggeredIdCt, nLadderDistancesIdCt,
                               nLadderCentreIdCt};
// The controls below the count: they move up when the ladder box and the
// count are not shown.
const int* const pMovedControls = aLadderControls + 2;
constexpr int nMovedCount = int(sizeof(aLadderControls) / sizeof(aLadderControls[0])) - 2;
// What the design file's lock leaves alone.
const int aNeverLocked[] = {nLadderRaftersIdCt, nLadderWidthIdCt, nLadderRaftersLabelIdCt, nLadderWidthLabelIdCt, nLadderIntermediateIdCt,
                            nLadderDistancesLabelIdCt, nLadderLimitIdCt, nLadderStaggeredIdCt, nLadderDistancesIdCt, nLadderCentreIdCt};
constexpr short nFamilyLadder = 6;

bool bLadderDefinite(int nState) { return nState == BST_CHECKED || nState == BST_UNCHECKED; }

bool bIsLadderMember(const CRTruss* pTruss) { return pTruss != nullptr && pTruss->m_Type.m_nFamily == nFamilyLadder; }

CString strLadderTimberText(const CString& strGrade, int nWidth, int nDepth)
{
    CString str;
    str.Format("%s     %d x %d", (LPCTSTR)strGrade, nWidth, nDepth);
    return str;
}

CString strLadderNumber(double d)
{
    CString str;
    str.Format("%f", d);
    return str;
}

void vAppendMembers(CRTrussAr& aTo, const CRTrussAr& aFrom)
{
    for (INT_PTR i = 0; i < aFrom.GetSize(); ++i)
        if (aFrom.pGetTruss(i) != nullptr)
            aTo.Add(aFrom.pGetTruss(i));
}
} // namespace kvtrussladder

// ---- CTrussSizeDimComboBox -----------------------------------------------------

CTrussSizeDimComboBox::~CTrussSizeDimComboBox()
{
    using namespace kvtrussladder;
    for (INT_PTR i = 0; i < m_aValues.GetSize(); ++i)
        delete m_aValues[i];
    m_aValues.RemoveAll();
}

int CTrussSizeDimComboBox::nAddTimber(const CString& strGrade, int nWidth, int nDepth)
{
    using namespace kvtrussladder;
    auto* pValues = new GradeSizeComboValues;
    pValues->strGrade = strGrade;
    pValues->nWidth = nWidth;
    pValues->nDepth = nDepth;
    m_aValues.Add(pValues);
    const int nIndex = AddString(strLadderTimberText(strGrade, nWidth, nDepth));
    if (nIndex >= 0)
        SetItemDataPtr(nIndex, pValues);
    return nIndex;
}

GradeSizeComboValues* CTrussSizeDimComboBox::pGetTimber(int nIndex) const
{
    using namespace kvtrussladder;
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return static_cast<GradeSizeComboValues*>(GetItemDataPtr(nIndex));
}

// ---- CRTrussLadder ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRTrussLadder, CRPropPage)
    ON_BN_CLICKED(kvtrussladder::nLadderSwitchIdCt, OnGableLadder)
    ON_BN_CLICKED(kvtrussladder::nLadderCountIdCt, OnUpdateControls)
    ON_BN_CLICKED(kvtrussladder::nLadderMatchIdCt, OnUpdateControls)
    ON_BN_CLICKED(kvtrussladder::nLadderFollowIdCt, OnUpdateControls)
    ON_BN_CLICKED(kvtrussladder::nLadderNoggingIdCt, OnUpdateControls)
    ON_BN_CLICKED(kvtrussladder::nLadderIntermediateIdCt, OnUpdateControls)
    ON_BN_CLICKED(kvtrussladder::nLadderStaggeredIdCt, OnUpdateControls)
    ON_BN_CLICKED(kvtrussladder::nLadderCentreIdCt, OnUpdateControls)
END_MESSAGE_MAP()

CRTrussLadder::CRTrussLadder() : CRPropPage(kvtrussladder::nLadderTemplateCt) {}

void CRTrussLadder::DoDataExchange(CDataExchange* pDX)
{
    using namespace kvtrussladder;
    CRPropPage::DoDataExchange(pDX);
    DDX_Control(pDX, nLadderSwitchIdCt, m_btnLadder);
    DDX_Control(pDX, nLadderCountIdCt, m_btnCount);
    DDX_Control(pDX, nLadderMatchIdCt, m_btnMatch);
    DDX_Control(pDX, nLadderNoggingIdCt, m_btnNogging);
    DDX_Control(pDX, nLadderFollowIdCt, m_btnFollow);
    DDX_Control(pDX, nLadderIntermediateIdCt, m_btnIntermediate);
    DDX_Control(pDX, nLadderStaggeredIdCt, m_btnStaggered);
    DDX_Control(pDX, nLadderCentreIdCt, m_btnCentre);
    DDX_Control(pDX, nLadderTimberIdCt, m_comboTimber);
    DDX_Control(pDX, nLadderRaftersIdCt, m_comboRafters);
}

void CRTrussLadder::vOnPageEvent(int, int) {}

CRTrussSheet* CRTrussLadder::pGetTrussSheet() const { return dynamic_cast<CRTrussSheet*>(GetParent()); }

void CRTrussLadder::vGetLadderMembers(const CRTrussAr& aFrom, CRTrussAr& aLadders)
{
    using namespace kvtrussladder;
    for (INT_PTR i = 0; i < aFrom.GetSize(); ++i)
        if (bIsLadderMember(aFrom.pGetTruss(i)))
            aLadders.Add(aFrom.pGetTruss(i));
}

void CRTrussLadder::vGetNonLadderMembers(const CRTrussAr& aFrom, CRTrussAr& aTrusses)
{
    using namespace kvtrussladder;
    for (INT_PTR i = 0; i < aFrom.GetSize(); ++i)
        if (aFrom.pGetTruss(i) != nullptr && !bIsLadderMember(aFrom.pGetTruss(i)))
            aTrusses.Add(aFrom.pGetTruss(i));
}

void CRTrussLadder::vGetLadderTimber(CKapDoc* pDoc, CRTruss* pFirst, CString& strGrade, int& nWidth, int& nDepth)
{
    using namespace kvtrussladder;
    if (pDoc == nullptr)
        return;
    CRCommon* pC = pDoc->pGetCommon();
    if (pFirst != nullptr)
    {
        strGrade = pFirst->m_strLadderGrade;
        nWidth = pFirst->m_nLadderTimberWidth;
        nDepth = pFirst->m_nLadderTimberHeight;
    }
    else
    {
        strGrade = pC->strGetText(nLadderTextGradeCt);
        nWidth = pC->nGetInt(nLadderIntTimberWidthCt);
        nDepth = pC->nGetInt(nLadderIntTimberDepthCt);
    }
    CRDimensions* pDims = pDoc->pGetDimensions();
    if ((strGrade.IsEmpty() || nWidth == 0 || nDepth == 0) && pDims != nullptr && pDims->nGetCount() > 0)
    {
        const int nId = pDims->nGetIdAt(0);
        strGrade = pDims->GetName(nId);
        nDepth = pDims->nGetDim(nId);
        nWidth = pFirst != nullptr ? pFirst->m_nLadderTimberWidth : pC->nGetInt(nLadderIntTimberWidthCt);
    }
}

void CRTrussLadder::vFillTimber(CTrussSizeDimComboBox& combo, CRTrussAr* pMembers)
{
    using namespace kvtrussladder;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    for (const CRTimberListEntry& entry : aReadTimberList(pDoc->strGetTimberFile()))
        combo.nAddTimber(entry.strGrade, entry.nWidth, entry.nDepth);
    CRTruss* pFirst = nullptr;
    if (pMembers != nullptr && pMembers->GetSize() > 0)
    {
        pFirst = pMembers->pGetTruss(0);
        const bool bAgree = pFirst != nullptr && pFirst->bIdentical(nLadderSameGradeCt, pMembers) &&
                            pFirst->bIdentical(nLadderSameTimberWidthCt, pMembers) &&
                            pFirst->bIdentical(nLadderSameTimberDepthCt, pMembers);
        if (!bAgree)
        {
            combo.SetCurSel(-1);
            return;
        }
    }
    CString strGrade;
    int nWidth = 0, nDepth = 0;
    vGetLadderTimber(pDoc, pFirst, strGrade, nWidth, nDepth);
    CString strWanted = strLadderTimberText(strGrade, nWidth, nDepth);
    strWanted.MakeLower();
    int nFound = -1;
    for (int i = 0; i < combo.GetCount() && nFound < 0; ++i)
    {
        CString strItem;
        combo.GetLBText(i, strItem);
        strItem.MakeLower();
        if (strItem.Left(strWanted.GetLength()) == strWanted)
            nFound = i;
    }
    combo.SetCurSel(nFound);
}

BOOL CRTrussLadder::OnInitDialog()
{
    using namespace kvtrussladder;
    CRPropPage::OnInitDialog();
    m_editWidth.bSubclassEdit(nLadderWidthIdCt, this, nLadderNumberKindCt);
    m_editNoggingCentres.bSubclassEdit(nLadderNoggingCentresIdCt, this, nLadderNumberKindCt);
    m_editPitch.bSubclassEdit(nLadderPitchIdCt, this, nLadderNumberKindCt);
    m_editSpan.bSubclassEdit(nLadderSpanIdCt, this, nLadderNumberKindCt);
    m_editOverhang.bSubclassEdit(nLadderOverhangIdCt, this, nLadderNumberKindCt);
    m_editNogginLimit.bSubclassEdit(nLadderLimitIdCt, this, nLadderNumberKindCt);
    m_editDistances.bSubclassEdit(nLadderDistancesIdCt, this, nLadderListKindCt);
    m_picture.SubclassDlgItem(nLadderPictureIdCt, this);
    m_picture.vSetBitmap(nLadderPictureBitmapCt, 0, false);
    m_comboRafters.AddString("1");
    m_comboRafters.AddString("2");

    CRTrussSheet* pSheet = pGetTrussSheet();
    m_bTrussMode = pSheet != nullptr && pSheet->m_aTrusses.GetSize() > 0;
    m_aTrusses.RemoveAll();
    m_aLadders.RemoveAll();
    if (m_bTrussMode)
        vInitMembers();
    else
        vInitSettings();
    for (CParsedEdit* pEdit : {&m_editWidth, &m_editNoggingCentres, &m_editPitch, &m_editSpan, &m_editOverhang,
                               &m_editNogginLimit})
        pEdit->vFormat(0, nShownDecimals);
    vUpdateControls();
    return TRUE;
}

void CRTrussLadder::vInitSettings()
{
    using namespace kvtrussladder;
    CKapDoc* pDoc = pGetActiveDoc();
    // The ladder box and the count belong to trusses: the rest moves up
    // into their place.
    CRect rcLadder, rcCount;
    GetDlgItem(nLadderSwitchIdCt)->GetWindowRect(&rcLadder);
    GetDlgItem(nLadderCountEditIdCt)->GetWindowRect(&rcCount);
    const int nShift = rcLadder.Height() + rcCount.Height();
    for (int nID : {nLadderSwitchIdCt, nLadderCountIdCt, nLadderCountEditIdCt})
        GetDlgItem(nID)->ShowWindow(SW_HIDE);
    for (int i = 0; i < nMovedCount; ++i)
        if (CWnd* pWnd = GetDlgItem(pMovedControls[i]))
        {
            CRect rc;
            pWnd->GetWindowRect(&rc);
            ScreenToClient(&rc);
            rc.OffsetRect(0, -nShift);
            pWnd->MoveWindow(&rc);
        }
    if (pDoc == nullptr)
        return;
    CRCommon* pC = pDoc->pGetCommon();
    auto setBox = [](CButton& box, bool bOn) { vSetCheckState(&box, bOn ? BST_CHECKED : BST_UNCHECKED); };
    setBox(m_btnMatch, pC->bGetFlag(nLadderFlagMatchCt) != 0);
    setBox(m_btnNogging, pC->bGetFlag(nLadderFlagNoggingCt) != 0);
    setBox(m_btnFollow, pC->bGetFlag(nLadderFlagFollowCt) != 0);
    setBox(m_btnIntermediate, pC->bGetFlag(nLadderFlagIntermediateCt) != 0);
    setBox(m_btnStaggered, pC->bGetFlag(nLadderFlagStaggeredCt) != 0);
    setBox(m_btnCentre, pC->bGetFlag(nLadderFlagCentreCt) != 0);
    m_comboRafters.SetCurSel(pC->nGetInt(nLadderIntRaftersCt) - 1);
    m_editWidth.SetWindowText(strLadderNumber(pC->dGetReal(nLadderRealWidthCt)));
    m_editNoggingCentres.SetWindowText(strLadderNumber(pC->dGetReal(nLadderRealNoggingCentresCt)));
    m_editPitch.SetWindowText(strLadderNumber(pC->dGetReal(nLadderRealPitchCt)));
    m_editSpan.SetWindowText(strLadderNumber(pC->dGetReal(nLadderRealSpanCt)));
    m_editOverhang.SetWindowText(strLadderNumber(pC->dGetReal(nLadderRealOverhangCt)));
    m_editNogginLimit.SetWindowText(strLadderNumber(pC->dGetReal(nLadderRealLimitCt)));
    vFillTimber(m_comboTimber, nullptr);
}

void CRTrussLadder::vInitMembers()
{
    using namespace kvtrussladder;
    CRTrussSheet* pSheet = pGetTrussSheet();
    vGetNonLadderMembers(pSheet->m_aTrusses, m_aTrusses);
    vGetLadderMembers(pSheet->m_aTrusses, m_aLadders);
    CRTrussAr aAll;
    vAppendMembers(aAll, m_aTrusses);
    vAppendMembers(aAll, m_aLadders);
    if (aAll.GetSize() == 0)
        return;
    CRTruss& F = *aAll.pGetTruss(0);
    auto same = [&](int nProperty) { return F.bIdentical(nProperty, &aAll); };
    auto showBox = [](CButton& box, bool bCommon, bool bOn) {
        vSetCheckState(&box, bCommon ? (bOn ? BST_CHECKED : BST_UNCHECKED) : BST_INDETERMINATE);
    };
    showBox(m_btnLadder, m_aTrusses.GetSize() > 0 && F.bIdentical(nLadderSameLadderCt, &m_aTrusses), F.bIsMultiple());
    // The box says the count is set by hand.
    showBox(m_btnCount, bSameBool(&CRTruss::bGetAutoLadderCount, aAll), !F.bGetAutoLadderCount());
    if (same(nLadderSameCountCt))
    {
        CString str;
        str.Format("%d", F.nGetMultipleCount());
        SetDlgItemText(nLadderCountEditIdCt, str);
    }
    if (same(nLadderSameWidthCt))
        m_editWidth.SetWindowText(strLadderNumber(F.dGetSpacing()));
    if (same(nLadderSameRaftersCt) && F.m_nLadderRafters >= 1 && F.m_nLadderRafters <= m_comboRafters.GetCount())
        m_comboRafters.SetCurSel(F.m_nLadderRafters - 1);
    const bool bIntermediateCommon = bSameBool(&CRTruss::bGetLadderIntermediate, aAll);
    showBox(m_btnMatch, bSameBool(&CRTruss::bGetLadderMatch, aAll), F.bGetLadderMatch());
    showBox(m_btnNogging, bSameBool(&CRTruss::bGetLadderNogging, aAll), F.bGetLadderNogging());
    showBox(m_btnIntermediate, bIntermediateCommon, F.bGetLadderIntermediate());
    showBox(m_btnStaggered, bSameBool(&CRTruss::bGetLadderStaggered, aAll), F.bGetLadderStaggered());
    showBox(m_btnCentre, bSameBool(&CRTruss::bGetLadderCentre, aAll), F.bGetLadderCentre());
    if (same(nLadderSameNoggingCentresCt))
        m_editNoggingCentres.SetWindowText(strLadderNumber(F.m_dNoggingCentres));
    if (bIntermediateCommon && bSameDouble(&CRTruss::dGetLadderNogginLimit, aAll, 0.1))
        m_editNogginLimit.vSetText(strLadderNumber(F.dGetLadderNogginLimit()), nShownDecimals);
    CRTruss* pFirstTruss = m_aTrusses.GetSize() > 0 ? m_aTrusses.pGetTruss(0) : nullptr;
    if (pFirstTruss != nullptr && bSameBool(&CRTruss::bGetLadderFollowTruss, m_aTrusses))
    {
        showBox(m_btnFollow, true, pFirstTruss->bGetLadderFollowTruss());
        if (pFirstTruss->bIdentical(nLadderSamePitchCt, &m_aTrusses))
            m_editPitch.SetWindowText(strLadderNumber(pFirstTruss->m_dLadderPitch));
        if (pFirstTruss->bIdentical(nLadderSameSpanCt, &m_aTrusses))
            m_editSpan.SetWindowText(strLadderNumber(pFirstTruss->m_dLadderSpan));
        if (pFirstTruss->bIdentical(nLadderSameOverhangCt, &m_aTrusses))
            m_editOverhang.SetWindowText(strLadderNumber(pFirstTruss->m_dLadderOverhang));
    }
    else
        showBox(m_btnFollow, false, false);
    vFillTimber(m_comboTimber, &aAll);
    if (same(nLadderSameDistancesCt))
        m_editDistances.vSetValues(F.m_adInterNogginDist);
}

void CRTrussLadder::vUpdateControls()
{
    using namespace kvtrussladder;
    SendMessage(WM_SETREDRAW, FALSE);
    auto enable = [this](int nID, bool bOn) {
        if (CWnd* pWnd = GetDlgItem(nID))
            pWnd->EnableWindow(bOn ? TRUE : FALSE);
    };
    auto enabled = [this](int nID) {
        CWnd* pWnd = GetDlgItem(nID);
        return pWnd != nullptr && pWnd->IsWindowEnabled();
    };
    auto state = [this](int nID) { return (int)IsDlgButtonChecked(nID); };
    const bool bHasLadders = m_aLadders.GetSize() > 0;
    bool bGoOn = true;
    if (!m_bTrussMode)
        enable(nLadderIntermediateIdCt, true);
    else
    {
        const bool bLadderOn = state(nLadderSwitchIdCt) != BST_UNCHECKED;
        for (int nID : aLadderControls)
            enable(nID, bLadderOn);
        if (bHasLadders)
            enable(nLadderIntermediateIdCt, true);
        bGoOn = bLadderOn || bHasLadders;
    }
    if (bGoOn)
    {
        if (m_bTrussMode)
        {
            enable(nLadderCountEditIdCt, state(nLadderCountIdCt) == BST_CHECKED);
            if (!bHasLadders && enabled(nLadderMatchIdCt))
                enable(nLadderTimberIdCt, state(nLadderMatchIdCt) == BST_UNCHECKED);
        }
        if (enabled(nLadderNoggingIdCt))
            enable(nLadderNoggingCentresIdCt, state(nLadderNoggingIdCt) == BST_CHECKED);
        if (enabled(nLadderFollowIdCt))
        {
            const bool bOwn = state(nLadderFollowIdCt) == BST_UNCHECKED;
            for (int nID : {nLadderPitchIdCt, nLadderSpanIdCt, nLadderOverhangIdCt})
                enable(nID, bOwn);
        }
        if (enabled(nLadderIntermediateIdCt))
        {
            const bool bOn = state(nLadderIntermediateIdCt) == BST_CHECKED;
            for (int nID : {nLadderLimitIdCt, nLadderStaggeredIdCt, nLadderCentreIdCt})
                enable(nID, bOn);
            const bool bDistances = bOn && state(nLadderCentreIdCt) != BST_CHECKED;
            enable(nLadderDistancesIdCt, bDistances);
            enable(nLadderDistancesLabelIdCt, bDistances);
        }
        if (m_bTrussMode)
        {
            CRTrussAr aMembers;
            vAppendMembers(aMembers, m_aTrusses);
            vAppendMembers(aMembers, m_aLadders);
            vApplyDesignLock(aMembers);
        }
    }
    CString strCaptions, strCaption;
    strCaptions.LoadString(nLadderCountCaptionsCt);
    const int nBreak = strCaptions.Find('\n');
    const bool bGableEnds = enabled(nLadderFollowIdCt) && state(nLadderFollowIdCt) == BST_CHECKED;
    if (nBreak < 0)
        strCaption = strCaptions;
    else
        strCaption = bGableEnds ? strCaptions.Left(nBreak) : strCaptions.Mid(nBreak + 1);
    SetDlgItemText(nLadderCountIdCt, strCaption);
    SendMessage(WM_SETREDRAW, TRUE);
    Invalidate();
}

void CRTrussLadder::vApplyDesignLock(CRTrussAr& aMembers)
{
    using namespace kvtrussladder;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    bool bLock = aMembers.GetSize() == 0;
    bool bLadderMet = false;
    for (INT_PTR i = 0; i < aMembers.GetSize(); ++i)
    {
        CRTruss* pTruss = aMembers.pGetTruss(i);
        if (pTruss == nullptr)
            continue;
        bLadderMet = bLadderMet || bIsLadderMember(pTruss);
        if (!pTruss->bDesignFileExists(pDoc))
            break;
        // A design file written before the ladder keys existed cannot
        // carry what these controls set.
        const CString strFile = pTruss->GetDesignFileName(pDoc);
        if (!bProfileKeyExists("Ladder", "Match", strFile) || !bProfileKeyExists("Ladder", "CreateNogg", strFile))
        {
            bLock = true;
            break;
        }
    }
    auto disable = [this](int nID) {
        if (CWnd* pWnd = GetDlgItem(nID))
            pWnd->EnableWindow(FALSE);
    };
    if (bLadderMet)
        for (int nID : {nLadderSwitchIdCt, nLadderMatchIdCt, nLadderFollowIdCt})
            disable(nID);
    if (!bLock)
        return;
    auto bExcepted = [](int nID) {
        for (int n : aNeverLocked)
            if (n == nID)
                return true;
        return false;
    };
    if (bLadderMet)
        for (int nID : {nLadderSwitchIdCt, nLadderCountIdCt, nLadderCountEditIdCt})
            disable(nID);
    for (int i = 0; i < nMovedCount; ++i)
        if (!bExcepted(pMovedControls[i]))
            disable(pMovedControls[i]);
}

void CRTrussLadder::vOnGableLadder()
{
    using namespace kvtrussladder;
    CRTrussSheet* pSheet = pGetTrussSheet();
    if (pSheet != nullptr)
    {
        CStringArray aMarks;
        for (INT_PTR i = 0; i < pSheet->m_aTrusses.GetSize(); ++i)
        {
            CRTruss* pTruss = pSheet->m_aTrusses.pGetTruss(i);
            if (pTruss == nullptr)
                continue;
            bool bKnown = false;
            for (INT_PTR k = 0; k < aMarks.GetSize() && !bKnown; ++k)
                bKnown = aMarks[k] == pTruss->m_strMark;
            if (!bKnown)
                aMarks.Add(pTruss->m_strMark);
        }
        if (aMarks.GetSize() <= 1)
        {
            CString str;
            GetDlgItemText(nLadderCountEditIdCt, str);
            int nCount = std::atoi(str);
            const int nSelected = int(pSheet->m_aTrusses.GetSize());
            if (IsDlgButtonChecked(nLadderSwitchIdCt) == BST_UNCHECKED)
                nCount = nCount > nSelected ? nCount - nSelected : 0;
            else
                nCount += nSelected;
            str.Format("%d", nCount);
            SetDlgItemText(nLadderCountEditIdCt, str);
        }
    }
    vUpdateControls();
}

void CRTrussLadder::OnGableLadder() { vOnGableLadder(); }
void CRTrussLadder::OnUpdateControls() { vUpdateControls(); }

void CRTrussLadder::OnOK()
{
    using namespace kvtrussladder;
    CRPropPage::OnOK();
    if (m_hWnd == nullptr)
        return;
    for (CParsedEdit* pEdit : {&m_editWidth, &m_editNoggingCentres, &m_editPitch, &m_editSpan, &m_editOverhang,
                               &m_editNogginLimit, &m_editDistances})
        pEdit->vNormalize(0);
    if (m_bTrussMode)
        vOkMembers();
    else
        vOkSettings();
}

void CRTrussLadder::vOkSettings()
{
    using namespace kvtrussladder;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRCommon* pC = pDoc->pGetCommon();
    auto checked = [this](int nID) { return IsDlgButtonChecked(nID) == BST_CHECKED ? 1 : 0; };
    pC->vSetFlag(nLadderFlagMatchCt, checked(nLadderMatchIdCt));
    if (GradeSizeComboValues* pTimber = m_comboTimber.pGetTimber(m_comboTimber.GetCurSel()))
    {
        pC->vSetText(nLadderTextGradeCt, pTimber->strGrade);
        pC->vSetInt(nLadderIntTimberWidthCt, pTimber->nWidth);
        pC->vSetInt(nLadderIntTimberDepthCt, pTimber->nDepth);
    }
    pC->vSetInt(nLadderIntRaftersCt, m_comboRafters.GetCurSel() + 1);
    const std::pair<CParsedEdit*, int> aReals[] = {{&m_editWidth, nLadderRealWidthCt},     {&m_editNoggingCentres, nLadderRealNoggingCentresCt},
                                                   {&m_editPitch, nLadderRealPitchCt},     {&m_editSpan, nLadderRealSpanCt},
                                                   {&m_editOverhang, nLadderRealOverhangCt}, {&m_editNogginLimit, nLadderRealLimitCt}};
    for (const auto& real : aReals)
        pC->vSetReal(real.second, real.first->dGetValue());
    pC->vSetFlag(nLadderFlagNoggingCt, checked(nLadderNoggingIdCt));
    pC->vSetFlag(nLadderFlagFollowCt, checked(nLadderFollowIdCt));
    pC->vSetFlag(nLadderFlagIntermediateCt, checked(nLadderIntermediateIdCt));
    pC->vSetFlag(nLadderFlagStaggeredCt, checked(nLadderStaggeredIdCt));
    pC->vSetFlag(nLadderFlagCentreCt, checked(nLadderCentreIdCt));
}

void CRTrussLadder::vOkMembers()
{
    using namespace kvtrussladder;
    CRTrussSheet* pSheet = pGetTrussSheet();
    if (pSheet == nullptr)
        return;
    CRTrussAr aEdited;
    vAppendMembers(aEdited, pSheet->m_aTrusses);
    vAppendMembers(aEdited, pSheet->m_aSameMark);
    CRTrussAr aTrusses, aLadders, aAll;
    vGetNonLadderMembers(aEdited, aTrusses);
    vGetLadderMembers(aEdited, aLadders);
    vAppendMembers(aAll, aTrusses);
    vAppendMembers(aAll, aLadders);

    // What each member held before, to tell which ones change.
    struct CRBefore
    {
        double dWidth;
        short nRafters;
        BYTE bIntermediate, bStaggered, bCentre;
        double dLimit;
        CArray<double, double> adDistances;
    };
    std::vector<CRBefore> aBefore(size_t(aAll.GetSize()));
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        const CRTruss& t = *aAll.pGetTruss(i);
        CRBefore& b = aBefore[size_t(i)];
        b.dWidth = t.dGetSpacing();
        b.nRafters = t.m_nLadderRafters;
        b.bIntermediate = t.m_bInterNoggin;
        b.bStaggered = t.m_bInterNogginStaggered;
        b.bCentre = t.m_bInterNogginCentre;
        b.dLimit = t.m_dInterNogginWidth;
        b.adDistances.Copy(t.m_adInterNogginDist);
    }
    auto forEach = [](CRTrussAr& a, const auto& fn) {
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            fn(*a.pGetTruss(i));
    };
    auto state = [this](int nID) { return (int)IsDlgButtonChecked(nID); };
    auto bUsable = [this](int nID) {
        CWnd* pWnd = GetDlgItem(nID);
        return pWnd != nullptr && pWnd->IsWindowEnabled();
    };
    auto boxTo = [&](int nID, CRTrussAr& a, BYTE CRTruss::*pField) {
        if (bUsable(nID) && bLadderDefinite(state(nID)))
        {
            const BYTE b = state(nID) == BST_CHECKED ? 1 : 0;
            forEach(a, [&](CRTruss& t) { t.*pField = b; });
        }
    };
    auto number = [&](int nID, CParsedEdit& edit, double& d) {
        return bUsable(nID) && !edit.strGetText().Trim().IsEmpty() && edit.bGetValue(d);
    };

    // 1. Only the selected trusses take the ladder switch.
    if (const int n = state(nLadderSwitchIdCt); bLadderDefinite(n))
    {
        CRTrussAr aSelected;
        vGetNonLadderMembers(pSheet->m_aTrusses, aSelected);
        forEach(aSelected, [n](CRTruss& t) { t.vSetMultiple(n == BST_CHECKED ? 1 : 0); });
    }
    // 2, 3.
    if (const int n = state(nLadderCountIdCt); bLadderDefinite(n))
        forEach(aAll, [n](CRTruss& t) { t.vSetAutoLadderCount(n == BST_CHECKED ? 0 : 1); });
    {
        CString str;
        GetDlgItemText(nLadderCountEditIdCt, str);
        if (!str.Trim().IsEmpty())
        {
            const int nCount = std::max(0, std::atoi(str));
            forEach(aAll, [nCount](CRTruss& t) { t.vSetMultipleCount(nCount); });
        }
    }
    // 4.
    double d = 0.0;
    if (number(nLadderWidthIdCt, m_editWidth, d))
        forEach(aAll, [d](CRTruss& t) { t.vSetSpacing(d); });
    if (number(nLadderNoggingCentresIdCt, m_editNoggingCentres, d))
        forEach(aAll, [d](CRTruss& t) { t.m_dNoggingCentres = d; });
    if (number(nLadderPitchIdCt, m_editPitch, d))
        forEach(aTrusses, [d](CRTruss& t) { t.m_dLadderPitch = d; });
    if (number(nLadderSpanIdCt, m_editSpan, d))
        forEach(aTrusses, [d](CRTruss& t) { t.m_dLadderSpan = d; });
    if (number(nLadderOverhangIdCt, m_editOverhang, d))
        forEach(aTrusses, [d](CRTruss& t) { t.m_dLadderOverhang = d; });
    if (bUsable(nLadderRaftersIdCt) && m_comboRafters.GetCurSel() >= 0)
    {
        const short nRafters = short(m_comboRafters.GetCurSel() + 1);
        forEach(aAll, [nRafters](CRTruss& t) { t.m_nLadderRafters = nRafters; });
    }
    boxTo(nLadderMatchIdCt, aTrusses, &CRTruss::m_bLadderMatch);
    if (GradeSizeComboValues* pTimber = m_comboTimber.pGetTimber(m_comboTimber.GetCurSel());
        pTimber != nullptr && bUsable(nLadderTimberIdCt))
        forEach(aAll, [pTimber](CRTruss& t) {
            t.m_strLadderGrade = pTimber->strGrade;
            t.m_nLadderTimberWidth = pTimber->nWidth;
            t.m_nLadderTimberHeight = pTimber->nDepth;
        });
    boxTo(nLadderNoggingIdCt, aAll, &CRTruss::m_bCreateNogging);
    boxTo(nLadderFollowIdCt, aTrusses, &CRTruss::m_bLadderFollow);
    boxTo(nLadderIntermediateIdCt, aAll, &CRTruss::m_bInterNoggin);
    if (number(nLadderLimitIdCt, m_editNogginLimit, d))
        forEach(aAll, [d](CRTruss& t) { t.m_dInterNogginWidth = d; });
    if (bUsable(nLadderDistancesIdCt) && !m_editDistances.strGetText().Trim().IsEmpty())
    {
        CArray<double, double> adDistances;
        if (m_editDistances.bGetValues(adDistances))
            forEach(aAll, [&adDistances](CRTruss& t) { t.m_adInterNogginDist.Copy(adDistances); });
    }
    boxTo(nLadderStaggeredIdCt, aAll, &CRTruss::m_bInterNogginStaggered);
    boxTo(nLadderCentreIdCt, aAll, &CRTruss::m_bInterNogginCentre);

    // 5. A changed ladder has to be designed again.
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        CRTruss& t = *aAll.pGetTruss(i);
        const CRBefore& b = aBefore[size_t(i)];
        const bool bChanged = std::fabs(t.dGetSpacing() - b.dWidth) > 0.5 || t.m_nLadderRafters != b.nRafters ||
                              t.m_bInterNoggin != b.bIntermediate || t.m_bInterNogginStaggered != b.bStaggered ||
                              t.m_bInterNogginCentre != b.bCentre ||
                              std::fabs(t.m_dInterNogginWidth - b.dLimit) > 0.1 ||
                              bDoubleListsDiffer(t.m_adInterNogginDist, b.adDistances);
        if (!bChanged)
            continue;
        t.vResetDesignState();
        if (bIsLadderMember(&t))
            t.m_nDesignState = 0;
    }
}
