/*
 * Edits the type, heights, offset, body direction and reference side of walls on one property page
 * that works in two modes. On the wall sheet vCollectWalls must run before the window is created,
 * because OnInitDialog fills the fields from the first wall and vApply later writes them to the
 * whole collected list. In preference mode the same fields show the project's defaults, and OnOK
 * stores them. A value on which the walls differ is not shown, and a field that yields no value is
 * not written. For direction 2 the reference sides are shown mirrored and turned back on storing.
 */
#include "app/KapDoc.h"
#include "dialogs/Hyperlink.h"
#include "dialogs/RPrefSheet.h"
#include "mainframe/ProgramPreferences.h"
#include "project/RCommon.h"
#include "runtime/DlgHelpers.h"
#include "runtime/MenuHelpers.h"
#include "walls/RWall.h"
#include "walls/RWallSheet.h"
#include "walls/RWallSheetFields.h"
#include "walls/RWallType.h"

#include "platform/afx/ui/AfxDC.h"

#include <cmath>

namespace wallprop1
{
// The direction and reference radios must keep consecutive numbers: they are checked as ranges,
// and a reference side is found by adding it to IDC_REF0.
enum
{
    IDC_TYPE = 1022,
    IDC_LOWER = 1112,
    IDC_UPPER = 1114,
    IDC_ZDIFF = 1326,
    IDC_DIR1 = 1026,
    IDC_DIR2 = 1027,
    IDC_REF0 = 1028,
    IDC_REF4 = 1032,
    IDC_OFFSET = 1093,
    IDC_SECTION = 1048,
    IDC_DIRPICTURE = 1051,
    IDC_INTERSECT = 1949,
    IDC_AUTODIM = 1272,
    IDC_PREFERENCES = 1571,
};
constexpr UINT nAutoDimCommand = 32872;
// The command lives on the 3D view's menu, not the main window's: its text
// is looked up there.
constexpr UINT nAutoDimCommandMenu = 339;

// Plain functions, so that the helpers that fill the fields can take them as pointers.
double dLower0(const CRWall& w) { return w.dGetZ(0, CRWall::LEVEL_LOWER, true); }
double dLower1(const CRWall& w) { return w.dGetZ(1, CRWall::LEVEL_LOWER, true); }
double dUpper0(const CRWall& w) { return w.dGetZ(0, CRWall::LEVEL_UPPER, true); }
double dUpper1(const CRWall& w) { return w.dGetZ(1, CRWall::LEVEL_UPPER, true); }
double dPlateDiff(const CRWall& w) { return w.dPlateDiff; }
double dOffset(const CRWall& w) { return w.dRefOffset; }

// The edge shows only when both ends of every wall agree and lie level.
void vShowEdge(CWnd& page, int nID, const CRWallAr& aWalls, int nCrit0, int nCrit1, double (*pfn0)(const CRWall&),
               double (*pfn1)(const CRWall&))
{
    // The first wall may stand for all only after both criteria agree; with no walls at all the
    // field stays blank.
    const bool bAgree = aWalls.GetSize() > 0 && CRWall::bIdentical(nCrit0, aWalls) && CRWall::bIdentical(nCrit1, aWalls);
    const double d0 = bAgree ? pfn0(*wallsheetfields::pWallAt(aWalls, 0)) : 0.0;
    const double d1 = bAgree ? pfn1(*wallsheetfields::pWallAt(aWalls, 0)) : 0.0;
    // Ends at 2400.00 and 2400.05 count as level, while 2400 and 2500 leave the field blank.
    const bool bShow = bAgree && std::fabs(d0 - d1) < 0.1;
    page.SetDlgItemText(nID, bShow ? wallsheetfields::strFormatLength(d0) : CString());
}
// The project's defaults for new walls.
constexpr int nLowerSetting = 3;
constexpr int nUpperSetting = 2;
constexpr int nZDiffSetting = 31;
constexpr int nOffsetSetting = 30;
// Integer settings, numbered apart from the real ones above, which is why 2 occurs in both.
constexpr int nDirSetting = 2;
constexpr int nRefSetting = 1;

// Radios of sides 1 to 4 show mirrored for direction 2.
int nMirrored(int nSide) { return nSide == 0 ? 0 : 5 - nSide; }
} // namespace wallprop1

