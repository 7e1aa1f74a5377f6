#include "dialogs/QueryTree.h"

#include "dialogs/FlexTree.h"

#include "app/KapApp.h"
#include "runtime/MenuHelpers.h"
#include "runtime/Profile.h"

#include "platform/win32/ui/WinCtrl.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CQueryTree, CCmdTarget)

BEGIN_MESSAGE_MAP(CQueryTree, CSuperGridCtrl)
    ON_WM_CREATE()
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
END_MESSAGE_MAP()

namespace {

// A group row starts with nGroup != 0; the rows after it belong to it.
struct SQueryCriterionRow
{
    UINT nGroup;
    UINT nString;
    int nCriterion;
    bool bNumeric;
};

const SQueryCriterionRow kQueryRows[] = {
    {64169, 64481, 12, false}, {0, 62974, 15, false}, {0, 64480, 13, false}, {0, 63127, 2, true},
    {0, 63128, 3, true},       {0, 64340, 4, true},   {0, 64339, 5, true},   {0, 64338, 6, false},
    {0, 64337, 7, true},       {0, 62463, 8, true},   {0, 64336, 9, true},   {0, 64479, 14, false},
    {0, 62035, 11, false},     {0, 62036, 10, false}, {0, 64599, 19, true},  {0, 64550, 20, true},
    {0, 62019, 23, false},
    {65239, 65239, 21, false}, {0, 62119, 22, false}, {0, 62138, 28, false}, {0, 62139, 29, false},
    {64335, 64343, 0, true},   {0, 64326, 25, false}, {0, 64325, 26, false}, {0, 64327, 27, false},
    {64334, 64343, 1, true},   {0, 64604, 18, true},  {0, 65129, 16, false}, {0, 65130, 17, false},
    {0, 61996, 24, false},
};

const char kQuerySection[] = "Query";
const UINT kObjectTypeColumn = 64341;
const UINT kConditionColumn = 64342;
const UINT kQueryRootText = 64344;

CString strQueryString(UINT nId)
{
    CString s;
    s.LoadString(nId);
    return s;
}

} // namespace

CQueryTree::CQueryTree()
{
    for (int i = 0; i < nCriteria; ++i) {
        bActive[i] = FALSE;
        nOperator[i] = nOpEqual;
        dValue[i] = 0.0;
        bChecked[i] = FALSE;
    }
}

int CQueryTree::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSuperGridCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    return flextree::bAttachFolderImages(*this, imageList) ? 0 : -1;
}

void CQueryTree::PreSubclassWindow()
{
    CSuperGridCtrl::PreSubclassWindow();
    flextree::bAttachFolderImages(*this, imageList);
}

void CQueryTree::OnColumnClick(NMHDR*, LRESULT* pResult) { *pResult = 0; }

CItemInfo* CQueryTree::pCopyItemInfo(CItemInfo* pInfo) { return flextree::pCopyFullInfo(pInfo); }

int CQueryTree::nGetItemImage(CTreeItem* pItem) { return flextree::nFolderImage(pItem); }

int CQueryTree::nOnCellClick(UINT, CPoint, LVHITTESTINFO* pHit) { return flextree::nClickCell(*this, pHit, false, flextree::pDropListOf<CQueryTree>); }

BOOL CQueryTree::PreTranslateMessage(MSG* pMsg)
{
    if (flextree::bTakeEnter(*this, pMsg, flextree::pDropListOf<CQueryTree>))
        return TRUE;
    return CSuperGridCtrl::PreTranslateMessage(pMsg);
}

CComboInListView* CQueryTree::pDropList(int nRow, int nColumn, CStringList* pEntries)
{
    return flextree::pOpenDropList(*this, nRow, nColumn, pEntries);
}

CString CQueryTree::strRowLabel(const CString& strText)
{
    // Row texts are menu texts: the same cleaning as for menus.
    return strCleanMenuText(strText);
}

BOOL CQueryTree::bParseCondition(const CString& strText, short& nOp, double& dNumber)
{
    CString s = strText;
    s.TrimLeft(' ');
    nOp = nOpEqual;
    dNumber = 0.0;
    if (s.IsEmpty())
        return FALSE;
    if (s[0] == '<')
        nOp = nOpLess;
    else if (s[0] == '>')
        nOp = nOpGreater;
    s.Remove('<');
    s.Remove('>');
    s.Remove('=');
    // atof gives 0 for a text that is no number, which is what the query
    // has always compared against.
    dNumber = atof(s);
    return TRUE;
}

int CQueryTree::nCriterionOf(const CTreeItem* pItem)
{
    if (!pItem || !pItem->pInfo || pItem->pInfo->nTag < 0)
        return -1;
    return pItem->pInfo->nTag & 0xFFFF;
}

