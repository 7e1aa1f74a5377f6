/*
 * Lets the user edit the heel, ceiling, overhang, support, tie and wall settings of one or more
 * trusses on a single page. OnInitDialog fills a control where bIdentical reports one common value
 * and otherwise leaves it blank, unselected or indeterminate. Clicks and edits then run the rule
 * methods, which copy the left end to the right under symmetry and decide which fields are enabled
 * or shown. OnOK writes the controls back to the trusses of the sheet and to those in m_aSameMark,
 * skipping blank and indeterminate ones, so that differing values survive an untouched field. Both
 * directions rely on a list index being the stored value.
 */
#include "trussprops/RTrussFit.h"
#include "runtime/DlgHelpers.h"
#include "runtime/Guard.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/DesignCodeTests.h"
#include "project/RConfirmDlg.h"
#include "designlink/TrussLists.h"
#include "truss/Truss.h"
#include "trussdata/RFormats.h"
#include "trussprops/RPageObserver.h"
#include "trussprops/RTrussSheet.h"

#include <cmath>

namespace
{
constexpr UINT nFitPageTemplateCt = 375;
constexpr int nAtticIdCt = 1526;
constexpr int nHeelSymIdCt = 1096;
// In this and the other two-element arrays index 0 is the left end and index 1 the right, matching
// the index of the truss fields.
constexpr int nHeelIdCt[2] = {1022, 1094};
constexpr int nOffsetLabelIdCt[2] = {1274, 1276};
constexpr int nOffsetIdCt[2] = {2098, 2100};
constexpr int nButtLabelIdCt[2] = {1275, 1277};
constexpr int nButtIdCt[2] = {2099, 2101};
constexpr int nSupportSymIdCt = 1486;
constexpr int nSupportIdCt[2] = {1484, 1485};
constexpr int nTieSymIdCt = 1847;
constexpr int nTieIdCt[2] = {1844, 1845};
constexpr int nWallGroupIdCt = 2360;
constexpr int nWallHeightIdCt = 2352;
constexpr int nWallTypeLabelIdCt = 2361;
constexpr int nWallTypeIdCt = 2353;
constexpr int nWallPictureIdCt = 2354;
constexpr int nOverhangSymIdCt = 1460;
constexpr int nOverhangIdCt[2] = {1457, 1459};
constexpr int nOverhangDimIdCt[2] = {1812, 1811};
constexpr int nGlobalIdCt = 1492;
constexpr int nLevelIdCt = 1456;
constexpr int nPitchIdCt = 1690;
// Entry i belongs to m_aEdits[i]. The three loops over the edits stop after nine entries, so
// another edit field needs its id here and a higher bound in each of them.
constexpr int anFitEditIdsCt[10] = {2098, 2100, 2099, 2101, 1812, 1811, 1456, 1690, 2352, -1};
constexpr WORD nFitNumberKindCt = 161;
// This and the next two are list positions, not ids, so they shift if an entry is inserted earlier
// in the heel or overhang list.
constexpr int nSmallStubCt = 5;
constexpr int nSmallStubButtCt = 6;
constexpr int nFirstDoubleOverhangCt = 4;
constexpr int nHeelPictureIdCt[2] = {1205, 1206};
constexpr int nOverhangPictureIdCt[2] = {1207, 1209};
constexpr int nHeelBitmapBaseCt = 436;
constexpr int nOverhangBitmapBaseCt = 911;
constexpr int nCeilingLevelPictureIdCt = 1211;
constexpr int nCeilingLevelBitmapCt = 466;
constexpr int nCeilingPitchPictureIdCt = 1461;
constexpr int nCeilingPitchBitmapCt = 465;
constexpr int nWallHeightBitmapCt = 2355;
constexpr int nValleyVariantCt = 4;

// The format must take exactly one double. With "%f" the value 40 becomes "40.000000"; the heel
// symmetry test in OnInitDialog compares texts made this way.
CString strFit(const char* pszFormat, double d)
{
    CString str;
    str.Format(pszFormat, d);
    return str;
}

// A string list: the first text holds the count, the entries follow.
CString strWallType(int nType)
{
    // Type 0 gives text 2357 and any other value text 2358.
    CString str;
    str.LoadString(nType == 0 ? 2357 : 2358);
    return str;
}
}