BEGIN_MESSAGE_MAP(CRWallProp1, CRPropPage)
    ON_CBN_SELCHANGE(wallprop1::IDC_TYPE, vOnTypeChange)
    ON_BN_CLICKED(wallprop1::IDC_DIR1, vOnDirChange)
    ON_BN_CLICKED(wallprop1::IDC_DIR2, vOnDirChange)
    ON_BN_CLICKED(wallprop1::IDC_AUTODIM, vOnAutoDimensions)
    ON_BN_CLICKED(wallprop1::IDC_PREFERENCES, vOnPreferences)
END_MESSAGE_MAP()

CRWallProp1::CRWallProp1() : CRPropPage(IDD) {}

CRWallProp1::~CRWallProp1() = default;

void CRWallProp1::vCollectWalls()
{
    m_aWalls.RemoveAll();
    if (m_pSheet == nullptr)
        return;
    auto vAddOnce = [this](CRWall* pWall) {
        for (INT_PTR i = 0; i < m_aWalls.GetSize(); ++i)
            if (m_aWalls.GetAt(i) == pWall)
                return;
        m_aWalls.Add(pWall);
    };
    for (INT_PTR i = 0; i < m_pSheet->m_aWalls.GetSize(); ++i)
        vAddOnce(wallsheetfields::pWallAt(m_pSheet->m_aWalls, i));
    // The count is fixed before runs are added, so only the selected walls have their runs
    // collected. The selected walls also stay first in the list, and the first of them fills the
    // fields.
    const INT_PTR nSelected = m_aWalls.GetSize();
    for (INT_PTR i = 0; i < nSelected; ++i)
    {
        CRWall* pWall = wallsheetfields::pWallAt(m_aWalls, i);
        CRWallAr aRun;
        aRun.Add(pWall);
        pWall->vCollectRun(aRun);
        for (INT_PTR j = 0; j < aRun.GetSize(); ++j)
            vAddOnce(wallsheetfields::pWallAt(aRun, j));
    }
}

// The preference sheet is not a wall sheet, so in that mode the active document is used.
CKapDoc* CRWallProp1::pDoc() const { return m_pSheet != nullptr && !m_bPrefMode ? m_pSheet->m_pDoc : pGetActiveDoc(); }

void CRWallProp1::vShowPreferences()
{
    using namespace wallprop1;
    const CRCommon& common = *pDoc()->pGetCommon();
    vFillTypeList(nListedIndex(pDoc()->pGetCurrentWallType()));
    SetDlgItemText(IDC_LOWER, wallsheetfields::strFormatLength(common.dGetReal(nLowerSetting)));
    SetDlgItemText(IDC_UPPER, wallsheetfields::strFormatLength(common.dGetReal(nUpperSetting)));
    SetDlgItemText(IDC_ZDIFF, wallsheetfields::strFormatLength(common.dGetReal(nZDiffSetting)));
    SetDlgItemText(IDC_OFFSET, wallsheetfields::strFormatLength(common.dGetReal(nOffsetSetting)));
    // Any stored value other than 1 is shown as direction 2.
    const int nDirValue = common.nGetInt(nDirSetting) == 1 ? 1 : 2;
    CheckRadioButton(IDC_DIR1, IDC_DIR2, nDirValue == 1 ? IDC_DIR1 : IDC_DIR2);
    m_nShownDir = nDirValue;
    const int nSide = common.nGetInt(nRefSetting);
    // With direction 2 a stored side 1 checks the fourth side's radio, since 5 - 1 = 4. Side 0 is
    // not mirrored.
    if (nSide >= 0 && nSide <= 4)
        CheckRadioButton(IDC_REF0, IDC_REF4, IDC_REF0 + (nDirValue == 2 ? nMirrored(nSide) : nSide));
    if (CWnd* pIntersect = GetDlgItem(IDC_INTERSECT))
        pIntersect->ShowWindow(SW_HIDE);
}

