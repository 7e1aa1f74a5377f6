// A truss's own copy of the design basis its design code asks for: loads,
// classes, regional values, building dimensions and durations. It starts from
// the project's common settings, is stored with the truss and is exchanged
// with the truss's design file.
#pragma once

#include "platform/afx/AfxString.h"

#include <vector>

class CArchive;
class CRCommon;
class CProfileSectionWrites;

// "NotSet", the classification of a record no one has classified: one text
// every record starts by sharing, where a text of its own for each was a
// block from the heap per truss made.
const CString& strUnsetClassification();

class CRCodeSettings
{
public:
    // Property ids of the fields, as the truss design settings pages use them.
    enum EId
    {
        ID_CLIMATE = 68,
        ID_SECURITY = 69,
        ID_DN_INCREASE = 70,
        ID_SNOW = 71,
        ID_WIND = 72,
        ID_ACTIVE = 73,
        ID_ALTITUDE = 81,
        ID_LAST_SYSTEM = 82,
        ID_MOISTURE = 87,
        ID_REGION = 89,
        ID_EXPOSURE = 90,
        ID_TOP_CHORD_LIVE = 97,
        ID_SNOW_LINE_2 = 101,
        ID_SNOW_ZONE = 134,
        ID_SNOW_LINE_1 = 137,
        ID_BUILDING_HEIGHT = 138,
        ID_BUILDING_WIDTH = 139,
        ID_BUILDING_LENGTH = 140,
        ID_OUTSIDE_SUPPORT = 141,
        ID_DIMENSIONS_SET = 142,
        ID_LOAD_PART = 148,
        ID_INSIDE_WIND = 149,
        ID_WIND_ON_OVERHANG = 162,
        ID_MAN_LOAD = 163,
        ID_PLATE_MODEL = 164,
        ID_SNOW_DURATION = 165,
        ID_WIND_DURATION = 166,
    };

    void vInitFromCommon(const CRCommon& common);
    // Inside the truss's part of the project file, by the format version of
    // the archive's document.
    void vSerialize(CArchive& ar);
    // Writes into or reads from section "Code" of the design file; groups
    // the code file does not show are left out. Reading tells whether a
    // compared value changed; writing always answers false. The design
    // file is named in the caller's own text: a read-back's recall answers
    // the reads that name the file it recalls in that very text without a
    // look at its letters. A write given pWrites gathers its keys there,
    // after the caller's, for the caller's run of the section.
    bool bExchangeDesignFile(bool bWrite, LPCTSTR pszDesignFile, const CString& strCodeFile,
                             CProfileSectionWrites* pWrites = nullptr);

    // The field of a property id as a number; false for an id of no field.
    bool bGetValue(int nId, double& dValue) const;
    // The field of a property id takes the number, converted to the field's
    // kind; false for an id of no field.
    bool bSetValue(int nId, double dValue);

