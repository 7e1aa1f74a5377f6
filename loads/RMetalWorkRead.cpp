// Metalwork as the truss design program writes it: the load transfer
// section of a truss's result file, and the catalogue and strap names of the
// project's general.zqi. Lines with too few items are passed over quietly;
// the design program may write shorter lines for older items.
#include "loads/RMetalWork.h"

#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "loads/RHoistLoadDesign.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "trussdata/RDesignFileText.h"
#include "truss/TrussAr.h"

#include <cstdlib>

namespace kvmetalworkread
{
constexpr const char* szSection = "Load_Trans";

// Every key of a truss's result file used here lies in the one section, so callers pass only key
// and file.
CString strRead(const CString& strKey, const CString& strFile)
{
    return strReadDesignKey(szSection, strKey, "", 256, strFile);
}

CString strKeyOf(const char* pszFormat, int n)
{
    CString strKey;
    strKey.Format(pszFormat, n);
    return strKey;
}

// Item numbers count from 1, as in the file's lines, so item 4 is a[3]. Neither helper checks the
// range: the caller must have tested the item count. Text that is no number reads as 0.
int nWhole(const CStringArray& a, int nItem) { return atoi(a[nItem - 1]); }
double dNumber(const CStringArray& a, int nItem) { return atof(a[nItem - 1]); }

// Values outside 0 to 4 fall back to 0, so 7 or -1 is stored as 0.
int nViewMaskOf(int nValue) { return nValue >= 0 && nValue <= 4 ? nValue : 0; }

CString strGeneralFile(const CKapDoc* pDoc)
{
    return pDoc != nullptr ? pDoc->strGetZqiPath("general") : CString();
}

CString strCatalogueEntry(int nId, const CString& strGeneral)
{
    return strReadDesignKey("MetalWork", strKeyOf("%d", nId), "", 256, strGeneral);
}
} // namespace kvmetalworkread

// The first five items are required. Later ones come in groups, each read only when the line is
// long enough, so a shorter line leaves the remaining members as the constructor set them. False
// means that the caller must discard the object.
bool CRMetalLoad::bParse(const CString& strItem, const CString& strFile, double dOriginX)
{
    using namespace kvmetalworkread;
    CStringArray a;
    nSplitDesignItems(strItem, a);
    const INT_PTR n = a.GetSize();
    if (n < 5)
        return false;
    m_nId = nWhole(a, 1);
    m_nSides = nWhole(a, 2);
    m_strName = a[2];
    // Both places start out equal; the offset is replaced further down if the line refers to a
    // truss entry.
    m_dX = m_dOffsetX = dNumber(a, 4);
    m_dZ = dNumber(a, 5);
    if (n >= 6)
        m_nViewMask = nViewMaskOf(nWhole(a, 6));
    // Side and width are taken together: a line of seven items has a side but no width, and
    // neither is used. A side outside 1 to 3 becomes 1.
    if (n >= 8)
    {
        const int nSide = nWhole(a, 7);
        m_nLabelSide = nSide >= 1 && nSide <= 3 ? nSide : 1;
        m_dWidth = dNumber(a, 8);
    }
    if (n >= 10)
    {
        m_nSymbol = (short)nWhole(a, 9);
        m_crColour = (COLORREF)nWhole(a, 10);
    }
    if (n >= 11)
        m_dScale = dNumber(a, 11);
    // Item 12 is not a value but the number of another key: 3 leads to the entry Truss_3 in the
    // same file.
    if (n >= 12)
    {
        CStringArray t;
        nSplitDesignItems(strRead(strKeyOf("Truss_%d", nWhole(a, 12)), strFile), t);
        // Seven items are needed because the load itself is the seventh; a shorter entry leaves
        // offset, point and load unchanged.
        if (t.GetSize() >= 7)
        {
            // The offset is relative to the design origin while the point keeps the file's own
            // coordinate. With 5200 in the entry and an origin of 200, the offset is 5000 and the
            // point's x stays 5200.
            m_dOffsetX = dNumber(t, 1) - dOriginX;
            m_strLoadingTruss = t[3];
            m_Pnt = CGPoint(dNumber(t, 1), 0.0, dNumber(t, 3));
            m_dLoad = dNumber(t, 7);
        }
    }
    return true;
}

// Shared by supports and masonry items, whose position and width come from a separate entry and
// not from the item's own line. Nothing is changed when the entry is too short.
bool CRMetalSupport::bReadGeometry(const CString& strGeometry)
{
    CStringArray g;
    nSplitDesignItems(strGeometry, g);
    if (g.GetSize() < 5)
        return false;
    m_dX = m_dOffsetX = kvmetalworkread::dNumber(g, 2);
    m_dZ = kvmetalworkread::dNumber(g, 3);
    m_dWidth = kvmetalworkread::dNumber(g, 4);
    return true;
}

bool CRMetalSupport::bParse(const CString& strItem, const CString& strGeometry)
{
    using namespace kvmetalworkread;
    CStringArray a;
    nSplitDesignItems(strItem, a);
    const INT_PTR n = a.GetSize();
    if (n < 3)
        return false;
    m_nId = nWhole(a, 1);
    m_nSides = nWhole(a, 2);
    m_strName = a[2];
    if (n >= 4)
        m_nViewMask = nViewMaskOf(nWhole(a, 4));
    if (n >= 6)
    {
        m_nSymbol = (short)nWhole(a, 5);
        m_crColour = (COLORREF)nWhole(a, 6);
    }
    if (n >= 7)
        m_dScale = dNumber(a, 7);
    // The item's members are already set at this point, but without usable geometry the whole item
    // counts as failed and the caller deletes it.
    return bReadGeometry(strGeometry);
}

