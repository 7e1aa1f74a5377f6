// The wind-pressure computations behind the wind calculators: the BS 6399-2
// standard method with its location factor table, the Eurocode-style peak
// velocity pressure with its terrain tables, and the project's pressure
// computed from its stored wind inputs.
#pragma once

class CKapDoc;
class CRTruss;

// The inputs of the standard method, as the calculator holds them.
struct CRWindCalcRecord
{
    float fBasicSpeed = 0.0f;
    float fAltitude = 0.0f;
    float fAltitudeFactor = 0.0f;
    float fDirectionFactor = 0.0f;
    float fSeasonalFactor = 0.0f;
    float fProbabilityFactor = 0.0f;
    float fBuildingTypeFactor = 0.0f;
    float fLocationFactor = 0.0f;
    float fHeight = 0.0f;
    float fUpwindDistance = 0.0f;
    float fSeaDistance = 0.0f;
    int bLocationByHand = 0;
    int bUseTable = 0;
    int bUnlinkAltitude = 0;
    short nTerrainKind = 1;
};

// A typed value narrowed to a float: magnitudes at or below the smallest
// normal float become 0, values beyond the largest float become it.
float fNarrowToFloat(double dValue);

// Dynamic pressure in N/m²; -1 where the method does not apply (too tall,
// or too slender for its building type). False on an arithmetic failure.
bool bCalcDynamicPressureBS(const CRWindCalcRecord& record, float& fResult);

// Sb of BS 6399-2 Table 4 for the upwind distance and the distance to sea
// (km) and the effective height (m). Without the table the terrain is town
// from 2 km inside a town and 2 km from the sea, else country; with it
// nTableSelection 0, 1, 2 picks country, town or coastal.
bool bLookupLocationFactor(double dUpwind, double dSeaDistance, double dHeight, bool bUseTable,
                           int nTableSelection, float& fResult);

// The national-annex tables are not available: always 0 and false.
bool bLookupNationalAnnexTable(const CRWindCalcRecord& record, float& fResult);

// Peak velocity pressure in N/m² for the design code; nTerrainIndex -1 is
// terrain category 0 of the Eurocodes. False for an index the code's table
// does not hold and on an arithmetic failure.
bool bCalcPeakVelocityPressure(int nDesignCode, double dBasicSpeed, double dHeight, double dOrography,
                               int nTerrainIndex, float& fResult);

// The reference pressures (N/m²) of the four wind zones of the codes that
// calculate by zone.
double dZoneReferencePressure(int nZone);

// Gust velocity pressure in N/m² of the codes that calculate by wind zone:
// the zone's reference pressure carried up the height profile of the mixed
// terrain category (0 inland, 1 coast and Baltic islands, 2 North Sea
// islands). False for a zone or category out of range and above 300 m,
// where the profiles end.
bool bCalcZonePressure(int nTerrainMix, int nZone, double dHeight, float& fResult);

// The wind pressure of the active project from its wind inputs, without a
// dialog; the second pressure uses its own height.
bool bCalcProjectWindPressure(float& fResult, bool bSecond);
bool bCalcProjectWindPressure(CKapDoc* pDoc, float& fResult, bool bSecond);
// Whether the stored wind pressure (the truss's, or the project's without a
// truss) still follows from the project's wind inputs.
bool bWindPressureMatches(CRTruss* pTruss, bool bSecond);
bool bWindPressureMatches(CKapDoc* pDoc, const CRTruss* pTruss, bool bSecond);
// The same for a pressure bCalcProjectWindPressure gave.
bool bCalculatedWindMatches(CKapDoc* pDoc, const CRTruss* pTruss, bool bSecond, float fCalculated);
