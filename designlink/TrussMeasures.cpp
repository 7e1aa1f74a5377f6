/*
 * Turns a truss, its timber sizes, its supports or a few points into single values. The size
 * functions meet in nGetTrussDimValue, which chooses between the designed and the undesigned
 * table, so a change there reaches the chord, end and total depths alike. Hip staging combines
 * setbacks, bLowEndInSecondHalf and nFindNearValue, while the chord rise relies on
 * bNoLineThroughPnts. A missing truss is answered with a neutral value or a project default.
 * Rounding and one hip case read the active project, so their results depend on which project is
 * active.
 */
#include "designlink/TrussMeasures.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "designlink/TrussCounts.h"
#include "designlink/TrussGeometryQueries.h"
#include "designlink/TrussMarks.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RRoofSurface.h"
#include "roof/TanDeg.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RDimensions.h"
#include "trussdata/TrussType.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>

namespace kvtrussmeasure
{
// The design program sorts a designed member's sizes by member kind: 3 the
// bottom chord, 4 the top chord; 1 and 2 the two end sizes.
constexpr short nKindTopChord = 4;
constexpr short nKindBottomChord = 3;
constexpr short nKindEnd0 = 1;
constexpr short nKindEnd1 = 2;
constexpr int nSouthAfrica = 15;
// Station values closer than this stand for the same station.
constexpr double dNearValue = 100.0;

// Makes a direction and its reverse compare equal. fmod keeps the sign of its first argument,
// hence the added 180: -30 becomes 150, and 210 becomes 30.
double dFold180(double d)
{
    d = std::fmod(d, 180.0);
    return d < 0.0 ? d + 180.0 : d;
}

// Direction in the x-z plane, 0 to below 360.
double dAngleXZMeasure(const CGPoint& a, const CGPoint& b) { return kvdeg::dDirOfDelta(b.x - a.x, b.z - a.z); }

} // namespace kvtrussmeasure


// nId and nKind are alternatives: with a design file nId is ignored, without one nKind is. Asking
// for another kind therefore changes nothing on an undesigned truss.
int nGetTrussDimValue(const CRTruss* pTruss, short nId, short nKind)
{
    using namespace kvtrussmeasure;
    if (pTruss == nullptr)
        return 0;
    return pTruss->bHasDesignFile() ? pTruss->m_Dimensions.nGetMaxValue(nKind) : pTruss->m_Dimensions.nGetDim(nId);
}

double dGetDimValue14(const CRTruss* pTruss) { return nGetTrussDimValue(pTruss, 14, kvtrussmeasure::nKindTopChord); }

double dGetCodedHeight(const CRTruss* pTruss) { return dGetDimValue14(pTruss); }

// A truss that is not basic and a negative count both end as -1, so 0 remains a real count.
int nGetBasicTrussPieces(CKapDoc*, CRTruss* pTruss)
{
    if (pTruss == nullptr || !pTruss->bIsBasicTruss())
        return -1;
    const int n = pTruss->nGetCount();
    return n >= 0 ? n : -1;
}

double dGetMemberDepth(const CRTruss* pTruss)
{
    using namespace kvtrussmeasure;
    if (pTruss == nullptr)
        return 0.0;
    const CRDimensions& dims = pTruss->m_Dimensions;
    if (!pTruss->bHasDesignFile())
        return dims.nGetDim(2);
    const int nTop = dims.nGetMaxValue(nKindTopChord);
    return nTop != 0 ? nTop : dims.nGetMaxValue(nKindBottomChord);
}

// On an undesigned truss both chord lookups read the same entry 26, which is then counted twice:
// an entry of 38 gives 76 plus the web depth.
double dGetDimTotal26(const CRTruss* pTruss)
{
    using namespace kvtrussmeasure;
    if (pTruss == nullptr)
        return 0.0;
    int nChord = nGetTrussDimValue(pTruss, 26, nKindBottomChord);
    // A designed joist without a bottom chord size borrows an end size, end 1 only when end 0 has
    // none, so the total does not lose a whole chord.
    if (nChord == 0)
        nChord = nGetTrussDimValue(pTruss, 26, nKindEnd0);
    if (nChord == 0)
        nChord = nGetTrussDimValue(pTruss, 26, nKindEnd1);
    return nChord + nGetTrussDimValue(pTruss, 26, nKindTopChord) + pTruss->nGetJoistDepth(pTruss->bGetUseLMWebs());
}

