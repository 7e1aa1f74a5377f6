/*
 * Edits the title box texts, the production date and the transfer box, either for the trusses of
 * the sheet or, with m_bDefaults set, for the project's defaults. In the second case the page also
 * holds the client file choices and the rule for copying the project's texts. OnInitDialog records
 * in m_astrShown what it puts into the edits, and OnOK writes a text only if it differs from that
 * record. Configuration and file choices live in members while the page is open; they are
 * announced to the other pages at once through QuerySiblings and stored in the project by OnOK.
 * OnAllocateToAll writes the texts to the project's trusses without storing them as defaults.
 */
#include "trussprops/RTrussDraw.h"

#include "app/KapDoc.h"
#include "designlink/DesignProgramState.h"
#include "designlink/ZolConfigFiles.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/win32/WinProfile.h"
#include "project/DesignCodeFile.h"
#include "project/RCommon.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/DlgHelpers.h"
#include "truss/Truss.h"
#include "trussprops/RTrussSheet.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr UINT nDrawPageTemplateCt = 266;
constexpr int nTransferIdCt = 1151;
constexpr int nInsertIdCt = 1386;
constexpr UINT nInsertBitmapCt = 2528;
constexpr int nProductionDateIdCt = 2042;
constexpr int nQuorrelIdCt = 2333;
// The edits of the text kinds 15 to 21, in kind order.
constexpr int anTextIdsCt[7] = {1000, 1001, 1002, 1003, 1147, 1148, 1149};
// Edit i holds text kind 15 + i, so edit 1147 at index 4 holds kind 19.
constexpr int nFirstTextKindCt = 15;
constexpr int nTransferCheckCt = 22;
constexpr int nRetrieveIdCt = 1189;
constexpr int nDrawSheetApplyIdCt = 1248;
constexpr UINT nDrawReplaceQuestionCt = 63113;
constexpr UINT nDrawAllocateQuestionCt = 62942;
// The project's texts 0 to 6 and the default member texts 7 to 13.
constexpr int nFirstDefaultJobTextCt = 7;
constexpr int nDrawingNoJobTextCt = 6;
// This is the default text of the edit at index 4: 7 + 4 = 11. OnRetrieveTexts relies on that
// pairing.
constexpr int nDefaultJobNoJobTextCt = 11;
constexpr int nTransferSettingCt = 11;
constexpr int nProductionDateSettingCt = 22;
constexpr int nCopyChoiceSettingCt = 323;
constexpr int nAlwaysCopyDrawingNoFlagCt = 27;
constexpr char cCurrencySignCt = '\xA4';

CString strDrawText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}
constexpr int nProductionDateCheckCt = 150;

// The client files of the truss design program (settings sheet only).
constexpr int nClientGroupIdCt = 1193;
constexpr int nClientTransferIdCt = 1407;
constexpr int nConfigurationLabelIdCt = 1194;
constexpr int nConfigurationIdCt = 1408;
constexpr int nLocalFilesIdCt = 1809;
constexpr int nDeleteLocalFilesIdCt = 1013;
constexpr int nLanguageLabelIdCt = 1282;
constexpr int nLanguageIdCt = 2183;
// The controls for the client files, listed so that they can be hidden together when trusses are
// edited.
constexpr int anClientIdsCt[] = {nClientTransferIdCt, nLocalFilesIdCt, nConfigurationIdCt, nClientGroupIdCt,
                                 nConfigurationLabelIdCt, nDeleteLocalFilesIdCt, nLanguageLabelIdCt, nLanguageIdCt};
constexpr int nConfigurationSettingCt = 79;
constexpr int nClientTransferSettingCt = 78;
constexpr int nLocalFilesSettingCt = 227;
constexpr int nLanguageSettingCt = 25;
constexpr UINT nQueryDesignCodeCt = 32769;
constexpr UINT nQueryConfigurationCt = 32774;
constexpr UINT nQueryClientOptionCt = 32781;
constexpr UINT nDefaultItemTextCt = 64292;
// The wizard's copying of the layout texts (settings sheet of a project only).
constexpr int nCopyGroupIdCt = 1195;
// The three radio buttons must keep consecutive numbers: OnCopyChoice and vInitDefaults reach them
// as 1026 plus the choice 0, 1 or 2.
constexpr int nCopyYesIdCt = 1026;
constexpr int nCopyNoQuestionIdCt = 1027;
constexpr int nCopyNoIdCt = 1028;
constexpr int nAlwaysDrawingNoIdCt = 1036;
constexpr int anCopyIdsCt[] = {nAlwaysDrawingNoIdCt, nCopyYesIdCt, nCopyNoQuestionIdCt, nCopyNoIdCt, nCopyGroupIdCt};
}

