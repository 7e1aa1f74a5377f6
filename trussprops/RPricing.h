// The pricing entries of a project and of each truss: for each of the nine
// pricing types whether it applies and its profit, with the names, keys and
// sort keys of the types, the program-wide defaults of the program INI, the
// "Profit" keys of the design files and the stored block.
#pragma once

#include "platform/afx/AfxString.h"

class CArchive;
class CRTruss;

enum EPricingType
{
    ePricingTruss = 0,
    ePricingGableLadder = 1,
    ePricingValleySet = 2,
    ePricingInfill = 3,
    ePricingTreatment = 4,
    ePricingMetalwork = 5,
    ePricingTransport = 6,
    ePricingBuildersDiscount = 7,
    ePricingColumnBeam = 8,
};

class CRPricing
{
public:
    enum { IDS_FIRST_NAME = 64729 };

    CString GetName() const;
    // The key of section "Profit"; empty for a type above 8.
    CString GetKey() const;
    // The same key's text, lasting as the program does.
    LPCTSTR pszGetKey() const;
    // Type times 100, 250 for Column/Beam.
    int nGetSortKey() const;
    // "%d,%.3f" under the type's key of section "Profit"; reading keeps the
    // entry when the key holds fewer than two items.
    void vExchangeProfit(bool bStore, LPCTSTR pszFile);
    // The value the store writes under the key.
    CString GetProfitText() const;
    void Serialize(CArchive& ar);

    bool m_bActive = false;
    double m_dValue = 0.0;
    int m_nType = 0;
};

// The values that projects of one old format kept behind the pricing entries.
struct CRFloorTrussData;

struct CRPricingLegacyRecord
{
    double m_adValues[4] = {400.0, 320.0, 600.0, 500.0};
    bool m_abFlags[3] = {true, false, false};
};

class CRPricingDefaults
{
public:
    enum { nTypes = 9, nCapacity = 23, nLegacyFormat = 380, nLegacyWritten = 15, nFirstColumnBeamFormat = 432 };

    // Entries 0..8 of their types, inactive at 0; with bRead from section
    // "PricingDefaults" of the program INI.
    explicit CRPricingDefaults(bool bRead = false);

    CRPricing* pGetAt(int i) { return &m_aEntries[i]; }
    const CRPricing* pGetAt(int i) const { return &m_aEntries[i]; }
    void Serialize(CArchive& ar);

    CRPricing m_aEntries[nCapacity];
    // Set by the owner just before the block is read or written.
    CRPricingLegacyRecord* m_pLegacy = nullptr;
    CRTruss* m_pTruss = nullptr;

private:
    void vReadIni(const CString& strIni);
};

// The legacy record is the project's floor-truss defaults as those projects
// kept them: depth, minimum height of verticals, maximum and fixed bay
// length; the bay-length mode, the direction and the vertical at the inside
// support as flags.
void vFloorTrussToLegacy(const CRFloorTrussData& floor, CRPricingLegacyRecord& legacy);
void vFloorTrussFromLegacy(const CRPricingLegacyRecord& legacy, CRFloorTrussData& floor);

// Every name and key lookup of the nine types; produces nothing.
void vTestPricingTables();
