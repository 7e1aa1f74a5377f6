/*
 * Moves the wind inputs between three places: the members of CRWindInput, the project archive and
 * the document's common settings. Serialize touches only the members, so the common settings
 * follow only when an exchange with bStore set runs. The document makes its record at the first
 * request, and the slot tables drive the exchange in both directions.
 */
#include "loads/RWindInput.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "trussdata/RecordFormat.h"
#include "trussedit/ModelExtreme.h"

#include <memory>

namespace kvwindinput
{
// Lowest format versions that hold each further block of values, in rising order. Format 230, for
// example, has the height and table blocks but neither the terrain nor the zone block.
constexpr short nHeightFormat = 159;
constexpr short nTableFormat = 225;
constexpr short nTerrainFormat = 304;
constexpr short nZoneFormat = 405;

// Pairs a common setting with a member through a member pointer, so that one loop serves all
// values of a type and storing and loading use the same numbers.
struct SRealSlot
{
    int nSetting;
    float CRWindInput::*pfValue;
};

const SRealSlot aFloatSlots[] = {
    {111, &CRWindInput::m_fBasicSpeed},        {112, &CRWindInput::m_fAltitude},
    {113, &CRWindInput::m_fAltitudeFactor},    {114, &CRWindInput::m_fDirectionFactor},
    {115, &CRWindInput::m_fSeasonalFactor},    {116, &CRWindInput::m_fProbabilityFactor},
    {117, &CRWindInput::m_fBuildingTypeFactor}, {118, &CRWindInput::m_fHeight},
    {119, &CRWindInput::m_fUpwindDistance},    {120, &CRWindInput::m_fSeaDistance},
    {121, &CRWindInput::m_fLocationFactor},
};

struct SDoubleSlot
{
    int nSetting;
    double CRWindInput::*pdValue;
};

// m_dHeightSecond is exchanged here but not written by Serialize, so it reaches the record only
// through the common settings.
const SDoubleSlot aDoubleSlots[] = {
    {122, &CRWindInput::m_dBasicSpeedVb},
    {123, &CRWindInput::m_dHeightFirst},
    {126, &CRWindInput::m_dHeightSecond},
    {124, &CRWindInput::m_dOrography},
};

struct SShortSlot
{
    int nSetting;
    short CRWindInput::*pnValue;
};

// These are setting numbers; the 304 here has nothing to do with the format version of the same
// value.
const SShortSlot aShortSlots[] = {
    {301, &CRWindInput::m_nTerrainKind},
    {302, &CRWindInput::m_nTerrainIndex},
    {303, &CRWindInput::m_nTerrainMix},
    {304, &CRWindInput::m_nWindZone},
};

struct SFlagSlot
{
    int nFlag;
    int CRWindInput::*pbValue;
};

const SFlagSlot aFlagSlots[] = {
    {13, &CRWindInput::m_bLocationByHand},
    {14, &CRWindInput::m_bUseTable},
    {15, &CRWindInput::m_bUnlinkAltitude},
};

// Flags are int members but take two bytes in the archive. Testing against zero keeps a value such
// as 65536 set, which a plain cast to short would turn into 0.
short nAsShort(int b) { return short(b != 0 ? 1 : 0); }
} // namespace kvwindinput