BEGIN_MESSAGE_MAP(CRTrussDraw, CRPropPage)
    ON_BN_CLICKED(nRetrieveIdCt, OnRetrieveTexts)
    ON_BN_CLICKED(nDrawSheetApplyIdCt, OnAllocateToAll)
    ON_BN_CLICKED(nClientTransferIdCt, OnTransferFiles)
    ON_BN_CLICKED(nLocalFilesIdCt, OnLocalFiles)
    ON_CBN_SELCHANGE(nConfigurationIdCt, OnConfigurationChange)
    ON_BN_CLICKED(nDeleteLocalFilesIdCt, OnDeleteLocalFiles)
    ON_BN_CLICKED(nCopyYesIdCt, OnCopyChoice)
    ON_BN_CLICKED(nCopyNoQuestionIdCt, OnCopyChoice)
    ON_BN_CLICKED(nCopyNoIdCt, OnCopyChoice)
    ON_MESSAGE(PSM_QUERYSIBLINGS, OnQuerySiblings)
END_MESSAGE_MAP()

CRTrussDraw::CRTrussDraw() : CRPropPage(nDrawPageTemplateCt)
{
    // The choices are loaded here already, so strGetTimberFile can use them before the page has a
    // window. vInitDefaults loads them again when the page opens.
    if (CKapDoc* pDoc = pGetActiveDoc(); pDoc != nullptr && pDoc->pGetCommon() != nullptr)
    {
        m_nConfiguration = pDoc->nGetCommonInt(nConfigurationSettingCt);
        m_nTransferFiles = pDoc->nGetCommonInt(nClientTransferSettingCt);
        m_nLocalFiles = pDoc->nGetCommonInt(nLocalFilesSettingCt);
        m_nCopyTexts = pDoc->nGetCommonInt(nCopyChoiceSettingCt);
    }
}

// Works from the choices held by the page, which may not have been stored in the project yet.
// Without a document the result is empty.
CString CRTrussDraw::strGetTimberFile(CKapDoc* pDoc) const
{
    return pDoc != nullptr ? pDoc->strFindDataFile(m_nConfiguration, m_nLocalFiles == 0, 0) : CString();
}

void CRTrussDraw::vFillClientChoices(int nDesignCode)
{
    vFillConfigCombo(static_cast<CComboBox*>(GetDlgItem(nConfigurationIdCt)), nDesignCode);
    vFillLanguages(nDesignCode);
}

// Refills the language combo from LANG.INI, which lists a count and the names under the keys 1 to
// that count. The choice is remembered as text, not as an index, because the list is rebuilt. On a
// refill that text is the current selection; on the first fill it is the project's stored
// language.
void CRTrussDraw::vFillLanguages(int nDesignCode)
{
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nLanguageIdCt));
    CKapDoc* pDoc = pGetActiveDoc();
    if (pCombo == nullptr || pDoc == nullptr)
        return;
    CString strChoice;
    if (const int nSel = pCombo->GetCurSel(); nSel >= 0)
        pCombo->GetLBText(nSel, strChoice);
    else
        strChoice = pDoc->pGetCommon()->strGetText(nLanguageSettingCt);
    CString strFolder;
    (void)nDesignCode;
    bGetZolSystemFolder(strFolder);
    const CString strIni = strFolder + "LANG.INI";
    const int nCount = (int)GetPrivateProfileInt("Languages", "Count", 0, strIni);
    pCombo->ResetContent();
    // Item data 0 marks the default entry; OnOK looks for it to store an empty language. AddString
    // returns the index of the new item, so the data lands on the right one.
    pCombo->SetItemData(pCombo->AddString(strDrawText(nDefaultItemTextCt)), 0);
    pCombo->EnableWindow(nCount > 0 ? TRUE : FALSE);
    // Without listed languages the default is the sole entry, and the combo was disabled just
    // above.
    if (nCount <= 0)
    {
        pCombo->SetCurSel(0);
        return;
    }
    for (int i = 1; i <= nCount; ++i)
    {
        CString strKey, strLanguage;
        strKey.Format("%i", i);
        // The text buffer must be released before the string is used again, so that its length
        // matches what was read. A key without a value is skipped, so gaps in the numbering do no
        // harm.
        GetPrivateProfileString("Languages", strKey, "", strLanguage.GetBuffer(256), 256, strIni);
        strLanguage.ReleaseBuffer();
        if (!strLanguage.IsEmpty())
            pCombo->SetItemData(pCombo->AddString(strLanguage), DWORD_PTR(i));
    }
    // Index 0 serves both as the default and as the sign that nothing has been found yet, so an
    // unknown language ends up at the default.
    int nSelect = 0;
    if (!strChoice.IsEmpty())
    {
        CString strWanted = strChoice;
        strWanted.MakeLower();
        // The "(default)" item is the last one looked at.
        for (int i = 1; i <= pCombo->GetCount() && nSelect == 0; ++i)
        {
            // With three items the order is 1, 2, 0. The comparison ignores case and accepts a
            // beginning: a stored "eng" selects an item "English".
            const int nItem = i % pCombo->GetCount();
            CString strItem;
            pCombo->GetLBText(nItem, strItem);
            strItem.MakeLower();
            if (strItem.Left(strWanted.GetLength()) == strWanted)
                nSelect = nItem;
        }
    }
    pCombo->SetCurSel(nSelect);
}

