// Section "Link" of a member's design file: which members share its design,
// whether their supports stand alike, and how many pieces the shared design
// makes; the project's common file lists the design names of each mark.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "designlink/TrussMarks.h"
#include "loads/RHoistLoadDesign.h"
#include "runtime/Profile.h"
#include "trussdata/RDesignValues.h"
#include "trussedit/RDesignLinks.h"

#include <cmath>

namespace kvlinkkeys
{
// Tells the design program whether a member shares its design, and with what consequences. The
// writer first settles whether linking applies at all, then lists the design names, compares the
// supports of the linked members with those of the first one, and finally counts pieces. The count
// goes by mark over the document's trusses rather than over the linked list, narrowed by the
// option bits. These bits are combined by the caller: 48 asks for the same group and selected
// members together.
constexpr int nLinkedDesigns = 100;
constexpr int nQuantityMultiplier = 155;
constexpr UINT nGroupKey = 32;
constexpr UINT nSelectedOnly = 16;
constexpr UINT nOnShownLayers = 4;

// Appends the x of each inner support in the order the truss delivers them; the caller passes an
// empty array.
void vInnerStations(CKapDoc* pDoc, CRTruss& truss, CArray<double, double>& aStations)
{
    CGPointArray aPnts;
    truss.vGetInnerSupports(pDoc, aPnts);
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        aStations.Add(aPnts[i].x);
}
bool bIsSelected(CKapDoc* pDoc, const CRTruss* pTruss)
{
    // Without a selection object the loop does not run and the member counts as not selected.
    const CRSelAr* pSelection = pDoc->pGetSelection();
    for (INT_PTR i = 0; pSelection != nullptr && i < pSelection->GetSize(); ++i)
        if (pSelection->GetAt(i) == pTruss)
            return true;
    return false;
}
} // namespace kvlinkkeys

// Compares the inner supports pairwise by position in the list, so the count must match first.
// Stations up to 1.0 apart pass as equal: 1200.0 and 1201.0 agree, 1200.0 and 1201.5 differ.
// Family 5 variant 10 reports no difference without looking at its supports.
bool CRTruss::bInternalSupportsDiffer(CKapDoc* pDoc, CRTruss& other)
{
    using namespace kvlinkkeys;
    if (m_Type.m_nFamily == 5 && m_Type.m_nVariant == 10)
        return false;
    CArray<double, double> aOwn, aOther;
    vInnerStations(pDoc, *this, aOwn);
    vInnerStations(pDoc, other, aOther);
    if (aOwn.GetSize() != aOther.GetSize())
        return true;
    for (INT_PTR i = 0; i < aOwn.GetSize(); ++i)
        if (std::fabs(aOwn[i] - aOther[i]) > 1.0)
            return true;
    return false;
}

int nGetLinkGroupQuantity(CKapDoc* pDoc, CRTruss* pTruss, UINT nOptions)
{
    using namespace kvlinkkeys;
    CRDesignLinks* pLinks = pDoc->pGetDesignLinks();
    // A negative result means the member belongs to no link group, as distinct from 0, where no
    // truss passed the filters.
    if (pLinks == nullptr || pLinks->nGetGroupOf(pTruss) < 0)
        return -1;
    // Every design group of the mark: the pieces the shared design stands for.
    CObArray aOfMark, aCounted;
    vGetTrussesByMark(*pDoc->pGetAllTrussAr(), pTruss->m_strMark, aOfMark);
    if ((nOptions & nOnShownLayers) != 0)
        vFilterShownLayers(aOfMark, aCounted);
    else
        aCounted.Append(aOfMark);
    int nQuantity = 0;
    for (INT_PTR i = 0; i < aCounted.GetSize(); ++i) {
        auto* pOther = static_cast<CRTruss*>(aCounted[i]);
        // Group names match regardless of case.
        if ((nOptions & nGroupKey) != 0 && pOther->m_strGroup.CompareNoCase(pTruss->m_strGroup) != 0)
            continue;
        if ((nOptions & nSelectedOnly) != 0 && !bIsSelected(pDoc, pOther))
            continue;
        // Adds plies rather than members: three trusses of 2 plies make 6.
        nQuantity += pOther->m_nPlies;
    }
    return nQuantity;
}

