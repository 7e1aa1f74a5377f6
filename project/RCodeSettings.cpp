#include "project/RCodeSettings.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "project/DesignCodeFile.h"
#include "project/DesignCodeNames.h"
#include "project/RCommon.h"
#include "runtime/Profile.h"
#include "trussdata/RecordFormat.h"

#include <cmath>
#include <optional>

namespace kvcodesettings
{
// The first format that stores each group of fields.
constexpr short nTopChordFormat = 317;
constexpr short nSystemFormat = 271;
constexpr short nSnowLineFormat = 327;
constexpr short nMoistureFormat = 293;
constexpr short nRegionFormat = 299;
constexpr short nSpareFormat = 300;
constexpr short nSnowZoneFormat = 382;
constexpr short nSnowLine2Format = 390;
constexpr short nBuildingFormat = 395;
constexpr short nDimensionsSetFormat = 397;
constexpr short nLoadPartFormat = 407;
constexpr short nInsideWindFormat = 409;
constexpr short nOverhangFormat = 448;
constexpr short nPlateModelFormat = 453;
constexpr short nDurationFormat = 454;
constexpr short nClassificationFormat = 470;
// The classification is stored padded to a fixed width.
constexpr int nClassificationWidth = 40;

template <class T>
void vExchange(CArchive& ar, T& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

void vExchangeFlag(CArchive& ar, bool& bValue)
{
    if (ar.IsStoring())
        ar << BYTE(bValue ? 1 : 0);
    else
    {
        BYTE b = 0;
        ar >> b;
        bValue = b != 0;
    }
}
} // namespace kvcodesettings

void CRCodeSettings::vInitFromCommon(const CRCommon& common)
{
    m_dSnow = common.dGetReal(13);
    m_dWind = common.dGetReal(14);
    m_dDNIncrease = common.dGetReal(15);
    m_dMoistureDiff = common.dGetReal(71);
    m_nSecurityClass = common.nGetInt(16);
    m_nClimateClass = common.nGetInt(15);
    m_nRegion = common.nGetInt(198);
    m_nExposure = common.nGetInt(199);
    m_bActive = common.nGetInt(17) != 0;
    m_bTopChordLive = common.nGetInt(223) != 0;
    m_nLastSystem = common.nGetInt(178);
    m_nSnowLine1 = common.nGetInt(229);
    m_nSnowLine2 = common.nGetInt(276);
    m_nAltitude = common.nGetInt(179);
    m_anSpare[0] = m_anSpare[1] = 0;
    m_nSnowZone = common.nGetInt(267);
    m_dBuildingHeight = common.dGetReal(106);
    m_dBuildingWidth = common.dGetReal(107);
    m_dBuildingLength = common.dGetReal(108);
    m_bHeightOutsideSupport = common.nGetInt(283) != 0;
    m_bDimensionsSet = true;
    m_nLoadPart = common.nGetInt(293);
    m_nInsideWind = common.nGetInt(295);
    m_nWindOnOverhang = common.nGetInt(314);
    m_nManLoad = common.nGetInt(315);
    m_nPlateModel = common.nGetInt(316);
    m_nSnowDuration = common.nGetInt(320);
    m_nWindDuration = common.nGetInt(321);
    m_strClassification = common.strGetText(26);
}

void CRCodeSettings::vSerialize(CArchive& ar)
{
    using namespace kvcodesettings;
    using kvcodesettings::vExchange;
    const short v = nGetRecordFormat(ar);
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);