double dGetEndDimNear(const CRTruss* pTruss, const CGPoint& p)
{
    using namespace kvtrussmeasure;
    if (pTruss == nullptr)
        return 0.0;
    CGLine line;
    pTruss->GetLine(line);
    // Projecting p onto the truss line first keeps its sideways offset out of the choice of end. A
    // tie goes to end 0.
    const CGPoint ptFoot = line.GetFootPnt(p);
    const bool bEnd0 = pTruss->m_Pnt[0].dDist(ptFoot) <= pTruss->m_Pnt[1].dDist(ptFoot);
    const short nKind = bEnd0 ? nKindEnd0 : nKindEnd1;
    const int nValue = nGetTrussDimValue(pTruss, 0, nKind);
    // A designed end without a size takes the other end's. An undesigned truss reads entry 0 both
    // times, so the retry changes nothing there.
    return nValue != 0 ? nValue : nGetTrussDimValue(pTruss, 0, bEnd0 ? nKindEnd1 : nKindEnd0);
}

// Measures straight from p without projecting it. A tie gives 2, whereas dGetEndDimNear gives a
// tie to the first end.
short nGetNearerEnd(const CRTruss* pTruss, const CGPoint& p)
{
    if (pTruss == nullptr)
        return 2;
    return p.dDist(pTruss->m_Pnt[0]) < p.dDist(pTruss->m_Pnt[1]) ? 1 : 2;
}

// Stretches a plan length to its length on the roof plane: 1000 on a 60 degree plane becomes 1000
// / 0.5 = 2000.
double dSlopeLength(double dLength, const CRRoofSurface& surface)
{
    const double dCos = dCosDeg(surface.m_dPlaneAngle);
    // Close to vertical the cosine nears zero and the quotient would explode, so the length is
    // returned as it came.
    return std::fabs(dCos) < 0.001 ? dLength : dLength / dCos;
}

// Horizontal run needed to climb from one height to the other, plus the horizontal width of the
// thickness. From 0 to 1000 at 30 degrees with a thickness of 100 this gives about 1732 + 200 =
// 1932.
double dGetRunForRise(double dHeightA, double dHeightB, double dPitch, double dThickness)
{
    using namespace kvtrussmeasure;
    double dRun = (dHeightB - dHeightA) / dTanDeg(dPitch);
    const double dSin = dSinDeg(dPitch);
    // Below roughly 0.6 degrees the thickness term would grow without bound, so it is dropped.
    if (std::fabs(dSin) > 0.01)
        dRun += dThickness / dSin;
    return dRun;
}

double dGetMeanSpacing(CRTruss* pTruss, CRTrussAr& aTrusses)
{
    if (pTruss == nullptr)
        return 0.0;
    CRTruss* pLeft = nullptr;
    CRTruss* pRight = nullptr;
    if (!bFindParallelNeighbours(pTruss, aTrusses, pLeft, pRight))
        return pTruss->dGetLoadCC();
    CGPoint a, b;
    pTruss->GetCentreLinePnt(a, 0);
    pTruss->GetCentreLinePnt(b, 1);
    CGPoint ptLeft, ptRight;
    pLeft->GetSidePnt(ptLeft, -1, 0, 1);
    pRight->GetSidePnt(ptRight, -1, 0, 1);
    // Both distances are taken square to this truss's own centre line and then averaged:
    // neighbours 600 and 400 away give 500.
    return (dDistPntLine(a, b, ptLeft) + dDistPntLine(a, b, ptRight)) / 2.0;
}