// Of the edit fields only left-hand ones are listed. The rule methods write the right-hand ones,
// and SetDlgItemText raises EN_CHANGE, so a listed right-hand field would re-enter its rule.
// Filling a left field in OnInitDialog already runs the rule once for the same reason.
BEGIN_MESSAGE_MAP(CRTrussFit, CRPropPage)
    ON_BN_CLICKED(nHeelSymIdCt, vHeelRule)
    ON_CBN_SELCHANGE(1022, vHeelRule)
    ON_CBN_SELCHANGE(1094, vHeelRule)
    ON_EN_CHANGE(2098, vHeelRule)
    ON_EN_CHANGE(2099, vHeelRule)
    ON_BN_CLICKED(nOverhangSymIdCt, vOverhangRule)
    ON_CBN_SELCHANGE(1457, vOverhangRule)
    ON_CBN_SELCHANGE(1459, vOverhangRule)
    ON_EN_CHANGE(1812, vOverhangRule)
    ON_BN_CLICKED(nSupportSymIdCt, vSupportRule)
    ON_BN_CLICKED(nTieSymIdCt, vRaisedTieRule)
    ON_BN_CLICKED(nAtticIdCt, OnAttic)
END_MESSAGE_MAP()

CRTrussFit::CRTrussFit(CPtrList* pObservers, bool bSingle)
    : CRPropPage(nFitPageTemplateCt), m_pObservers(pObservers), m_bSingle(bSingle)
{
}

// Null when the page is not in a CRTrussSheet, which is why the callers test the result before
// using it.
CRTrussSheet* CRTrussFit::pGetSheet() const { return dynamic_cast<CRTrussSheet*>(m_pSheet); }
// The cast is unchecked, so the id must be that of a combo box on this page. The pointer may be a
// temporary MFC object: use it at once and do not keep it.
CComboBox* CRTrussFit::pCombo(int nID) const { return static_cast<CComboBox*>(GetDlgItem(nID)); }

CString CRTrussFit::strText(int nID) const
{
    CString str;
    GetDlgItemText(nID, str);
    return str;
}

