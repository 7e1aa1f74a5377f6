// The section "Load_Trans" of a member's design file: the members that pass
// load onto it with where they do so, and the fly cuts of the equal members
// of its design; and the pricing section "Profit".
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "loads/RTrussAuxData.h"
#include "runtime/Profile.h"
#include "runtime/SplitText.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RDesignValues.h"
#include "trussprops/RPricing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
// Setbacks closer than this count as one, both when fly cuts are written and when a truss looks
// for its own among them.
constexpr double dSameFlyCut = 0.1;

CString strTransferEntry(CRTruss& truss, CRTruss* pPartner, const CGPoint& pt, UINT nIndex, CObArray& aTrusses)
{
    const CGPoint ptDesign = truss.GetTransferPnt(pPartner, pt.x, pt.y);
    CGPoint ptPartner;
    pPartner->GetOutlinePnt(ptPartner, 0, -1);
    CString strEntry;
    // The fields are the station on the receiving truss, the distance from the point to the start
    // of the partner's outline, the level, the partner's design name and its index counted from 1.
    // The suffix adds two more. The station must stay first, as bLoadTransferMatches compares that
    // field.
    strEntry.Format("%.1f,%.1f,%.1f,%s,%d", ptDesign.x, pt.dDist(ptPartner), ptDesign.z,
                    (LPCTSTR)pPartner->m_strDesignName, int(nIndex + 1));
    return strEntry + GetTransferSuffix(&truss, pPartner, aTrusses, pt);
}

// The first field of an entry, as the check compares it.
CString strFirstField(const CString& strEntry)
{
    CStringArray aFields;
    vSplitByChar(strEntry, ',', aFields, TRUE);
    return aFields.GetSize() > 0 ? aFields[0] : CString();
}

// Where the members pass load onto the truss: station and level of each,
// in order, as the design file's load transfer would list them.
std::vector<CString> aTransferPlaces(CRTruss& truss, CRTrussAr& aTrusses)
{
    CRTrussAr aPartners;
    CGPointArray aPnts;
    CUIntArray aIndexes;
    truss.vGetLoadTransferPartners(aTrusses, aPartners, aPnts, aIndexes);
    std::vector<CString> aPlaces;
    for (INT_PTR j = 0; j < aPartners.GetSize() && j < aPnts.GetSize(); ++j)
    {
        const CGPoint pt = truss.GetTransferPnt(aPartners.pGetTruss(j), aPnts[j].x, aPnts[j].y);
        CString strPlace;
        // Places are compared as text with one decimal, so small differences vanish: stations
        // 12.01 and 12.04 both become 12.0.
        strPlace.Format("%.1f,%.1f", pt.x, pt.z);
        aPlaces.push_back(strPlace);
    }
    // Sorting makes two lists comparable whatever order their partners were found in. The order is
    // that of text, with "10.0" before "9.0", which is enough for a test of equality.
    std::sort(aPlaces.begin(), aPlaces.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    return aPlaces;
}

constexpr int nSupportLinkMatching = 2;

void vWriteFlyCuts(CRTruss& truss, CKapDoc* pDoc, LPCTSTR pszFile)
{
    CArray<double, double> aA, aB;
    truss.vCollectHipSetbacks(*pDoc->pGetTrussAr(), aA, aB);
    // The first setback is the one the others are measured from and gets no key of its own, so
    // three setbacks make two fly cuts. An empty list writes 0 and the loop below does not run.
    bWriteProfileInt("Load_Trans", "FlyCut_No", aA.GetSize() > 0 ? int(aA.GetSize() - 1) : 0, pszFile);
    const bool bHip = truss.m_Type.bIsHip();
    for (INT_PTR i = 1; i < aA.GetSize(); ++i)
    {
        CString strKey, strValue;
        strKey.Format("FlyCut_%d", int(i));
        const double d1 = aA[0] - aA[i];
        if (bHip && aB.GetSize() > i)
        {
            // The second difference is taken the other way round, so that equal cuts at both ends
            // have the same sign. With aA 10 and 7.5 and aB 20 and 22.5 both are 2.5 and one value
            // is written; with 23 in place of 22.5 the text is "2.5, 3.0".
            const double d2 = aB[i] - aB[0];
            if (std::fabs(d1 - d2) < dSameFlyCut)
                strValue.Format("%.1f", d1);
            else
                strValue.Format("%.1f, %.1f", d1, d2);
        }
        else
            strValue.Format("%.1f", d1);
        bWriteProfileString("Load_Trans", strKey, strValue, pszFile);
    }
}

CRPricing pricingOf(const CRTrussPricingEntry& entry)
{
    CRPricing pricing;
    pricing.m_bActive = entry.m_bActive != 0;
    pricing.m_dValue = entry.m_dValue;
    pricing.m_nType = entry.m_nType;
    return pricing;
}

void vTakePricing(CRTrussPricingEntry& entry, const CRPricing& pricing)
{
    // The type is not taken back, so an exchange can alter an entry's state and value but not
    // which key it belongs to.
    entry.m_bActive = pricing.m_bActive ? 1 : 0;
    entry.m_dValue = pricing.m_dValue;
}

// The truss's entry is read through the pricing entry's own exchange.
void vReadPricingEntry(CRTrussPricingEntry& entry, LPCTSTR pszFile)
{
    CRPricing pricing = pricingOf(entry);
    // A type without a key has nothing to read, and its entry stays as it is.
    if (*pricing.pszGetKey() == '\0')
        return;
    pricing.vExchangeProfit(false, pszFile);
    vTakePricing(entry, pricing);
}

} // namespace

