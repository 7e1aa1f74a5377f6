/*
 * Computes wind pressures in N/m² by the method the design code calls for, and tells whether a
 * stored pressure still agrees with the project's wind inputs. bCalcProjectWindPressure reads the
 * inputs from the document, replaces a negative height by the model's and hands them to the
 * standard method, the peak velocity formula or the zone profiles. Those functions touch no
 * document: they take plain values, return success as a bool and write the pressure through
 * fResult, so the dialogs call them with typed values too. bWindPressureMatches repeats the
 * calculation and lets bCalculatedWindMatches compare it with the stored value.
 */
#include "loads/WindCalc.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/KapDoc.h"
#include "loads/RWindInput.h"
#include "project/DesignCodeTests.h"
#include "truss/Truss.h"
#include "trussedit/ModelExtreme.h"

namespace kvwindcalc
{
// BS 6399-2 Table 4, rows for effective heights 2, 5, 10, 15, 20, 30, 50 and
// 100 m. Country: sea distances 0, 2, 10 and 100 km or more; town: 2, 10
// and 100 km or more.
constexpr float afHeights[8] = {2.0f, 5.0f, 10.0f, 15.0f, 20.0f, 30.0f, 50.0f, 100.0f};
constexpr float afCountry[8][4] = {{1.48f, 1.40f, 1.35f, 1.26f}, {1.65f, 1.62f, 1.57f, 1.45f},
                                   {1.78f, 1.78f, 1.73f, 1.62f}, {1.85f, 1.85f, 1.82f, 1.71f},
                                   {1.90f, 1.90f, 1.89f, 1.77f}, {1.96f, 1.96f, 1.96f, 1.85f},
                                   {2.04f, 2.04f, 2.04f, 1.95f}, {2.12f, 2.12f, 2.12f, 2.07f}};
// Town has no 0 km column, so its column index is one less than the country index for the same
// distance: 10 km is column 2 above and column 1 here.
constexpr float afTown[8][3] = {{1.18f, 1.15f, 1.07f}, {1.50f, 1.45f, 1.36f}, {1.73f, 1.69f, 1.58f},
                                {1.85f, 1.82f, 1.71f}, {1.90f, 1.89f, 1.77f}, {1.96f, 1.96f, 1.85f},
                                {2.04f, 2.04f, 1.95f}, {2.12f, 2.12f, 2.07f}};

struct CTerrainRow
{
    double dKr, dZ0, dZMin;
};
// Code 104 from category 0 (index -1) to IV.
constexpr CTerrainRow aTerrain104[5] = {
    {0.16, 0.003, 2.0}, {0.17, 0.01, 2.0}, {0.19, 0.05, 4.0}, {0.22, 0.3, 8.0}, {0.24, 1.0, 16.0}};
// EN 1991-1-4 Table 4.1: z0 and zmin of categories 0 to IV; kr follows.
constexpr double adEuroZ0[5] = {0.003, 0.01, 0.05, 0.3, 1.0};
constexpr double adEuroZMin[5] = {1.0, 1.0, 2.0, 5.0, 10.0};

constexpr double adZonePressures[4] = {320.0, 390.0, 470.0, 560.0};

bool bIsNationalAnnexCode(int nCode) { return bIsCodeIn(nCode, {102, 109, 111, 112}); }

// The model extreme is in millimetres, the wind formulas want metres: 8500 becomes 8.5.
double dModelHeightMetres(CKapDoc* pDoc) { return dGetModelExtreme(pDoc) / 1000.0; }
} // namespace kvwindcalc

float fNarrowToFloat(double dValue)
{
    // Converting a double beyond the float range is undefined in C++, so the limits are clamped
    // before the cast: 1e39 gives FLT_MAX and 1e-40 gives 0. A NaN fails all three comparisons and
    // passes through as NaN.
    if (std::fabs(dValue) <= FLT_MIN)
        return 0.0f;
    if (dValue > FLT_MAX)
        return FLT_MAX;
    if (dValue < -FLT_MAX)
        return -FLT_MAX;
    return (float)dValue;
}

