// The production print dialog. Its rows keep what they stand for in their
// item data (blank, one mark, collected marks, valley-set header and
// members), so the stored entry texts are rebuilt from the rows on OK.
#include "printing/RPrintProdDlg.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussSelection.h"
#include "dialogs/RPrefSheet.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/PdfOutput.h"
#include "printing/RPlmSheet.h"
#include "printing/PathHelpers.h"
#include "printing/TextHelpers.h"
#include "project/AppFlags.h"
#include "project/RCommon.h"
#include "project/SettingsResolver.h"
#include "roofgen/RRunSet.h"
#include "runtime/DisplayTexts.h"
#include "runtime/MenuHelpers.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <algorithm>

namespace kvprintprod {

enum : UINT
{
    IDD = 302,
    ID_ORDER = 1250,
    ID_EXCLUDED = 1423,
    ID_BLANK = 1251,
    ID_SEPARATE = 1256,
    ID_RESET = 1365,
    ID_MOVE = 1254,
    ID_COLLECT = 1255,
    ID_AUTO_SORT = 2093,
    ID_PRINTER = 2010,
    ID_COPIES = 2009,
    ID_SELECT_PRINTER = 1455,
    ID_PDF = 1545,
    ID_SHOW_PDF = 2033,
    ID_PAPER = 1784,
    ID_ALL = 1026,
    ID_CURRENT_LAYERS = 1027,
    ID_SELECTED = 1028,
    ID_PRODUCTION_SET = 1913,
    ID_SET_COMBO = 1914,
    ID_EXCLUDE_VALLEYS = 1800,
    ID_EXCLUDE_UNPLATED = 1799,
    ID_DXF = 1987,
    ID_JIG = 2116,
    ID_SAME_ORDER = 1630,
    ID_POST_PROCESSING = 2191,
    ID_PER_PAGE = 1781,
    ID_CLOSE = 1422,
};

constexpr short ZOLPRINT_SECTION = 6;
constexpr int COMMON_EXCLUDE_UNPLATED = 219;
constexpr int COMMON_EXCLUDE_VALLEYS = 220;
constexpr int COMMON_FLAG_AUTO_SORT = 22;
constexpr int COMMON_SET_COUNT = 255;
constexpr int APP_FLAG_SAME_ORDER = 5;
constexpr int NOT_SET = -9999;
constexpr UINT IDS_BLANK = 64155;
const int g_anPapers[] = {9, 8, 66, -3, -2, -1, -6, -5, -4};

CString strIni() { return CKapApp::strGetIniPath(TRUE); }

CString strBlankText()
{
    CString s;
    s.LoadString(IDS_BLANK);
    return s;
}

bool bIsValleyTruss(const CRTruss* pTruss) { return pTruss->m_Type.m_nFamily == 0 && pTruss->m_Type.m_nVariant == 4; }

CString strJoin(const CStringArray& a, LPCTSTR pszSeparator)
{
    CString s;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        s += (i > 0 ? pszSeparator : "") + a[i];
    return s;
}

// Collected marks re-sorted by the height of their trusses.
CString strMergeSortedByHeight(const CString& strFirst, const CString& strSecond)
{
    CString strJoined = strMergeTexts(strFirst, strSecond);
    CStringArray aMarks;
    vSplitByString(strJoined, ", ", aMarks);
    vSortMarksByHeight(aMarks);
    return strJoin(aMarks, ", ");
}

} // namespace kvprintprod

using namespace kvprintprod;

CRPrintProdDlg::CRPrintProdDlg(bool bValleys, const CStringArray& aOrder, const CStringArray& aExcluded,
                               CWnd* pParent)
    : CRDialog(IDD, pParent), CRPrintWizardStep("PrintProd"), bValleyMode(bValleys)
{
    aOrderList.Copy(aOrder);
    aExcludedList.Copy(aExcluded);
}

long CRPrintProdDlg::nPaperBits(int nPaperCode)
{
    long nBits = 0;
    if (nPaperCode == 8 || nPaperCode == -2 || nPaperCode == -5)
        nBits |= 0x2000;
    if (nPaperCode == 66 || nPaperCode == -1 || nPaperCode == -4)
        nBits |= 0x4000;
    if (nPaperCode == -1 || nPaperCode == -2 || nPaperCode == -3)
        nBits |= 0x8000;
    if (nPaperCode == -4 || nPaperCode == -5 || nPaperCode == -6)
        nBits |= 0x10000;
    return nBits;
}

