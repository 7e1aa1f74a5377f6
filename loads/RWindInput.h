// The inputs of the project's wind calculators: site, building and terrain
// values, stored with the project and mirrored into its common settings.
#pragma once

#include "platform/afx/AfxObject.h"
#include "platform/win32/WinTypes.h"

class CArchive;
class CKapDoc;

class CRWindInput : public CObject
{
public:
    CRWindInput() = default;

    // By the format version of the archive's document; files older than the
    // building height take the model's height.
    void Serialize(CArchive& ar) override;
    // Store (true) copies the values into the common settings of the
    // document; load copies them back.
    void vExchangeCommon(CKapDoc* pDoc, bool bStore);

    float m_fBasicSpeed = 20.0f;
    float m_fAltitude = 10.0f;
    float m_fAltitudeFactor = 1.01f;
    float m_fDirectionFactor = 1.0f;
    float m_fSeasonalFactor = 1.0f;
    float m_fProbabilityFactor = 1.0f;
    float m_fBuildingTypeFactor = 0.5f;
    float m_fLocationFactor = 1.59f;
    // Metres; negative: the height of the model.
    float m_fHeight = -1.0f;
    float m_fUpwindDistance = 0.0f;
    float m_fSeaDistance = 0.0f;
    int m_bLocationByHand = 0;
    int m_bUseTable = 0;
    int m_bUnlinkAltitude = 0;
    short m_nTerrainKind = 1;
    short m_nTerrainIndex = 0;
    double m_dBasicSpeedVb = 24.0;
    double m_dHeightFirst = -1.0;
    double m_dHeightSecond = -1.0;
    double m_dOrography = 1.0;
    short m_nTerrainMix = 0;
    short m_nWindZone = 0;
};

// The document's wind inputs and its common settings exchanged in one
// direction; the form without a document works on the active one.
void vSyncWindCalcCommon(CKapDoc* pDoc, bool bStore);
void vSyncWindCalcCommon(bool bStore);
