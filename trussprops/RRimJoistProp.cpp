/*
 * Edits a list of rim joist records through one set of controls. The constructor picks the mode:
 * with a document the list holds the project's default record, with an array of objects it holds
 * the records of the trusses in it. OnInitDialog shows a value where the records agree and leaves
 * the field blank where they differ, and OnOK passes over blank fields, so differing values
 * survive an untouched page. The records are changed in place through the stored pointers, so they
 * must outlive the page.
 */
#include "trussprops/RRimJoistProp.h"

#include "app/KapDoc.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/DlgHelpers.h"
#include "truss/Truss.h"
#include "trussprops/RTrussSheet.h"

#include <cstdlib>

namespace kvrimjoist {

// The fields of the agreement test.
enum { FIELD_DEPTH = 0, FIELD_SPACING = 1, FIELD_LEFT = 2, FIELD_RIGHT = 3 };
constexpr UINT IDS_LINK_TYPES = 62162;

// Turns the comma into a point because std::atof is to read the result: " 12,5 " comes back as
// "12.5". An empty field gives an empty string, which OnOK takes as no change.
CString strEditText(CWnd* pPage, int nId)
{
    CString str;
    pPage->GetDlgItemText(nId, str);
    str.Replace(',', '.');
    str.Trim();
    return str;
}

} // namespace kvrimjoist

CRRimJoistProp::CRRimJoistProp(CKapDoc* pDoc) : CRPropPage(IDD), m_bSettingsMode(1)
{
    if (pDoc != nullptr && pDoc->pGetRimJoistDefaults() != nullptr)
        m_aRecords.Add(pDoc->pGetRimJoistDefaults());
}

CRRimJoistProp::CRRimJoistProp(const CObArray& aTrusses) : CRPropPage(IDD) { vCollectRecords(aTrusses); }

void CRRimJoistProp::vCollectRecords(const CObArray& aTrusses)
{
    // Objects that are not trusses are passed over. A record pointer is added untested, which is
    // why OnOK checks each entry for null.
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i)))
            m_aRecords.Add(pTruss->pGetRimJoistData());
}

void CRRimJoistProp::DoDataExchange(CDataExchange* pDX)
{
    CRPropPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WEBS_SEPARATOR, m_sepWebs);
    DDX_Control(pDX, IDC_LINK_SEPARATOR, m_sepLink);
}

BOOL CRRimJoistProp::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    if (m_aRecords.GetSize() == 0 || m_aRecords[0] == nullptr)
        return TRUE;
    const CRRimJoistData& first = *m_aRecords[0];
    m_editDepth.bSubclassEdit(IDC_DEPTH, this, 161);
    m_editSpacing.bSubclassEdit(IDC_SPACING, this, 161);
    if (bAllSameRimJoistValue(m_aRecords, kvrimjoist::FIELD_DEPTH))
        m_editDepth.vSetValue(first.m_dDepth, 2);
    if (bAllSameRimJoistValue(m_aRecords, kvrimjoist::FIELD_SPACING))
        m_editSpacing.vSetValue(first.m_dSpacing, 2);
    for (int nEnd = 0; nEnd < 2; ++nEnd) {
        auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nEnd == 0 ? IDC_LEFT : IDC_RIGHT));
        if (pCombo == nullptr)
            continue;
        vFillComboFromStrings(kvrimjoist::IDS_LINK_TYPES, pCombo, TRUE, FALSE, FALSE, "");
        // Item data is the index plus one, so the first entry stands for link type 1 and 0 stays
        // free for no choice.
        for (int i = 0; i < pCombo->GetCount(); ++i)
            pCombo->SetItemData(i, DWORD_PTR(i + 1));
        if (m_bSettingsMode)
            continue;
        // The stored type is looked up by item data; if no item carries it, the combo stays
        // without a selection.
        if (bAllSameRimJoistValue(m_aRecords, nEnd == 0 ? kvrimjoist::FIELD_LEFT : kvrimjoist::FIELD_RIGHT))
            for (int i = 0; i < pCombo->GetCount(); ++i)
                if (int(pCombo->GetItemData(i)) == first.m_nLinkType[nEnd])
                    pCombo->SetCurSel(i);
    }
    // The link types belong to the members, not to the project's defaults.
    if (m_bSettingsMode)
        for (int nId : {int(IDC_LINK_SEPARATOR), int(IDC_LEFT_LABEL), int(IDC_RIGHT_LABEL), int(IDC_LEFT),
                        int(IDC_RIGHT)})
            if (CWnd* p = GetDlgItem(nId))
                p->ShowWindow(SW_HIDE);
    return TRUE;
}

void CRRimJoistProp::OnOK()
{
    CRPropPage::OnOK();
    if (m_hWnd == nullptr)
        return;
    // The other rim joists of the chosen marks take the same values.
    if (!m_bSettingsMode)
        if (auto* pSheet = dynamic_cast<CRTrussSheet*>(m_pSheet))
            vCollectRecords(pSheet->m_aSameMark);
    // Both texts are read once, after the same-mark records have joined the list, so the loop
    // writes equal values to old and new entries.
    const CString strDepth = kvrimjoist::strEditText(this, IDC_DEPTH);
    const CString strSpacing = kvrimjoist::strEditText(this, IDC_SPACING);
    for (INT_PTR i = 0; i < m_aRecords.GetSize(); ++i) {
        CRRimJoistData* pRecord = m_aRecords[i];
        if (pRecord == nullptr)
            continue;
        if (!strDepth.IsEmpty())
            pRecord->m_dDepth = std::atof(strDepth);
        if (!strSpacing.IsEmpty())
            pRecord->m_dSpacing = std::atof(strSpacing);
        if (m_bSettingsMode)
            continue;
        // A result of 0 or less leaves that end's link type alone, so ends shown blank because the
        // records differ keep their own types.
        for (int nEnd = 0; nEnd < 2; ++nEnd)
            if (const int nType = iGetComboSelData(static_cast<CComboBox*>(GetDlgItem(nEnd == 0 ? IDC_LEFT : IDC_RIGHT)));
                nType > 0)
                pRecord->vSetLinkType(nEnd, nType, true);
    }
}