BOOL CRTrussFit::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    CRTrussSheet* pSheet = pGetSheet();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pSheet == nullptr || pDoc == nullptr || pSheet->m_aTrusses.GetSize() == 0)
        return TRUE;
    CRTrussAr& E = pSheet->m_aTrusses;
    CRTruss* F = E.pGetTruss(0);
    // The numbers passed to same() are field numbers for bIdentical, and their order differs by
    // field: heels use 47 for left and 46 for right, while supports use 53 for left and 54 for
    // right.
    auto same = [&](int n) { return F->bIdentical(n, &E); };
    for (int i = 0; i < 9; ++i)
        m_aEdits[i].bSubclassEdit(anFitEditIdsCt[i], this, nFitNumberKindCt);
    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        m_aHeelCombos[nEnd].SubclassDlgItem(nHeelIdCt[nEnd], this);
        m_aOverhangCombos[nEnd].SubclassDlgItem(nOverhangIdCt[nEnd], this);
        m_aHeelPictures[nEnd].SubclassDlgItem(nHeelPictureIdCt[nEnd], this);
        m_aOverhangPictures[nEnd].SubclassDlgItem(nOverhangPictureIdCt[nEnd], this);
        // The right end is the left end seen from the other side.
        m_aHeelPictures[nEnd].m_bMirror = m_aOverhangPictures[nEnd].m_bMirror = nEnd == 1;
    }
    m_picCeilingLevel.SubclassDlgItem(nCeilingLevelPictureIdCt, this);
    m_picCeilingLevel.vSetBitmap(nCeilingLevelBitmapCt, 0, false);
    m_picCeilingPitch.SubclassDlgItem(nCeilingPitchPictureIdCt, this);
    m_picCeilingPitch.vSetBitmap(nCeilingPitchBitmapCt, 0, false);
    m_picWallHeight.SubclassDlgItem(nWallPictureIdCt, this);
    m_picWallHeight.vSetBitmap(nWallHeightBitmapCt, 0, false);

    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        // Texts 64820 to 64826 give seven entries, indexes 0 to 6, so 64825 is nSmallStubCt (5)
        // and 64826 is nSmallStubButtCt (6). This holds only while the list is unsorted, because
        // m_nHeel stores the index.
        pCombo(nHeelIdCt[nEnd])->AddString([] { CString s; s.LoadString(64820); return s; }());
        for (UINT n = 64821; n <= 64826; ++n)
        {
            CString str;
            str.LoadString(n);
            pCombo(nHeelIdCt[nEnd])->AddString(str);
        }
        vFillCombo(64507, pCombo(nSupportIdCt[nEnd]), FALSE, FALSE, FALSE);
        vFillCombo(65205, pCombo(nTieIdCt[nEnd]), FALSE, FALSE, FALSE);
        CString strDefault;
        strDefault.LoadString(64820);
        // The default text is added ahead of the list from 64451, so it counts when positions such
        // as nFirstDoubleOverhangCt are worked out.
        pCombo(nOverhangIdCt[nEnd])->AddString(strDefault);
        vFillCombo(64451, pCombo(nOverhangIdCt[nEnd]), FALSE, FALSE, FALSE);
    }
    vFillCombo(2356, pCombo(nWallTypeIdCt), FALSE, FALSE, FALSE);

    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        // Both ends use the same bitmap base, as the mirror flag set above accounts for the right
        // side. The pictures are attached before the first selection is made below.
        m_aHeelCombos[nEnd].vAttach(&m_aHeelPictures[nEnd], nHeelBitmapBaseCt, -1);
        m_aOverhangCombos[nEnd].vAttach(&m_aOverhangPictures[nEnd], nOverhangBitmapBaseCt, -1);
    }

    // With no heel truss, for instance when the sheet holds valley trusses alone, the heel lists
    // and their dimensions stay blank, and OK leaves those values as they are.
    if (CRTruss* pHeelTruss = pGetHeelTruss(); pHeelTruss != nullptr)
    {
        if (same(47))
            m_aHeelCombos[0].nSetCurSel(pHeelTruss->m_nHeel[0]);
        if (same(46))
            m_aHeelCombos[1].nSetCurSel(pHeelTruss->m_nHeel[1]);
        for (int nEnd = 0; nEnd < 2; ++nEnd)
        {
            if (same(158 + nEnd))
                SetDlgItemText(nOffsetIdCt[nEnd], strFit("%f", F->m_dSetting137[nEnd]));
            if (same(160 + nEnd))
                SetDlgItemText(nButtIdCt[nEnd], strFit("%f", F->m_dSetting138[nEnd]));
        }
    }
    const int nHeelL = pCombo(nHeelIdCt[0])->GetCurSel(), nHeelR = pCombo(nHeelIdCt[1])->GetCurSel();
    // GetCurSel gives -1 for no selection, so without the test for >= 0 two blank lists would
    // count as symmetric.
    bool bHeelSym = nHeelL >= 0 && nHeelL == nHeelR;
    // For a stub heel, equal list entries are not enough. Left and right offsets of 40 and 45
    // leave the box unchecked; if it were checked, vHeelRule would overwrite the 45 with 40. A
    // blank offset also counts as not symmetric.
    if (bHeelSym && nHeelL == nSmallStubCt)
        bHeelSym = !strText(nOffsetIdCt[0]).IsEmpty() && strText(nOffsetIdCt[0]) == strText(nOffsetIdCt[1]);
    if (bHeelSym && nHeelL == nSmallStubButtCt)
        bHeelSym = !strText(nButtIdCt[0]).IsEmpty() && strText(nButtIdCt[0]) == strText(nButtIdCt[1]);
    if (!pSheet->m_bAllLoose)
        CheckDlgButton(nHeelSymIdCt, bHeelSym ? BST_CHECKED : BST_UNCHECKED);
    // CheckDlgButton sends no BN_CLICKED, so the rule has to be run by hand once the box is set.
    // The same goes for the other three rule calls below.
    vHeelRule();

    if (same(48))
        SetDlgItemText(nLevelIdCt, strFit("%f", F->m_dSupportLevel));
    if (same(84))
        SetDlgItemText(nPitchIdCt, strFit("%f", F->m_dCeilPitch));
    if (CButton* pGlobal = static_cast<CButton*>(GetDlgItem(nGlobalIdCt)); same(55))
    {
        // A common value needs no third state, so the box becomes two-state and the user can only
        // choose on or off. In the other branch the box keeps the style of the template, which
        // must be three-state for the indeterminate mark to show.
        pGlobal->SetButtonStyle(BS_AUTOCHECKBOX);
        pGlobal->SetCheck(F->m_bSupportLevelRelative ? BST_CHECKED : BST_UNCHECKED);
    }
    else
        pGlobal->SetCheck(BST_INDETERMINATE);

    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        // The numbers run downwards here: 51 and 100 are the left end, 50 and 99 the right.
        if (same(51 - nEnd))
            m_aOverhangCombos[nEnd].nSetCurSel(F->m_nFitType[nEnd]);
        if (same(100 - nEnd))
            SetDlgItemText(nOverhangDimIdCt[nEnd], strFit("%f", F->m_dFitValue[nEnd]));
    }
    const int nOverL = pCombo(nOverhangIdCt[0])->GetCurSel();
    CheckDlgButton(nOverhangSymIdCt, nOverL >= 0 && nOverL == pCombo(nOverhangIdCt[1])->GetCurSel());
    vOverhangRule();

    if (!pSheet->m_bAllLoose)
    {
        for (int nEnd = 0; nEnd < 2; ++nEnd)
            if (same(53 + nEnd))
                pCombo(nSupportIdCt[nEnd])->SetCurSel(F->m_nStubSup[nEnd]);
        const int n = pCombo(nSupportIdCt[0])->GetCurSel();
        CheckDlgButton(nSupportSymIdCt, n >= 0 && n == pCombo(nSupportIdCt[1])->GetCurSel());
    }
    vSupportRule();
    for (int nEnd = 0; nEnd < 2; ++nEnd)
        if (same(103 + nEnd))
            pCombo(nTieIdCt[nEnd])->SetCurSel(F->m_nRaiseSup[nEnd]);
    const int nTieL = pCombo(nTieIdCt[0])->GetCurSel();
    CheckDlgButton(nTieSymIdCt, nTieL >= 0 && nTieL == pCombo(nTieIdCt[1])->GetCurSel());
    vRaisedTieRule();

    const int nCode = pDoc->eDesignCode;
    const int anWallIDs[] = {nWallGroupIdCt, nWallHeightIdCt, nWallTypeLabelIdCt, nWallTypeIdCt, nWallPictureIdCt};
    // The wall fields are filled only for an FO code, and from the left end alone, since OK stores
    // one value for both ends. Under an MP code they are visible but disabled, and under other
    // codes hidden.
    if (bIsCodeFO(nCode))
    {
        if (same(181))
            SetDlgItemText(nWallHeightIdCt, strFit("%.0f", F->m_dSupportHeight[0]));
        if (same(182))
            pCombo(nWallTypeIdCt)->SetCurSel(F->m_nSupportType[0]);
    }
    else
        for (int nID : anWallIDs)
        {
            CWnd* pItem = GetDlgItem(nID);
            if (bIsCodeMP(nCode))
                pItem->EnableWindow(FALSE);
            else
                pItem->ShowWindow(SW_HIDE);
        }

    CButton* pAttic = static_cast<CButton*>(GetDlgItem(nAtticIdCt));
    // Only 0 and 1 can be shown as a check mark. If m_nDormer were 2 on all trusses, the box would
    // be indeterminate and OK would keep the 2.
    if (same(61) && (F->m_nDormer == 0 || F->m_nDormer == 1))
    {
        pAttic->SetButtonStyle(BS_AUTOCHECKBOX);
        pAttic->SetCheck(F->m_nDormer == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
    else
        pAttic->SetCheck(BST_INDETERMINATE);

    // This has to follow the rule calls, which enable the right-hand lists when symmetry is off
    // and would undo the disabling.
    if (pSheet->m_bAllLoose)
        for (int nID : {nHeelSymIdCt, nHeelIdCt[0], nHeelIdCt[1], nSupportSymIdCt, nSupportIdCt[0], nSupportIdCt[1]})
            GetDlgItem(nID)->EnableWindow(FALSE);
    // Comes last so that it works on the texts entered above.
    for (int i = 0; i < 9; ++i)
        m_aEdits[i].vFormat(0, 3);
    return TRUE;
}

// The heel joints shown are those of the first truss proper, taken variant
// by variant: valley trusses (variant 4) never have one.
CRTruss* CRTrussFit::pGetHeelTruss() const
{
    CRTrussSheet* pSheet = pGetSheet();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pSheet == nullptr || pDoc == nullptr || pDoc->pGetFormats() == nullptr)
        return nullptr;
    // Returns the first truss of the lowest variant that has one, which need not be truss 0 of the
    // sheet. With six variants and trusses only in 4 and 5, variants 0 to 3 come up empty, 4 is
    // passed over and the first truss of 5 is returned.
    const int nVariants = pDoc->pGetFormats()->nGetVariantCount(0);
    for (int nVariant = 0; nVariant < nVariants; ++nVariant)
    {
        if (nVariant == nValleyVariantCt)
            continue;
        // CObArray holds plain pointers and deletes no objects, so the truss returned outlives
        // this local array.
        CObArray aOfVariant;
        vGetTrussesByType(pSheet->m_aTrusses, 0, nVariant, aOfVariant);
        if (aOfVariant.GetSize() > 0)
            return static_cast<CRTruss*>(aOfVariant.GetAt(0));
    }
    return nullptr;
}