    vExchange(ar, m_dSnow);
    vExchange(ar, m_dWind);
    vExchange(ar, m_dDNIncrease);
    vExchange(ar, m_nSecurityClass);
    vExchange(ar, m_nClimateClass);
    vExchangeFlag(ar, m_bActive);
    if (v >= nTopChordFormat)
        vExchangeFlag(ar, m_bTopChordLive);
    if (v >= nSystemFormat)
    {
        vExchange(ar, m_nLastSystem);
        vExchange(ar, m_nAltitude);
    }
    if (v >= nSnowLineFormat)
        vExchange(ar, m_nSnowLine1);
    if (v >= nMoistureFormat)
    {
        vExchange(ar, m_dMoistureDiff);
        if (v >= nRegionFormat)
        {
            vExchange(ar, m_nRegion);
            vExchange(ar, m_nExposure);
        }
        if (v >= nSpareFormat)
        {
            vExchange(ar, m_anSpare[0]);
            vExchange(ar, m_anSpare[1]);
        }
        if (v >= nSnowZoneFormat)
            vExchange(ar, m_nSnowZone);
        if (v >= nSnowLine2Format)
            vExchange(ar, m_nSnowLine2);
        if (v >= nBuildingFormat)
        {
            vExchange(ar, m_dBuildingHeight);
            vExchange(ar, m_dBuildingWidth);
            vExchange(ar, m_dBuildingLength);
            vExchangeFlag(ar, m_bHeightOutsideSupport);
        }
        if (v >= nDimensionsSetFormat)
            vExchangeFlag(ar, m_bDimensionsSet);
        if (v >= nLoadPartFormat)
            vExchange(ar, m_nLoadPart);
        if (v >= nInsideWindFormat)
            vExchange(ar, m_nInsideWind);
        if (v >= nOverhangFormat)
        {
            vExchange(ar, m_nWindOnOverhang);
            vExchange(ar, m_nManLoad);
        }
        if (v >= nPlateModelFormat)
            vExchange(ar, m_nPlateModel);
        if (v >= nDurationFormat)
        {
            vExchange(ar, m_nSnowDuration);
            vExchange(ar, m_nWindDuration);
        }
        if (v >= nClassificationFormat)
        {
            if (ar.IsStoring())
            {
                CString str = m_strClassification.Left(nClassificationWidth);
                while (str.GetLength() < nClassificationWidth)
                    str += ' ';
                ar << str;
            }
            else
            {
                ar >> m_strClassification;
                // Every truss stores its text padded to the width: the pad
                // goes in one step, the trim then sees only the text itself.
                int nLength = m_strClassification.GetLength();
                const LPCTSTR psz = m_strClassification;
                while (nLength > 0 && psz[nLength - 1] == ' ')
                    --nLength;
                if (nLength < m_strClassification.GetLength())
                    m_strClassification.Truncate(nLength);
                m_strClassification.Trim();
            }
        }
    }
    // Every truss of a project carries these: the code file is looked for
    // only when a record that old needs it, and a record of the format that
    // stores the classification holds every field.
    if (ar.IsLoading() && v < nClassificationFormat)
        vReadOlderDefaults(v, pDoc != nullptr ? pDoc->pGetCommon() : nullptr,
                           pDoc != nullptr && v < nDurationFormat ? pDoc->strGetCodeFile() : CString());
}

void CRCodeSettings::vReadOlderDefaults(short v, const CRCommon* pCommon, const CString& strCodeFile)
{
    using namespace kvcodesettings;
    // Values a project of that age never held come from its settings; the
    // program's defaults (which read the settings files) only without them.
    std::optional<CRCommon> defaults;
    if (pCommon == nullptr)
        defaults.emplace();
    const CRCommon& common = pCommon != nullptr ? *pCommon : *defaults;
    if (v < nSystemFormat)
    {
        m_nLastSystem = -1;
        m_nAltitude = common.nGetInt(179);
    }
    if (v < nSnowLineFormat)
        m_nSnowLine1 = 1;
    if (v < nMoistureFormat)
        m_dMoistureDiff = common.dGetReal(71);
    if (v < nRegionFormat)
    {
        m_nRegion = common.nGetInt(198);
        m_nExposure = common.nGetInt(199);
    }
    if (v < nSpareFormat)
        m_anSpare[0] = m_anSpare[1] = 0;
    if (v < nSnowZoneFormat)
        m_nSnowZone = common.nGetInt(267);
    if (v < nSnowLine2Format)
        m_nSnowLine2 = m_nSnowLine1;
    if (v < nBuildingFormat)
    {
        m_dBuildingHeight = common.dGetReal(106);
        m_dBuildingWidth = common.dGetReal(107);
        m_dBuildingLength = common.dGetReal(108);
        m_bHeightOutsideSupport = common.nGetInt(283) != 0;
    }
    if (v < nDimensionsSetFormat)
        m_bDimensionsSet = false;
    if (v < nLoadPartFormat)
        m_nLoadPart = -1;
    // The inside wind of those versions meant something else: it is not kept.
    if (v < nOverhangFormat)
    {
        m_nInsideWind = -1;
        m_nManLoad = -1;
    }
    if (v < nPlateModelFormat)
        m_nPlateModel = -1;
    if (v < nDurationFormat)
    {
        m_nSnowDuration = nGetCodeSnowDuration(strCodeFile);
        m_nWindDuration = nGetCodeWindDuration(strCodeFile);
    }
    if (v < nClassificationFormat)
        m_strClassification = strNotSetText(true);
}

const CString& strUnsetClassification()
{
    // Never destroyed: a record made while the program ends still copies it.
    static const CString* s_pUnset = new CString("NotSet");
    return *s_pUnset;
}