void CQueryTree::vBuildQueryTree()
{
    vLoadSaveCriteria(FALSE);
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_CHECKBOXES);
    InsertColumn(0, strQueryString(kObjectTypeColumn), LVCFMT_LEFT, 200);
    InsertColumn(1, strQueryString(kConditionColumn), LVCFMT_LEFT, 70);
    auto* pRootInfo = new CItemInfo;
    pRootInfo->strText = strQueryString(kQueryRootText);
    if (!bInsertRoot(pRootInfo)) {
        if (pRootNode != nullptr && pRootNode->pInfo != pRootInfo)
            delete pRootInfo;
        return;
    }
    CTreeItem* pGroup = nullptr;
    for (const SQueryCriterionRow& row : kQueryRows) {
        if (row.nGroup) {
            auto* pInfo = new CItemInfo;
            pInfo->strText = strRowLabel(strQueryString(row.nGroup));
            pGroup = pInsertNode(pRootNode, pInfo);
        }
        vAddCriterion(pGroup, row.nString, row.nCriterion, row.bNumeric);
    }
    // Every criterion stays in sight: the tree is short and the user ticks
    // rows across groups.
    int nLast = 0;
    vExpandSubtree(pRootNode, nLast);
    nShowAndSelect(pRootNode);
}

CSuperGridCtrl::CTreeItem* CQueryTree::vAddCriterion(CTreeItem* pParent, UINT nStringId, int nCriterion, BOOL bNumeric)
{
    if (!pParent || nCriterion < 0 || nCriterion >= nCriteria)
        return nullptr;
    auto* pInfo = new CItemInfo;
    pInfo->strText = strRowLabel(strQueryString(nStringId));
    pInfo->nTag = nCriterion;
    pInfo->vSetControlType(nConditionColumn, bNumeric ? CItemInfo::numeric : CItemInfo::readonly);
    pInfo->vSetColumnText(nConditionColumn, strValue[nCriterion]);
    pInfo->bRowCheck = bChecked[nCriterion];
    return pInsertNode(pParent, pInfo);
}

BOOL CQueryTree::bItemChecked(const CTreeItem* pItem) const
{
    if (pItem->nRow >= 0 && (GetExtendedStyle() & LVS_EX_CHECKBOXES))
        return GetCheck(pItem->nRow);
    return pItem->pInfo->bRowCheck;
}

void CQueryTree::vReadCriteria()
{
    for (int i = 0; i < nCriteria; ++i) {
        bActive[i] = FALSE;
        nOperator[i] = nOpEqual;
        dValue[i] = 0.0;
    }
    for (CTreeItem* p = pRootNode; p;) {
        const int c = nCriterionOf(p);
        if (c >= 0 && c < nCriteria) {
            const BOOL bCheck = bItemChecked(p);
            bActive[c] = bCheck;
            bChecked[c] = bCheck;
            strValue[c] = p->pInfo->strGetColumnText(nConditionColumn);
            CItemInfo::CONTROLTYPE type = CItemInfo::readonly;
            p->pInfo->bGetControlType(nConditionColumn, type);
            if (type == CItemInfo::readonly)
                dValue[c] = bCheck ? 1.0 : 0.0;
            else if (!bParseCondition(strValue[c], nOperator[c], dValue[c]))
                bActive[c] = FALSE;
        }
        CTreeItem* pNext = pGetNextNode(pRootNode, p, FALSE, FALSE);
        if (pNext == p)
            break;
        p = pNext;
    }
    vLoadSaveCriteria(TRUE);
}

void CQueryTree::vLoadSaveCriteria(BOOL bSave)
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    for (int i = 0; i < nCriteria; ++i) {
        CString strKey;
        strKey.Format("Query#%i", i + 1);
        if (bSave) {
            CString strEntry;
            strEntry.Format("%i,%s", bChecked[i] ? 1 : 0, (LPCTSTR)strValue[i]);
            bWriteProfileString(kQuerySection, strKey, strEntry, strIni);
            continue;
        }
        char szBuffer[64] = {};
        nGetProfileString(kQuerySection, strKey, "0,", szBuffer, sizeof(szBuffer), strIni);
        // Only the first comma separates the check state, so a condition
        // that itself holds a comma reads back as it was typed.
        CString strEntry = szBuffer;
        const int nComma = strEntry.Find(',');
        const CString strCheck = nComma >= 0 ? strEntry.Left(nComma) : strEntry;
        bChecked[i] = atoi(strCheck) != 0;
        strValue[i] = nComma >= 0 ? strEntry.Mid(nComma + 1) : CString();
    }
}
