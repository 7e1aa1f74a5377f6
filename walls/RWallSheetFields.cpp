/*
 * Moves values between a list of walls and the controls of a dialog page. The showing helpers ask
 * CRWall::bIdentical first and then read the first wall, and the reading helpers report separately
 * that a control holds no value. The type helpers translate between wall types and combo box
 * positions.
 */
#include "walls/RWallSheetFields.h"

#include "views/ParsedEdit.h"

#include "app/KapDoc.h"
#include "platform/win32/ui/WinCtrl.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <cmath>
#include <cstdlib>

namespace wallsheetfields
{
CRWall* pWallAt(const CRWallAr& aWalls, INT_PTR i) { return static_cast<CRWall*>(aWalls.GetAt(i)); }

// Finds which end of the neighbour meets end n of this wall. Normally that is the opposite end; n
// itself is returned only when the neighbour links back through the same end, as with two walls
// joined start to start. Without a link the answer is the opposite end.
short nPartnerEnd(const CRWall& wall, short n)
{
    const short nOther = n == 0 ? 1 : 0;
    const CRWall* pLink = wall.pGetLink(n);
    if (pLink != nullptr && pLink->pGetLink(nOther) != &wall && pLink->pGetLink(n) == &wall &&
        pLink->nGetLinkType(n) == CRWall::LINK_END)
        return n;
    return nOther;
}

// Zeros before the point survive: 2400.00 becomes 2400 and 12.50 becomes 12.5. A tiny negative
// such as -0.001 passes through -0.00 and -0 to end as 0.
CString strFormatLength(double d)
{
    CString str;
    str.Format("%.2f", d);
    // Trailing zeros only clutter a length.
    while (str.Find('.') >= 0 && (str.Right(1) == "0" || str.Right(1) == "."))
    {
        const bool bDot = str.Right(1) == ".";
        str = str.Left(str.GetLength() - 1);
        if (bDot)
            break;
    }
    if (str == "-0")
        str = "0";
    return str;
}

// nCriterion and pfnGet must stand for the same quantity, since one decides whether the other's
// result is shown.
void vShowDouble(CWnd& page, int nID, const CRWallAr& aWalls, int nCriterion, double (*pfnGet)(const CRWall&))
{
    const bool bShow = aWalls.GetSize() > 0 && CRWall::bIdentical(nCriterion, aWalls);
    page.SetDlgItemText(nID, bShow ? strFormatLength(pfnGet(*pWallAt(aWalls, 0))) : CString());
}

// A blank field returns false and leaves d as it was.
bool bReadDouble(CWnd& page, int nID, double& d)
{
    CString str;
    page.GetDlgItemText(nID, str);
    str.Trim();
    if (str.IsEmpty())
        return false;
    d = std::atof(str);
    return true;
}

void vSetTriState(CWnd& page, int nID, const CRWallAr& aWalls, int nCriterion, int (*pfnGet)(const CRWall&))
{
    if (aWalls.GetSize() == 0 || !CRWall::bIdentical(nCriterion, aWalls))
        page.CheckDlgButton(nID, BST_INDETERMINATE);
    else
        page.CheckDlgButton(nID, pfnGet(*pWallAt(aWalls, 0)) != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// Returns -1 for undetermined, so callers must not use the result as a plain truth value.
int nReadTriState(CWnd& page, int nID)
{
    const UINT n = page.IsDlgButtonChecked(nID);
    return n == BST_INDETERMINATE ? -1 : n == BST_CHECKED ? 1 : 0;
}

void vEnable(CWnd& page, int nID, bool bOn)
{
    if (CWnd* pItem = page.GetDlgItem(nID))
        pItem->EnableWindow(bOn ? TRUE : FALSE);
}

CRWallType* pTypeAt(CKapDoc* pDoc, int nIndex)
{
    if (pDoc == nullptr || pDoc->pGetWallTypeAr() == nullptr || nIndex < 0 ||
        nIndex >= pDoc->pGetWallTypeAr()->GetSize())
        return nullptr;
    return static_cast<CRWallType*>(pDoc->pGetWallTypeAr()->GetAt(nIndex));
}

// Returns -1 when the type is not found, which as a combo box selection clears the choice.
int nTypeIndex(CKapDoc* pDoc, const CRWallType* pType)
{
    if (pDoc == nullptr || pDoc->pGetWallTypeAr() == nullptr || pType == nullptr)
        return -1;
    for (INT_PTR i = 0; i < pDoc->pGetWallTypeAr()->GetSize(); ++i)
        if (pDoc->pGetWallTypeAr()->GetAt(i) == pType)
            return (int)i;
    return -1;
}

void vFillTypes(CWnd& page, int nID, CKapDoc* pDoc, int nSelect)
{
    vFillTypes(page, nID, [pDoc](int i) { return pTypeAt(pDoc, i); }, nSelect);
}

// Filling stops at the first null from fnAt. Positions match fnAt's indices only as long as the
// combo box does not sort its entries.
void vFillTypes(CWnd& page, int nID, const std::function<CRWallType*(int)>& fnAt, int nSelect)
{
    page.SendDlgItemMessage(nID, CB_RESETCONTENT, 0, 0);
    for (int i = 0; CRWallType* pType = fnAt(i); ++i)
        page.SendDlgItemMessage(nID, CB_ADDSTRING, 0, (LPARAM)(LPCSTR)pType->m_strName);
    page.SendDlgItemMessage(nID, CB_SETCURSEL, (WPARAM)nSelect, 0);
}

// pEdits and pIds run in parallel and need at least nCount entries each.
void vSubclassNumbers(CWnd& page, CParsedEdit* pEdits, const int* pIds, int nCount, WORD nKind)
{
    for (int i = 0; i < nCount; ++i)
        pEdits[i].bSubclassEdit(UINT(pIds[i]), &page, nKind);
}
} // namespace wallsheetfields