bool bCalcDynamicPressureBS(const CRWindCalcRecord& r, float& fResult)
{
    const double H = r.fHeight;
    // Both the power and the logarithm use the height in tenths of a metre. At H = 10 m the ratio
    // is 100, and a building type factor of 1 gives 31.6 / (800 * 2) = 0.02, far below the limit
    // of 0.25.
    const double ratio = H / 0.1;
    // The standard method holds only for buildings that are not dynamic.
    const double dDynamic = r.fBuildingTypeFactor * std::pow(ratio, 0.75) / (800.0 * std::log10(ratio));
    if (dDynamic >= 0.25 || H >= 300.0)
    {
        // Not applicable counts as a successful answer with a negative pressure, so a caller must
        // look at the sign as well as the return value.
        fResult = -1.0f;
        return true;
    }
    // Five factors scale the basic speed, so one left at 0 gives a pressure of 0, not a failure.
    // With a product of 20 m/s the result is 0.613 * 400 = 245 N/m².
    const double Ve = (double)r.fBasicSpeed * r.fAltitudeFactor * r.fDirectionFactor * r.fSeasonalFactor *
        r.fProbabilityFactor * r.fLocationFactor;
    const double q = 0.613 * Ve * Ve;
    if (!std::isfinite(q))
    {
        fResult = 0.0f;
        return false;
    }
    fResult = (float)q;
    return true;
}

bool bLookupLocationFactor(double u, double d, double h, bool bUseTable, int nTableSelection, float& fResult)
{
    using namespace kvwindcalc;
    const int nKind = bUseTable ? nTableSelection + 1 : (u >= 2.0 && d >= 2.0 ? 2 : 1);
    const bool bCountry = nKind == 1;

    int nBand = 0;
    double dLow = 0.0, dHigh = 2.0;
    if (d >= 100.0)
    {
        nBand = 3;
        dLow = dHigh = 100.0;
    }
    else if (d >= 10.0)
    {
        nBand = 2;
        dLow = 10.0;
        dHigh = 100.0;
    }
    else if (d >= 2.0)
    {
        nBand = 1;
        dLow = 2.0;
        dHigh = 10.0;
    }
    // The town table starts at 2 km: nearer the sea it keeps its 2 km column.
    int nColLow = bCountry ? nBand : std::max(nBand - 1, 0);
    int nColHigh = bCountry ? std::min(nBand + 1, 3) : std::max(nBand, 0);
    if (nBand == 3)
        nColLow = nColHigh = bCountry ? 3 : 2;
    if (!bCountry && nBand == 0)
        dLow = 2.0;

    // The preset serves heights above 100 m, where both rows become the last one. At or below 2 m
    // the first row serves as both in the same way.
    int nRow = 7;
    double hLow = 100.0, hHigh = 100.0;
    for (int i = 0; i < 8; ++i)
        if (h <= afHeights[i])
        {
            nRow = i;
            hLow = afHeights[std::max(i - 1, 0)];
            hHigh = afHeights[i];
            break;
        }
    const int nRowLow = h > 100.0 ? 7 : std::max(nRow - 1, 0);
    auto value = [&](int nTableRow, int nCol) {
        return bCountry ? (double)afCountry[nTableRow][nCol] : (double)afTown[nTableRow][nCol];
    };
    auto atDistance = [&](int nTableRow) {
        const double vLow = value(nTableRow, nColLow);
        if (d >= 100.0 || dHigh <= dLow || nColLow == nColHigh)
            return vLow;
        const double vHigh = value(nTableRow, nColHigh);
        return vLow + (vHigh - vLow) * (d - dLow) / (dHigh - dLow);
    };
    const double sLow = atDistance(nRowLow);
    const double sHigh = atDistance(nRow);
    // Interpolates between the two height rows. Country, 6 km from the sea and 7.5 m high: the 5 m
    // row gives 1.595, the 10 m row 1.755, and halfway between them s is 1.675.
    double s = sHigh;
    if (sLow != sHigh && hHigh > hLow)
        s = sLow + (sHigh - sLow) * (h - hLow) / (hHigh - hLow);
    if (!std::isfinite(s))
        return false;
    fResult = (float)s;
    return true;
}