double nRoundToModule(double dValue)
{
    using namespace kvtrussmeasure;
    CKapDoc* pDoc = pGetActiveDoc();
    const long long nModule = pDoc != nullptr && pDoc->eDesignCode == nSouthAfrica ? 10 : 50;
    const long long nWhole = (long long)dValue;
    // The cast and the remainder both cut toward zero, so a negative value moves toward zero: -60
    // gives -50.
    const double dBase = double(nWhole - nWhole % nModule);
    return dValue - dBase > 0.9 ? dBase + double(nModule) : dBase;
}

// A length of 1000 with a longest step of 300 gives four steps of 250 and five points. p0 and p1
// must not refer to elements of aPnts, which is emptied before they are read.
double dDivideSegment(const CGPoint& p0, const CGPoint& p1, double dLongestStep, CGPointArray& aPnts)
{
    aPnts.RemoveAll();
    const double d = p0.dDist(p1);
    aPnts.Add(p0);
    // Nothing to divide: a step that is not positive, or a segment too short
    // to hold one, keeps the segment whole.
    int nSteps = 0;
    if (dLongestStep > 0.0)
    {
        nSteps = (int)std::floor(d / dLongestStep);
        // A remainder under 0.1 is spread over the existing steps instead of costing another one:
        // 900.05 at 300 stays at three steps, each a trifle longer than the limit.
        if (std::fabs(nSteps * dLongestStep - d) >= 0.1)
            ++nSteps;
    }
    if (nSteps <= 0)
    {
        aPnts.Add(p1);
        return d;
    }
    const double dStep = d / nSteps;
    const double dAngle = dGetAngle(p0, p1);
    for (int i = 1; i < nSteps; ++i)
    {
        CGPoint p;
        // Measuring from p0 each time keeps rounding errors from adding up along the segment.
        vPolarPnt(p0, dStep * i, dAngle, p);
        aPnts.Add(p);
    }
    aPnts.Add(p1);
    return dStep;
}

// Picks one sloped chord and extends its slope to the outline's edge on its low side. Points count
// in pairs, and an odd last point is ignored.
double dGetChordRise(const CGPointArray& aPairs)
{
    using namespace kvtrussmeasure;
    const INT_PTR nPairs = aPairs.GetSize() / 2;
    if (nPairs == 0)
        return 0.0;
    CArray<CGLine, const CGLine&> aLevel;
    double dMinX = aPairs[0].x, dMaxX = aPairs[0].x;
    for (INT_PTR i = 0; i < nPairs * 2; ++i)
    {
        dMinX = std::min(dMinX, aPairs[i].x);
        dMaxX = std::max(dMaxX, aPairs[i].x);
    }
    // Level pieces are gathered first because the choice below tests the sloped chords against
    // them.
    for (INT_PTR i = 0; i < nPairs; ++i)
        if (std::fabs(aPairs[2 * i].z - aPairs[2 * i + 1].z) < 0.1)
            aLevel.Add(CGLine(aPairs[2 * i], aPairs[2 * i + 1]));
    INT_PTR nChosen = -1;
    for (INT_PTR i = 0; i < nPairs; ++i)
    {
        const CGPoint& p = aPairs[2 * i];
        const CGPoint& q = aPairs[2 * i + 1];
        // Height is judged by the first point of the pair, and on equal heights the earlier pair
        // stays. A chord is passed over when a level piece runs on through one of its ends.
        if (std::fabs(p.z - q.z) >= 0.1 && bNoLineThroughPnts(aLevel, p, q) &&
            (nChosen < 0 || p.z > aPairs[2 * nChosen].z))
            nChosen = i;
    }
    // When level pieces rule out all sloped chords, the search is repeated without that test. An
    // outline with no slope gives 0.
    if (nChosen < 0)
        for (INT_PTR i = 0; i < nPairs; ++i)
        {
            const CGPoint& p = aPairs[2 * i];
            if (std::fabs(p.z - aPairs[2 * i + 1].z) > 0.1 && (nChosen < 0 || p.z > aPairs[2 * nChosen].z))
                nChosen = i;
        }
    if (nChosen < 0)
        return 0.0;
    const CGPoint& p = aPairs[2 * nChosen];
    const CGPoint& q = aPairs[2 * nChosen + 1];
    // A chord rising from (0, 0) to (4000, 2000) in x and z, with the outline starting at x =
    // -500, gives 0.5 * 4500 = 2250. A falling chord is measured from its first point to the right
    // edge instead.
    if (q.z > p.z)
        return std::fabs(dTanDeg(dAngleXZMeasure(p, q)) * (q.x - dMinX));
    return std::fabs(dTanDeg(dAngleXZMeasure(q, p)) * (dMaxX - p.x));
}

