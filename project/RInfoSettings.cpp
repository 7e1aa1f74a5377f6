/*
 * Builds the one-line description of a model object from numbered items that the user can switch
 * on and off. vGetInfoText maps the object's type to a kind, walks that kind's items in their
 * display order, asks strItemText for the text of each item shown and joins the parts with commas.
 * An item with nothing to say returns an empty text and leaves no trace. The show flags start from
 * defaults that depend on the design code; vLoad lays the INI over them and vSave writes them
 * back.
 */
#include "project/RInfoSettings.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "core/GPointArray.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "loads/RHoistLoadLine.h"
#include "loads/RUnit.h"
#include "platform/afx/AfxException.h"
#include "platform/win32/WinProfile.h"
#include "printing/NumberText.h"
#include "project/DesignCodeTests.h"
#include "roof/RRoofSurface.h"
#include "runtime/ClassNames.h"
#include "runtime/CrashLog.h"
#include "runtime/DisplayTexts.h"
#include "runtime/Profile.h"
#include "trussdata/RBasicTruss.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"
#include "trussedit/CollectSurfaces.h"
#include "trussedit/RoofModelQueries.h"
#include "truss/Truss.h"
#include "walls/ROpening.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <cmath>
#include <cstdlib>

namespace kvinfo
{
constexpr char kSection[] = "InfoSettings";
// Only the first three kinds are kept between runs.
const char* const kKeys[3] = {"Truss", "Wall", "Roof"};
// Keys of an older form, which listed just the items shown. vLoad falls back on them and vSave
// removes them.
const char* const kOldKeys[3] = {"TrussShow", "WallShow", "RoofShow"};
// The items the older form named; later items kept their defaults.
const int kOldItems[3] = {13, 2, 4};

// Display order by item number, one row for each kind. A row names each item of its kind once, so
// a new item needs an entry here as well as a higher count in nItemCount; otherwise vGetInfoText
// doesn't reach it.
const std::vector<int> kOrders[CRInfoSettings::KIND_COUNT] = {
    {1, 10, 18, 0, 16, 2, 11, 6, 5, 7, 3, 4, 8, 13, 9, 12, 14, 15, 17}, {0, 1}, {0, 1, 2, 3, 4, 5}, {0}, {0}, {0, 1},
};
// Indexed by item number, not by display position; the sizes have to keep up with nItemCount.
const UINT kTrussNames[19] = {64591, 64592, 64593, 64594, 64595, 64596, 64597, 64598, 64599, 64600,
                              64601, 64693, 64904, 62782, 65142, 65202, 64550, 62110, 62019};
const UINT kWallNames[2] = {64602, 64603};
const UINT kRoofNames[6] = {64604, 64605, 64631, 64903, 61879, 61877};

// The object type numbers that nKindOfType accepts.
enum : int
{
    TYPE_WALL = 2,
    TYPE_ROOF_SURFACE = 3,
    TYPE_TRUSS = 4,
    TYPE_BRACE = 11,
    TYPE_LOAD_LINE = 16,
    TYPE_DECKING_BOUNDARY = 92,
    TYPE_DECKING_COMPONENT = 94,
};

enum : UINT
{
    IDS_PIECES = 64606,
    IDS_TOP_CHORD = 64607,
    IDS_SPACING = 64608,
    IDS_MM = 64612,
    IDS_Z = 64613,
    IDS_RIDGE = 64632,
    IDS_HEIGHT_SUPPORT = 64905,
    IDS_CANTILEVER = 64906,
    IDS_INT_JOIST = 64940,
    IDS_SET = 65470,
    IDS_SET_PIECES = 65419,
    IDS_CHAMFER = 62109,
    IDS_AREA = 61878,
    IDS_REDUCED_AREA = 61876,
    // This and IDS_LOAD_KIND are bases: the brace's type or the line's level is added to get the
    // string, so the strings must stay consecutive.
    IDS_BRACE_TYPE = 65422,
    IDS_LOAD_KIND = 65149,
    IDS_STATIONARY = 65528,
    IDS_MOVING = 65529,
    IDS_DECKING_AREA = 2329,
    IDS_DECKING_COUNT = 2330,
};
// Indexes into the document's common settings, read through nGetCommonInt.
constexpr int nCommonQuantityFactor = 155;
constexpr int nCommonProductionSets = 254;
constexpr int nCommonSetCount = 255;
constexpr char kDegree[] = "\xB0";

CString strRes(UINT nId)
{
    CString s;
    s.LoadString(nId);
    return s;
}

CString strValue(double d, int nMost)
{
    CString s;
    vFormatDouble(d, s, nMost, 0);
    return s;
}

void vJoin(CString& strOut, const CString& strPart)
{
    // Skipping empty parts avoids stray commas: "T1", "" and "600" join to "T1, 600".
    if (strPart.IsEmpty())
        return;
    if (!strOut.IsEmpty())
        strOut += ", ";
    strOut += strPart;
}

// An unknown kind has a count of 0 and so fails for any item, which lets callers index the tables
// by kind after this test.
bool bItemInRange(int nKind, int nItem) { return nItem >= 0 && nItem < CRInfoSettings::nItemCount(nKind); }

// A value of the truss's own design file, read only when it has one.

CString strRoundedMm(const CString& strNumber)
{
    CString s;
    vRoundNumberString(strNumber, s, 1, 0);
    return s + strRes(IDS_MM);
}
} // namespace kvinfo

