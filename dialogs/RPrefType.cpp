/*
 * Runs a list box page over the sheet's working list of wall types. The message handlers forward
 * to public methods that open a dialog, change the list behind m_pTypes and then refill the list
 * box. A list box row is used directly as a position in that list, which holds while the list has
 * no null entry and the box keeps the order of insertion. Without a working list the box stays
 * empty and the actions return at once.
 */
#include "dialogs/RPrefType.h"

#include "dialogs/RPrefSheet.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "walls/RWallArchive.h"
#include "walls/RWallDefDlg.h"
#include "walls/RWallType.h"

#include <memory>

IMPLEMENT_DYNAMIC(CRPrefType, CPropertyPage)

BEGIN_MESSAGE_MAP(CRPrefType, CRPropPage)
    ON_BN_CLICKED(IDC_NEW, OnNew)
    ON_BN_CLICKED(IDC_EDIT, OnEdit)
    ON_BN_CLICKED(IDC_READ_ARCHIVE, OnReadArchive)
    ON_BN_CLICKED(IDC_SAVE_ARCHIVE, OnSaveArchive)
    ON_LBN_DBLCLK(IDC_TYPES, OnEdit)
    ON_LBN_SELCHANGE(IDC_TYPES, OnSelChange)
END_MESSAGE_MAP()

CRPrefType::CRPrefType() : CRPropPage(IDD) {}

BOOL CRPrefType::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    // The preselected type belongs to the project, so it is looked for among the sources and not
    // among the copies. Its position there serves as the row of its copy: the third source gives
    // row 2. With no match row 0 is selected.
    int nSelect = 0;
    if (m_pTypes != nullptr)
        for (INT_PTR i = 0; i < m_pTypes->m_aSources.GetSize(); ++i)
            if (m_pPreselected != nullptr && m_pTypes->m_aSources.GetAt(i) == m_pPreselected)
                nSelect = int(i);
    vFillList(nSelect);
    return TRUE;
}

void CRPrefType::OnNew() { vOnNew(); }
void CRPrefType::OnEdit() { vOnEdit(); }
void CRPrefType::OnReadArchive() { vOnReadArchive(); }
void CRPrefType::OnSaveArchive() { vOnSaveArchive(); }
void CRPrefType::OnSelChange() { vEnableButtons(); }

// The position of the first entry with that name in any letter case, or -1. Null entries are
// passed over, so a caller may use the entry found without testing it.
int CRPrefType::nFindName(const CString& strName) const
{
    for (INT_PTR i = 0; m_pTypes != nullptr && i < m_pTypes->GetSize(); ++i)
        if (const CRWallType* pType = m_pTypes->GetAt(i); pType != nullptr && pType->m_strName.CompareNoCase(strName) == 0)
            return int(i);
    return -1;
}

// Appends the names to aNames without emptying it first. An nExcept of -1 leaves nothing out,
// since no position is negative.
void CRPrefType::vGetNames(CStringArray& aNames, int nExcept) const
{
    for (INT_PTR i = 0; m_pTypes != nullptr && i < m_pTypes->GetSize(); ++i)
        if (const CRWallType* pType = m_pTypes->GetAt(i); pType != nullptr && i != nExcept)
            aNames.Add(pType->m_strName);
}

void CRPrefType::vFillList(int nSelect)
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_TYPES));
    if (pList == nullptr)
        return;
    // This also drops the current selection, so a caller that wants to keep it has to read it
    // before the call.
    pList->ResetContent();
    for (INT_PTR i = 0; m_pTypes != nullptr && i < m_pTypes->GetSize(); ++i)
        if (const CRWallType* pType = m_pTypes->GetAt(i))
            pList->AddString(pType->m_strName);
    // A position outside the rows, including the -1 of "no selection", falls back to the first
    // row: 5 with three rows selects row 0.
    if (pList->GetCount() > 0)
        pList->SetCurSel(nSelect >= 0 && nSelect < pList->GetCount() ? nSelect : 0);
    // SetCurSel sends no LBN_SELCHANGE, so the Edit button has to be updated here.
    vEnableButtons();
}