void CRPrintProdDlg::vEnable(UINT nId, bool b)
{
    if (CWnd* pWnd = GetDlgItem(nId))
        pWnd->EnableWindow(b ? TRUE : FALSE);
}

BOOL CRPrintProdDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    SetWindowText(strGetCommandMenuText(bValleyMode ? 902 : 32934, 0));
    if (bFixed)
        vSetWizardButtons(this);
    m_listOrder.SubclassDlgItem(ID_ORDER, this);
    m_listExcluded.SubclassDlgItem(ID_EXCLUDED, this);
    m_listOrder.InsertColumn(0, "");
    m_listExcluded.InsertColumn(0, "");
    vCheck(ID_MOVE, true);
    m_listOrder.bMergeMode = FALSE;
    m_listExcluded.bMergeMode = FALSE;
    vEnable(ID_SEPARATE, false);

    CKapDoc* pDoc = pGetActiveDoc();
    vCheck(ID_AUTO_SORT, pDoc != nullptr && pDoc->pGetCommon()->bGetFlag(COMMON_FLAG_AUTO_SORT) != 0);
    vEnable(ID_AUTO_SORT, false);

    auto* pSets = static_cast<CComboBox*>(GetDlgItem(ID_SET_COMBO));
    const int nSets = pDoc != nullptr ? pDoc->nGetCommonInt(COMMON_SET_COUNT) : 0;
    for (int i = 1; i <= nSets; ++i) {
        CString s;
        s.Format("%i", i);
        pSets->SetItemData(pSets->AddString(s), DWORD_PTR(i));
    }
    for (int i = 0; i < pSets->GetCount(); ++i)
        if (pSets->GetItemData(i) == 1)
            pSets->SetCurSel(i);
    vInitTrussSelection(this, ID_ALL, ID_CURRENT_LAYERS, ID_SELECTED, 0, ID_PRODUCTION_SET, ID_SET_COMBO);

    if (bValleyMode) {
        GetDlgItem(ID_EXCLUDE_VALLEYS)->ShowWindow(SW_HIDE);
        GetDlgItem(ID_SAME_ORDER)->ShowWindow(SW_HIDE);
    } else {
        vCheck(ID_EXCLUDE_VALLEYS, pDoc != nullptr && pDoc->nGetCommonInt(COMMON_EXCLUDE_VALLEYS) != 0);
        vCheck(ID_SAME_ORDER, CRAppFlags::pInstance()->bGet(APP_FLAG_SAME_ORDER));
    }
    vCheck(ID_EXCLUDE_UNPLATED, pDoc != nullptr && pDoc->nGetCommonInt(COMMON_EXCLUDE_UNPLATED) != 0);
    vCheck(ID_POST_PROCESSING, iGetProfileInt("PostProc", "PrintProdActive", 0, strIni()) != 0);
    vCheck(ID_SELECT_PRINTER, nGetSetting(ZOLPRINT_SECTION, bValleyMode ? 74 : 67) != 0);
    vCheck(ID_DXF, nGetSetting(ZOLPRINT_SECTION, bValleyMode ? 81 : 80) != 0);
    vCheck(ID_JIG, iGetProfileInt("ZolPrint", bValleyMode ? "ProdJigFilesValleys" : "ProdJigFiles", 0, strIni()) != 0);

    auto* pPerPage = static_cast<CComboBox*>(GetDlgItem(ID_PER_PAGE));
    for (int i = 1; i <= 4; ++i) {
        CString s;
        s.Format("%i", i);
        pPerPage->AddString(s);
    }
    const int nPerPage = std::clamp(nGetSetting(ZOLPRINT_SECTION, bValleyMode ? 79 : 78), 1, 4);
    pPerPage->SetCurSel(nPerPage - 1);
    m_listOrder.nSeparatorEvery = int16_t(nPerPage > 1 ? nPerPage : -1);

    auto* pPaper = static_cast<CComboBox*>(GetDlgItem(ID_PAPER));
    int nPaper = iGetProfileInt("Printer", bValleyMode ? "PrintProdPaperSize2" : "PrintProdPaperSize", 9, strIni());
    if (bFixed && nPaperSize != NOT_SET)
        nPaper = nPaperSize;
    for (int nCode : g_anPapers) {
        const int nItem = pPaper->AddString(strGetPaperName(nCode));
        pPaper->SetItemData(nItem, DWORD_PTR(INT_PTR(nCode)));
        if (nCode == nPaper)
            pPaper->SetCurSel(nItem);
    }

    vAttachPaperCheck(GetDlgItem(ID_PRINTER));
    vAttachPdfCheck(GetDlgItem(ID_PDF));
    vAttachCopiesCombo(GetDlgItem(ID_COPIES));
    vAttachShowPdfCheck(GetDlgItem(ID_SHOW_PDF));
    vEnable(ID_SELECT_PRINTER, bChecked(ID_PRINTER));
    if (!bHasPdfPrinter()) {
        vCheck(ID_PDF, false);
        vEnable(ID_PDF, false);
        vUpdateShowPdf();
    }
    vOnSelectionChange();
    return TRUE;
}

