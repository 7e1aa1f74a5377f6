#include "dialogs/QueryTree.h"

#include "app/KapApp.h"
#include "runtime/MenuHelpers.h"
#include "runtime/Profile.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CQueryTree, CCmdTarget)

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

void CQueryTree::vClearRows()
{
    DeleteAllItems();
    m_rows.clear();
}

void CQueryTree::vBuildQueryTree()
{
    vLoadSaveCriteria(FALSE);
    vClearRows();
    HTREEITEM hRoot = InsertItem(strQueryString(64344));
    m_rows[hRoot] = SQueryRow{};
    HTREEITEM hGroup = nullptr;
    for (const SQueryCriterionRow& row : kQueryRows) {
        if (row.nGroup) {
            hGroup = InsertItem(strRowLabel(strQueryString(row.nGroup)), hRoot);
            m_rows[hGroup] = SQueryRow{};
        }
        vAddCriterion(hGroup, row.nString, row.nCriterion, row.bNumeric);
    }
    // Every criterion stays in sight: the tree is short and the user ticks
    // rows across groups.
    Expand(hRoot, TVE_EXPAND);
    for (HTREEITEM h = GetChildItem(hRoot); h; h = GetNextSiblingItem(h))
        Expand(h, TVE_EXPAND);
    SelectItem(hRoot);
}

HTREEITEM CQueryTree::vAddCriterion(HTREEITEM hParent, UINT nStringId, int nCriterion, BOOL bNumeric)
{
    if (nCriterion < 0 || nCriterion >= nCriteria)
        return nullptr;
    HTREEITEM hItem = InsertItem(strRowLabel(strQueryString(nStringId)), hParent ? hParent : TVI_ROOT);
    if (!hItem)
        return nullptr;
    SQueryRow& row = m_rows[hItem];
    row.nTag = nCriterion;
    row.nType = bNumeric ? nTypeNumeric : nTypeReadOnly;
    row.strCondition = strValue[nCriterion];
    SetItemData(hItem, DWORD_PTR(nCriterion));
    SetCheck(hItem, bChecked[nCriterion]);
    return hItem;
}

int CQueryTree::nGetTag(HTREEITEM hItem) const
{
    auto it = m_rows.find(hItem);
    return it == m_rows.end() ? -1 : it->second.nTag;
}

int CQueryTree::nGetConditionType(HTREEITEM hItem) const
{
    auto it = m_rows.find(hItem);
    return it == m_rows.end() ? nTypeReadOnly : it->second.nType;
}

CString CQueryTree::strGetCondition(HTREEITEM hItem) const
{
    auto it = m_rows.find(hItem);
    return it == m_rows.end() ? CString() : it->second.strCondition;
}

BOOL CQueryTree::bSetCondition(HTREEITEM hItem, const CString& strText)
{
    auto it = m_rows.find(hItem);
    if (it == m_rows.end() || it->second.nType != nTypeNumeric)
        return FALSE;
    it->second.strCondition = strText;
    return TRUE;
}

HTREEITEM CQueryTree::hFindCriterion(int nCriterion) const
{
    for (const auto& [hItem, row] : m_rows)
        if (row.nTag == nCriterion)
            return hItem;
    return nullptr;
}

void CQueryTree::vReadItems(HTREEITEM hItem)
{
    for (; hItem; hItem = GetNextSiblingItem(hItem)) {
        auto it = m_rows.find(hItem);
        if (it != m_rows.end() && it->second.nTag >= 0) {
            const int c = it->second.nTag;
            const BOOL bCheck = GetCheck(hItem);
            bActive[c] = bCheck;
            bChecked[c] = bCheck;
            strValue[c] = it->second.strCondition;
            if (it->second.nType == nTypeNumeric) {
                if (!bParseCondition(strValue[c], nOperator[c], dValue[c]))
                    bActive[c] = FALSE;
            } else {
                dValue[c] = bCheck ? 1.0 : 0.0;
            }
        }
        vReadItems(GetChildItem(hItem));
    }
}

void CQueryTree::vReadCriteria()
{
    for (int i = 0; i < nCriteria; ++i) {
        bActive[i] = FALSE;
        nOperator[i] = nOpEqual;
        dValue[i] = 0.0;
    }
    vReadItems(GetRootItem());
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
