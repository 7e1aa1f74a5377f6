/*
 * Edits the data of one or more floor trusses, or the document's defaults, through one page. The
 * constructors collect record pointers into m_aRecords, and what the page writes goes straight
 * into those records. OnInitDialog shows a value if the records agree on it and otherwise leaves
 * its control blank; clicks and leaving a field then just refresh the pictures. OnOK writes to all
 * records, skipping blank fields so that differing values survive, while the two check boxes are
 * written as they stand. m_bSettingsMode tells the defaults page, which also carries the z level,
 * from the truss page.
 */
#include "trussprops/RFloorTrussProp.h"

#include "app/KapDoc.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "truss/Truss.h"
#include "trussprops/RTrussSheet.h"

#include <cmath>
#include <cstdlib>

namespace kvfloortruss {

// The fields of the agreement test.
enum { FIELD_DEPTH = 0, FIELD_MIN_VERTICALS = 1, FIELD_RIGHT_TO_LEFT = 2, FIELD_FIXED_BAY = 3, FIELD_MAX_BAY = 4,
       // These numbers are handed to bAllSameFloorTrussValue, so they have to stay in step with
       // the fields it compares.
       FIELD_BAY_MODE = 5, FIELD_INSIDE_VERTICAL = 6 };
constexpr int nZLevelSetting = 99;
// Layout pictures: fixed bays (with heights that leave no room for
// verticals), fixed bays right to left, maximum bays; inside support.
constexpr int nFixedBad = 3002, nFixedRightToLeftBad = 3003, nMaxBad = 3004, nFixedRightToLeft = 3005,
              nMaxGood = 3006, nFixedGood = 3007, nSupport = 3008, nSupportVertical = 3009;

CString strEditText(CWnd* pPage, int nId)
{
    CString str;
    pPage->GetDlgItemText(nId, str);
    // atof reads a point as the decimal sign, so "2,5" has to become "2.5" or it would be read as
    // 2. Trimming makes a field of blanks count as empty.
    str.Replace(',', '.');
    str.Trim();
    return str;
}

} // namespace kvfloortruss

BEGIN_MESSAGE_MAP(CRFloorTrussProp, CRPropPage)
    ON_BN_CLICKED(CRFloorTrussProp::IDC_MAX, OnMaxBay)
    ON_BN_CLICKED(CRFloorTrussProp::IDC_FIXED, OnFixedBay)
    ON_BN_CLICKED(CRFloorTrussProp::IDC_RIGHT_TO_LEFT, OnLayoutChange)
    ON_EN_KILLFOCUS(CRFloorTrussProp::IDC_DEPTH, OnLayoutChange)
    ON_EN_KILLFOCUS(CRFloorTrussProp::IDC_MIN_VERTICALS, OnLayoutChange)
    ON_BN_CLICKED(CRFloorTrussProp::IDC_INSIDE_VERTICAL, OnInsideVertical)
END_MESSAGE_MAP()

CRFloorTrussProp::CRFloorTrussProp(CKapDoc* pDoc) : CRPropPage(IDD), m_bSettingsMode(1)
{
    // Without a document or its defaults the list stays empty, and OnInitDialog leaves the page's
    // controls unfilled.
    if (pDoc != nullptr && pDoc->pGetFloorTrussDefaults() != nullptr)
        m_aRecords.Add(pDoc->pGetFloorTrussDefaults());
}

CRFloorTrussProp::CRFloorTrussProp(const CObArray& aTrusses) : CRPropPage(IDD) { vCollectRecords(aTrusses); }

void CRFloorTrussProp::vCollectRecords(const CObArray& aTrusses)
{
    // Adds to the list without clearing it, which lets OnOK extend the first selection. Objects
    // that are not trusses are skipped, but the record pointer goes in untested, so later loops
    // check for null.
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i)))
            m_aRecords.Add(pTruss->pGetFloorTrussData());
}