void CRPrintProdDlg::vOnSelectionChange()
{
    auto* pSets = static_cast<CComboBox*>(GetDlgItem(ID_SET_COMBO));
    pSets->EnableWindow(bChecked(ID_PRODUCTION_SET));
    const int nMode = nGetTrussSelectionMode(this, ID_ALL, ID_CURRENT_LAYERS, ID_SELECTED, ID_PRODUCTION_SET);
    const int nSel = pSets->GetCurSel();
    const int nSet = nSel >= 0 ? int(pSets->GetItemData(nSel)) : 0;
    if (nMode == nSelectionMode && (nMode != nScopeProductionSet || nSet == nSelectionSet))
        return;
    vFillLists(false);
}

void CRPrintProdDlg::vBuildEntries(CStringArray& aEntries)
{
    aEntries.RemoveAll();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CStringArray aMarks;
    vGetSelectedTrussmarks(nSelectionMode, aMarks, nSelectionSet);
    CStringArray aValleySets;
    if (bValleyMode) {
        CRTrussAr aValleys;
        CRTrussAr* pAll = pDoc->pGetTrussAr();
        for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
            if (CRTruss* pTruss = pAll->pGetTruss(i); pTruss != nullptr && bIsValleyTruss(pTruss))
                aValleys.Add(pTruss);
        CGCArray<CRValleySet> aSets;
        vBuildValleySets(pDoc, aValleys, aSets);
        for (INT_PTR s = 0; s < aSets.GetSize(); ++s) {
            CStringArray aSetMarks;
            const CRValleySet& set = *aSets[s];
            for (INT_PTR i = 0; i < set.m_aTrusses.GetSize(); ++i) {
                CRTruss* pTruss = set.m_aTrusses.pGetTruss(i);
                if (pTruss == nullptr || pTruss->nGetQuantity(false, 0) == 0)
                    continue;
                bool bInSelection = false, bKnown = false;
                for (INT_PTR k = 0; k < aMarks.GetSize(); ++k)
                    bInSelection = bInSelection || aMarks[k].CompareNoCase(pTruss->m_strMark) == 0;
                for (INT_PTR k = 0; k < aSetMarks.GetSize(); ++k)
                    bKnown = bKnown || aSetMarks[k] == pTruss->m_strMark;
                if (bInSelection && !bKnown)
                    aSetMarks.Add(pTruss->m_strMark);
            }
            if (aSetMarks.GetSize() == 0)
                continue;
            vSortStringsNumeric(aSetMarks);
            aValleySets.Add("*" + set.m_strName + ";" + strJoin(aSetMarks, ";"));
        }
        if (nSelectionMode == nScopeAll || nSelectionMode == nScopeProductionSet)
            aMarks.RemoveAll();
    }
    const bool bExcludeUnplated = bChecked(ID_EXCLUDE_UNPLATED);
    const bool bExcludeValleys = bValleyMode || bChecked(ID_EXCLUDE_VALLEYS);
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i) {
        CRTruss* pTruss = pFindTrussByName(aMarks[i], *pDoc->pGetAllTrussAr(), 0, false);
        if (pTruss == nullptr || pTruss->nGetQuantity(false, 0) == 0)
            continue;
        if (bExcludeUnplated && !pTruss->bHasPlates())
            continue;
        if (bExcludeValleys && bIsValleyTruss(pTruss))
            continue;
        aEntries.Add(aMarks[i]);
    }
    aEntries.Append(aValleySets);
    vSortStringsNumeric(aEntries);
}