void CRWallProp1::vApplyPreferences()
{
    using namespace wallprop1;
    CRCommon& common = *pDoc()->pGetCommon();
    const int nSel = (int)SendDlgItemMessage(IDC_TYPE, CB_GETCURSEL, 0, 0);
    // The list may show edited copies, so the choice is translated to the project's own type
    // before it is stored.
    CRWallType* pChosen = pProjectTypeAt(nSel);
    pDoc()->vSetCurrentWallType(pChosen);
    // The wall command gives a new wall the type the last one was drawn
    // with before the current type: the type chosen here as the default of
    // new walls must be the one the next wall drawn takes.
    pDoc()->vSetLastUsedWallType(pChosen);
    double d = 0.0;
    // A field that cannot be read leaves its setting as it was.
    if (wallsheetfields::bReadDouble(*this, IDC_LOWER, d))
        common.vSetReal(nLowerSetting, d);
    if (wallsheetfields::bReadDouble(*this, IDC_UPPER, d))
        common.vSetReal(nUpperSetting, d);
    if (wallsheetfields::bReadDouble(*this, IDC_ZDIFF, d))
        common.vSetReal(nZDiffSetting, d);
    if (wallsheetfields::bReadDouble(*this, IDC_OFFSET, d))
        common.vSetReal(nOffsetSetting, d);
    const int nDirValue = nCheckedDir();
    if (nDirValue != 0)
        common.vSetInt(nDirSetting, nDirValue);
    // The radio gives the side as shown; for direction 2 it is mirrored back before it is stored.
    if (const int nShown = nCheckedRef(); nShown >= 0)
        common.vSetInt(nRefSetting, nDirValue == 2 ? nMirrored(nShown) : nShown);
}

int CRWallProp1::nCheckedDir() const
{
    if (IsDlgButtonChecked(wallprop1::IDC_DIR1))
        return 1;
    if (IsDlgButtonChecked(wallprop1::IDC_DIR2))
        return 2;
    // No radio is checked when the walls differ in direction; 0 then tells vApply to leave nDir
    // alone.
    return 0;
}

int CRWallProp1::nCheckedRef() const
{
    // Gives the position as shown, not the stored side: the caller mirrors it for direction 2.
    for (int i = 0; i <= 4; ++i)
        if (IsDlgButtonChecked(wallprop1::IDC_REF0 + i))
            return i;
    return -1;
}

CRWallType* CRWallProp1::pChosenType() const
{
    const int nSel = (int)const_cast<CRWallProp1*>(this)->SendDlgItemMessage(wallprop1::IDC_TYPE, CB_GETCURSEL, 0, 0);
    return pListedType(nSel);
}

CRWallType* CRWallProp1::pListedType(int nIndex) const
{
    // Preference mode lists the sheet's working copies, and the wall sheet the project's types.
    if (!m_bPrefMode || m_pPrefTypes == nullptr)
        return wallsheetfields::pTypeAt(pDoc(), nIndex);
    return nIndex >= 0 && nIndex < m_pPrefTypes->GetSize() ? m_pPrefTypes->GetAt(nIndex) : nullptr;
}

CRWallType* CRWallProp1::pProjectTypeAt(int nIndex) const
{
    if (!m_bPrefMode || m_pPrefTypes == nullptr || nIndex < 0 || nIndex >= m_pPrefTypes->GetSize())
        return pListedType(nIndex);
    // The sheet writes its list back before the pages take OK: the project's
    // list then holds, in the same order, each edited copy's source and each
    // new type itself.
    if (m_pPrefTypes->GetAt(nIndex) == nullptr)
        return wallsheetfields::pTypeAt(pDoc(), nIndex);
    // An entry with a source is an edited copy and stands for that source. One without is new and
    // stands for itself.
    CRWallType* pSource = nIndex < m_pPrefTypes->m_aSources.GetSize() ? m_pPrefTypes->m_aSources.GetAt(nIndex) : nullptr;
    return pSource != nullptr ? pSource : m_pPrefTypes->GetAt(nIndex);
}

int CRWallProp1::nListedIndex(const CRWallType* pProjectType) const
{
    if (!m_bPrefMode || m_pPrefTypes == nullptr)
        return wallsheetfields::nTypeIndex(pDoc(), pProjectType);
    // The reverse of pProjectTypeAt, found by trying each entry up to the first null one. A null
    // or unlisted type gives -1, which means no selection.
    for (int i = 0; pListedType(i) != nullptr; ++i)
        if (pProjectType != nullptr && pProjectTypeAt(i) == pProjectType)
            return i;
    return -1;
}