void CRTrussFit::vHeelRule()
{
    const bool bSym = IsDlgButtonChecked(nHeelSymIdCt) == BST_CHECKED;
    // The right-hand fields are only disabled, not emptied; OnOK still reads their texts, which is
    // why the left values are copied into them.
    for (int nID : {nHeelIdCt[1], nOffsetIdCt[1], nButtIdCt[1]})
        GetDlgItem(nID)->EnableWindow(!bSym);
    if (bSym)
    {
        m_aHeelCombos[1].nSetCurSel(m_aHeelCombos[0].GetCurSel());
        if (strText(nOffsetIdCt[1]) != strText(nOffsetIdCt[0]))
            SetDlgItemText(nOffsetIdCt[1], strText(nOffsetIdCt[0]));
        if (strText(nButtIdCt[1]) != strText(nButtIdCt[0]))
            SetDlgItemText(nButtIdCt[1], strText(nButtIdCt[0]));
    }
    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        // Each end is judged by its own selection, after the copying above. Index 5 shows the
        // offset, index 6 the butt, and any other index or no selection hides both.
        const int nSel = pCombo(nHeelIdCt[nEnd])->GetCurSel();
        for (int nID : {nOffsetLabelIdCt[nEnd], nOffsetIdCt[nEnd]})
            GetDlgItem(nID)->ShowWindow(nSel == nSmallStubCt ? SW_SHOW : SW_HIDE);
        for (int nID : {nButtLabelIdCt[nEnd], nButtIdCt[nEnd]})
            GetDlgItem(nID)->ShowWindow(nSel == nSmallStubButtCt ? SW_SHOW : SW_HIDE);
    }
}