// Called when the page opens and after deleting, so the button can be used only while there are
// local files to delete.
void CRTrussDraw::vCheckLocalFiles()
{
    if (CWnd* pDelete = GetDlgItem(nDeleteLocalFilesIdCt))
        pDelete->EnableWindow(bAnyLocalClientFile(pGetActiveDoc()) ? TRUE : FALSE);
}

void CRTrussDraw::vShowCopyChoice(bool bShow)
{
    for (int nID : anCopyIdsCt)
        if (CWnd* pWnd = GetDlgItem(nID))
            pWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CRTrussDraw::OnCopyChoice()
{
    // The position of the checked button is the value stored later: 0 for the first, 1 for the one
    // without a question, 2 for no copying.
    for (int i = 0; i < 3; ++i)
        if (IsDlgButtonChecked(nCopyYesIdCt + i) == BST_CHECKED)
            m_nCopyTexts = short(i);
    // Without the question the drawing number is copied with the rest.
    if (CWnd* pAlways = GetDlgItem(nAlwaysDrawingNoIdCt))
        pAlways->EnableWindow(IsDlgButtonChecked(nCopyNoQuestionIdCt) == BST_CHECKED ? FALSE : TRUE);
}

// The flag goes straight into the project. Hidden controls must not overwrite it: in a project
// with bViewerFile set, vInitDefaults hides the group and leaves its box unset.
void CRTrussDraw::vReadBackCopyChoice()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetCommon() == nullptr || GetDlgItem(nAlwaysDrawingNoIdCt) == nullptr ||
        !GetDlgItem(nAlwaysDrawingNoIdCt)->IsWindowVisible())
        return;
    pDoc->pGetCommon()->vSetFlag(nAlwaysCopyDrawingNoFlagCt,
                                 IsDlgButtonChecked(nAlwaysDrawingNoIdCt) == BST_CHECKED ? 1 : 0);
}

void CRTrussDraw::OnTransferFiles()
{
    vReadBackCopyChoice();
    const short nBefore = m_nTransferFiles;
    m_nTransferFiles = IsDlgButtonChecked(nClientTransferIdCt) == BST_CHECKED ? 1 : 0;
    // A configuration can be chosen only while the files are to be transferred.
    if (CWnd* pCombo = GetDlgItem(nConfigurationIdCt))
        pCombo->EnableWindow(m_nTransferFiles != 0 ? TRUE : FALSE);
    // The other pages hear about the option only when its value has really changed.
    if (m_nTransferFiles != nBefore)
        QuerySiblings(nQueryClientOptionCt, m_nTransferFiles);
}

void CRTrussDraw::OnLocalFiles()
{
    vReadBackCopyChoice();
    const short nBefore = m_nLocalFiles;
    m_nLocalFiles = IsDlgButtonChecked(nLocalFilesIdCt) == BST_CHECKED ? 1 : 0;
    if (m_nLocalFiles != nBefore)
        QuerySiblings(nQueryClientOptionCt, m_nLocalFiles);
}