void CRWallProp1::vFillTypeList(int nSelect)
{
    wallsheetfields::vFillTypes(*this, wallprop1::IDC_TYPE, [this](int i) { return pListedType(i); }, nSelect);
}

void CRWallProp1::vRefreshTypeList()
{
    int nSelect = (int)SendDlgItemMessage(wallprop1::IDC_TYPE, CB_GETCURSEL, 0, 0);
    int nCount = 0;
    while (pListedType(nCount) != nullptr)
        ++nCount;
    // The selection is kept by position. With entry 4 selected and three types left it falls back
    // to the first, and with none left to -1.
    if (nSelect >= nCount)
        nSelect = nCount > 0 ? 0 : -1;
    vFillTypeList(nSelect);
}

void CRWallProp1::OnOK()
{
    // The preference sheet hosting this page knows nothing of its fields.
    if (m_bPrefMode && m_bCreated)
        vApplyPreferences();
    CRPropPage::OnOK();
}

BOOL CRWallProp1::OnInitDialog()
{
    using namespace wallprop1;
    CRPropPage::OnInitDialog();
    m_bCreated = true;
    const int anLengths[4] = {IDC_LOWER, IDC_UPPER, IDC_ZDIFF, IDC_OFFSET};
    wallsheetfields::vSubclassNumbers(*this, m_aLengths, anLengths, 4, wallsheetfields::nLengthKind);
    if (m_bPrefMode)
    {
        if (CWnd* pLink = GetDlgItem(IDC_AUTODIM))
            pLink->ShowWindow(SW_HIDE);
        if (CWnd* pButton = GetDlgItem(IDC_PREFERENCES))
            pButton->ShowWindow(SW_HIDE);
        vShowPreferences();
        vEnableZDiff();
        vUpdatePicture();
        return TRUE;
    }
    int nSelect = -1;
    if (CRWall::bIdentical(1, m_aWalls))
        nSelect = wallsheetfields::nTypeIndex(pDoc(), wallsheetfields::pWallAt(m_aWalls, 0)->pGetType());
    // A type chosen on the other page before this window existed wins over the walls' own.
    if (m_nPendingType >= 0)
        nSelect = m_nPendingType;
    vFillTypeList(nSelect);
    vShowEdge(*this, IDC_LOWER, m_aWalls, 18, 22, dLower0, dLower1);
    vShowEdge(*this, IDC_UPPER, m_aWalls, 17, 21, dUpper0, dUpper1);
    wallsheetfields::vShowDouble(*this, IDC_ZDIFF, m_aWalls, 24, dPlateDiff);
    wallsheetfields::vShowDouble(*this, IDC_OFFSET, m_aWalls, 23, dOffset);
    CRWall* pFirst = wallsheetfields::pWallAt(m_aWalls, 0);
    int nCommonDir = CRWall::bIdentical(3, m_aWalls) ? pFirst->nDir : 0;
    if (nCommonDir == 1 || nCommonDir == 2)
        CheckRadioButton(IDC_DIR1, IDC_DIR2, nCommonDir == 1 ? IDC_DIR1 : IDC_DIR2);
    else
        nCommonDir = 0;
    // Zero stands for walls of mixed direction, and keeps the first click on a direction from
    // mirroring the side.
    m_nShownDir = nCommonDir;
    const int nSide = pFirst->nRef;
    if (CRWall::bIdentical(2, m_aWalls) && nSide >= 0 && nSide <= 4)
        CheckRadioButton(IDC_REF0, IDC_REF4, IDC_REF0 + (nCommonDir == 2 ? nMirrored(nSide) : nSide));
    bConvertDlgItemToHyperlink(GetSafeHwnd(), IDC_AUTODIM);
    CheckDlgButton(IDC_INTERSECT, BST_UNCHECKED);
    if (CWnd* pIntersect = GetDlgItem(IDC_INTERSECT))
        pIntersect->ShowWindow(m_bClosedChain ? SW_SHOW : SW_HIDE);
    // These two read the selected type and direction, so they come after both have been set.
    vEnableZDiff();
    vUpdatePicture();
    return TRUE;
}

BOOL CRWallProp1::OnSetActive()
{
    // The types may have changed while another page was in front, so the list is filled again on
    // each return.
    if (m_bPrefMode && m_bCreated)
        vRefreshTypeList();
    return CRPropPage::OnSetActive();
}