void CRTrussFit::vOverhangRule()
{
    const bool bSym = IsDlgButtonChecked(nOverhangSymIdCt) == BST_CHECKED;
    GetDlgItem(nOverhangIdCt[1])->EnableWindow(!bSym);
    if (bSym)
    {
        m_aOverhangCombos[1].nSetCurSel(m_aOverhangCombos[0].GetCurSel());
        if (strText(nOverhangDimIdCt[1]) != strText(nOverhangDimIdCt[0]))
            SetDlgItemText(nOverhangDimIdCt[1], strText(nOverhangDimIdCt[0]));
    }
    // The dimension can be edited from list index 4 upwards: 3 disables it, and so does -1 for no
    // selection. The right one also needs symmetry to be off.
    GetDlgItem(nOverhangDimIdCt[0])->EnableWindow(pCombo(nOverhangIdCt[0])->GetCurSel() >= nFirstDoubleOverhangCt);
    GetDlgItem(nOverhangDimIdCt[1])
        ->EnableWindow(!bSym && pCombo(nOverhangIdCt[1])->GetCurSel() >= nFirstDoubleOverhangCt);
}

void CRTrussFit::vSupportRule()
{
    const bool bSym = IsDlgButtonChecked(nSupportSymIdCt) == BST_CHECKED;
    GetDlgItem(nSupportIdCt[1])->EnableWindow(!bSym);
    // If the left list has no selection, -1 is copied and clears the right list as well, so OK
    // then skips both ends.
    if (bSym)
        pCombo(nSupportIdCt[1])->SetCurSel(pCombo(nSupportIdCt[0])->GetCurSel());
}