void CRTruss::vGetLoadTransferPartners(CRTrussAr& aTrusses, CRTrussAr& aPartners, CGPointArray& aPnts,
                                       CUIntArray& aIndexes)
{
    vGetIncomingTransfers(aTrusses, aPartners, aPnts, aIndexes);
}

CGPoint CRTruss::GetTransferPnt(CRTruss* pPartner, double x, double y)
{
    CGPoint ptPartnerOrigin, ptOrigin, ptStart;
    pPartner->GetDesignOrigin(ptPartnerOrigin, 2, 0);
    GetDesignOrigin(ptOrigin, 2, 0);
    GetOutlinePnt(ptStart, 0, -1);
    // The level is the height of the partner's origin above this truss's own, negative when the
    // partner lies lower. The station is measured in plan from the start of this truss's outline.
    // Both are rounded to one decimal, the precision at which the entries are written.
    const double dLevel = dRoundDecimals(ptPartnerOrigin.z - ptOrigin.z, 1);
    const double dStation = dRoundDecimals(ptStart.dDist(CGPoint(x, y, 0.0)), 1);
    return CGPoint(dStation, 0.0, dLevel);
}

bool CRTruss::bLoadTransferMatches(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return false;
    const CString strFile = GetDesignFileName(pDoc);
    CStringArray aStored;
    const int n = iGetProfileInt("Load_Trans", "Truss_No", 0, strFile);
    for (int i = 1; i <= n; ++i)
    {
        CString strKey;
        strKey.Format("Truss_%d", i);
        const CString strEntry = strGetProfileString("Load_Trans", strKey, "", strFile);
        // Blank entries are not counted: with Truss_No 3 and nothing under Truss_2, two entries
        // are left to compare with the partners found now.
        if (!strEntry.IsEmpty())
            aStored.Add(strEntry);
    }
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    if (pTrusses == nullptr)
        return false;
    CRTrussAr aPartners;
    CGPointArray aPnts;
    CUIntArray aIndexes;
    vGetLoadTransferPartners(*pTrusses, aPartners, aPnts, aIndexes);
    // The loop below uses one index for all four lists, so they must be equally long; a partner
    // added or removed since the file was written already shows here.
    if (aPartners.GetSize() != aPnts.GetSize() || aPartners.GetSize() != aIndexes.GetSize() ||
        aPartners.GetSize() != aStored.GetSize())
        return false;
    for (INT_PTR j = 0; j < aPartners.GetSize(); ++j)
    {
        const CString strNow = strFirstField(
            strTransferEntry(*this, aPartners.pGetTruss(j), aPnts[j], aIndexes[j], *pTrusses));
        const CString strThen = strFirstField(aStored[j]);
        // Entries are compared in order and by station alone, so a changed partner name, level or
        // angle still counts as a match. An empty field on either side does not match, even when
        // both are empty.
        if (strNow.IsEmpty() || strThen.IsEmpty() || strNow != strThen)
            return false;
    }
    return true;
}