    double dGetSnow() const { return m_dSnow; }
    void vSetSnow(double d) { m_dSnow = d; }
    double dGetWind() const { return m_dWind; }
    void vSetWind(double d) { m_dWind = d; }
    double dGetDNIncrease() const { return m_dDNIncrease; }
    void vSetDNIncrease(double d) { m_dDNIncrease = d; }
    double dGetMoistureDiff() const { return m_dMoistureDiff; }
    void vSetMoistureDiff(double d) { m_dMoistureDiff = d; }
    void vSetSecurityClass(int n) { m_nSecurityClass = n; }
    int nGetClimateClass() const { return m_nClimateClass; }
    void vSetClimateClass(int n) { m_nClimateClass = n; }
    void vSetRegion(int n) { m_nRegion = n; }
    void vSetExposure(int n) { m_nExposure = n; }
    bool bGetActive() const { return m_bActive; }
    void vSetActive(bool b) { m_bActive = b; }
    bool bGetTopChordLive() const { return m_bTopChordLive; }
    void vSetTopChordLive(bool b) { m_bTopChordLive = b; }
    int nGetLastSystem() const { return m_nLastSystem; }
    void vSetLastSystem(int n) { m_nLastSystem = n; }
    int nGetSnowLine1() const { return m_nSnowLine1; }
    void vSetSnowLine1(int n) { m_nSnowLine1 = n; }
    int nGetSnowLine2() const { return m_nSnowLine2; }
    void vSetSnowLine2(int n) { m_nSnowLine2 = n; }
    int nGetAltitude() const { return m_nAltitude; }
    void vSetAltitude(int n) { m_nAltitude = n; }
    int nGetSpare(int i) const { return m_anSpare[i]; }
    void vSetSpare(int i, int n) { m_anSpare[i] = n; }
    void vSetSnowZone(int n) { m_nSnowZone = n; }
    double dGetBuildingHeight() const { return m_dBuildingHeight; }
    void vSetBuildingHeight(double d) { m_dBuildingHeight = d; }
    double dGetBuildingWidth() const { return m_dBuildingWidth; }
    void vSetBuildingWidth(double d) { m_dBuildingWidth = d; }
    double dGetBuildingLength() const { return m_dBuildingLength; }
    void vSetBuildingLength(double d) { m_dBuildingLength = d; }
    void vSetHeightOutsideSupport(bool b) { m_bHeightOutsideSupport = b; }
    bool bGetDimensionsSet() const { return m_bDimensionsSet; }
    void vSetDimensionsSet(bool b) { m_bDimensionsSet = b; }
    short nGetLoadPart() const { return m_nLoadPart; }
    void vSetLoadPart(int n) { m_nLoadPart = short(n); }
    short nGetInsideWind() const { return m_nInsideWind; }
    void vSetInsideWind(int n) { m_nInsideWind = short(n); }
    short nGetWindOnOverhang() const { return m_nWindOnOverhang; }
    void vSetWindOnOverhang(int n) { m_nWindOnOverhang = short(n); }
    short nGetManLoad() const { return m_nManLoad; }
    void vSetManLoad(int n) { m_nManLoad = short(n); }
    short nGetPlateModel() const { return m_nPlateModel; }
    void vSetPlateModel(int n) { m_nPlateModel = short(n); }
    int nGetSnowDuration() const { return m_nSnowDuration; }
    void vSetSnowDuration(int n) { m_nSnowDuration = n; }
    int nGetWindDuration() const { return m_nWindDuration; }
    void vSetWindDuration(int n) { m_nWindDuration = n; }
    const CString& strGetClassification() const { return m_strClassification; }
    void vSetClassification(const CString& str) { m_strClassification = str; }

private:
    void vReadOlderDefaults(short nFormat, const CRCommon* pCommon, const CString& strCodeFile);

    double m_dSnow = 0;
    double m_dWind = 0;
    double m_dDNIncrease = 0;
    double m_dMoistureDiff = 0;
    int m_nSecurityClass = 0;
    int m_nClimateClass = 0;
    int m_nRegion = 0;
    int m_nExposure = 0;
    bool m_bActive = false;
    bool m_bTopChordLive = false;
    int m_nLastSystem = -1;
    int m_nSnowLine1 = 1;
    int m_nSnowLine2 = 1;
    int m_nAltitude = 0;
    int m_anSpare[2] = {};
    int m_nSnowZone = -1;
    double m_dBuildingHeight = 0;
    double m_dBuildingWidth = 0;
    double m_dBuildingLength = 0;
    bool m_bHeightOutsideSupport = false;
    bool m_bDimensionsSet = false;
    short m_nLoadPart = -1;
    short m_nInsideWind = -1;
    short m_nWindOnOverhang = -1;
    short m_nManLoad = -1;
    short m_nPlateModel = -1;
    int m_nSnowDuration = -1;
    int m_nWindDuration = -1;
    CString m_strClassification = strUnsetClassification();
};

// Whether every record holds the same value of the field with that id
// (doubles within 0.1); true for no records and for ids of no field.
bool bCodeSettingsAllSame(int nId, const std::vector<const CRCodeSettings*>& aRecords);