bool bLookupNationalAnnexTable(const CRWindCalcRecord&, float& fResult)
{
    // The tables of "WindNATables.mdb" ("FigureNA7", "FigureNA8") cannot
    // be read here.
    fResult = 0.0f;
    return false;
}

bool bCalcPeakVelocityPressure(int nCode, double vb, double dHeight, double dOrography, int nIndex, float& fResult)
{
    using namespace kvwindcalc;
    fResult = 0.0f;
    double kr = 0.0, z0 = 0.0, zmin = 0.0;
    if (bIsEuroCode(nCode) && nCode != 104)
    {
        if (nIndex < -1 || nIndex > 3)
            return false;
        z0 = adEuroZ0[nIndex + 1];
        zmin = adEuroZMin[nIndex + 1];
        // Category II has z0 = 0.05, so the power term is 1 and kr is 0.19; rougher ground raises
        // it. Code 103 fixes its own value for category 0.
        kr = nCode == 103 && nIndex == -1 ? 0.18 : 0.19 * std::pow(z0 / 0.05, 0.07);
    }
    else
    {
        // Only code 104 knows category 0.
        const int nRow = nIndex + 1;
        if (nRow < (nCode == 104 ? 0 : 1) || nRow > 4)
            return false;
        kr = aTerrain104[nRow].dKr;
        z0 = aTerrain104[nRow].dZ0;
        zmin = aTerrain104[nRow].dZMin;
    }
    // Every zmin in the tables is larger than its z0, so the logarithm stays positive even for a
    // zero or negative height.
    const double z = std::max(dHeight, zmin);
    const double dLog = std::log(z / z0);
    const double Iv = 1.0 / (dOrography * dLog);
    const double qm = (kr * dLog) * (kr * dLog) * 0.625 * vb * vb * dOrography * dOrography;
    const double k = bIsCodeIn(nCode, {2, 14, 103, 104, 105, 107}) ? 7.0 : 6.0;
    // With vb = 25 m/s, height 10 m, orography 1 and index 1, dLog is 5.30, Iv 0.189 and qm 396,
    // so a k of 7 gives about 919 N/m². An orography of 0 multiplies an infinite Iv by a zero qm;
    // the NaN is refused below.
    const double q = (1.0 + k * Iv) * qm;
    if (!std::isfinite(q))
        return false;
    fResult = (float)q;
    return true;
}

double dZoneReferencePressure(int nZone)
{
    return nZone >= 0 && nZone < 4 ? kvwindcalc::adZonePressures[nZone] : 0.0;
}

bool bCalcZonePressure(int nMix, int nZone, double dHeight, float& fResult)
{
    fResult = 0.0f;
    // The negated comparison refuses a NaN height as well as one above 300 m. A negative height
    // passes and falls in the constant stretch of the profile.
    if (nZone < 0 || nZone > 3 || nMix < 0 || nMix > 2 || !(dHeight <= 300.0))
        return false;
    const double qref = dZoneReferencePressure(nZone);
    // In mix 0 and zone 1 a height of 10 m gives z = 1 and 1.7 * 390 = 663 N/m², while 7 m or less
    // gives 1.5 * 390 = 585.
    const double z = dHeight / 10.0;
    double q = 0.0;
    // Each profile is constant up to its lowest height, then a power law in
    // two stretches that meet at 50 m.
    if (nMix == 0)
        q = dHeight <= 7.0 ? 1.5 * qref : dHeight <= 50.0 ? 1.7 * qref * std::pow(z, 0.37) : 2.1 * qref * std::pow(z, 0.24);
    else if (nMix == 1)
        q = dHeight <= 4.0 ? 1.8 * qref : dHeight <= 50.0 ? 2.3 * qref * std::pow(z, 0.27) : 2.6 * qref * std::pow(z, 0.19);
    else
        // The North Sea islands lie in the strongest zone alone: their
        // profile is fixed, whichever zone is chosen.
        q = dHeight <= 2.0 ? 1100.0 : 1500.0 * std::pow(z, 0.19);
    if (!std::isfinite(q))
        return false;
    fResult = (float)q;
    return true;
}