bool CRTruss::bNeedsLinkMatching(CKapDoc* pDoc)
{
    if (pDoc == nullptr || m_nExternalSupport == nSupportLinkMatching)
        return false;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    if (pTrusses == nullptr)
        return false;
    const std::vector<CString> aOwn = aTransferPlaces(*this, *pTrusses);
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* pOther = pTrusses->pGetTruss(i);
        // The mark is compared first, without regard to case, so the places are worked out just
        // for trusses that share it. One such truss with different places settles the answer.
        if (pOther != nullptr && pOther != this && pOther->m_strMark.CompareNoCase(m_strMark) == 0 &&
            aTransferPlaces(*pOther, *pTrusses) != aOwn)
            return true;
    }
    return false;
}

void CRTruss::vExchangeLoadTransfer(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile)
{
    if (pDoc == nullptr)
        return;
    if (nDirection == 0)
    {
        // Reading takes nothing but this flag and can clear it, not set it; a missing key counts
        // as 1 and changes nothing. The partners are found from the project's trusses each time,
        // so their entries are not read back here.
        if (iGetProfileInt("Load_Trans", "ActiveRead", 1, pszFile) == 0)
            m_bActLTReceiver = 0;
        return;
    }
    if (pDoc->nGetCommonInt(72) != 0)
    {
        bWriteProfileString("Load_Trans", "Active", "1", pszFile);
        bWriteProfileString("Load_Trans", "ActiveRead", m_bActLTReceiver != 0 ? "1" : "0", pszFile);
    }
    else
        bWriteProfileString("Load_Trans", "Active", "0", pszFile);

    CRTrussAr& aTrusses = *pDoc->pGetTrussAr();
    CRTrussAr aPartners;
    CGPointArray aPnts;
    CUIntArray aIndexes;
    vGetLoadTransferPartners(aTrusses, aPartners, aPnts, aIndexes);
    // An earlier, longer list may leave keys with higher numbers in the file. They do no harm to
    // bLoadTransferMatches, which reads up to this count.
    bWriteProfileInt("Load_Trans", "Truss_No", int(aPartners.GetSize()), pszFile);
    for (INT_PTR i = 0; i < aPartners.GetSize(); ++i)
    {
        CString strKey;
        strKey.Format("Truss_%d", int(i + 1));
        bWriteProfileString("Load_Trans", strKey,
                            strTransferEntry(*this, aPartners.pGetTruss(i), aPnts[i], aIndexes[i], aTrusses),
                            pszFile);
    }
    vWriteFlyCuts(*this, pDoc, pszFile);
}

namespace
{
// Whether the truss's pricing entry applies to a truss of this kind.
bool bPricingApplies(const CRTrussPricingEntry& entry, int nFamily, int nVariant, int nMultipleCount)
{
    // Several types can apply to one truss: family 0, variant 1 with a multiple count of 2 gets
    // types 0, 1, 4, 6 and 7. Types 0 and 2 divide family 0 between them by variant 4. A type
    // without a case, such as 5, applies to no truss.
    switch (entry.m_nType)
    {
    case 0:
        return (nFamily == 0 && nVariant != 4) || nFamily == 4;
    case 1:
        return nFamily == 6 || nMultipleCount > 0;
    case 2:
        return nFamily == 0 && nVariant == 4;
    case 3:
        return nFamily == 3 || nFamily == 5;
    case 4:
    case 7:
        return true;
    case 6:
        return nFamily != 5;
    case 8:
        return nFamily == 1 || (nFamily == 2 && nVariant != 2);
    default:
        return false;
    }
}
} // namespace