// These lines carry no item for the sides, so the count is fixed at 1 and the name and everything
// after it stand one place earlier than in a support's line.
bool CRMetalMasonry::bParse(const CString& strItem, const CString& strGeometry)
{
    using namespace kvmetalworkread;
    CStringArray a;
    nSplitDesignItems(strItem, a);
    const INT_PTR n = a.GetSize();
    if (n < 2)
        return false;
    m_nId = nWhole(a, 1);
    m_strName = a[1];
    m_nSides = 1;
    if (n >= 3)
        m_nViewMask = nViewMaskOf(nWhole(a, 3));
    if (n >= 5)
    {
        m_nSymbol = (short)nWhole(a, 4);
        m_crColour = (COLORREF)nWhole(a, 5);
    }
    if (n >= 6)
        m_dScale = nWhole(a, 6);
    return bReadGeometry(strGeometry);
}

void vReadMetalWork(const CString& strFile, CRMetalWorkAr& aItems)
{
    using namespace kvmetalworkread;
    // The entries are read from the path derived here, while the truss name below comes from the
    // path that was passed in.
    const CString strRead_ = strGetHoistResultPath(strFile, 0);

    // The loads' places along the truss are counted from its design origin.
    double dOriginX = 0.0;
    if (CKapDoc* pDoc = pGetActiveDoc(); pDoc != nullptr)
    {
        // Strips folder and extension to get the design name: a path ending in \T12.abc gives T12.
        // Without a backslash ReverseFind returns -1, so Mid starts at 0 and keeps the whole name.
        CString strName = strFile.Mid(strFile.ReverseFind('\\') + 1);
        if (const int nDot = strName.ReverseFind('.'); nDot >= 0)
            strName = strName.Left(nDot);
        CObArray aNamed;
        vGetTrussesByZqpName(*pDoc->pGetTrussAr(), strName, aNamed);
        // The first truss of that name supplies the origin for all loads of the file. If there is
        // no document or no such truss, the origin stays 0 and the loads keep their file
        // coordinates.
        if (aNamed.GetSize() > 0)
        {
            double dZ = 0.0;
            static_cast<CRTruss*>(aNamed[0])->bReadDesignOrigin(dOriginX, dZ);
        }
    }

    const int nLoads = iGetProfileInt(szSection, "Mtlw_No", 0, strRead_);
    // Keys are numbered from 1. A gap in the numbering is skipped and does not end the reading.
    for (int i = 1; i <= nLoads; ++i)
    {
        const CString strLine = strRead(strKeyOf("Mtlw_%d", i), strRead_);
        if (strLine.IsEmpty())
            continue;
        // A parsed load passes to aItems, which then holds the only pointer to it; one that fails
        // is deleted here, so no half-filled item reaches the list.
        auto* pLoad = new CRMetalLoad;
        if (pLoad->bParse(strLine, strRead_, dOriginX))
            aItems.Add(pLoad);
        else
            delete pLoad;
    }
    // One count covers both kinds of support item. For place 2 the lines SupMR_2 and SupMM_2 share
    // the geometry in Sup_2, and a place may have either, both or neither.
    const int nPlaces = iGetProfileInt(szSection, "Sup_No", 0, strRead_);
    for (int i = 1; i <= nPlaces; ++i)
    {
        const CString strLine = strRead(strKeyOf("SupMR_%d", i), strRead_);
        const CString strGeometry = strRead(strKeyOf("Sup_%d", i), strRead_);
        if (strLine.IsEmpty() || strGeometry.IsEmpty())
            continue;
        auto* pSupport = new CRMetalSupport;
        if (pSupport->bParse(strLine, strGeometry))
            aItems.Add(pSupport);
        else
            delete pSupport;
    }
    // A second pass, so that all support items precede the masonry items in the list.
    for (int i = 1; i <= nPlaces; ++i)
    {
        const CString strLine = strRead(strKeyOf("SupMM_%d", i), strRead_);
        const CString strGeometry = strRead(strKeyOf("Sup_%d", i), strRead_);
        if (strLine.IsEmpty() || strGeometry.IsEmpty())
            continue;
        auto* pMasonry = new CRMetalMasonry;
        if (pMasonry->bParse(strLine, strGeometry))
            aItems.Add(pMasonry);
        else
            delete pMasonry;
    }
}

// The name is the third item of the catalogue entry with this item's id; an entry with fewer items
// gives an empty string.
CString CRMetalWork::strGetCatalogueName(const CString& strGeneralFile) const
{
    CStringArray a;
    nSplitDesignItems(kvmetalworkread::strCatalogueEntry(m_nId, strGeneralFile), a);
    if (a.GetSize() < 3)
        return CString();
    CString strName = a[2];
    // Commas inside a name are written as a mark in the file, so that "Clip<;>left" is shown as
    // "Clip,left". The replacement has to follow the splitting.
    strName.Replace("<;>", ",");
    return strName;
}

double CRMetalWork::dGetCatalogueLoad(const CString& strGeneralFile) const
{
    CStringArray a;
    nSplitDesignItems(kvmetalworkread::strCatalogueEntry(m_nId, strGeneralFile), a);
    // The load is the fourth item. A missing one gives 0, for which the schedule's strLoadText()
    // shows no text.
    return a.GetSize() >= 4 ? atof(a[3]) : 0.0;
}

// Returns the raw entries, still unsplit; vAddStrapCount() takes the id and name out of them.
// Without a document the file path passed on is empty.
void vGetStrapNames(const CKapDoc* pDoc, CString& strGable, CString& strWallPlate)
{
    const CString strGeneral = kvmetalworkread::strGeneralFile(pDoc);
    strGable = strReadDesignKey("Straps", "GableStrap", "", 128, strGeneral);
    strWallPlate = strReadDesignKey("Straps", "WallplateStrap", "", 128, strGeneral);
}