void CRPrintProdDlg::vShow(CRDragListCtrl& list, const CStringArray& aEntries)
{
    list.DeleteAllItems();
    for (INT_PTR i = 0; i < aEntries.GetSize(); ++i) {
        if (aEntries[i].IsEmpty()) {
            list.SetItemData(list.nAppendItem(strBlankText()), CRDragListCtrl::kRowPlain);
            continue;
        }
        CStringArray aOne;
        aOne.Add(aEntries[i]);
        list.vFillList(aOne);
    }
    list.SetColumnWidth(0, LVSCW_AUTOSIZE);
}

void CRPrintProdDlg::vMergeStored(CStringArray& aOrder, CStringArray& aExcluded, CStringArray& aEntries)
{
    for (CStringArray* pList : {&aOrder, &aExcluded}) {
        for (INT_PTR i = pList->GetSize() - 1; i >= 0; --i) {
            CStringArray aParts, aKept;
            vSplitByString(pList->GetAt(i), "?", aParts);
            for (INT_PTR k = 0; k < aParts.GetSize(); ++k) {
                INT_PTR nFound = -1;
                for (INT_PTR e = 0; e < aEntries.GetSize() && nFound < 0; ++e)
                    if (aEntries[e] == aParts[k])
                        nFound = e;
                if (nFound < 0 || aParts[k].IsEmpty())
                    continue;
                aEntries.RemoveAt(nFound);
                aKept.Add(aParts[k]);
            }
            if (aKept.GetSize() == 0)
                pList->RemoveAt(i);
            else
                pList->SetAt(i, strJoin(aKept, ", "));
        }
    }
    aOrder.Append(aEntries);
}

void CRPrintProdDlg::vFillLists(bool bReset)
{
    auto* pSets = static_cast<CComboBox*>(GetDlgItem(ID_SET_COMBO));
    nSelectionMode = nGetTrussSelectionMode(this, ID_ALL, ID_CURRENT_LAYERS, ID_SELECTED, ID_PRODUCTION_SET);
    nSelectionSet = pSets->GetCurSel() >= 0 ? int(pSets->GetItemData(pSets->GetCurSel())) : 0;
    CStringArray aEntries;
    vBuildEntries(aEntries);
    m_listOrder.DeleteAllItems();
    if (bReset)
        m_listExcluded.DeleteAllItems();
    // Shift held down forgets the stored order.
    const bool bForget = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (!bReset && !bForget && aOrderList.GetSize() + aExcludedList.GetSize() > 0) {
        CStringArray aOrder, aExcluded;
        aOrder.Copy(aOrderList);
        aExcluded.Copy(aExcludedList);
        vMergeStored(aOrder, aExcluded, aEntries);
        vShow(m_listOrder, aOrder);
        vShow(m_listExcluded, aExcluded);
        vEnable(ID_RESET, true);
    } else {
        vShow(m_listOrder, aEntries);
        vEnable(ID_RESET, false);
    }
}

void CRPrintProdDlg::vCollectEntries(const CRDragListCtrl& list, CStringArray& aEntries)
{
    aEntries.RemoveAll();
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const int nData = int(list.GetItemData(i));
        CString s = list.GetItemText(i, 0);
        if (nData == CRDragListCtrl::kRowPlain) {
            aEntries.Add(CString());
        } else if (nData == CRDragListCtrl::kRowGroupHeader) {
            const int nDash = s.Find(" - ");
            CString strEntry = "*" + (nDash >= 0 ? s.Left(nDash) : s) + ";" + (nDash >= 0 ? s.Mid(nDash + 3) : CString());
            while (i + 1 < list.GetItemCount() && int(list.GetItemData(i + 1)) > CRDragListCtrl::kRowGroupMember) {
                CString strMember = list.GetItemText(++i, 0);
                strMember.TrimLeft(" -");
                strEntry += ";" + strMember;
            }
            aEntries.Add(strEntry);
        } else if (nData > CRDragListCtrl::kRowGroupMember) {
            // A member without its header stands alone.
            s.TrimLeft(" -");
            aEntries.Add(s);
        } else {
            s.Replace(", ", "?");
            aEntries.Add(s);
        }
    }
    while (aEntries.GetSize() > 0 && aEntries[aEntries.GetSize() - 1].IsEmpty())
        aEntries.RemoveAt(aEntries.GetSize() - 1);
}