// True for a UK design code; the second predicate asks for code 15. vSetDefaults chooses between
// the truss items with them.
bool bRegionPredicate1() { return bIsUKCode(-2); }

bool bRegionPredicate2() { return bIsCode15(-2); }

// ------------------------------------------------------------ truss items

CString strTopChordDepths(CRTruss* pTruss)
{
    // Joins the largest values of dimensions 1, 3 and 2, in that order, leaving out zeros and
    // repeats: 195, 195 and 220 give "195/220".
    const CRDimensions& dims = pTruss->m_Dimensions;
    CArray<int, int> aValues;
    for (int nKind : {1, 3, 2})
        aValues.Add(dims.nGetMaxValue(nKind));
    CString strOut;
    CArray<int, int> aSeen;
    for (INT_PTR i = 0; i < aValues.GetSize(); ++i)
    {
        const int n = aValues[i];
        bool bSeen = n == 0;
        for (INT_PTR k = 0; k < aSeen.GetSize() && !bSeen; ++k)
            bSeen = aSeen[k] == n;
        if (bSeen)
            continue;
        aSeen.Add(n);
        CString s;
        s.Format("%d", n);
        if (!strOut.IsEmpty())
            strOut += "/";
        strOut += s;
    }
    return strOut;
}

// Horizontal run of a slope of dPitch degrees from height a to height b, plus the run that a depth
// d adds. From 1000 to 2000 at 45 degrees with a depth of 100 it is 1000 + 141.4 = 1141.4.
double dGetSlopeOffset(double a, double b, double dPitch, double d)
{
    const double p = std::fmod(dPitch, 360.0) * M_PI / 180.0;
    double dOffset = (b - a) / std::tan(p);
    // Dividing by a sine near 0 would blow the depth up, so below roughly 0.6 degrees it is left
    // out.
    if (std::fabs(std::sin(p)) > 0.01)
        dOffset += d / std::sin(p);
    return dOffset;
}

// The truss's walls are those of its storey: the floor below's wall under
// its line in plan is no support of it while storeys are kept apart.
void vGetTrussSupports(CKapDoc* pDoc, CRTruss* pTruss, const CGPoint& a, const CGPoint& b, CGPoint& ptFirst,
                       CGPoint& ptSecond)
{
    // An end keeps its own point as support when no wall crosses the truss line.
    ptFirst = a;
    ptSecond = b;
    if (pDoc == nullptr)
        return;
    // Negative means that no wall has been found yet; real distances are 0 or more.
    double dNearA = -1.0, dNearB = -1.0;
    const CGLine line(a, b);
    CObArray aWalls;
    pDoc->vGetWallsForTruss(pTruss, aWalls);
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        CGPoint pt;
        if (pWall == nullptr || !pWall->bIntersect(line, pt))
            continue;
        // The crossing takes the height of the wall's top, since vGetCantilevers measures the roof
        // slope down to the support's z.
        pt.z = pWall->dGetZAtPnt(CRWall::LEVEL_UPPER, pt);
        const double dA = pt.dDist(a), dB = pt.dDist(b);
        // The two ends are judged apart, so one wall may be the nearest to both; a truss with a
        // single wall gets the same support twice.
        if (dNearA < 0 || dA < dNearA)
        {
            dNearA = dA;
            ptFirst = pt;
        }
        if (dNearB < 0 || dB < dNearB)
        {
            dNearB = dB;
            ptSecond = pt;
        }
    }
}