void CRTrussDraw::OnConfigurationChange()
{
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nConfigurationIdCt));
    if (pCombo == nullptr || pCombo->GetCurSel() < 0)
        return;
    // The configuration number is the item data, not the position in the list, so it keeps its
    // meaning when the combo is refilled for another design code.
    m_nConfiguration = short(pCombo->GetItemData(pCombo->GetCurSel()));
    QuerySiblings(nQueryConfigurationCt, m_nConfiguration);
}

void CRTrussDraw::OnDeleteLocalFiles()
{
    bDeleteClientFiles(true);
    // Looks at the files again instead of assuming that the deletion succeeded, so the button
    // stays enabled if some are left.
    vCheckLocalFiles();
}

// Reacts to a change of the design code, which arrives in lParam, by refilling the configurations
// and languages for it. Returning 0 lets the sheet pass the message on to its remaining pages; a
// nonzero result would stop it.
LRESULT CRTrussDraw::OnQuerySiblings(WPARAM wParam, LPARAM lParam)
{
    if (!m_bDefaults || wParam != nQueryDesignCodeCt || m_hWnd == nullptr)
        return 0;
    vFillClientChoices(int(lParam));
    if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nConfigurationIdCt)))
        QuerySiblings(nQueryConfigurationCt, pCombo->GetCurSel());
    return 0;
}

CRTrussSheet* CRTrussDraw::pGetSheet() const { return dynamic_cast<CRTrussSheet*>(m_pSheet); }

// Planks carry no title box of their own: the first other member speaks for
// the selection.
CRTruss* CRTrussDraw::pGetReference() const
{
    CRTrussSheet* pSheet = pGetSheet();
    if (pSheet == nullptr || pSheet->m_aTrusses.GetSize() == 0)
        return nullptr;
    for (INT_PTR i = 0; i < pSheet->m_aTrusses.GetSize(); ++i)
        if (pSheet->m_aTrusses.pGetTruss(i)->m_Type.m_nFamily != 3)
            return pSheet->m_aTrusses.pGetTruss(i);
    // A selection of nothing but planks is represented by its first member, so the result is null
    // only without a sheet or with an empty list.
    return pSheet->m_aTrusses.pGetTruss(0);
}

