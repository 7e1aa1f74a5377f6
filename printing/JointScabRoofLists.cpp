// Site-nailed joints, roof quantities and scabs: three short lists of a
// project's material.
#include "app/KapDoc.h"
#include "designlink/TrussCounts.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "mainframe/ChildFrame.h"
#include "platform/afx/AfxColl.h"
#include "printing/MaterialLists.h"
#include "printing/RFormText.h"
#include "printing/TextHelpers.h"
#include "trussedit/RListForm.h"
#include "trussedit/RPlate.h"
#include "trussprops/RQuoRecords.h"
#include "truss/Truss.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace kvjointlists {

constexpr UINT IDS_TYPE = 64709;
constexpr UINT IDS_UNIT = 64710;
constexpr UINT IDS_QUANTITY = 64711;

// Both ends belong to the range: kinds 2, 3 and 4 are kept.
bool bIsSiteNailedKind(int nKind) { return nKind >= 2 && nKind <= 4; }

// Each kept plate of the mark's design file; stops at the first when asked.
template <class Fn> void vForEachSiteNailedPlate(const CString& strMark, Fn fn)
{
    // A missing or empty Plate_no reads as 0, so the loop does nothing. Plate keys are numbered
    // from 1, hence the inclusive bound.
    const int nCount = std::atoi(strReadDesignValue(strMark, "Geo_ZOL", "Plate_no"));
    for (int j = 1; j <= nCount; ++j) {
        CString strKey;
        strKey.Format("Plate_%i", j);
        const CString strValue = strReadDesignValue(strMark, "Geo_ZOL", strKey);
        if (strValue.IsEmpty())
            continue;
        auto pPlate = std::make_unique<CRPlate>();
        // A plate whose text is not accepted or whose kind is out of range is skipped without
        // ending the scan, so later numbers are still read.
        if (!pPlate->bSetTexts(strValue, "", 0) || !bIsSiteNailedKind(pPlate->m_nKind))
            continue;
        // Ownership passes to fn with the plate, and fn must move it elsewhere to keep it alive. A
        // false result ends the scan.
        if (!fn(std::move(pPlate)))
            return;
    }
}

CString strFixedFont(const CString& strRows, bool bFixedFont)
{
    // The closing line break is added outside the tag, and also to an empty list.
    return (bFixedFont ? strWrapInTag("FIXEDFONT", strRows, "\r\n") : strRows) + "\r\n";
}

CString strText(UINT nId)
{
    CString s;
    s.LoadString(nId);
    return s;
}


} // namespace kvjointlists

using namespace kvjointlists;

CString strSiteNailedJointList(const CStringArray& aMarks, bool bFixedFont)
{
    CKapDoc* pDoc = pGetActiveDoc();
    // aPlates holds bare pointers for sorting, so aOwned must keep the plates alive until the last
    // row is written.
    std::vector<std::unique_ptr<CRPlate>> aOwned;
    CObArray aPlates;
    std::map<const CObject*, int> mapCount;
    for (INT_PTR m = 0; pDoc != nullptr && m < aMarks.GetSize(); ++m)
        vForEachSiteNailedPlate(aMarks[m], [&](std::unique_ptr<CRPlate> pPlate) {
            CObArray aOfMark;
            vGetTrussesByMark(*pDoc->pGetAllTrussAr(), aMarks[m], aOfMark);
            // The first truss stands for its mark when the quantity is asked. A mark without
            // trusses gives 0, so its plates still appear but add nothing.
            const int nQuantity = aOfMark.GetSize() ? nGetListQuantity(static_cast<CRTruss*>(aOfMark[0]), true, 0) : 0;
            // The address is taken before the move below, after which pPlate is null. A list
            // quantity of 3 on 2 roofs stores 6.
            mapCount[pPlate.get()] = nQuantity * nGetRoofCount(pDoc);
            aPlates.Add(pPlate.get());
            aOwned.push_back(std::move(pPlate));
            return true;
        });
    // Rows are made from neighbouring plates with equal text, so the sort has to come first.
    vSortPlates(aPlates);
    CString strRows;
    for (INT_PTR i = 0; i < aPlates.GetSize();) {
        const CString strText = static_cast<CRPlate*>(aPlates[i])->strGetListText();
        int nTotal = 0;
        for (; i < aPlates.GetSize() && static_cast<CRPlate*>(aPlates[i])->strGetListText().CompareNoCase(strText) == 0; ++i) {
            const CRPlate* p = static_cast<CRPlate*>(aPlates[i]);
            // A plate that is not one-sided counts twice: with a stored 6 it adds 12 to the row.
            nTotal += (p->bIsOneSided() ? 1 : 2) * mapCount[p];
        }
        CString strRow;
        strRow.Format("%4i %s\r\n", nTotal, LPCTSTR(strText));
        strRows += strRow;
    }
    return strFixedFont(strRows, bFixedFont);
}