// The cantilevers of both ends; false for an end without one.
void vGetCantilevers(CKapDoc* pDoc, CRTruss* pTruss, bool abHas[2], double adValue[2])
{
    // Cleared first because several paths leave early. adValue is written only for an end whose
    // flag becomes true, so callers have to look at the flag first.
    abHas[0] = abHas[1] = false;
    const CGPoint a = *pTruss->pGetPnt(0), b = *pTruss->pGetPnt(1);
    CGPoint aSupport[2];
    vGetTrussSupports(pDoc, pTruss, a, b, aSupport[0], aSupport[1]);
    // And the roof over its ends is its storey's (setting 161).
    CObArray aSurfaces;
    vCollectSurfacesOnLayerOf(pDoc, pTruss, aSurfaces);
    const double dLength = a.dDist(b);
    // The direction below divides by this length.
    if (dLength <= 0.0)
        return;
    const CGPoint dir((b.x - a.x) / dLength, (b.y - a.y) / dLength, 0.0);
    constexpr double dFar = 1e6;
    // The line is drawn out by 1e6 past both ends so that it crosses the surface's whole outline.
    // For a truss from x = 0 to 10000 it runs from -1000000 to 1010000.
    const CGPoint aFar[2] = {CGPoint(a.x - dir.x * dFar, a.y - dir.y * dFar, 0.0),
                             CGPoint(b.x + dir.x * dFar, b.y + dir.y * dFar, 0.0)};
    const double dHalf = pTruss->dGetLength() / 2.0;
    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        const CGPoint ptEnd = nEnd == 0 ? a : b;
        CRRoofSurface* pAccepted = nullptr;
        double dPitch = 0.0;
        // The first surface that fits ends the search, so the order of the collected surfaces
        // decides where several cover the end.
        for (INT_PTR i = 0; i < aSurfaces.GetSize() && pAccepted == nullptr; ++i)
        {
            auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces.GetAt(i));
            CGPointArray aCut;
            // The truss's line, not only its span: its end lies over the
            // roof, inside the outline.
            if (pSurface == nullptr || !pSurface->bIsInside(ptEnd) || !pSurface->bCutSegment(aFar[0], aFar[1], aCut) ||
                aCut.GetSize() != 2)
                continue;
            CGPoint p1 = aCut[0], p2 = aCut[1];
            // Puts the cut point nearer to the truss's start first; the sign of the slope below
            // depends on that order.
            if (p2.dDist(a) < p1.dDist(a))
                std::swap(p1, p2);
            pSurface->GetSurfacePnt(p1);
            pSurface->GetSurfacePnt(p2);
            const double s = std::atan2(p2.z - p1.z, p1.dDist(p2)) * 180.0 / M_PI;
            // The roof has to rise from the end towards the middle: a slope of 30 degrees serves
            // the first end and -30 the second. A level surface counts for the first end.
            const bool bOk = nEnd == 0 ? (s >= 0.0 && s < 90.0) : ((s >= -90.0 && s < 0.0) || s == 90.0);
            if (bOk)
            {
                pAccepted = pSurface;
                dPitch = std::fabs(s);
            }
        }
        if (pAccepted == nullptr)
            continue;
        // With a design file the depth is the largest value at that end, dimension 1 or 2; without
        // one, dimension 0 stands in for both ends.
        const double d = pTruss->bDesignFileExists(pDoc) ? pTruss->m_Dimensions.nGetMaxValue(nEnd == 0 ? 1 : 2)
                                                         : pTruss->m_Dimensions.nGetDim(0);
        CGPoint ptRoof = ptEnd;
        pAccepted->GetSurfacePnt(ptRoof);
        const double h = dGetSlopeOffset(ptRoof.z, aSupport[nEnd].z, dPitch, d);
        // What remains of the distance from the end to its support after the run of the slope
        // between roof height and support height is taken off.
        const double dValue = ptEnd.dDist(aSupport[nEnd]) - h;
        // A value beyond half the truss's length in either direction is dropped, and the end
        // counts as having no cantilever.
        if (dValue > dHalf || dValue < -dHalf)
            continue;
        abHas[nEnd] = true;
        adValue[nEnd] = dValue;
    }
}

