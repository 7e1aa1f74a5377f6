/*
 * Keeps the nine pricing entries, each a flag with a profit, and moves them between three stores:
 * the program INI for the defaults, section "Profit" of a design file, and the project archive.
 * The defaults start as inactive entries numbered by type, optionally filled from a kept read of
 * the INI. The archive block has a second layout for one old project format, in which the
 * floor-truss values travel behind the first eight entries. The owner must set m_pLegacy before
 * serializing such a project, and the two conversion functions at the end translate between that
 * record and the floor-truss data.
 */
#include "trussprops/RPricing.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxColl.h"
#include "runtime/Profile.h"
#include "runtime/SplitText.h"
#include "truss/Truss.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RFormats.h"

namespace kvpricing
{
constexpr int nIniValueSize = 80;
// Indexed by pricing type, so the order must follow EPricingType. Types 0, 2, 3 and 8 share the
// key "General": within one design file they read the same value, and storing one of them replaces
// what another stored.
const char* const apszKeys[CRPricingDefaults::nTypes] = {"General", "Ladder", "General", "General", "Treat",
                                                         "Mtlw",    "Trans",  "Discount", "General"};

// The key of an entry's type ("" for none). The design file's read and write
// of every truss ask for the keys of all its entries: the text itself serves
// them, where a string made of it at each ask cost a block and its bytes.
LPCTSTR pszKeyOf(int nType)
{
    return nType >= 0 && nType < CRPricingDefaults::nTypes ? apszKeys[nType] : "";
}

// Gives 0 when the archive belongs to no CKapDoc. The block is then never taken for the legacy
// layout, and a read counts as older than the first Column/Beam format.
short nFormatOf(CArchive& ar)
{
    const CKapDoc* pDoc = dynamic_cast<CKapDoc*>(ar.m_pDocument);
    return pDoc != nullptr ? pDoc->m_nFormatVersion : 0;
}
} // namespace kvpricing

CString CRPricing::GetName() const
{
    CString str;
    // The name strings lie in the resources in type order, so type 8 loads 64729 + 8 = 64737. A
    // type outside the table gives an empty name.
    if (m_nType >= 0 && m_nType < CRPricingDefaults::nTypes)
        str.LoadString(UINT(IDS_FIRST_NAME + m_nType));
    return str;
}

CString CRPricing::GetKey() const
{
    return pszGetKey();
}

LPCTSTR CRPricing::pszGetKey() const { return kvpricing::pszKeyOf(m_nType); }

// By its number Column/Beam would sort last at 800; 250 puts it between the valley set at 200 and
// infill at 300.
int CRPricing::nGetSortKey() const { return m_nType == ePricingColumnBeam ? 250 : m_nType * 100; }

void CRPricing::vExchangeProfit(bool bStore, LPCTSTR pszFile)
{
    const LPCTSTR pszKey = kvpricing::pszKeyOf(m_nType);
    if (bStore)
    {
        bWriteProfileString("Profit", pszKey, GetProfitText(), pszFile);
        return;
    }
    CDesignKeyItems aItems;
    // The count is tested before any field is assigned, so a missing or one-item value leaves both
    // flag and profit as they were.
    if (aItems.nRead("Profit", pszKey, "", CDesignKeyItems::kWholeValue, pszFile, CDesignKeyItems::eBlankRuns,
                     kvpricing::nIniValueSize) <= 1)
        return;
    // Any first item other than exactly "0" switches the entry on: "1,12.500" gives an active
    // entry with 12.5, "0,12.500" an inactive one that still keeps its 12.5.
    m_bActive = std::strcmp(aItems[0], "0") != 0;
    m_dValue = dReadAtof(aItems[1]);
}

CString CRPricing::GetProfitText() const { return strDesignFormat("%d,%.3f", m_bActive ? 1 : 0, m_dValue); }

// The order flag, value, type is the stored layout and must stay the same in both directions. The
// type takes one byte, so it has to lie within 0 to 255.
void CRPricing::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << BYTE(m_bActive ? 1 : 0) << m_dValue << BYTE(m_nType);
        return;
    }
    BYTE bActive = 0, nType = 0;
    ar >> bActive >> m_dValue >> nType;
    m_bActive = bActive != 0;
    m_nType = nType;
}