void CRWindInput::Serialize(CArchive& ar)
{
    using namespace kvwindinput;
    const short nFormat = nGetRecordFormat(ar);
    if (ar.IsStoring())
    {
        // Written by the same format gates as read, so that a project saved
        // for an older program version stays readable there.
        ar << m_fBasicSpeed << m_fAltitude << m_fAltitudeFactor << m_fDirectionFactor << m_fSeasonalFactor
           << m_fProbabilityFactor << m_fBuildingTypeFactor;
        // The oldest layout ends after the seven factors and speeds above.
        if (nFormat < nHeightFormat)
            return;
        ar << m_fHeight << m_fUpwindDistance << m_fSeaDistance << nAsShort(m_bLocationByHand) << m_fLocationFactor;
        if (nFormat >= nTableFormat)
            ar << nAsShort(m_bUseTable) << m_nTerrainKind << nAsShort(m_bUnlinkAltitude);
        if (nFormat >= nTerrainFormat)
            ar << m_nTerrainIndex << m_dBasicSpeedVb << m_dHeightFirst << m_dOrography;
        if (nFormat >= nZoneFormat)
            ar << m_nTerrainMix << m_nWindZone;
        return;
    }

    ar >> m_fBasicSpeed >> m_fAltitude >> m_fAltitudeFactor >> m_fDirectionFactor >> m_fSeasonalFactor >>
        m_fProbabilityFactor >> m_fBuildingTypeFactor;
    // The height is the only later value derived here; the others keep what the object already
    // holds. The division turns millimetres into metres: an extreme of 8500 gives 8.5.
    if (nFormat < nHeightFormat)
    {
        m_fHeight = float(dGetModelExtreme(DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument)) / 1000.0);
        return;
    }
    // The flags must be read through a short: reading straight into the int members would take
    // four bytes each and shift every value after them.
    short n = 0;
    ar >> m_fHeight >> m_fUpwindDistance >> m_fSeaDistance >> n >> m_fLocationFactor;
    m_bLocationByHand = n;
    if (nFormat >= nTableFormat)
    {
        short nTable = 0, nUnlink = 0;
        ar >> nTable >> m_nTerrainKind >> nUnlink;
        m_bUseTable = nTable;
        m_bUnlinkAltitude = nUnlink;
    }
    if (nFormat >= nTerrainFormat)
        ar >> m_nTerrainIndex >> m_dBasicSpeedVb >> m_dHeightFirst >> m_dOrography;
    if (nFormat >= nZoneFormat)
        ar >> m_nTerrainMix >> m_nWindZone;
}

void CRWindInput::vExchangeCommon(CKapDoc* pDoc, bool bStore)
{
    using namespace kvwindinput;
    if (pDoc == nullptr)
        return;
    // Each table below is walked the same way, and bStore picks the direction for the whole call.
    CRCommon* pCommon = pDoc->pGetCommon();
    for (const auto& slot : aFloatSlots)
    {
        if (bStore)
            pCommon->vSetReal(slot.nSetting, this->*slot.pfValue);
        else
            this->*slot.pfValue = float(pCommon->dGetReal(slot.nSetting));
    }
    for (const auto& slot : aDoubleSlots)
    {
        if (bStore)
            pCommon->vSetReal(slot.nSetting, this->*slot.pdValue);
        else
            this->*slot.pdValue = pCommon->dGetReal(slot.nSetting);
    }
    for (const auto& slot : aShortSlots)
    {
        if (bStore)
            pCommon->vSetInt(slot.nSetting, this->*slot.pnValue);
        else
            this->*slot.pnValue = pCommon->nGetInt(slot.nSetting);
    }
    for (const auto& slot : aFlagSlots)
    {
        if (bStore)
            pCommon->vSetFlag(slot.nFlag, this->*slot.pbValue);
        else
            this->*slot.pbValue = pCommon->bGetFlag(slot.nFlag);
    }
}

void vSyncWindCalcCommon(CKapDoc* pDoc, bool bStore)
{
    if (pDoc != nullptr)
        pDoc->pGetWindInput()->vExchangeCommon(pDoc, bStore);
}

// Without an active document nothing is exchanged, as the other form ignores null.
void vSyncWindCalcCommon(bool bStore) { vSyncWindCalcCommon(pGetActiveDoc(), bStore); }

// Later calls return the same object. The document keeps ownership, so callers must not delete the
// pointer.
CRWindInput* CKapDoc::pGetWindInput()
{
    if (!m_pWindInput)
        m_pWindInput = std::make_shared<CRWindInput>();
    return m_pWindInput.get();
}