bool bCalcProjectWindPressure(float& fResult, bool bSecond)
{
    return bCalcProjectWindPressure(pGetActiveDoc(), fResult, bSecond);
}

bool bCalcProjectWindPressure(CKapDoc* pDoc, float& fResult, bool bSecond)
{
    using namespace kvwindcalc;
    fResult = 0.0f;
    if (pDoc == nullptr)
        return false;
    const CRWindInput& w = *pDoc->pGetWindInput();
    const int nCode = pDoc->eDesignCode;
    // A negative height follows the model; the stored choice stays so, so
    // that the pressure keeps following the model as it changes.
    if (!bIsCode3(nCode) && !bIsNationalAnnexCode(nCode))
    {
        double dHeight = bSecond ? w.m_dHeightSecond : w.m_dHeightFirst;
        if (dHeight < 0.0)
            dHeight = dModelHeightMetres(pDoc);
        // The zone codes calculate from what their calculator shows: the
        // mixed category and the zone, never the terrain fields it hides.
        if (bIsCodeIn(nCode, {13, 4}))
            return bCalcZonePressure(w.m_nTerrainMix, w.m_nWindZone, dHeight, fResult);
        return bCalcPeakVelocityPressure(nCode, w.m_dBasicSpeedVb, dHeight, w.m_dOrography, w.m_nTerrainIndex,
                                         fResult);
    }
    // The standard method takes the stored location factor as it stands; the table is not looked
    // up again here, and the distances and flags merely travel along in the record.
    CRWindCalcRecord r;
    r.fBasicSpeed = w.m_fBasicSpeed;
    r.fAltitude = w.m_fAltitude;
    r.fAltitudeFactor = w.m_fAltitudeFactor;
    r.fDirectionFactor = w.m_fDirectionFactor;
    r.fSeasonalFactor = w.m_fSeasonalFactor;
    r.fProbabilityFactor = w.m_fProbabilityFactor;
    r.fBuildingTypeFactor = w.m_fBuildingTypeFactor;
    r.fLocationFactor = w.m_fLocationFactor;
    r.fHeight = w.m_fHeight < 0.0f ? (float)dModelHeightMetres(pDoc) : w.m_fHeight;
    r.fUpwindDistance = w.m_fUpwindDistance;
    r.fSeaDistance = w.m_fSeaDistance;
    r.bLocationByHand = w.m_bLocationByHand;
    r.bUseTable = w.m_bUseTable;
    r.bUnlinkAltitude = w.m_bUnlinkAltitude;
    r.nTerrainKind = w.m_nTerrainKind;
    return bIsCode3(nCode) ? bCalcDynamicPressureBS(r, fResult) : bLookupNationalAnnexTable(r, fResult);
}

bool bWindPressureMatches(CRTruss* pTruss, bool bSecond)
{
    return bWindPressureMatches(pGetActiveDoc(), pTruss, bSecond);
}

bool bWindPressureMatches(CKapDoc* pDoc, const CRTruss* pTruss, bool bSecond)
{
    float fResult = 0.0f;
    // The comparison runs only after a successful calculation, which proves that pDoc is not null;
    // it relies on that when there is no truss.
    return bCalcProjectWindPressure(pDoc, fResult, bSecond) && bCalculatedWindMatches(pDoc, pTruss, bSecond, fResult);
}

bool bCalculatedWindMatches(CKapDoc* pDoc, const CRTruss* pTruss, bool bSecond, float fResult)
{
    if (!bSecond)
    {
        // The first pressure may differ from the stored one by up to 1 N/m²: 612.4 matches a
        // stored 613 but not 614.
        const double dStored = pTruss != nullptr ? const_cast<CRTruss*>(pTruss)->pGetCodeSettings()->dGetWind()
                                                 : pDoc->dGetCommonReal(14);
        return std::fabs(fResult - dStored) <= 1.0;
    }
    // A truss keeps no list of second pressures: an empty list never matches.
    if (pTruss != nullptr)
        return false;
    // The second pressure has no tolerance: the stored value must equal the calculated float
    // exactly once that is widened to double.
    return (double)fResult == pDoc->dGetCommonReal(125);
}