bool CRCodeSettings::bGetValue(int nId, double& dValue) const
{
    switch (nId)
    {
    case ID_SNOW: dValue = m_dSnow; return true;
    case ID_WIND: dValue = m_dWind; return true;
    case ID_DN_INCREASE: dValue = m_dDNIncrease; return true;
    case ID_MOISTURE: dValue = m_dMoistureDiff; return true;
    case ID_SECURITY: dValue = m_nSecurityClass; return true;
    case ID_CLIMATE: dValue = m_nClimateClass; return true;
    case ID_REGION: dValue = m_nRegion; return true;
    case ID_EXPOSURE: dValue = m_nExposure; return true;
    case ID_ACTIVE: dValue = m_bActive; return true;
    case ID_TOP_CHORD_LIVE: dValue = m_bTopChordLive; return true;
    case ID_LAST_SYSTEM: dValue = m_nLastSystem; return true;
    case ID_SNOW_LINE_1: dValue = m_nSnowLine1; return true;
    case ID_SNOW_LINE_2: dValue = m_nSnowLine2; return true;
    case ID_ALTITUDE: dValue = m_nAltitude; return true;
    case ID_SNOW_ZONE: dValue = m_nSnowZone; return true;
    case ID_BUILDING_HEIGHT: dValue = m_dBuildingHeight; return true;
    case ID_BUILDING_WIDTH: dValue = m_dBuildingWidth; return true;
    case ID_BUILDING_LENGTH: dValue = m_dBuildingLength; return true;
    case ID_OUTSIDE_SUPPORT: dValue = m_bHeightOutsideSupport; return true;
    case ID_DIMENSIONS_SET: dValue = m_bDimensionsSet; return true;
    case ID_LOAD_PART: dValue = m_nLoadPart; return true;
    case ID_INSIDE_WIND: dValue = m_nInsideWind; return true;
    case ID_WIND_ON_OVERHANG: dValue = m_nWindOnOverhang; return true;
    case ID_MAN_LOAD: dValue = m_nManLoad; return true;
    case ID_PLATE_MODEL: dValue = m_nPlateModel; return true;
    case ID_SNOW_DURATION: dValue = m_nSnowDuration; return true;
    case ID_WIND_DURATION: dValue = m_nWindDuration; return true;
    default: return false;
    }
}

bool CRCodeSettings::bSetValue(int nId, double dValue)
{
    const int n = int(std::lround(dValue));
    switch (nId)
    {
    case ID_SNOW: m_dSnow = dValue; return true;
    case ID_WIND: m_dWind = dValue; return true;
    case ID_DN_INCREASE: m_dDNIncrease = dValue; return true;
    case ID_MOISTURE: m_dMoistureDiff = dValue; return true;
    case ID_SECURITY: m_nSecurityClass = n; return true;
    case ID_CLIMATE: m_nClimateClass = n; return true;
    case ID_REGION: m_nRegion = n; return true;
    case ID_EXPOSURE: m_nExposure = n; return true;
    case ID_ACTIVE: m_bActive = n != 0; return true;
    case ID_TOP_CHORD_LIVE: m_bTopChordLive = n != 0; return true;
    case ID_LAST_SYSTEM: m_nLastSystem = n; return true;
    case ID_SNOW_LINE_1: m_nSnowLine1 = n; return true;
    case ID_SNOW_LINE_2: m_nSnowLine2 = n; return true;
    case ID_ALTITUDE: m_nAltitude = n; return true;
    case ID_SNOW_ZONE: m_nSnowZone = n; return true;
    case ID_BUILDING_HEIGHT: m_dBuildingHeight = dValue; return true;
    case ID_BUILDING_WIDTH: m_dBuildingWidth = dValue; return true;
    case ID_BUILDING_LENGTH: m_dBuildingLength = dValue; return true;
    case ID_OUTSIDE_SUPPORT: m_bHeightOutsideSupport = n != 0; return true;
    case ID_DIMENSIONS_SET: m_bDimensionsSet = n != 0; return true;
    case ID_LOAD_PART: m_nLoadPart = short(n); return true;
    case ID_INSIDE_WIND: m_nInsideWind = short(n); return true;
    case ID_WIND_ON_OVERHANG: m_nWindOnOverhang = short(n); return true;
    case ID_MAN_LOAD: m_nManLoad = short(n); return true;
    case ID_PLATE_MODEL: m_nPlateModel = short(n); return true;
    case ID_SNOW_DURATION: m_nSnowDuration = n; return true;
    case ID_WIND_DURATION: m_nWindDuration = n; return true;
    default: return false;
    }
}

bool bCodeSettingsAllSame(int nId, const std::vector<const CRCodeSettings*>& aRecords)
{
    if (aRecords.empty())
        return true;
    double dFirst = 0;
    if (!aRecords.front()->bGetValue(nId, dFirst))
        return true;
    const bool bDouble = nId == CRCodeSettings::ID_SNOW || nId == CRCodeSettings::ID_WIND ||
                         nId == CRCodeSettings::ID_DN_INCREASE || nId == CRCodeSettings::ID_MOISTURE ||
                         nId == CRCodeSettings::ID_BUILDING_HEIGHT || nId == CRCodeSettings::ID_BUILDING_WIDTH ||
                         nId == CRCodeSettings::ID_BUILDING_LENGTH;
    for (const CRCodeSettings* pRecord : aRecords)
    {
        double d = 0;
        pRecord->bGetValue(nId, d);
        if (bDouble ? std::fabs(d - dFirst) > 0.1 : d != dFirst)
            return false;
    }
    return true;
}