BOOL CRTrussDraw::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    if (m_bDefaults)
    {
        vInitDefaults();
        return TRUE;
    }
    if (CWnd* pRetrieve = GetDlgItem(nRetrieveIdCt))
        pRetrieve->ShowWindow(SW_HIDE);
    // The client files are the project's: a truss has none of its own.
    for (int nID : anClientIdsCt)
        if (CWnd* pWnd = GetDlgItem(nID))
            pWnd->ShowWindow(SW_HIDE);
    vShowCopyChoice(false);
    CRTruss* pReference = pGetReference();
    if (pReference == nullptr)
        return TRUE;
    // The sheet needs no test here: pGetReference has returned a truss, which it can do only with
    // a sheet at hand.
    CRTrussAr* pEdited = &pGetSheet()->m_aTrusses;
    for (int i = 0; i < 7; ++i)
    {
        const int nKind = nFirstTextKindCt + i;
        // A text on which the trusses differ is shown and recorded as empty. If the user leaves it
        // so, OnOK finds no difference and the trusses keep their own texts.
        m_astrShown[i] = pReference->bIdentical(nKind, pEdited) ? pReference->GetTextField(nKind) : CString();
        SetDlgItemText(anTextIdsCt[i], m_astrShown[i]);
    }
    // The eighth slot of the record belongs to the production date.
    m_astrShown[7] = pReference->bIdentical(nProductionDateCheckCt, pEdited) ? pReference->m_strSetting22 : CString();
    SetDlgItemText(nProductionDateIdCt, m_astrShown[7]);

    m_btnTransfer.SubclassDlgItem(nTransferIdCt, this);
    if (pReference->bIdentical(nTransferCheckCt, pEdited))
    {
        // With one common value the box needs two states only. Otherwise it starts undecided, and
        // OnOK then leaves the setting of the trusses alone.
        m_btnTransfer.SetButtonStyle(BS_AUTOCHECKBOX);
        m_btnTransfer.SetCheck(pReference->m_nSetting11 != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
    else
        m_btnTransfer.SetCheck(BST_INDETERMINATE);

    // Comes after the check mark is set, because the rules are applied at once to the state of the
    // box.
    vAttachControls();
    return TRUE;
}

// The transfer box governs the texts (and the retrieve button); the insert
// button types into the same texts.
void CRTrussDraw::vAttachControls()
{
    m_btnQuorrel.bAttach(nQuorrelIdCt, this);
    std::vector<HWND> aTargets;
    for (int nID : anTextIdsCt)
        if (CWnd* pEdit = GetDlgItem(nID))
        {
            m_btnTransfer.vAddRule(pEdit, 1, 2);
            aTargets.push_back(pEdit->m_hWnd);
        }
    if (CWnd* pRetrieve = GetDlgItem(nRetrieveIdCt))
        m_btnTransfer.vAddRule(pRetrieve, 1, 2);
    // Applies the rules once for the starting state; they must have been added before this.
    m_btnTransfer.vApplyRule(m_btnTransfer.GetCheck());
    m_btnInsert.SubclassDlgItem(nInsertIdCt, this);
    m_btnInsert.bSetBitmap(nInsertBitmapCt);
    m_btnInsert.vSetText("%");
    // The insert button gets the window handles of the text edits that exist in the template; the
    // date edit is not among them.
    m_btnInsert.vAddTargets(aTargets);
}

void CRTrussDraw::OnOK()
{
    CRTrussSheet* pSheet = pGetSheet();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetCommon() == nullptr)
        return;
    if (m_bDefaults)
    {
        for (int i = 0; i < 7; ++i)
        {
            CString strText;
            GetDlgItemText(anTextIdsCt[i], strText);
            // The edits map to the default texts 7 to 13, so edit 0 writes text 7 and edit 6
            // writes text 13. Texts that vInitDefaults copied from the project differ from the
            // record and are stored here too.
            if (strText != m_astrShown[i])
                pDoc->m_asString.SetAt(nFirstDefaultJobTextCt + i, strText);
        }
        CString strDate;
        GetDlgItemText(nProductionDateIdCt, strDate);
        if (strDate != m_astrShown[7])
            pDoc->pGetCommon()->vSetText(nProductionDateSettingCt, strDate);
        if (const int nCheck = m_btnTransfer.GetCheck(); nCheck != BST_INDETERMINATE)
            pDoc->pGetCommon()->vSetInt(nTransferSettingCt, nCheck == BST_CHECKED ? 1 : 0);
        CRCommon* pC = pDoc->pGetCommon();
        pC->vSetInt(nClientTransferSettingCt, m_nTransferFiles);
        pC->vSetInt(nLocalFilesSettingCt, m_nLocalFiles);
        if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nConfigurationIdCt)); pCombo != nullptr && pCombo->GetCurSel() >= 0)
            pC->vSetInt(nConfigurationSettingCt, int(pCombo->GetItemData(pCombo->GetCurSel())));
        if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nLanguageIdCt)); pCombo != nullptr && pCombo->GetCurSel() >= 0)
        {
            CString strLanguage;
            // The default entry is stored as an empty text, not by its caption; vFillLanguages
            // turns an empty text back into item 0.
            if (pCombo->GetItemData(pCombo->GetCurSel()) != 0)
                pCombo->GetLBText(pCombo->GetCurSel(), strLanguage);
            pC->vSetText(nLanguageSettingCt, strLanguage);
        }
        pC->vSetInt(nCopyChoiceSettingCt, m_nCopyTexts);
        // Must run while the controls still exist, as it reads the box itself.
        vReadBackCopyChoice();
        return;
    }
    if (pSheet == nullptr)
        return;
    // Trusses of the same mark take the changes as well, though they had no part in deciding what
    // was shown as common.
    CRTrussAr aTargets;
    aTargets.Append(pSheet->m_aTrusses);
    aTargets.Append(pSheet->m_aSameMark);
    auto each = [&](auto fn) {
        for (INT_PTR i = 0; i < aTargets.GetSize(); ++i)
            fn(aTargets.pGetTruss(i));
    };
    for (int i = 0; i < 7; ++i)
    {
        CString strText;
        GetDlgItemText(anTextIdsCt[i], strText);
        // Clearing a text that was shown is a change and empties it in the targets; a field that
        // was blank from the start and stays blank is not.
        if (strText != m_astrShown[i])
            each([&](CRTruss* t) { t->vSetTextField(nFirstTextKindCt + i, strText); });
    }
    CString strDate;
    GetDlgItemText(nProductionDateIdCt, strDate);
    if (strDate != m_astrShown[7])
        each([&](CRTruss* t) { t->m_strSetting22 = strDate; });
    if (const int nCheck = m_btnTransfer.GetCheck(); nCheck != BST_INDETERMINATE)
        each([&](CRTruss* t) { t->m_nSetting11 = nCheck == BST_CHECKED ? 1 : 0; });
}