CRPricingDefaults::CRPricingDefaults(bool bRead)
{
    // Only the nine used entries get their own number; the spare ones up to nCapacity stay at type
    // 0.
    for (int i = 0; i < nTypes; ++i)
        m_aEntries[i].m_nType = i;
    if (!bRead)
        return;
    // A new project and every open read these; they seldom change between two.
    static auto* s_pKept = new CKeptProfileRead<CRPricingDefaults>;
    // The path is handed to the kept read along with a function that does the actual reading.
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    *this = s_pKept->Get(strIni, nullptr, [&strIni] {
        // Built without bRead, so this constructor does not call itself again. Assigning the
        // result replaces the whole object, including both pointers, which are null at this point
        // anyway.
        CRPricingDefaults read;
        read.vReadIni(strIni);
        return read;
    });
}

void CRPricingDefaults::vReadIni(const CString& strIni)
{
    // One read of the file serves all of them where the profile cache is on.
    CGOpenProfiles readOnce(strIni, 1);
    for (int i = 0; i < nTypes; ++i)
    {
        CString strKey;
        // The keys are the plain type numbers "0" to "8". A missing key yields "0,0", which reads
        // as inactive with no profit.
        strKey.Format("%i", i);
        char szValue[kvpricing::nIniValueSize + 1] = {};
        nGetProfileString("PricingDefaults", strKey, "0,0", szValue, sizeof(szValue), strIni);
        CStringArray aItems;
        vSplitByChar(szValue, ',', aItems, TRUE);
        // A value that does not split into exactly two items is skipped, and the entry keeps the
        // inactive 0 it was constructed with.
        if (aItems.GetSize() != 2)
            continue;
        m_aEntries[i].m_bActive = std::atoi(aItems[0]) != 0;
        m_aEntries[i].m_dValue = dReadAtof(aItems[1]);
    }
}

// The block is a 32-bit count followed by that many entries. The count lets a reader step over
// entries it has no place for.
void CRPricingDefaults::Serialize(CArchive& ar)
{
    const short nFormat = kvpricing::nFormatOf(ar);
    if (ar.IsStoring())
    {
        // Both conditions matter: without a record there is nothing to put behind the entries, and
        // in any other format the reader would not look for it there. The count of 15 is made up
        // of eight pricing entries and the seven rows below; Column/Beam has no place in this
        // layout.
        if (m_pLegacy != nullptr && nFormat == nLegacyFormat)
        {
            // Those projects kept the legacy record where the reader below
            // looks for it: behind the first eight types, in its own order.
            ar << int32_t(nLegacyWritten);
            for (int i = 0; i < nTypes - 1; ++i)
                m_aEntries[i].Serialize(ar);
            const double* v = m_pLegacy->m_adValues;
            const bool* f = m_pLegacy->m_abFlags;
            // The row order must mirror the switch in the reading half: values 3, 2, 0, 1 go to
            // entries 8 to 11 and flags 1, 0, 2 to entries 12 to 14. Flag rows repeat the flag as
            // 1.0 or 0.0, though the reader takes just the flag.
            const std::pair<bool, double> aLegacy[] = {{false, v[3]}, {false, v[2]}, {false, v[0]}, {false, v[1]},
                                                       {f[1], f[1] ? 1.0 : 0.0}, {f[0], f[0] ? 1.0 : 0.0},
                                                       {f[2], f[2] ? 1.0 : 0.0}};
            for (int i = 0; i < int(std::size(aLegacy)); ++i)
            {
                CRPricing entry;
                entry.m_bActive = aLegacy[i].first;
                entry.m_dValue = aLegacy[i].second;
                // Numbers the rows 8 to 14, continuing after the eight pricing types.
                entry.m_nType = nTypes - 1 + i;
                entry.Serialize(ar);
            }
            return;
        }
        ar << int32_t(nTypes);
        for (int i = 0; i < nTypes; ++i)
            m_aEntries[i].Serialize(ar);
        return;
    }
    int32_t nCount = 0;
    ar >> nCount;
    // The count has to match as well as the format. A block of another length is read as plain
    // pricing entries and leaves the legacy record untouched.
    const bool bLegacy = m_pLegacy != nullptr && nFormat == nLegacyFormat &&
                         (nCount == 14 || nCount == 15 || nCount == 16 || nCount == 22);
    // In the legacy layout entry 8 holds a bay length, so it must not land in the Column/Beam
    // entry; only entries 0 to 7 are taken as pricing.
    const int nInPlace = bLegacy ? nTypes - 1 : nTypes;
    for (int32_t i = 0; i < nCount; ++i)
    {
        CRPricing entry;
        // Each entry is read even if it is dropped afterwards, so the archive stands right behind
        // the block for whatever follows.
        entry.Serialize(ar);
        if (i < nInPlace)
        {
            m_aEntries[i] = entry;
            continue;
        }
        if (!bLegacy)
            continue;
        // Entries 8 to 14 of those projects held the legacy record.
        switch (i)
        {
        // With a count of 14 the last entry is number 13, and flag 2 keeps the value the record
        // already had.
        case 8: m_pLegacy->m_adValues[3] = entry.m_dValue; break;
        case 9: m_pLegacy->m_adValues[2] = entry.m_dValue; break;
        case 10: m_pLegacy->m_adValues[0] = entry.m_dValue; break;
        case 11: m_pLegacy->m_adValues[1] = entry.m_dValue; break;
        case 12: m_pLegacy->m_abFlags[1] = entry.m_bActive; break;
        case 13: m_pLegacy->m_abFlags[0] = entry.m_bActive; break;
        case 14: m_pLegacy->m_abFlags[2] = entry.m_bActive; break;
        default: break;
        }
    }
    // Older projects have no Column/Beam pricing of their own and take over that of infill. This
    // must come after the loop, once the infill entry has been read.
    if (nFormat < nFirstColumnBeamFormat)
    {
        m_aEntries[ePricingColumnBeam].m_bActive = m_aEntries[ePricingInfill].m_bActive;
        m_aEntries[ePricingColumnBeam].m_dValue = m_aEntries[ePricingInfill].m_dValue;
    }
}