void CRPrintProdDlg::vOnClick(UINT nId)
{
    switch (nId) {
    case ID_BLANK: {
        const int nSel = m_listOrder.nGetFirstSelected();
        if (nSel >= 0) {
            const int n = m_listOrder.nInsertAt(nSel, strBlankText());
            m_listOrder.SetItemData(n, CRDragListCtrl::kRowPlain);
        }
        vEnable(ID_RESET, true);
        break;
    }
    case ID_SEPARATE: {
        CRDragListCtrl& list = listById(nLastFocusList);
        const int nSel = list.nGetFirstSelected();
        if (nSel >= 0 && list.GetItemData(nSel) == CRDragListCtrl::kRowMerged) {
            list.vSplitItem(nSel);
            vEnable(ID_SEPARATE, false);
            vEnable(ID_RESET, true);
        }
        break;
    }
    case ID_MOVE:
    case ID_COLLECT:
        m_listOrder.bMergeMode = m_listExcluded.bMergeMode = nId == ID_COLLECT ? TRUE : FALSE;
        vEnable(ID_AUTO_SORT, nId == ID_COLLECT);
        break;
    case ID_AUTO_SORT:
        break;
    case ID_RESET:
        vFillLists(true);
        vEnable(ID_RESET, false);
        break;
    case ID_ALL:
    case ID_CURRENT_LAYERS:
    case ID_SELECTED:
    case ID_PRODUCTION_SET:
        vOnSelectionChange();
        break;
    case ID_POST_PROCESSING:
        if (bChecked(ID_POST_PROCESSING) &&
            strGetProfileString("PostProc", "PrintProdCmd", "", strIni()).IsEmpty()) {
            CRPrefSheet sheet(strGetCommandText(32872, 0, 0), CRPrefSheet::MODE_PRINT_WIZARD);
            if (sheet.nDoModalEx(1) == 1)
                if (CKapDoc* pDoc = pGetActiveDoc())
                    pDoc->vSetModified(true);
        }
        break;
    case ID_CLOSE:
        bPrint = false;
        PostMessage(WM_COMMAND, IDOK);
        break;
    case ID_PRINTER:
        vUpdateCopies();
        vEnable(ID_SELECT_PRINTER, bChecked(ID_PRINTER));
        break;
    case ID_PDF:
        vUpdateShowPdf();
        break;
    default:
        break;
    }
    // The joined marks are sorted by height while collecting asks for it.
    auto* pfn = bChecked(ID_AUTO_SORT) ? &strMergeSortedByHeight : &strMergeTexts;
    m_listOrder.pfnMergeText = m_listExcluded.pfnMergeText = pfn;
}

BOOL CRPrintProdDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && nId != IDOK && nId != IDCANCEL) {
        vOnClick(nId);
        return TRUE;
    }
    if (HIWORD(wParam) == CBN_SELCHANGE && nId == ID_SET_COMBO) {
        vOnSelectionChange();
        return TRUE;
    }
    if (HIWORD(wParam) == CBN_SELCHANGE && nId == ID_PER_PAGE) {
        const int n = int(SendDlgItemMessage(ID_PER_PAGE, CB_GETCURSEL)) + 1;
        m_listOrder.nSeparatorEvery = int16_t(n > 1 ? n : -1);
        m_listOrder.Invalidate();
        return TRUE;
    }
    return CRDialog::OnCommand(wParam, lParam);
}

LRESULT CRPrintProdDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CRDragListCtrl::kMsgRemoveRow) {
        CRDragListCtrl& from = listById(int(wParam));
        CRDragListCtrl& to = &from == &m_listOrder ? m_listExcluded : m_listOrder;
        const int nRow = int(lParam);
        if (nRow >= 0 && nRow < from.GetItemCount()) {
            const int n = to.nAppendItem(from.GetItemText(nRow, 0));
            to.SetItemData(n, from.GetItemData(nRow));
            to.SetColumnWidth(0, LVSCW_AUTOSIZE);
        }
        vEnable(ID_RESET, true);
        return 0;
    }
    return CRDialog::WindowProc(message, wParam, lParam);
}