CString strTrussInfo(CRTruss* pTruss, int nItem)
{
    using namespace kvinfo;
    // The document may be null, so the items that use it test for it or pass it on. An empty
    // result means nothing to show; items 9, 10, 14, 15 and 18 have no case and end that way.
    CKapDoc* pDoc = pGetActiveDoc();
    CString s;
    switch (nItem)
    {
    case 0:
    {
        // A quantity never set is no count of pieces.
        const int nQuantity = pTruss->nGetQuantity(false);
        if (nQuantity < 0)
            return s;
        // The number of pieces is the truss's quantity times the document's factor: 3 with a
        // factor of 2 gives 6. Without a document the factor is 1.
        s.Format(strRes(IDS_PIECES), (pDoc != nullptr ? pDoc->nGetCommonInt(nCommonQuantityFactor) : 1) * nQuantity);
        return s;
    }
    case 1: return pTruss->m_strMark;
    case 2:
        s = pTruss->strGetDesignFamily();
        // The name from the document's formats is a fallback for a truss whose design family is
        // empty.
        if (s.IsEmpty() && pDoc != nullptr && pDoc->pGetFormats() != nullptr)
            s = pDoc->pGetFormats()->GetTypeName(pTruss->m_Type.m_nFamily, pTruss->m_Type.m_nVariant);
        return s;
    case 3:
    case 4:
        s = (nItem == 3 ? pTruss->strGetDesignSpan() : pTruss->strGetDesignSpanSup());
        // Tested before formatting, or a missing span would show as a bare unit.
        return s.IsEmpty() ? s : strRoundedMm(s);
    case 5:
        s = pTruss->strGetDesignPitch();
        return s.IsEmpty() ? s : s + kDegree;
    case 6: return strValue(pTruss->m_dWidth, 1) + strRes(IDS_MM);
    case 7:
        s = strTopChordDepths(pTruss);
        return s.IsEmpty() ? s : strRes(IDS_TOP_CHORD) + s + strRes(IDS_MM);
    case 8: return strRes(IDS_SPACING) + strValue(pTruss->dGetLoadCC(), 1) + strRes(IDS_MM);
    case 11:
    {
        const short nFamily = pTruss->m_Type.m_nFamily;
        // End heights are given for families 1, 2 and 10 alone.
        if (nFamily != 1 && nFamily != 2 && nFamily != 10)
            return s;
        const double a = pTruss->m_dEndHeight[0], b = pTruss->m_dEndHeight[1];
        s = strRes(IDS_Z) + strValue(a, 1);
        // Family 1 shows one height; the others add the second from a difference of 0.1, so 2400
        // and 2400.05 stay one value.
        if (nFamily != 1 && std::fabs(a - b) >= 0.1)
            s += "/" + strValue(b, 1);
        return s;
    }
    case 12:
    {
        bool abHas[2];
        double adValue[2] = {};
        vGetCantilevers(pDoc, pTruss, abHas, adValue);
        if (!abHas[0] && !abHas[1])
            return s;
        CString strValues;
        // One end alone gives its own value. Two that differ by less than 1 show as the first: 300
        // and 300.4 give one number, 300 and 450 give "300/450".
        if (abHas[0] != abHas[1])
            strValues = strValue(abHas[0] ? adValue[0] : adValue[1], 1);
        else if (std::fabs(adValue[0] - adValue[1]) < 1.0)
            strValues = strValue(adValue[0], 1);
        else
            strValues = strValue(adValue[0], 1) + "/" + strValue(adValue[1], 1);
        return strRes(IDS_CANTILEVER) + " " + strValues + strRes(IDS_MM);
    }
    case 13:
        if (pTruss->m_dIntJoist > 0.0 && std::fabs(pTruss->m_dIntJoist) >= 0.05)
            s = strRes(IDS_INT_JOIST) + " " + strValue(pTruss->m_dIntJoist, 2);
        return s;
    case 16:
        if (pDoc == nullptr || pDoc->nGetCommonInt(nCommonProductionSets) == 0)
            return s;
        s = strRes(IDS_SET);
        // A basic truss lists the sets that use it with their pieces, passing over those with
        // none; another truss names the one set it belongs to.
        if (pTruss->bIsBasicTruss())
        {
            CString strSets;
            const int nSets = pDoc->nGetCommonInt(nCommonSetCount);
            for (int i = 1; i <= nSets; ++i)
                if (const int n = pTruss->nGetSetQuantity(i); n > 0)
                {
                    CString strOne;
                    strOne.Format(" %i (%i %s),", i, n, (LPCTSTR)strRes(IDS_SET_PIECES));
                    strSets += strOne;
                }
            // Each entry ends in a comma, so the last one is cut off.
            if (!strSets.IsEmpty())
                strSets = strSets.Left(strSets.GetLength() - 1);
            s += strSets;
        }
        else
        {
            CString strOne;
            strOne.Format(" %i", int(pTruss->m_nProductionSet));
            s += strOne;
        }
        return s;
    case 17:
    {
        int nSame = 0, nOther = 0, nMismatch = 0;
        pTruss->vCountChamferMatches(pDoc, nSame, nOther, nMismatch);
        // One match and nothing else gives no text. Mismatches are put at the end, two of them as
        // "+2!".
        if (nSame > 1 || nOther > 0 || nMismatch > 0)
        {
            s.Format(strRes(IDS_CHAMFER), nSame, nOther);
            if (nMismatch > 0)
            {
                CString strMore;
                strMore.Format("+%d!", nMismatch);
                s += strMore;
            }
        }
        return s;
    }
    default: return s;
    }
}