// The positions in the record are fixed by the stored block, so this function and
// vFloorTrussFromLegacy must change together.
void vFloorTrussToLegacy(const CRFloorTrussData& floor, CRPricingLegacyRecord& legacy)
{
    legacy.m_adValues[0] = floor.m_dDepth;
    legacy.m_adValues[1] = floor.m_dMinVerticals;
    legacy.m_adValues[2] = floor.m_dMaxBayLength;
    legacy.m_adValues[3] = floor.m_dFixedBayLength;
    // The mode shrinks to a flag: any mode other than 0 comes back from vFloorTrussFromLegacy as
    // 1.
    legacy.m_abFlags[0] = floor.m_nBayLengthMode != 0;
    legacy.m_abFlags[1] = floor.m_bRightToLeft != 0;
    legacy.m_abFlags[2] = floor.m_bInsideVertical != 0;
}

void vFloorTrussFromLegacy(const CRPricingLegacyRecord& legacy, CRFloorTrussData& floor)
{
    floor.m_dDepth = legacy.m_adValues[0];
    floor.m_dMinVerticals = legacy.m_adValues[1];
    floor.m_dMaxBayLength = legacy.m_adValues[2];
    floor.m_dFixedBayLength = legacy.m_adValues[3];
    floor.m_nBayLengthMode = legacy.m_abFlags[0] ? 1 : 0;
    floor.m_bRightToLeft = legacy.m_abFlags[1] ? 1 : 0;
    floor.m_bInsideVertical = legacy.m_abFlags[2] ? 1 : 0;
}

// Runs the lookups for their own sake and discards the results. The second half gives one truss
// each catalogue type in turn and asks for its pricing items.
void vTestPricingTables()
{
    CRPricingDefaults defaults;
    for (int i = 0; i < CRPricingDefaults::nTypes; ++i)
    {
        const CRPricing* p = defaults.pGetAt(i);
        (void)p->GetName();
        (void)p->GetKey();
        (void)p->nGetSortKey();
    }
    // The pricing that applies to each member type of a fresh catalogue.
    CRTruss truss;
    CRFormats formats;
    for (int nFlat = 0; nFlat < formats.nGetTypeCount(); ++nFlat)
    {
        int nFamily = 0, nVariant = 0;
        formats.vGetTypePos(nFlat, nFamily, nVariant);
        truss.m_Type = CRTrussType(short(nFamily), short(nVariant));
        CArray<CRTrussPricingEntry*, CRTrussPricingEntry*> aRecords;
        truss.vGetPricingItems(aRecords);
    }
}