void CRTrussFit::vRaisedTieRule()
{
    const bool bSym = IsDlgButtonChecked(nTieSymIdCt) == BST_CHECKED;
    GetDlgItem(nTieIdCt[1])->EnableWindow(!bSym);
    if (bSym)
        pCombo(nTieIdCt[1])->SetCurSel(pCombo(nTieIdCt[0])->GetCurSel());
}

void CRTrussFit::OnAttic()
{
    const UINT nState = IsDlgButtonChecked(nAtticIdCt);
    // The observers hear of every click, whatever the new state, so this stands before the early
    // return. They receive the raw button state, which may be indeterminate.
    vNotifyPageObservers(m_pObservers, nPageEventAttic, (int)nState);
    if (nState != BST_CHECKED || !m_bSingle)
        return;
    // A single member under an attic takes the project's attic ceiling level,
    // measured from the floor rather than from the walls.
    CRTrussSheet* pSheet = pGetSheet();
    CKapDoc* pDoc = pGetActiveDoc();
    if (bCheckFailed(pSheet != nullptr && pDoc != nullptr && pSheet->m_aTrusses.GetSize() > 0))
        return;
    CRTruss* pTruss = pSheet->m_aTrusses.pGetTruss(0);
    if (bCheckFailed(pTruss != nullptr))
        return;
    CGLine extent;
    double dPlaneValue = 0.0;
    // Without an attic plane for the extent of this truss the level fields stay as they are. Only
    // the result of the search counts here; dPlaneValue is not used further.
    if (!pDoc->bFindAtticPlane(pTruss->GetExtentLine(extent), dPlaneValue, pTruss))
        return;
    // Only the controls change here. The truss receives the level and the unchecked relative flag
    // when OK is pressed.
    SetDlgItemText(nLevelIdCt, strFit("%.0f", pDoc->dGetCommonReal(60)));
    CheckDlgButton(nGlobalIdCt, BST_UNCHECKED);
}