// ------------------------------------------------------------ other kinds

CString strWallInfo(CRWall* pWall, int nItem)
{
    using namespace kvinfo;
    // Item 0 is the name of the wall's type, empty without a type; any other number gives the
    // upper level at the wall's two ends.
    if (nItem == 0)
        return pWall->pGetType() != nullptr ? pWall->pGetType()->m_strName : CString();
    const double a = pWall->dGetZ(0, CRWall::LEVEL_UPPER, true), b = pWall->dGetZ(1, CRWall::LEVEL_UPPER, true);
    CString s = strRes(IDS_Z) + strValue(a, 1);
    // The second height is added from a difference of 0.1.
    if (std::fabs(a - b) >= 0.1)
        s += "/" + strValue(b, 1);
    return s;
}

CString strRoofInfo(CRRoofSurface* pSurface, int nItem)
{
    using namespace kvinfo;
    CKapDoc* pDoc = pGetActiveDoc();
    switch (nItem)
    {
    case 0: return strValue(pSurface->m_dPlaneAngle, 1) + kDegree;
    case 1:
    {
        const double a = pSurface->dGetBaseHeight(0), b = pSurface->dGetBaseHeight(1);
        CString s = strRes(IDS_Z) + strValue(a, 2);
        if (std::fabs(a - b) >= 0.0005)
            s += "/" + strValue(b, 2);
        return s;
    }
    case 2:
    {
        const CGPointArray& aOutline = pSurface->pGetPolygon();
        // The search for the highest corner starts from corner 0, which an empty outline lacks.
        if (aOutline.GetSize() == 0)
            return CString();
        double dTop = aOutline[0].z;
        for (INT_PTR i = 1; i < aOutline.GetSize(); ++i)
            dTop = std::max(dTop, aOutline[i].z);
        return strRes(IDS_RIDGE) + strValue(dTop, 2);
    }
    case 3:
    {
        CGPoint pt;
        if (!pSurface->bGetSupportPnt(pDoc, pt))
            return CString();
        // A copy is moved onto the surface, and the difference in z to the support point is the
        // height shown.
        CGPoint ptRoof = pt;
        pSurface->GetSurfacePnt(ptRoof);
        return strRes(IDS_HEIGHT_SUPPORT) + " " + strValue(ptRoof.z - pt.z, 2);
    }
    case 4:
    {
        double dArea = 0.0;
        pSurface->vAddArea(dArea);
        // The factor 1e-6 turns square millimetres into square metres: 12500000 gives 12.5.
        return strRes(IDS_AREA) + " " + strValue(dArea * 1e-6, 2);
    }
    case 5:
    {
        // Without a document the list stays empty and the reduced area is worked out with no other
        // surfaces.
        CObArray aSurfaces;
        if (pDoc != nullptr)
            vGetRoofSurfacesOfType(pDoc, 0, aSurfaces);
        return strRes(IDS_REDUCED_AREA) + " " + strValue(pSurface->dGetReducedArea(aSurfaces), 2);
    }
    default: return CString();
    }
}

CString strBraceInfo(CRBrace* pBrace)
{
    using namespace kvinfo;
    CString strOut, s;
    // A brace has one item, so all its parts go into one text: name and type, length, the angle if
    // there is one, then width by depth.
    s.Format("%s (%s)", (LPCTSTR)pBrace->strGetName(), (LPCTSTR)strRes(IDS_BRACE_TYPE + pBrace->nGetType()));
    vJoin(strOut, s);
    vJoin(strOut, strValue(pBrace->dGetLength(), 1) + strRes(IDS_MM));
    double dAngle = 0.0;
    if (pBrace->bGetAngle(pGetActiveDoc(), dAngle))
        vJoin(strOut, strValue(dAngle, 1) + kDegree);
    s.Format("%sx%s", (LPCTSTR)strValue(pBrace->m_dWidth, 1), (LPCTSTR)strValue(pBrace->m_dDepth, 1));
    vJoin(strOut, s);
    return strOut;
}