bool bLowEndInSecondHalf(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return false;
    CGPointArray aPnts;
    pTruss->vGetEndSupports(pDoc, aPnts, 0);
    INT_PTR nBest = -1;
    double dWidest = 0.0;
    for (INT_PTR i = 0; i + 1 < aPnts.GetSize(); i += 2)
    {
        // Level support runs have no lower end to judge, so they are left out however wide they
        // are.
        if (std::fabs(aPnts[i].z - aPnts[i + 1].z) < 1.0)
            continue;
        const double dWidth = std::fabs(aPnts[i].x - aPnts[i + 1].x);
        if (nBest < 0 || dWidth > dWidest)
        {
            nBest = i;
            dWidest = dWidth;
        }
    }
    if (nBest < 0)
        return false;
    const CGPoint& ptLow = aPnts[nBest].z < aPnts[nBest + 1].z ? aPnts[nBest] : aPnts[nBest + 1];
    const double dHalf = pTruss->m_Pnt[0].GetMid(pTruss->m_Pnt[1]).dDist(pTruss->m_Pnt[0]);
    // The low point's x is compared directly with half the truss length, so x has to count from
    // end 0. With 8000 long, a low point at 6000 gives true, and exactly 4000 does too.
    return dHalf <= ptLow.x;
}

// The first match wins, not the closest. With 3000, 2000 and 1000, the value 1950 gives 1, but
// 1500 gives 0, the same answer as a match on the first entry.
int nFindNearValue(const CArray<double, double>& aValues, double dValue)
{
    using namespace kvtrussmeasure;
    for (INT_PTR i = 0; i < aValues.GetSize(); ++i)
        if (std::fabs(aValues[i] - dValue) < dNearValue)
            return (int)i;
    return 0;
}

int nGetHipStationIndex(CRTruss* pTruss, const CObArray& aTrusses, const CGPoint& pt)
{
    if (pTruss == nullptr || pTruss->m_Type.m_nFamily != 0)
        return 0;
    // A staged hip's stations are the distinct setbacks of its design,
    // largest first: a station's index is its stage.
    CArray<double, double> aStations, aSecond;
    pTruss->vCollectHipSetbacks(aTrusses, aStations, aSecond);
    double dValue = 0.0;
    switch (pTruss->m_Type.m_nVariant)
    {
    case 1:
        if (!pTruss->bGetHipSetback(1, dValue))
            dValue = 0.0;
        break;
    case 3:
    case 8:
    {
        CGPoint ptFar;
        dValue = pt.dDist(pTruss->GetExtremePnt(ptFar, 1));
        break;
    }
    case 5:
        // The setback is read at end 0 when the low support lies in the second half, else at end
        // 1.
        if (!pTruss->bGetHipSetback(bLowEndInSecondHalf(pGetActiveDoc(), pTruss) ? 0 : 1, dValue))
            dValue = 0.0;
        break;
    default:
        break;
    }
    return nFindNearValue(aStations, dValue);
}