void CRTruss::vWriteLinkKeys(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile, UINT nOptions)
{
    using namespace kvlinkkeys;
    if (nDirection == 0 || pDoc == nullptr)
        return;
    if (pDoc->nGetCommonInt(nLinkedDesigns) == 0) {
        bWriteProfileString("Link", "Active", "0", pszFile);
        return;
    }
    CRDesignLinks* pLinks = pDoc->pGetDesignLinks();
    CObArray aLinked;
    pLinks->vGetLinkedTrusses(pDoc, this, aLinked, 0);
    // A member linked to nothing else still goes on if a design index of 0 or more is set.
    if (aLinked.GetSize() <= 1 && pLinks->m_nDesignIndex < 0) {
        bWriteProfileString("Link", "Active", "0", pszFile);
        return;
    }
    bWriteProfileString("Link", "Active", "1", pszFile);
    bWriteProfileString("Link", "Base", m_strMark, pszFile);

    if (!bUseHoistDesign2021()) {
        CStringArray aNames;
        vGetZqpNames(aLinked, &aNames);
        // Exchange sort: after each outer pass the smallest remaining name stands at i, so C, A, B
        // ends as A, B, C. The joined text then does not depend on the order of the linked
        // trusses.
        for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
            for (INT_PTR j = i + 1; j < aNames.GetSize(); ++j)
                if (aNames[j].Compare(aNames[i]) < 0)
                    std::swap(aNames[i], aNames[j]);
        CString strNames;
        for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
            strNames += (i > 0 ? "," : "") + aNames[i];
        const CString strFile(pszFile);
        // Keeps the folder with its trailing backslash, so C:\jobs\a.zqi leads to
        // C:\jobs\general.zqi. Without a backslash ReverseFind gives -1, Left(0) is empty and the
        // bare file name remains.
        const CString strCommon = strFile.Left(strFile.ReverseFind('\\') + 1) + "general.zqi";
        bWriteProfileString("Link", m_strMark, strNames, strCommon);
    }

    bool bInternal = false, bExternal = false;
    // The fallback keeps the pointer valid for an empty list; the loop then does not run and both
    // support keys are written as 0.
    auto* pFirst = aLinked.GetSize() > 0 ? static_cast<CRTruss*>(aLinked[0]) : this;
    for (INT_PTR i = 1; i < aLinked.GetSize(); ++i) {
        auto* pOther = static_cast<CRTruss*>(aLinked[i]);
        // Once a difference is found, the short circuit spares the remaining support comparisons.
        // Each member is measured against the first, not against its neighbour in the list.
        bInternal = bInternal || pFirst->bInternalSupportsDiffer(pDoc, *pOther) ||
                    pFirst->bSupportsDiffer(pDoc, *pOther);
        bExternal = bExternal || pFirst->bEndSupportsDiffer(pDoc, *pOther);
    }
    bWriteProfileString("Link", "IntSup", bInternal ? "1" : "0", pszFile);
    bWriteProfileString("Link", "ExtSup", bExternal ? "1" : "0", pszFile);

    const UINT nCountOptions = nOptions & (nGroupKey | nSelectedOnly | nOnShownLayers);
    // Design indexes from 1 upwards write 0 pieces; the count goes out for index 0 or below. With
    // 6 plies counted and a project multiplier of 2, the key receives 12.
    const int nQuantity = pLinks->m_nDesignIndex < 1
                              ? nGetLinkGroupQuantity(pDoc, this, nCountOptions) * pDoc->nGetCommonInt(nQuantityMultiplier)
                              : 0;
    CString strQuantity, strId;
    strQuantity.Format("%d", nQuantity);
    bWriteProfileString("Link", (nOptions & nGroupKey) != 0 ? "Type_No_Group" : "Type_No", strQuantity, pszFile);
    strId.Format("%d", m_nUniqueId);
    bWriteProfileString("Link", "ID", strId, pszFile);
}