void CRTrussDraw::vInitDefaults()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetCommon() == nullptr)
        return;
    for (int i = 0; i < 7; ++i)
    {
        // The record is taken before any project text is copied in further down. That makes a
        // copied text count as a change when OnOK compares.
        m_astrShown[i] = pDoc->strGetJobText(nFirstDefaultJobTextCt + i);
        SetDlgItemText(anTextIdsCt[i], m_astrShown[i]);
    }
    m_astrShown[7] = pDoc->pGetCommon()->strGetText(nProductionDateSettingCt);
    SetDlgItemText(nProductionDateIdCt, m_astrShown[7]);

    m_btnTransfer.SubclassDlgItem(nTransferIdCt, this);
    m_btnTransfer.SetButtonStyle(BS_AUTOCHECKBOX);
    m_btnTransfer.SetCheck(pDoc->nGetCommonInt(nTransferSettingCt) != 0 ? BST_CHECKED : BST_UNCHECKED);
    vAttachControls();

    // A sheet kept from an earlier showing takes the project's choices anew.
    m_nConfiguration = pDoc->nGetCommonInt(nConfigurationSettingCt);
    m_nTransferFiles = pDoc->nGetCommonInt(nClientTransferSettingCt);
    m_nLocalFiles = pDoc->nGetCommonInt(nLocalFilesSettingCt);
    // The value is added to a control number below, so it is held within 0 to 2: a stored 5
    // selects the third button, 1026 + 2 = 1028.
    m_nCopyTexts = short(std::clamp(int(pDoc->nGetCommonInt(nCopyChoiceSettingCt)), 0, 2));
    // A project opened from a viewer package is no wizard's to fill.
    vShowCopyChoice(pDoc->bViewerFile == 0);
    if (pDoc->bViewerFile == 0)
    {
        CheckRadioButton(nCopyYesIdCt, nCopyNoIdCt, nCopyYesIdCt + m_nCopyTexts);
        CheckDlgButton(nAlwaysDrawingNoIdCt,
                       pDoc->pGetCommon()->bGetFlag(nAlwaysCopyDrawingNoFlagCt) ? BST_CHECKED : BST_UNCHECKED);
        // CheckRadioButton sends no click, so the handler is called to set the enabled state of
        // the drawing number box.
        OnCopyChoice();
    }
    CheckDlgButton(nClientTransferIdCt, m_nTransferFiles != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(nLocalFilesIdCt, m_nLocalFiles != 0 ? BST_CHECKED : BST_UNCHECKED);
    // The lists must be filled before the stored configuration is looked up among their items.
    vFillClientChoices(pDoc->eDesignCode);
    if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nConfigurationIdCt)))
    {
        // If the stored configuration is not offered for this design code, the first item is
        // taken. m_nConfiguration then follows the item selected, so page, combo and siblings
        // agree.
        int nSelect = 0;
        for (int i = 0; i < pCombo->GetCount(); ++i)
            if (pCombo->GetItemData(i) == DWORD_PTR(m_nConfiguration))
                nSelect = i;
        pCombo->SetCurSel(nSelect);
        pCombo->EnableWindow(m_nTransferFiles != 0 ? TRUE : FALSE);
        m_nConfiguration = short(pCombo->GetItemData(nSelect));
        QuerySiblings(nQueryConfigurationCt, m_nConfiguration);
    }
    vCheckLocalFiles();

    // The steps below change the edits, not the project; the texts are stored by OnOK.
    if (!m_bCopyOnOpening)
        return;
    const int nChoice = pDoc->nGetCommonInt(nCopyChoiceSettingCt);
    // Choice 0 asks only if a filled text would be replaced. Choice 1 copies without asking, and
    // choice 2 copies nothing here.
    if (nChoice == 0)
    {
        if (nCompareProjectTexts() == 2)
        {
            if (AfxMessageBox(strDrawText(nDrawReplaceQuestionCt), MB_YESNO | MB_ICONQUESTION) == IDYES)
                vCopyProjectTexts();
            else
                // Empty fields take the project's texts all the same.
                vCopyProjectTexts(true);
        }
        else
            vCopyProjectTexts();
    }
    else if (nChoice == 1)
        vCopyProjectTexts();
    // Choices 0 and 2 can still take over the drawing number through the flag. This runs last, so
    // it also applies after the user has answered No.
    if (nChoice != 1 && pDoc->pGetCommon()->bGetFlag(nAlwaysCopyDrawingNoFlagCt))
        SetDlgItemText(anTextIdsCt[nDrawingNoJobTextCt], pDoc->strGetJobText(nDrawingNoJobTextCt));
}