CString strLoadLineInfo(CRHoistLoadLine* pLine)
{
    using namespace kvinfo;
    CKapDoc* pDoc = pGetActiveDoc();
    CRUnit* pUnit = pDoc != nullptr ? pDoc->pGetUnit() : nullptr;
    // Loads are converted by the document's unit; with no unit record the stored number is shown
    // as it is.
    auto load = [pUnit](double d) {
        CString s;
        vFormatDouble(pUnit != nullptr ? pUnit->dConvert(0, d, true) : d, s, 3, 0);
        return s;
    };
    CString strOut;
    vJoin(strOut, pLine->m_strMark);
    vJoin(strOut, strRes(IDS_LOAD_KIND + pLine->m_nLevel));
    const short nType = pLine->m_nType;
    // A line of TYPE_BOTH passes through this block and the next and shows both loads.
    if (nType == CRHoistLoadLine::TYPE_STATIONARY || nType == CRHoistLoadLine::TYPE_BOTH)
    {
        // The line's first load case stands for its stationary load; its
        // cases carry the design code's names, so none is looked up by name.
        const CRHoistInfo* pFirst = pLine->nGetCaseCount() > 0 ? pLine->pGetCase(0) : nullptr;
        const CString a = load(pFirst != nullptr ? pFirst->dGetValue(0) : 0.0);
        const CString b = load(pFirst != nullptr ? pFirst->dGetValue(1) : 0.0);
        // The formatted texts are compared, not the numbers, so two values that round to the same
        // text appear once.
        vJoin(strOut, strRes(IDS_STATIONARY) + (a == b ? a : a + "/" + b) + " " + strGetForceUnit(TRUE));
    }
    if (nType == CRHoistLoadLine::TYPE_MOVING || nType == CRHoistLoadLine::TYPE_BOTH)
    {
        CString strFactor;
        vFormatDouble(pLine->m_dShareFactor, strFactor, 2, 1);
        vJoin(strOut, strRes(IDS_MOVING) + load(pLine->m_Load.m_dDead) + "+" + load(pLine->m_Load.m_dLive) + " " +
                          strGetForceUnit(FALSE) + "x" + strFactor);
    }
    return strOut;
}

CString strDeckingInfo(CObject* pObject, int nItem)
{
    using namespace kvinfo;
    // A component stands for the whole deck it belongs to: the list comes from its owner, a
    // boundary or an opening, so selecting one piece shows the total of them all.
    const CPObBaseAr<CRDeckingComponent*>* pParts = nullptr;
    if (auto* pBoundary = dynamic_cast<CRDeckingBoundary*>(pObject))
        pParts = &pBoundary->m_arComponents;
    else if (auto* pComponent = dynamic_cast<CRDeckingComponent*>(pObject))
    {
        if (auto* pOwner = dynamic_cast<CRDeckingBoundary*>(pComponent->pGetOwner()))
            pParts = &pOwner->m_arComponents;
        else if (auto* pOpening = dynamic_cast<CROpening*>(pComponent->pGetOwner()))
            pParts = &pOpening->m_DeckCompAr;
    }
    // Reached with null for another kind of object and for a component with a different owner.
    if (pParts == nullptr)
        return CString();
    CString s;
    if (nItem == 0)
    {
        double dArea = 0.0;
        for (INT_PTR i = 0; i < pParts->GetSize(); ++i)
            if (const auto* p = static_cast<const CRDeckingComponent*>(pParts->GetAt(i)))
                dArea += std::fabs(p->m_aPnts.dGetArea());
        s.Format(strRes(IDS_DECKING_AREA), dArea * 0.000001);
    }
    else
        s.Format(strRes(IDS_DECKING_COUNT), int(pParts->GetSize()));
    return s;
}

// ------------------------------------------------------------ the record

CRInfoSettings::CRInfoSettings() { vSetDefaults(); }

CRInfoSettings::~CRInfoSettings() = default;

// Each count has to match the kind's row in kOrders and its table of names. An unknown kind has no
// items, which is what bItemInRange relies on.
int CRInfoSettings::nItemCount(int nKind)
{
    static const int kCounts[KIND_COUNT] = {19, 2, 6, 1, 1, 2};
    return nKind >= 0 && nKind < KIND_COUNT ? kCounts[nKind] : 0;
}

