/*
 * Edits several infill sections at once and then carries the result over to the project's default
 * section. The caller hands over the sections with vSetSections before the dialog opens.
 * OnInitDialog fills the combos and check boxes from the project's defaults and the two spacings
 * from the sections where these agree. OnOK writes to the sections what is chosen or filled in,
 * and copies the first section to the defaults last. The page keeps plain pointers, so the
 * sections must stay alive as long as it does.
 */
#include "trussprops/RSectionPage.h"
#include "runtime/DlgHelpers.h"

#include "app/KapDoc.h"
#include "floor/RInfillSection.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "truss/Truss.h"


namespace
{
constexpr UINT nSectionPageTemplateCt = 457;
constexpr int nCentreIdCt = 1467;
constexpr int nSpacingIdCt = 1466;
constexpr int nCeilingDirIdCt = 1462;
constexpr int nEavesBeamIdCt = 1391;
constexpr int nBinderLevelIdCt = 1463;
constexpr int nCollarDirIdCt = 2286;
constexpr int nAtticSpacingIdCt = 1465;
constexpr int nAtticDirIdCt = 1464;
// Controls that are switched on and off together with the attic; among them are the attic
// direction (1464), the collar direction (2286) and the attic spacing (1465).
constexpr int anAtticIdsCt[] = {1464, 2286, 1465, 1193, 1195, 1194, 1246, 1782};
constexpr UINT nLevelListCt = 64463;
constexpr UINT nDirectionListCt = 64458;
constexpr WORD nSectionNumberKindCt = 161;
// The section settings the listed sections are compared by.
constexpr int nSettingSpacingCt = 0;
constexpr int nSettingAtticSpacingCt = 2;
constexpr int nSettingDormerCt = 7;

// A string list: the first text holds the count, the entries follow.
CString strSectionValue(double d)
{
    CString str;
    str.Format("%f", d);
    return str;
}
}

BEGIN_MESSAGE_MAP(CRSectionPage, CRPropPage)
    ON_CBN_SELCHANGE(nCeilingDirIdCt, vOnDirectionChange)
    ON_CBN_SELCHANGE(nAtticDirIdCt, vOnDirectionChange)
END_MESSAGE_MAP()

CRSectionPage::CRSectionPage() : CRPropPage(nSectionPageTemplateCt) {}

// Replaces the earlier list rather than adding to it. It must run before OnInitDialog, which reads
// the list once to fill the spacings and to lock the attic controls.
void CRSectionPage::vSetSections(const CArray<CRInfillSection*, CRInfillSection*>& aSections)
{
    m_aSections.RemoveAll();
    m_aSections.Append(aSections);
}

BOOL CRSectionPage::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return TRUE;
    auto combo = [&](int nID) { return static_cast<CComboBox*>(GetDlgItem(nID)); };
    // The lists must be filled before SetCurSel below, since an index can be selected only once
    // its entry exists.
    vFillCombo(nLevelListCt, combo(nBinderLevelIdCt), FALSE, FALSE, FALSE);
    for (int nID : {nCeilingDirIdCt, nAtticDirIdCt, nCollarDirIdCt})
        vFillCombo(nDirectionListCt, combo(nID), FALSE, FALSE, FALSE);
    if (const CRInfillSection* pDefaults = pDoc->pGetInfillSectionDefaults())
    {
        combo(nBinderLevelIdCt)->SetCurSel(pDefaults->nGetBinderLevel());
        combo(nCeilingDirIdCt)->SetCurSel(pDefaults->nGetCeilingJoistDir());
        combo(nAtticDirIdCt)->SetCurSel(pDefaults->nGetAtticJoistDir());
        combo(nCollarDirIdCt)->SetCurSel(pDefaults->nGetCollarDir());
        CheckDlgButton(nCentreIdCt, pDefaults->bGetCentre() ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(nEavesBeamIdCt, pDefaults->bGetEavesBeam() ? BST_CHECKED : BST_UNCHECKED);
    }
    m_editSpacing.bSubclassEdit(nSpacingIdCt, this, nSectionNumberKindCt);
    m_editAtticSpacing.bSubclassEdit(nAtticSpacingIdCt, this, nSectionNumberKindCt);
    // Without sections the page still shows the defaults, but the spacings stay blank and the
    // attic controls keep their state.
    if (m_aSections.GetSize() == 0)
        return TRUE;

    const CRInfillSection* pFirst = m_aSections[0];
    CPBaseAr<CRInfillSection*> aSections;
    aSections.Copy(m_aSections);
    const bool bSameSpacing = bSameInfillValue(nSettingSpacingCt, aSections);
    const bool bSameAtticSpacing = bSameInfillValue(nSettingAtticSpacingCt, aSections);
    // A designed bounding truss without an attic leaves nothing to fill above.
    const bool bAtticLocked = !pFirst->bAtticEnabled() && bSameInfillValue(nSettingDormerCt, aSections);
    // Some of these controls may be absent from the template, hence the null test. A selection
    // that differs in the dormer setting leaves them enabled.
    for (int nID : anAtticIdsCt)
        if (CWnd* pItem = GetDlgItem(nID))
            pItem->EnableWindow(!bAtticLocked);
    if (bSameSpacing)
        SetDlgItemText(nSpacingIdCt, strSectionValue(pFirst->dGetSpacing()));
    if (bSameAtticSpacing)
        SetDlgItemText(nAtticSpacingIdCt, strSectionValue(pFirst->dGetAtticJoistSpacing()));
    // Formatting comes after the texts are set, because strSectionValue gives the raw "%f" form:
    // 600 arrives as "600.000000".
    m_editSpacing.vFormat(0, 3);
    m_editAtticSpacing.vFormat(0, 3);
    vOnDirectionChange();
    return TRUE;
}