void CRWallProp1::vEnableZDiff()
{
    const CRWallType* pType = pChosenType();
    // The height difference applies between two layers, so the field is open only for types with
    // exactly two.
    wallsheetfields::vEnable(*this, wallprop1::IDC_ZDIFF, pType != nullptr && pType->nGetLayerCount() == 2);
}

UINT CRWallProp1::nSectionPicture(const CRWallType* pType, bool bDirection2)
{
    // Types with no more than one layer use 553, support types 557 and the others 555; direction 2
    // takes the next number. A two-layer support type in direction 2 gives 558.
    const UINT nBase = pType == nullptr || pType->nGetLayerCount() <= 1 ? 553 : pType->bIsSupport() ? 557 : 555;
    return nBase + (bDirection2 ? 1 : 0);
}

void CRWallProp1::vUpdatePicture()
{
    using namespace wallprop1;
    const bool bDirection2 = IsDlgButtonChecked(IDC_DIR2) == BST_CHECKED;
    m_nSectionPicture = nSectionPicture(pChosenType(), bDirection2);
    m_nDirectionPicture = nDirectionPicture(bDirection2);
    // A picture the resource library lacks leaves its frame empty.
    vShowKeptBitmap(GetDlgItem(IDC_SECTION), STM_SETIMAGE, m_pSectionBitmap, m_nSectionPicture);
    vShowKeptBitmap(GetDlgItem(IDC_DIRPICTURE), STM_SETIMAGE, m_pDirectionBitmap, m_nDirectionPicture);
}

void CRWallProp1::vOnTypeChange()
{
    const int nSel = (int)SendDlgItemMessage(wallprop1::IDC_TYPE, CB_GETCURSEL, 0, 0);
    if (!m_bPrefMode && m_pSheet != nullptr)
    {
        // The second page may not have a window yet; it then keeps the choice until it is created.
        if (m_pSheet->m_page2.m_bCreated)
            m_pSheet->m_page2.vShowType(nSel);
        else
            m_pSheet->m_page2.m_nPendingType = nSel;
    }
    vEnableZDiff();
    vUpdatePicture();
}

void CRWallProp1::vSelectType(int nIndex)
{
    if (!m_bCreated)
    {
        // Kept for OnInitDialog, as there is no list box to set yet.
        m_nPendingType = nIndex;
        return;
    }
    const CRWallType* pType = wallsheetfields::pTypeAt(pDoc(), nIndex);
    for (INT_PTR i = 0; i < m_aWalls.GetSize(); ++i)
    {
        CRWall* pWall = wallsheetfields::pWallAt(m_aWalls, i);
        bool bSelected = false;
        for (INT_PTR j = 0; j < m_pSheet->m_aWalls.GetSize(); ++j)
            bSelected = bSelected || m_pSheet->m_aWalls.GetAt(j) == pWall;
        // vApply gives the shown type to the whole run. If a wall that was not itself selected has
        // another type, the choice is therefore not taken over, and nothing on the page changes.
        if (!bSelected && pWall->pGetType() != pType)
            return;
    }
    // Setting the selection by message sends no CBN_SELCHANGE, so vOnTypeChange does not run and
    // pass the choice back. The field state and pictures must be refreshed here.
    SendDlgItemMessage(wallprop1::IDC_TYPE, CB_SETCURSEL, (WPARAM)nIndex, 0);
    vEnableZDiff();
    vUpdatePicture();
}

void CRWallProp1::vOnPreferences()
{
    CKapDoc* pProject = pDoc();
    CWnd* pMain = AfxGetMainWnd();
    if (pProject == nullptr || pMain == nullptr)
        return;
    CRWallType* pChosen = pChosenType();
    // The name is copied before the dialog opens, because the type may be gone when it closes.
    // From then on pChosen is only tested for null, not followed.
    const CString strName = pChosen != nullptr ? pChosen->m_strName : CString();
    vOpenProgramPreferences(pMain, pChosen);
    int nSelect = -1;
    for (int i = 0; CRWallType* p = wallsheetfields::pTypeAt(pProject, i); ++i)
        if (nSelect < 0 && pChosen != nullptr && p->m_strName == strName)
            nSelect = i;
    // A type that was renamed or removed is replaced by the first in the list.
    if (pChosen != nullptr && nSelect < 0 && wallsheetfields::pTypeAt(pProject, 0) != nullptr)
        nSelect = 0;
    vFillTypeList(nSelect);
    vEnableZDiff();
    vUpdatePicture();
}