void CRTrussFit::OnOK()
{
    CRTrussSheet* pSheet = pGetSheet();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pSheet == nullptr || pDoc == nullptr)
        return;
    CRTrussAr aTargets;
    aTargets.Append(pSheet->m_aTrusses);
    // These trusses are not compared when the page opens, yet they receive each value written
    // below.
    aTargets.Append(pSheet->m_aSameMark);
    auto each = [&](auto fn) {
        for (INT_PTR i = 0; i < aTargets.GetSize(); ++i)
            fn(aTargets.pGetTruss(i));
    };
    // Must run before number() reads the texts.
    for (int i = 0; i < 9; ++i)
        m_aEdits[i].vNormalize(1);
    // A blank field means leave alone. With levels of 0 and 300 the field opens blank and both
    // values survive OK; typing 250 gives 250 to every target. A typed 0 is not blank and is
    // stored.
    auto number = [&](int nID, auto fn) {
        if (const CString str = strText(nID); !str.IsEmpty())
            each([&](CRTruss* t) { fn(t, atof(str)); });
    };
    // The same rule for lists: no selection (-1) writes nothing, while index 0 is a real choice
    // and is stored.
    auto choice = [&](int nID, auto fn) {
        if (const int n = pCombo(nID)->GetCurSel(); n >= 0)
            each([&](CRTruss* t) { fn(t, n); });
    };

    // Runs ahead of the direct field writes, so the entries on the page have the last word over
    // the setter.
    if (const UINT n = IsDlgButtonChecked(nAtticIdCt); n != BST_INDETERMINATE)
        each([&](CRTruss* t) { t->vSetDormer(n == BST_CHECKED ? 1 : 0); });
    // Matches OnInitDialog, which disables the heel and support lists for an all-loose sheet; they
    // are not written back either.
    if (!pSheet->m_bAllLoose)
        for (int nEnd = 0; nEnd < 2; ++nEnd)
            choice(nHeelIdCt[nEnd], [&](CRTruss* t, int v) { t->m_nHeel[nEnd] = v; });
    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        // Both dimensions are stored whatever heel is chosen, even while their fields are hidden.
        number(nOffsetIdCt[nEnd], [&](CRTruss* t, double d) { t->m_dSetting137[nEnd] = d; });
        number(nButtIdCt[nEnd], [&](CRTruss* t, double d) { t->m_dSetting138[nEnd] = d; });
    }
    number(nLevelIdCt, [](CRTruss* t, double d) { t->m_dSupportLevel = d; });
    number(nPitchIdCt, [](CRTruss* t, double d) { t->m_dCeilPitch = d; });
    if (const UINT n = IsDlgButtonChecked(nGlobalIdCt); n != BST_INDETERMINATE)
        each([&](CRTruss* t) { t->m_bSupportLevelRelative = n == BST_CHECKED ? 1 : 0; });
    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        choice(nOverhangIdCt[nEnd], [&](CRTruss* t, int v) { t->m_nFitType[nEnd] = v; });
        number(nOverhangDimIdCt[nEnd], [&](CRTruss* t, double d) { t->m_dFitValue[nEnd] = d; });
    }
    if (!pSheet->m_bAllLoose)
        for (int nEnd = 0; nEnd < 2; ++nEnd)
            choice(nSupportIdCt[nEnd], [&](CRTruss* t, int v) { t->m_nStubSup[nEnd] = v; });
    for (int nEnd = 0; nEnd < 2; ++nEnd)
        choice(nTieIdCt[nEnd], [&](CRTruss* t, int v) { t->m_nRaiseSup[nEnd] = (short)v; });
    // Keeps the wall values untouched where OnInitDialog disabled or hid the fields. The style bit
    // belongs to the control itself, whereas IsWindowVisible would also be false while a parent,
    // such as an inactive page, is hidden.
    if (GetDlgItem(nWallHeightIdCt)->IsWindowEnabled() && (GetDlgItem(nWallHeightIdCt)->GetStyle() & WS_VISIBLE))
    {
        number(nWallHeightIdCt, [](CRTruss* t, double d) { t->m_dSupportHeight[0] = t->m_dSupportHeight[1] = d; });
        choice(nWallTypeIdCt, [](CRTruss* t, int v) { t->m_nSupportType[0] = t->m_nSupportType[1] = v; });
    }

    const int nCode = pDoc->eDesignCode;
    if (m_bSingle || nCode == 15 || !bIsCodeFO(nCode))
        return;
    for (INT_PTR i = 0; i < aTargets.GetSize(); ++i)
    {
        CRTruss* t = aTargets.pGetTruss(i);
        // Tests the values just stored. A level of 300 qualifies in any family, a level of 0 only
        // in "Scissor"; other trusses are passed over.
        if (t->m_dSupportLevel <= 0.0 && t->strGetDesignFamily() != "Scissor")
            continue;
        CString strFormat, strMessage;
        strFormat.LoadString(2359);
        // Text 2359 must hold two integer and two string placeholders in this order. The casts are
        // needed because Format takes variable arguments and cannot convert a CString or a double
        // itself.
        strMessage.Format(strFormat, (int)t->m_dSupportHeight[0], (int)t->m_dSupportHeight[1],
                          (LPCTSTR)strWallType(t->m_nSupportType[0]), (LPCTSTR)strWallType(t->m_nSupportType[1]));
        CRInfoDialog dlg("InfoDlg", "SetSupportForRaisedTieOrScissors", this);
        dlg.vSetMessage(strMessage);
        dlg.DoModal();
        // The first truss that qualifies supplies the figures, and the message appears at most
        // once per OK.
        return;
    }
}