void CRTruss::vGetPricingItems(CArray<CRTrussPricingEntry*, CRTrussPricingEntry*>& aRecords)
{
    CRTrussAuxData* pAux = pGetAuxData();
    // The pointers lead into the truss's own array, so changes through them reach the truss, and
    // they hold until that array is resized. The items are added to whatever aRecords already
    // contains.
    for (INT_PTR i = 0; i < pAux->m_aPricing.GetSize(); ++i)
        if (bPricingApplies(pAux->m_aPricing[i], m_Type.m_nFamily, m_Type.m_nVariant, m_nMultipleCount))
            aRecords.Add(&pAux->m_aPricing[i]);
}

void CRTruss::vExchangeProfit(int nDirection, LPCTSTR pszFile)
{
    // The entries that apply are taken where they lie: every truss's
    // exchange asks, and a list of them made for it cost more than the
    // question.
    CRTrussAuxData* pAux = pGetAuxData();
    auto pApplying = [&](INT_PTR i) -> CRTrussPricingEntry* {
        CRTrussPricingEntry& entry = pAux->m_aPricing[i];
        return bPricingApplies(entry, m_Type.m_nFamily, m_Type.m_nVariant, m_nMultipleCount) ? &entry : nullptr;
    };
    if (nDirection != 0)
    {
        // Every value is made from the truss in memory: the section's keys
        // go in one write, the key of a type listed twice taking the later.
        CProfileSectionWrites writes(pszFile);
        for (INT_PTR i = 0; i < pAux->m_aPricing.GetSize(); ++i)
        {
            CRTrussPricingEntry* pEntry = pApplying(i);
            if (pEntry == nullptr)
                continue;
            const CRPricing pricing = pricingOf(*pEntry);
            const CString strKey = pricing.GetKey();
            if (strKey.IsEmpty())
                continue;
            writes.vAdd("Profit", strKey, pricing.GetProfitText());
            vTakePricing(*pEntry, pricing);
        }
        vAddDesignFormat(writes, "Profit", "RedPress", "%i,%f", m_nRedPress, m_dRedPressValue);
        // The write comes after the loop and RedPress, when the section is complete.
        writes.bWrite();
        return;
    }
    for (INT_PTR i = 0; i < pAux->m_aPricing.GetSize(); ++i)
        if (CRTrussPricingEntry* pEntry = pApplying(i))
            vReadPricingEntry(*pEntry, pszFile);
    CDesignKeyItems aItems;
    // Both fields are needed: "1,2.5" gives 1 and 2.5, while a text with one field sets both to 0,
    // as does a missing key through its default.
    if (aItems.nRead("Profit", "RedPress", "0,0", 256, pszFile, CDesignKeyItems::eBlankRuns) == 2)
    {
        m_nRedPress = std::atoi(aItems[0]);
        m_dRedPressValue = dReadAtof(aItems[1]);
    }
    else
    {
        m_nRedPress = 0;
        m_dRedPressValue = 0.0;
    }
}

int nGetHipSetbackIndex(CRTruss* pTruss, const CObArray& aTrusses, const CGPoint&)
{
    double dOwn = 0.0;
    if (pTruss == nullptr || !pTruss->bGetHipSetback(1, dOwn))
        return 0;
    CArray<double, double> aA, aB;
    pTruss->vCollectHipSetbacks(aTrusses, aA, aB);
    // The search starts at 1 because entry 0 is the setback the others are measured from.
    // vWriteFlyCuts numbers its keys from the same kind of list, so a result of 2 points to
    // FlyCut_2, and 0 means that no fly cut applies.
    for (INT_PTR i = 1; i < aA.GetSize(); ++i)
        if (std::fabs(aA[i] - dOwn) < dSameFlyCut)
            return int(i);
    return 0;
}

CString GetTransferSuffix(CRTruss* pTruss, CRTruss* pOther, const CObArray& aTrusses, const CGPoint& pt)
{
    CString strSuffix;
    const int nIndex = nGetHipSetbackIndex(pOther, aTrusses, pt);
    // The text opens with a comma because it is put straight after the entry's fifth field: fly
    // cut 2 at an angle of 90 gives ",2,90.00".
    strSuffix.Format(",%d,%.2f", nIndex > 0 ? nIndex : 0, pTruss->dGetRelativeAngle(pOther));
    return strSuffix;
}