void CRWallProp1::vOnAutoDimensions()
{
    CRPrefSheet sheet(strGetCommandText(wallprop1::nAutoDimCommand, 0, wallprop1::nAutoDimCommandMenu), CRPrefSheet::MODE_AUTO_DIMENSIONS);
    if (sheet.nDoModalEx(CRPrefSheet::AUTO_DIMENSIONS_PAGE_KEY) == IDOK && pDoc() != nullptr)
        pDoc()->vSetModified(true);
}

void CRWallProp1::vOnDirChange()
{
    using namespace wallprop1;
    const int nDirNow = nCheckedDir();
    if (m_nShownDir != 0 && nDirNow != 0 && nDirNow != m_nShownDir)
    {
        const int nShown = nCheckedRef();
        // Switching from direction 1 to 2 with side 1 shown checks radio 4. On storing, 4 is
        // mirrored back to 1, so the wall keeps its side and only the display changes. The radio
        // for side 0 stays.
        if (nShown >= 1)
            CheckRadioButton(IDC_REF0, IDC_REF4, IDC_REF0 + nMirrored(nShown));
    }
    // Remembered so that a second click on the same direction does not mirror again.
    m_nShownDir = nDirNow;
    vUpdatePicture();
}

void CRWallProp1::vApply()
{
    using namespace wallprop1;
    // Defaults are stored through OnOK; there are no walls to write to in that mode.
    if (m_bPrefMode)
        return;
    m_bIntersect = IsDlgButtonChecked(IDC_INTERSECT) == BST_CHECKED;
    const int nSel = (int)SendDlgItemMessage(IDC_TYPE, CB_GETCURSEL, 0, 0);
    CRWallType* pType = wallsheetfields::pTypeAt(pDoc(), nSel);
    double dLower = 0.0, dUpper = 0.0, dZDiff = 0.0, dOffsetValue = 0.0;
    const bool bLower = wallsheetfields::bReadDouble(*this, IDC_LOWER, dLower);
    const bool bUpper = wallsheetfields::bReadDouble(*this, IDC_UPPER, dUpper);
    const bool bZDiff = wallsheetfields::bReadDouble(*this, IDC_ZDIFF, dZDiff);
    const bool bOffset = wallsheetfields::bReadDouble(*this, IDC_OFFSET, dOffsetValue);
    if (bLower || bUpper)
    {
        // All four fields have been read by now, so rewriting the two heights in standard form
        // cannot affect the values applied. A height that could not be read is blanked.
        SetDlgItemText(IDC_LOWER, bLower ? wallsheetfields::strFormatLength(dLower) : CString());
        SetDlgItemText(IDC_UPPER, bUpper ? wallsheetfields::strFormatLength(dUpper) : CString());
    }
    const int nDirValue = nCheckedDir();
    const int nShown = nCheckedRef();
    for (INT_PTR i = 0; i < m_aWalls.GetSize(); ++i)
    {
        CRWall* pWall = wallsheetfields::pWallAt(m_aWalls, i);
        // Without a selected type each wall keeps its own, so walls of mixed types can still be
        // given a common height.
        if (pType != nullptr)
            pWall->vSetType(pType);
        for (short n = 0; n < 2; ++n)
        {
            if (bLower)
                pWall->vSetZ(n, CRWall::LEVEL_LOWER, dLower);
            if (bUpper)
                pWall->vSetZ(n, CRWall::LEVEL_UPPER, dUpper);
        }
        if (bZDiff)
            pWall->dPlateDiff = dZDiff;
        if (nDirValue != 0)
            pWall->nDir = (short)nDirValue;
        if (nShown >= 0)
            pWall->nRef = (short)(nDirValue == 2 ? nMirrored(nShown) : nShown);
        if (bOffset)
            pWall->dRefOffset = dOffsetValue;
        // The new values make the stored corners stale; the next refresh measures them again.
        pWall->bOutlineValid = 0;
    }
}