UINT CRInfoSettings::nItemNameId(int nKind, int nItem)
{
    using namespace kvinfo;
    // 0 means no name; decking items end with it too, through the default below.
    if (!bItemInRange(nKind, nItem))
        return 0;
    switch (nKind)
    {
    case KIND_TRUSS: return kTrussNames[nItem];
    case KIND_WALL: return kWallNames[nItem];
    case KIND_ROOF: return kRoofNames[nItem];
    case KIND_BRACE: return 65465;
    case KIND_LOAD_LINE: return 65530;
    default: return 0;
    }
}

bool CRInfoSettings::bItemOffered(int nKind, int nItem)
{
    if (!kvinfo::bItemInRange(nKind, nItem) || nKind == KIND_DECKING)
        return false;
    if (nKind != KIND_TRUSS)
        return true;
    // These five are the truss items for which strTrussInfo has no text.
    return nItem != 9 && nItem != 10 && nItem != 14 && nItem != 15 && nItem != 18;
}

// Both decking types lead to one kind. -1 makes vGetInfoText leave its text untouched.
int CRInfoSettings::nKindOfType(int nType)
{
    using namespace kvinfo;
    switch (nType)
    {
    case TYPE_TRUSS: return KIND_TRUSS;
    case TYPE_WALL: return KIND_WALL;
    case TYPE_ROOF_SURFACE: return KIND_ROOF;
    case TYPE_BRACE: return KIND_BRACE;
    case TYPE_LOAD_LINE: return KIND_LOAD_LINE;
    case TYPE_DECKING_BOUNDARY:
    case TYPE_DECKING_COMPONENT: return KIND_DECKING;
    default: return -1;
    }
}

// Gives each kind a flag vector of nItemCount entries. The other methods check an item against
// that count and not against the vector, so this has to run before any of them; the constructor
// sees to it.
void CRInfoSettings::vSetDefaults()
{
    const bool b1 = bRegionPredicate1(), b2 = bRegionPredicate2();
    for (int k = 0; k < KIND_COUNT; ++k)
    {
        m_aOrder[k] = kvinfo::kOrders[k];
        m_aShow[k].assign(size_t(nItemCount(k)), 1);
    }
    std::vector<int>& t = m_aShow[KIND_TRUSS];
    t[2] = t[6] = t[7] = t[9] = t[15] = 0;
    // Items 3 and 4 exclude each other by default: 3 is on for a UK code or code 15, 4 for the
    // rest. Items 8 and 12 are on for a UK code.
    t[3] = b1 || b2 ? 1 : 0;
    t[4] = !b1 && !b2 ? 1 : 0;
    t[8] = b1 ? 1 : 0;
    t[12] = b1 ? 1 : 0;
}

void CRInfoSettings::vLoad()
{
    using namespace kvinfo;
    // Starting from the defaults lets an item that the INI does not mention keep its default.
    vSetDefaults();
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    for (int k = 0; k < 3; ++k)
    {
        // The truss line is the longest: 19 pairs with one-digit flags take 84 characters.
        char sz[256] = {};
        GetPrivateProfileString(kSection, kKeys[k], "", sz, sizeof sz, strIni);
        CString strValue(sz);
        if (!strValue.IsEmpty())
        {
            int nPos = 0;
            // Tokenize sets nPos to -1 once the text is used up, and that ends the loop.
            for (CString strPair = strValue.Tokenize(",", nPos); nPos >= 0; strPair = strValue.Tokenize(",", nPos))
            {
                const int nColon = strPair.Find(':');
                // A pair needs exactly one colon: "3:1" is taken, "3" and "3:1:0" are passed over.
                if (nColon < 0 || strPair.Find(':', nColon + 1) >= 0)
                    continue;
                const int nItem = atoi(strPair.Left(nColon));
                if (bItemInRange(k, nItem))
                    m_aShow[k][size_t(nItem)] = atoi(strPair.Mid(nColon + 1));
            }
            // A value under the present key wins, and the older key is not read for this kind.
            continue;
        }
        GetPrivateProfileString(kSection, kOldKeys[k], "", sz, sizeof sz, strIni);
        strValue = sz;
        if (strValue.IsEmpty())
            continue;
        // The older form named what was shown, so the items it knew are switched off first. "1,3"
        // for the roof leaves 1 and 3 on, 0 and 2 off, and items 4 and 5 at their defaults.
        for (int i = 0; i < kOldItems[k]; ++i)
            m_aShow[k][size_t(i)] = 0;
        int nPos = 0;
        for (CString strItem = strValue.Tokenize(",", nPos); nPos >= 0; strItem = strValue.Tokenize(",", nPos))
            if (const int nItem = atoi(strItem); bItemInRange(k, nItem))
                m_aShow[k][size_t(nItem)] = 1;
    }
}