short nGetTrimSide(CRTruss* pTruss, const CGPoint& ptStart, const CGPoint& ptEnd, const CGPoint& p)
{
    if (pTruss == nullptr)
        return 0;
    CGLine line;
    pTruss->GetLine(line);
    CGPoint ptCross;
    if (!line.bIntersect(CGLine(ptStart, ptEnd), ptCross))
        return 0;
    // The crossing must lie within 5 of the foot of p on the truss line, otherwise it belongs to
    // another place along the truss.
    if (ptCross.dDist(line.GetFootPnt(p)) > 5.0)
        return 0;
    const CGPoint& ptFar = pTruss->m_Pnt[0].dDist(ptCross) > pTruss->m_Pnt[1].dDist(ptCross) ? pTruss->m_Pnt[0]
                                                                                            : pTruss->m_Pnt[1];
    return bIsLeftOfLine(ptStart, dGetAngle(ptStart, ptEnd), ptFar) ? 2 : 1;
}

short nGetMarkQuantity(const CString& strMark, const CObArray& aTrusses)
{
    return short(nGetListQuantity(pFindTrussByName(strMark, aTrusses, 0, false), true, 0));
}

// Both differences are folded, so directions across 0 work: a = 0, b = 30, c = 330 gives 30 and
// 30, hence true.
bool bIsBisectingAngle(double a, double b, double c)
{
    using namespace kvtrussmeasure;
    return std::fabs(dFold180(b - a) - dFold180(a - c)) < 0.1;
}

// The buttons are tried in order and the first checked one wins. aIds must hold five entries, and
// a fifth of 0 means there is no such button.
short nGetCheckedChoice(CWnd* pDialog, const UINT aIds[5])
{
    if (pDialog == nullptr)
        return -1;
    for (short i = 0; i < 3; ++i)
        if (pDialog->IsDlgButtonChecked(aIds[i]))
            return i;
    if (aIds[4] != 0 && pDialog->IsDlgButtonChecked(aIds[4]))
        return 3;
    return -1;
}

// A line that merely ends at p or q is accepted, which lets a level chord meet a sloped one at a
// corner. An empty list gives true.
bool bNoLineThroughPnts(const CArray<CGLine, const CGLine&>& aLines, const CGPoint& p, const CGPoint& q)
{
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
    {
        const CGLine& line = aLines[i];
        if ((line.bContains(p) && !line.bHasEndAt(p)) || (line.bContains(q) && !line.bHasEndAt(q)))
            return false;
    }
    return true;
}

double dGetTrussLevel(CKapDoc* pDoc, CRTruss* pTruss)
{
    // These are indexes of project settings handed to dGetCommonReal, not heights.
    constexpr int nDefaultLevel = 60, nBaseHeight = 2;
    if (pDoc == nullptr)
        return 0.0;
    if (pTruss == nullptr)
        return pDoc->dGetCommonReal(nDefaultLevel);
    if (pTruss->bHasFixedHeight())
        return pTruss->m_dSupportLevel;
    double dLevel = 0.0;
    // The support height is asked for at end 0. If none is found, the level is a sum: a base of
    // 2700 and a truss level of 150 give 2850.
    if (bGetSupportHeight(pDoc, pTruss, pTruss->m_Pnt[0], pTruss->dGetAngle(), dLevel, nullptr))
        return dLevel;
    return pDoc->dGetCommonReal(nBaseHeight) + pTruss->m_dSupportLevel;
}

double dGetLowestSupportX(CKapDoc* pDoc, CRTruss* pTruss)
{
    // An end 0 that is free or rests on something other than a truss passes this test, since the
    // cast gives null for both.
    if (pTruss == nullptr || !CRTrussType(*pTruss).bIsHipDiagonalGroup() ||
        dynamic_cast<CRTruss*>(pTruss->pGetEndObject(0)) != nullptr)
        return 0.0;
    CGPointArray aPnts;
    pTruss->vGetSupportPnts(pDoc, nullptr, aPnts);
    if (aPnts.GetSize() == 0)
        return 0.0;
    double x = aPnts[0].x;
    for (INT_PTR i = 1; i < aPnts.GetSize(); ++i)
        x = std::min(x, aPnts[i].x);
    return x;
}