// Tells what copying the project's texts would do: 0 changes nothing, 1 fills empty fields only, 2
// replaces at least one filled text. An empty project text has nothing to offer and is not
// counted.
int CRTrussDraw::nCompareProjectTexts() const
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 0;
    int nResult = 0;
    for (int i = 0; i < 7; ++i)
    {
        const CString strJob = pDoc->strGetJobText(i);
        CString strText;
        GetDlgItemText(anTextIdsCt[i], strText);
        // A text with a placeholder is the user's own pattern: it is kept.
        if (strJob.IsEmpty() || strText.Find('%') >= 0)
            continue;
        // std::max keeps a 2 found earlier: an edit that differs followed by an empty one still
        // gives 2.
        if (strText.IsEmpty())
            nResult = std::max(nResult, 1);
        else if (strText != strJob)
            nResult = 2;
    }
    return nResult;
}

// Follows the same exceptions as nCompareProjectTexts: empty project texts and edits with a
// placeholder are passed over. With bEmptyOnly a filled edit is left alone as well.
void CRTrussDraw::vCopyProjectTexts(bool bEmptyOnly)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    for (int i = 0; i < 7; ++i)
    {
        CString strJob = pDoc->strGetJobText(i);
        CString strText;
        GetDlgItemText(anTextIdsCt[i], strText);
        if (strJob.IsEmpty() || strText.Find('%') >= 0 || strText == strJob || (bEmptyOnly && !strText.IsEmpty()))
            continue;
        // In the drawing number the currency sign becomes the placeholder "%". The edit then
        // counts as a pattern, and later copies leave it alone.
        if (i == nDrawingNoJobTextCt)
            strJob.Replace(CString(cCurrencySignCt), "%");
        SetDlgItemText(anTextIdsCt[i], strJob);
    }
}

void CRTrussDraw::OnRetrieveTexts()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // The question appears only for result 2; with 0 or 1 no filled text would be lost. After a
    // No, just the edit at index 4 is set, to its default text 11.
    if (nCompareProjectTexts() != 2 ||
        AfxMessageBox(strDrawText(nDrawReplaceQuestionCt), MB_YESNO | MB_ICONQUESTION) == IDYES)
        vCopyProjectTexts();
    else
        SetDlgItemText(anTextIdsCt[4], pDoc->strGetJobText(nDefaultJobNoJobTextCt));
}

// The apply button belongs to the sheet, so it is enabled anew each time this page comes to the
// front with the project's defaults.
BOOL CRTrussDraw::OnSetActive()
{
    const BOOL bResult = CRPropPage::OnSetActive();
    if (m_bDefaults && m_pSheet != nullptr)
        if (CWnd* pApply = m_pSheet->GetDlgItem(nDrawSheetApplyIdCt))
            pApply->EnableWindow(TRUE);
    return bResult;
}

void CRTrussDraw::OnAllocateToAll()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (!m_bDefaults || pDoc == nullptr ||
        AfxMessageBox(strDrawText(nDrawAllocateQuestionCt), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The controls are read once before the loop, after the user has agreed.
    CString astrTexts[7], strDate;
    for (int i = 0; i < 7; ++i)
        GetDlgItemText(anTextIdsCt[i], astrTexts[i]);
    GetDlgItemText(nProductionDateIdCt, strDate);
    const int nCheck = m_btnTransfer.GetCheck();
    CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    for (INT_PTR n = 0; n < pAll->GetSize(); ++n)
    {
        CRTruss* pTruss = pAll->pGetTruss(n);
        // Unlike OnOK, this writes every text whether it was changed or not, so an empty edit
        // clears that text in the project's trusses.
        for (int i = 0; i < 7; ++i)
            pTruss->vSetTextField(nFirstTextKindCt + i, astrTexts[i]);
        pTruss->m_strSetting22 = strDate;
        // The transfer setting is the exception: an undecided box leaves it as it is in each
        // truss.
        if (nCheck != BST_INDETERMINATE)
            pTruss->m_nSetting11 = nCheck == BST_CHECKED ? 1 : 0;
    }
}