void CRInfoSettings::vSave()
{
    using namespace kvinfo;
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    for (int k = 0; k < 3; ++k)
    {
        CString strValue;
        // Writes all items, the hidden ones too, as "0:1,1:0", so later changes to the defaults do
        // not alter a saved choice.
        for (int i = 0; i < nItemCount(k); ++i)
        {
            CString strPair;
            strPair.Format("%i:%i,", i, m_aShow[k][size_t(i)]);
            strValue += strPair;
        }
        strValue = strValue.Left(strValue.GetLength() - 1);
        bWriteProfileString(kSection, kKeys[k], strValue, strIni);
        char sz[8] = {};
        // Eight characters are enough to see whether the older key holds anything; if so it is
        // cleared, as the new key now carries the choice.
        if (GetPrivateProfileString(kSection, kOldKeys[k], "", sz, sizeof sz, strIni) > 0)
            bWriteProfileString(kSection, kOldKeys[k], nullptr, strIni);
    }
}

const std::vector<int>* CRInfoSettings::pGetOrder(int nKind) const
{
    return nKind >= 0 && nKind < KIND_COUNT ? &m_aOrder[nKind] : nullptr;
}

// Hands out the vector itself for changing. A caller must not shorten it, because bGetShow and
// vSave index it by nItemCount.
std::vector<int>* CRInfoSettings::pGetShowFlags(int nKind)
{
    return nKind >= 0 && nKind < KIND_COUNT ? &m_aShow[nKind] : nullptr;
}

// Turns a display position into an item number, or -1 past the end or for an unknown kind:
// position 0 of the trusses is item 1.
int CRInfoSettings::nGetItemAt(int nKind, int nIndex) const
{
    const std::vector<int>* p = pGetOrder(nKind);
    return p != nullptr && nIndex >= 0 && size_t(nIndex) < p->size() ? (*p)[size_t(nIndex)] : -1;
}

bool CRInfoSettings::bGetShow(int nKind, int nItem) const
{
    return kvinfo::bItemInRange(nKind, nItem) && m_aShow[nKind][size_t(nItem)] != 0;
}

void CRInfoSettings::vSetShow(int nKind, int nItem, bool bShow)
{
    if (kvinfo::bItemInRange(nKind, nItem))
        m_aShow[nKind][size_t(nItem)] = bShow ? 1 : 0;
}

CString CRInfoSettings::strItemText(CObject* pObject, int nKind, int nItem)
{
    // An object whose class doesn't fit the kind gives an empty text through the failed cast.
    // Braces and load lines ignore the item number, and decking does its own casts.
    switch (nKind)
    {
    case KIND_TRUSS:
        if (auto* p = dynamic_cast<CRTruss*>(pObject))
            return strTrussInfo(p, nItem);
        break;
    case KIND_WALL:
        if (auto* p = dynamic_cast<CRWall*>(pObject))
            return strWallInfo(p, nItem);
        break;
    case KIND_ROOF:
        if (auto* p = dynamic_cast<CRRoofSurface*>(pObject))
            return strRoofInfo(p, nItem);
        break;
    case KIND_BRACE:
        if (auto* p = dynamic_cast<CRBrace*>(pObject))
            return strBraceInfo(p);
        break;
    case KIND_LOAD_LINE:
        if (auto* p = dynamic_cast<CRHoistLoadLine*>(pObject))
            return strLoadLineInfo(p);
        break;
    case KIND_DECKING: return strDeckingInfo(pObject, nItem);
    default: break;
    }
    return CString();
}

// Adds to strText without clearing it, so text already there stays in front.
void CRInfoSettings::vGetInfoText(CObject* pObject, int nType, CString& strText)
{
    if (pObject == nullptr)
        return;
    const int nKind = nKindOfType(nType);
    if (nKind < 0)
        return;
    try
    {
        // If an item throws, the parts joined before it remain in strText.
        for (int nItem : m_aOrder[nKind])
            if (bGetShow(nKind, nItem))
                kvinfo::vJoin(strText, strItemText(pObject, nKind, nItem));
    }
    catch (CException* pException)
    {
        // Ours is the filter in force while the record is written, whoever
        // replaced it since start-up; the previous one comes back after.
        CGCrashFilter filter;
        vLogException(pException, "Object info crash due to multiple screens?");
        // An MFC exception caught by pointer belongs to the handler, which has to free it with
        // Delete.
        pException->Delete();
    }
}