BOOL CRPrintProdDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    const int nId = int(wParam);
    if (pHdr != nullptr && (nId == int(ID_ORDER) || nId == int(ID_EXCLUDED))) {
        if (pHdr->code == CRDragListCtrl::kNotifyChanged) {
            vEnable(ID_RESET, true);
        } else if (pHdr->code == NM_KILLFOCUS) {
            nLastFocusList = nId;
        } else if (pHdr->code == LVN_ITEMCHANGED) {
            const auto* pItem = reinterpret_cast<const NMLISTVIEW*>(lParam);
            CRDragListCtrl& list = listById(nId);
            if (pItem->iItem >= 0 && pItem->iItem < list.GetItemCount()) {
                nLastFocusList = nId;
                vEnable(ID_SEPARATE, list.GetItemData(pItem->iItem) == CRDragListCtrl::kRowMerged);
            }
        }
    }
    return CRDialog::OnNotify(wParam, lParam, pResult);
}

void CRPrintProdDlg::OnOK()
{
    vStoreTrussSelection(this);
    vCollectEntries(m_listOrder, aOrderList);
    vCollectEntries(m_listExcluded, aExcludedList);
    CKapDoc* pDoc = pGetActiveDoc();
    nFlags = 0;
    const bool bSelectPrinter = bChecked(ID_SELECT_PRINTER);
    vSetSetting(ZOLPRINT_SECTION, bValleyMode ? 74 : 67, bSelectPrinter ? 1 : 0);
    nFlags |= bSelectPrinter ? 64 : 0;
    const bool bDxf = bChecked(ID_DXF);
    vSetSetting(ZOLPRINT_SECTION, bValleyMode ? 81 : 80, bDxf ? 1 : 0);
    nFlags |= bDxf ? 128 : 0;
    const bool bJig = bChecked(ID_JIG);
    bWriteProfileString("ZolPrint", bValleyMode ? "ProdJigFilesValleys" : "ProdJigFiles", bJig ? "1" : "0", strIni());
    nFlags |= bJig ? 2048 : 0;
    if (!bValleyMode) {
        const bool bSame = bChecked(ID_SAME_ORDER);
        CRAppFlags::pInstance()->vSet(APP_FLAG_SAME_ORDER, bSame);
        if (bSame)
            vStorePlmOrderFromProduction(pDoc, aOrderList, aExcludedList);
    }
    const int nPerPage = int(SendDlgItemMessage(ID_PER_PAGE, CB_GETCURSEL)) + 1;
    vSetSetting(ZOLPRINT_SECTION, bValleyMode ? 79 : 78, std::clamp(nPerPage, 1, 4));
    nFlags |= long(1) << (std::clamp(nPerPage, 1, 4) - 1);
    auto* pPaper = static_cast<CComboBox*>(GetDlgItem(ID_PAPER));
    const int nPaper = pPaper->GetCurSel() >= 0 ? int(INT_PTR(pPaper->GetItemData(pPaper->GetCurSel()))) : 9;
    if (!bFixed) {
        CString s;
        s.Format("%i", nPaper);
        bWriteProfileString("Printer", bValleyMode ? "PrintProdPaperSize2" : "PrintProdPaperSize", s, strIni());
    }
    nFlags |= nPaperBits(nPaper);
    if (bValleyMode)
        nFlags |= 16;
    else if (pDoc != nullptr)
        pDoc->pGetCommon()->vSetInt(COMMON_EXCLUDE_VALLEYS, bChecked(ID_EXCLUDE_VALLEYS) ? 1 : 0);
    if (pDoc != nullptr) {
        pDoc->pGetCommon()->vSetInt(COMMON_EXCLUDE_UNPLATED, bChecked(ID_EXCLUDE_UNPLATED) ? 1 : 0);
        pDoc->pGetCommon()->vSetFlag(COMMON_FLAG_AUTO_SORT, bChecked(ID_AUTO_SORT) ? 1 : 0);
    }
    bWriteProfileString("PostProc", "PrintProdActive", bChecked(ID_POST_PROCESSING) ? "1" : "0", strIni());
    if (bChecked(ID_PRODUCTION_SET)) {
        auto* pSets = static_cast<CComboBox*>(GetDlgItem(ID_SET_COMBO));
        if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()); pFrame != nullptr && pSets->GetCurSel() >= 0)
            pFrame->m_nProductionSet = short(pSets->GetItemData(pSets->GetCurSel()));
    }
    vSave();
    if (bPdf)
        nFlags |= 512;
    if (bPaper)
        nFlags |= 256;
    if (bFixed)
        nFlags |= 1024;
    if (pDoc != nullptr)
        pDoc->vSetModified(true);
    CRDialog::OnOK();
}