BOOL CRFloorTrussProp::OnInitDialog()
{
    using namespace kvfloortruss;
    CRPropPage::OnInitDialog();
    if (m_aRecords.GetSize() == 0 || m_aRecords[0] == nullptr)
        return TRUE;
    const CRFloorTrussData& first = *m_aRecords[0];
    // The order here fixes the index of each edit in m_aEdits: 0 depth, 1 minimum verticals, 2
    // maximum bay, 3 fixed bay, 4 z level.
    const int anIds[5] = {IDC_DEPTH, IDC_MIN_VERTICALS, IDC_MAX_BAY, IDC_FIXED_BAY, IDC_ZLEVEL};
    for (int i = 0; i < 5; ++i)
        m_aEdits[i].bSubclassEdit(anIds[i], this, 161);
    m_pictureLayout.SubclassDlgItem(IDC_LAYOUT_PICTURE, this);
    m_pictureSupport.SubclassDlgItem(IDC_SUPPORT_PICTURE, this);
    auto bAgree = [this](int nField) { return bAllSameFloorTrussValue(m_aRecords, nField); };
    if (bAgree(FIELD_DEPTH))
        m_aEdits[0].vSetValue(first.m_dDepth, 2);
    if (bAgree(FIELD_MIN_VERTICALS))
        m_aEdits[1].vSetValue(first.m_dMinVerticals, 2);
    if (bAgree(FIELD_MAX_BAY))
        m_aEdits[2].vSetValue(first.m_dMaxBayLength, 2);
    if (bAgree(FIELD_FIXED_BAY))
        m_aEdits[3].vSetValue(first.m_dFixedBayLength, 2);
    if (bAgree(FIELD_RIGHT_TO_LEFT))
        CheckDlgButton(IDC_RIGHT_TO_LEFT, first.m_bRightToLeft ? BST_CHECKED : BST_UNCHECKED);
    if (bAgree(FIELD_INSIDE_VERTICAL))
        CheckDlgButton(IDC_INSIDE_VERTICAL, first.m_bInsideVertical ? BST_CHECKED : BST_UNCHECKED);
    // Any mode other than 0 means maximum bays. When the records differ neither button is set, and
    // OnOK then leaves each record's mode alone.
    if (bAgree(FIELD_BAY_MODE))
        CheckRadioButton(IDC_MAX, IDC_FIXED, first.m_nBayLengthMode != 0 ? IDC_MAX : IDC_FIXED);
    if (m_bSettingsMode) {
        // Shown as a whole number, rounded by adding a half: 2699.6 becomes 2700.
        if (CKapDoc* pDoc = pGetActiveDoc())
            m_aEdits[4].vSetValue(std::floor(pDoc->dGetCommonReal(nZLevelSetting) + 0.5), 0);
    } else {
        for (int nId : {int(IDC_ZLEVEL_LABEL), int(IDC_ZLEVEL)})
            if (CWnd* p = GetDlgItem(nId))
                p->ShowWindow(SW_HIDE);
    }
    // Runs last because both calls read the button states set above.
    vOnBayLengthType();
    vOnInsideVertical();
    return TRUE;
}

// The two choices stand in rows of their own with their lengths: each click
// keeps the other one off.
void CRFloorTrussProp::OnMaxBay()
{
    CheckRadioButton(IDC_MAX, IDC_FIXED, IDC_MAX);
    vOnBayLengthType();
}

void CRFloorTrussProp::OnFixedBay()
{
    CheckRadioButton(IDC_MAX, IDC_FIXED, IDC_FIXED);
    vOnBayLengthType();
}
void CRFloorTrussProp::OnLayoutChange() { vUpdatePicture(); }
void CRFloorTrussProp::OnInsideVertical() { vOnInsideVertical(); }

void CRFloorTrussProp::vUpdatePicture()
{
    using namespace kvfloortruss;
    const bool bMax = IsDlgButtonChecked(IDC_MAX) == BST_CHECKED;
    const bool bFixed = IsDlgButtonChecked(IDC_FIXED) == BST_CHECKED;
    // With neither bay type chosen there is no picture to pick and the old one stays. The window
    // test covers a page opened without records, where the picture control was not attached.
    if ((!bMax && !bFixed) || m_pictureLayout.m_hWnd == nullptr)
        return;
    const CString strDepth = strEditText(this, IDC_DEPTH);
    const CString strMin = strEditText(this, IDC_MIN_VERTICALS);
    // The depth has to be strictly greater: 300 against 300 already picks the picture for heights
    // that leave no room. Text that is no number counts as 0.
    const bool bValid = !strDepth.IsEmpty() && !strMin.IsEmpty() && std::atof(strDepth) > std::atof(strMin);
    int nBitmap;
    if (bFixed)
        nBitmap = IsDlgButtonChecked(IDC_RIGHT_TO_LEFT) != BST_CHECKED ? (bValid ? nFixedGood : nFixedBad)
                                                                       : (bValid ? nFixedRightToLeft : nFixedRightToLeftBad);
    else
        nBitmap = bValid ? nMaxGood : nMaxBad;
    m_pictureLayout.vSetBitmap(nBitmap, 0, true);
}