// The first section with an attic decides and ends the loop; if none has one, the binder level
// combo keeps its state. The level can be chosen when either direction is at index 0: indexes 1
// and 0 enable it, 1 and 2 disable it. OnInitDialog calls this by hand because SetCurSel sends no
// CBN_SELCHANGE.
void CRSectionPage::vOnDirectionChange()
{
    for (INT_PTR i = 0; i < m_aSections.GetSize(); ++i)
    {
        const CRInfillSection* pSection = m_aSections[i];
        if (!pSection->bAtticEnabled())
            continue;
        auto selected = [&](int nID) { return static_cast<CComboBox*>(GetDlgItem(nID))->GetCurSel(); };
        GetDlgItem(nBinderLevelIdCt)->EnableWindow(selected(nCeilingDirIdCt) == 0 || selected(nAtticDirIdCt) == 0);
        return;
    }
}

void CRSectionPage::OnOK()
{
    auto each = [&](auto fn) {
        for (INT_PTR i = 0; i < m_aSections.GetSize(); ++i)
            fn(m_aSections[i]);
    };
    auto selected = [&](int nID) { return static_cast<CComboBox*>(GetDlgItem(nID))->GetCurSel(); };
    // GetCurSel gives -1 when nothing is selected, and then the sections keep their own values.
    // The same holds for the three direction combos.
    if (const int n = selected(nBinderLevelIdCt); n >= 0)
        each([&](CRInfillSection* p) { p->vSetBinderLevel(n); });
    if (const int n = selected(nCeilingDirIdCt); n >= 0)
        each([&](CRInfillSection* p) { p->vSetCeilingJoistDir(n); });
    if (const int n = selected(nAtticDirIdCt); n >= 0)
        each([&](CRInfillSection* p) { p->vSetAtticJoistDir(n); });
    if (const int n = selected(nCollarDirIdCt); n >= 0)
        each([&](CRInfillSection* p) { p->vSetCollarDir(n); });
    // The edits are normalized before their text is read, so atof works on the normalized form.
    m_editSpacing.vNormalize(1);
    m_editAtticSpacing.vNormalize(1);
    // A blank spacing means that the sections differ or that the user cleared it; either way they
    // keep their own spacings.
    if (const CString str = m_editSpacing.strGetText(); !str.IsEmpty())
        each([&](CRInfillSection* p) { p->vSetSpacing(atof(str)); });
    if (const CString str = m_editAtticSpacing.strGetText(); !str.IsEmpty())
        each([&](CRInfillSection* p) { p->vSetAtticJoistSpacing(atof(str)); });
    // A box in the undecided state writes nothing.
    if (const UINT n = IsDlgButtonChecked(nCentreIdCt); n != BST_INDETERMINATE)
        each([&](CRInfillSection* p) { p->vSetCentre(n == BST_CHECKED); });
    if (const UINT n = IsDlgButtonChecked(nEavesBeamIdCt); n != BST_INDETERMINATE)
        each([&](CRInfillSection* p) { p->vSetEavesBeam(n == BST_CHECKED); });

    // New sections start from what was chosen last.
    CKapDoc* pDoc = pGetActiveDoc();
    // This has to follow the setters above, so that the first section already carries the page's
    // values when it is copied. With an empty list the defaults stay as they were.
    CRInfillSection* pDefaults = pDoc != nullptr ? pDoc->pGetInfillSectionDefaults() : nullptr;
    // The project's section is stored with every field of a section's
    // record, so it takes the whole of the first one, not only the boxes.
    if (pDefaults != nullptr && m_aSections.GetSize() > 0)
        pDefaults->vCopyFrom(*m_aSections[0]);
}