bool bHasSiteNailedPlates(const CStringArray& aMarks)
{
    bool bFound = false;
    // The callback sets bFound and returns its negation, false, so the first kept plate stops both
    // the plate scan and the loop over the marks.
    for (INT_PTR m = 0; !bFound && m < aMarks.GetSize(); ++m)
        vForEachSiteNailedPlate(aMarks[m], [&](std::unique_ptr<CRPlate>) { return !(bFound = true); });
    return bFound;
}

CString strRoofQuantityList(bool bFixedFont)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetQuoRoofAr() == nullptr)
        return CString();
    const CRObAr& aItems = *pDoc->pGetQuoRoofAr();
    CStringArray aKindNames, aNames;
    vGetQuoRoofKindNames(aKindNames);
    int nWidth = 0;
    for (INT_PTR i = 0; i < aItems.GetSize(); ++i) {
        const auto* pItem = static_cast<const CRQuoRoof*>(aItems[i]);
        CString strName = pItem->m_strDescription;
        const int nKind = pItem->nGetKind();
        // An empty description falls back to the kind's name if the kind is a valid index;
        // otherwise the name stays empty. One name is added per item, so aNames keeps the indexes
        // of aItems for the second loop.
        if (strName.IsEmpty() && nKind >= 0 && nKind < aKindNames.GetSize())
            strName = aKindNames[nKind];
        aNames.Add(strName);
        nWidth = std::max(nWidth, strName.GetLength());
    }
    CString strFormat;
    // The first column adapts while the other two are fixed: a longest name of 14 characters gives
    // "%-14s%6s%13s".
    strFormat.Format("%%-%is%%6s%%13s", nWidth);
    CString strRows, strRow;
    strRow.Format(strFormat, LPCTSTR(strText(IDS_TYPE)), LPCTSTR(strText(IDS_UNIT)), LPCTSTR(strText(IDS_QUANTITY)));
    strRows = strRow + "\r\n";
    for (INT_PTR i = 0; i < aItems.GetSize(); ++i) {
        const auto* pItem = static_cast<const CRQuoRoof*>(aItems[i]);
        strRow.Format(strFormat, LPCTSTR(aNames[i]), LPCTSTR(pItem->strGetUnit()), LPCTSTR(pItem->strGetQuantityText()));
        strRows += strRow + "\r\n";
    }
    return strFixedFont(strRows, bFixedFont);
}

CString strScabList(CKapDoc* pDoc, CChildFrame* pFrame, const CObArray& aTrusses)
{
    CStringArray aMarks;
    vGetScabTrussNames(pDoc, aTrusses, aMarks);
    // In the order the truss list shows them, so that the list reads as the
    // user sees the trusses.
    if (CRListForm* pList = pFrame != nullptr ? pFrame->pGetListForm() : nullptr)
    {
        CStringArray aShown;
        pList->vGetLeafTexts(aShown);
        vSortByReference(aShown, aMarks);
    }
    // Without a frame or its view the heading stays empty, but its line break is still written.
    CString strHeading;
    if (pFrame != nullptr && pFrame->pGetKapView() != nullptr)
        bGetFrameText("IFX_SCAB_LIST", strHeading);
    CString strMarks;
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        strMarks += (i ? ", " : "") + aMarks[i];
    return strHeading + "\r\n" + strMarks + (aMarks.GetSize() ? "\r\n" : "");
}