void CRFloorTrussProp::vOnBayLengthType()
{
    vUpdatePicture();
    // On the truss page the direction box can be used unless maximum bays are chosen. On the
    // settings page it is left as it is.
    if (!m_bSettingsMode)
        if (CWnd* p = GetDlgItem(IDC_RIGHT_TO_LEFT))
            p->EnableWindow(IsDlgButtonChecked(IDC_MAX) != BST_CHECKED);
}

void CRFloorTrussProp::vOnInsideVertical()
{
    if (m_pictureSupport.m_hWnd != nullptr)
        m_pictureSupport.vSetBitmap(IsDlgButtonChecked(IDC_INSIDE_VERTICAL) == BST_CHECKED
                                        ? kvfloortruss::nSupportVertical
                                        : kvfloortruss::nSupport,
                                    0, false);
}

void CRFloorTrussProp::OnOK()
{
    using namespace kvfloortruss;
    CRPropPage::OnOK();
    // A page that has no window has no controls to read, so the records stay as they are.
    if (m_hWnd == nullptr)
        return;
    // The other floor trusses of the chosen marks take the same values.
    if (!m_bSettingsMode)
        if (auto* pSheet = dynamic_cast<CRTrussSheet*>(m_pSheet))
            vCollectRecords(pSheet->m_aSameMark);
    auto vWrite = [this](int nId, double CRFloorTrussData::*pField) {
        const CString str = strEditText(this, nId);
        // A blank field means keep what is there. Trusses with depths 300 and 400 open with an
        // empty depth, and pressing OK without typing leaves both values.
        if (str.IsEmpty())
            return;
        for (INT_PTR i = 0; i < m_aRecords.GetSize(); ++i)
            if (m_aRecords[i] != nullptr)
                m_aRecords[i]->*pField = std::atof(str);
    };
    vWrite(IDC_DEPTH, &CRFloorTrussData::m_dDepth);
    // The z level belongs to the document and not to a record. On the truss page its field is
    // hidden and was not filled, so it is not read there.
    if (m_bSettingsMode)
        if (CKapDoc* pDoc = pGetActiveDoc(); pDoc != nullptr && !strEditText(this, IDC_ZLEVEL).IsEmpty())
            pDoc->vSetCommonReal(nZLevelSetting, std::atof(strEditText(this, IDC_ZLEVEL)));
    vWrite(IDC_MIN_VERTICALS, &CRFloorTrussData::m_dMinVerticals);
    const bool bMax = IsDlgButtonChecked(IDC_MAX) == BST_CHECKED;
    const bool bFixed = IsDlgButtonChecked(IDC_FIXED) == BST_CHECKED;
    for (INT_PTR i = 0; i < m_aRecords.GetSize(); ++i) {
        CRFloorTrussData* pRecord = m_aRecords[i];
        if (pRecord == nullptr)
            continue;
        // Without a chosen button the records keep their own modes, which may differ.
        if (bMax || bFixed)
            pRecord->m_nBayLengthMode = bMax ? 1 : 0;
        // Two-state boxes: every record takes what they show.
        pRecord->m_bRightToLeft = IsDlgButtonChecked(IDC_RIGHT_TO_LEFT) == BST_CHECKED ? 1 : 0;
        pRecord->m_bInsideVertical = IsDlgButtonChecked(IDC_INSIDE_VERTICAL) == BST_CHECKED ? 1 : 0;
    }
    // Both lengths are stored whichever mode is chosen, so the one not in use is still there when
    // the mode is switched.
    vWrite(IDC_MAX_BAY, &CRFloorTrussData::m_dMaxBayLength);
    vWrite(IDC_FIXED_BAY, &CRFloorTrussData::m_dFixedBayLength);
}