void CRPrefType::vEnableButtons()
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_TYPES));
    if (CWnd* pEdit = GetDlgItem(IDC_EDIT))
        pEdit->EnableWindow(pList != nullptr && pList->GetCurSel() >= 0 ? TRUE : FALSE);
}

void CRPrefType::vOnNew()
{
    if (m_pTypes == nullptr)
        return;
    CRWallDefDlg dlg(this);
    CStringArray aNames;
    vGetNames(aNames, -1);
    dlg.vSetUsedNames(aNames);
    if (dlg.DoModal() != IDOK)
        return;
    CRWallType* pNew = dlg.pTakeNewType();
    if (pNew == nullptr)
        return;
    // From here the working list owns the type; the dialog has given it up.
    m_pTypes->vAddNew(pNew);
    pNew->bShowTimberFrameNote();
    // The new type stands last: with four types before, the size is now 5 and row 4 is selected.
    vFillList(int(m_pTypes->GetSize()) - 1);
}

void CRPrefType::vOnEdit()
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_TYPES));
    const int nSel = pList != nullptr ? pList->GetCurSel() : -1;
    if (m_pTypes == nullptr || nSel < 0 || nSel >= m_pTypes->GetSize() || m_pTypes->GetAt(nSel) == nullptr)
        return;
    CRWallDefDlg dlg(this);
    // The type's own name is no clash: only a change of letter case.
    CStringArray aNames;
    vGetNames(aNames, nSel);
    dlg.vSetUsedNames(aNames);
    // The dialog is given the working copy itself, not the project's type.
    dlg.vSetWallType(m_pTypes->GetAt(nSel));
    // The name may have changed, so the rows are built again and the same one is selected.
    if (dlg.DoModal() == IDOK)
        vFillList(nSel);
}

void CRPrefType::vOnReadArchive()
{
    if (m_pTypes == nullptr)
        return;
    CRArchiveDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    CRWallTypeAr aRead;
    vReadWallArchive(dlg.m_strArchive, aRead);
    vTakeArchiveTypes(aRead);
}

void CRPrefType::vTakeArchiveTypes(CRWallTypeAr& aRead)
{
    if (m_pTypes == nullptr)
        return;
    for (INT_PTR i = 0; i < aRead.GetSize(); ++i)
    {
        // Each type read is owned here for one pass: it is either released into the working list
        // or deleted at the end of the pass.
        std::unique_ptr<CRWallType> pRead(aRead.GetAt(i));
        if (!pRead)
            continue;
        // The search covers types added in earlier passes, so a second archive entry of the same
        // name is compared with the first one and not added beside it.
        const int nAt = nFindName(pRead->m_strName);
        if (nAt < 0)
        {
            m_pTypes->vAddNew(pRead.release());
            continue;
        }
        CRWallType* pHeld = m_pTypes->GetAt(nAt);
        if (pHeld->bIsIdentical(*pRead))
            continue;
        CString strAsk, strFormat;
        strFormat.LoadString(IDS_ASK_REPLACE);
        strAsk.Format(strFormat, (LPCTSTR)pHeld->m_strName);
        // The entry keeps its place, so the walls of the project that use
        // it take the archive's values on OK.
        if (AfxMessageBox(strAsk, MB_YESNO | MB_ICONQUESTION) == IDYES)
            CRWallType::vCopyFrom(pHeld, pRead.get());
    }
    // The pointers still in the array now belong to the working list or are already deleted, so
    // they must not reach the caller.
    aRead.RemoveAll();
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_TYPES));
    vFillList(pList != nullptr ? pList->GetCurSel() : 0);
}

void CRPrefType::vOnSaveArchive()
{
    if (m_pTypes == nullptr)
        return;
    CRSaveDlg dlg(this);
    // The working list is written, so changes not yet confirmed by the sheet's OK go into the
    // archive too.
    if (dlg.DoModal() == IDOK)
        dlg.vWriteWallArchive(m_pTypes);
}
