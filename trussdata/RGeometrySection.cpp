// The section "Geo_KAP" of a member's design file: where the member stands,
// what it crosses and rests on, its ends and its member-specific values,
// with the chamfer section and the per-line lists written at their places.
#include "truss/Truss.h"

#include "loads/RSupportData.h"
#include "truss/TrussPair.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "core/R3DDrawingObject.h"
#include "core/SegmentBox.h"
#include "core/RObAr.h"
#include "designlink/RMasterFinder.h"
#include "trussdata/TrussType.h"
#include "trussdata/RSupportCandidates.h"
#include "trussdata/RRoofSurfaceValues.h"
#include "runtime/SettingsFiles.h"
#include "roof/RRoofSurface.h"
#include "roof/TanDeg.h"
#include "designlink/ZolConfigFiles.h"
#include "designlink/TrussDesignQueries.h"
#include "designlink/TrussMarks.h"
#include "drawing/RSectionSettings.h"
#include "printing/NumberText.h"
#include "project/RCommon.h"
#include "runtime/Profile.h"
#include "truss/EdgeAngles.h"
#include "truss/TrussAr.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RDesignValues.h"
#include "views/DegMath.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"
#include "roofgen/RPolicy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#include <utility>

namespace kvgeosection
{
constexpr const char* kGeo = "Geo_KAP";
constexpr const char* kChamfer = "Chamfer";

void vWrite(LPCTSTR pszFile, LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszValue)
{
    bWriteProfileString(pszSection, pszKey, pszValue, pszFile);
}

void vRemoveKey(LPCTSTR pszFile, LPCTSTR pszSection, LPCTSTR pszKey) { bWriteProfileString(pszSection, pszKey, nullptr, pszFile); }

// The rule's record text where the rule applies to the member as it is, else "0".
template <class Rule> CString strRule(Rule fnRule)
{
    CREdgeAngles record;
    return fnRule(record) ? record.GetText() : CString("0");
}

// Member minus wall direction in 0 to below 180 degrees.
double dWallAngle(double dMember, double dWall) { return dFoldToHalfTurn(dMember - dWall); }

// Construction type and masonry-above flag of a wall's type, those of a new
// wall type for a wall without one.
void vWallTypeValues(CRWall* pWall, int& nConstruction, int& nMasonry)
{
    const CRWallType fresh;
    const CRWallType* pType = pWall != nullptr && pWall->pGetType() != nullptr ? pWall->pGetType() : &fresh;
    nConstruction = pType->m_nConstruction;
    nMasonry = pType->m_bMasonryAbove ? 1 : 0;
}

double dExtent(const CGPointArray& aPnts, INT_PTR nPair) { return std::fabs(aPnts[2 * nPair + 1].x - aPnts[2 * nPair].x); }
} // namespace kvgeosection

double dGetXExtent(const CGPointArray& aPnts)
{
    if (aPnts.GetSize() == 0)
        return 0.0;
    double dMin = aPnts[0].x, dMax = aPnts[0].x;
    for (INT_PTR i = 1; i < aPnts.GetSize(); ++i)
    {
        dMin = std::min(dMin, aPnts[i].x);
        dMax = std::max(dMax, aPnts[i].x);
    }
    return dMax - dMin;
}

namespace kvgeosection
{
// The truss's end line of side 1, or with bExtent its extent line: each is
// kept by the truss itself while its outline and placement stand, so a line
// asked again, as when a burst turns from one storey's members to
// another's and back, is not measured again.
CGLine lineOf(CRTruss& truss, bool bExtent)
{
    CGLine line;
    if (bExtent)
        truss.GetExtentLine(line);
    else
        truss.GetEndLine(line, 1);
    return line;
}

// A box holding the truss's end line of side 1 and the box made of it, from
// its outline and its placement points alone: each end of the line is where
// the centre side line crosses an outline edge, within the edge's box, or
// the side point of that end, the side's offset away from the placement
// point. Measuring the line turns and cuts the outline; this costs a
// fraction of it.
SSegmentBox boxHoldingEndLine(CRTruss& truss)
{
    CGPoint aOutline[6];
    int n = 0;
    truss.vGetPlanOutline(aOutline, &n);
    // The side point's offset, as GetSidePnt takes it.
    const double dSide = std::fabs(truss.dGetSideOffset(-1, 1) - truss.sideFrame().dRefOffset + truss.m_dSideOffset);
    double l = truss.m_Pnt[0].x - dSide, r = truss.m_Pnt[0].x + dSide;
    double b = truss.m_Pnt[0].y - dSide, t = truss.m_Pnt[0].y + dSide;
    const auto vTake = [&](const CGPoint& p, double dAround) {
        l = std::min(l, p.x - dAround);
        r = std::max(r, p.x + dAround);
        b = std::min(b, p.y - dAround);
        t = std::max(t, p.y + dAround);
    };
    vTake(truss.m_Pnt[1], dSide);
    for (int i = 0; i < n; ++i)
        vTake(aOutline[i], 0.0);
    // A crossing strays from its edge no farther than the edge's box grows,
    // which is no more than for an edge as long as the box's diagonal; the
    // line's box grows no more than for a line as long as the diagonal of
    // the box so grown. A millimetre more for the rounding of either.
    const double dDiagonal = std::hypot(r - l, t - b);
    const double dGrowEdge = std::sqrt(dDiagonal * kSegmentMeetTolerance) + kSegmentMeetTolerance + 0.01;
    const double dGrowLine =
        std::sqrt((dDiagonal + 3.0 * dGrowEdge) * kSegmentMeetTolerance) + kSegmentMeetTolerance + 0.01;
    const double dMargin = dGrowEdge + dGrowLine + 1.0;
    SSegmentBox box;
    if (!std::isfinite(l) || !std::isfinite(r) || !std::isfinite(b) || !std::isfinite(t) || !std::isfinite(dMargin))
        return box;
    box.dLeft = l - dMargin;
    box.dRight = r + dMargin;
    box.dBottom = b - dMargin;
    box.dTop = t + dMargin;
    return box;
}

// The extent lines of the document's members in the document's order, or
// the end lines of one storey's members in the storey's order, with their
// boxes, kept for one burst of design-file writes: each truss's file scans
// all the others, and every file of the burst asks the same array.
struct SAlignedLines
{
    int nBurst = 0;
    std::vector<const CObject*> aOwners;
    std::vector<char> aKnown;
    // Each object as a truss, null for one that is none.
    std::vector<CRTruss*> aTrusses;
    // The end lines are measured only for the members a list visits, one
    // file's few of a storey's thousands: until a line is, its box is one
    // that holds the line's own (boxHoldingEndLine), which a scan asks
    // first. The extent lines are measured at once, their boxes their own.
    mutable std::vector<CGLine> aLines;
    mutable std::vector<char> aMeasured;
    std::vector<SSegmentBox> aBoxes;
    // Beside the lines, so that a scan over all the others need not visit
    // each truss to learn its family, whether it is a post, or what its
    // linked ends are linked to (null for an end not linked).
    std::vector<short> aFamilies;
    std::vector<char> aPosts;
    std::vector<std::array<const CRObject*, 2>> aLinkedEnds;
    // Whether every line is measured for the objects in aOwners, and the
    // array they were measured for, which the next ask is held against.
    bool bAllKnown = false;
    CRKeptObjects held;
    // What a scan of one line against all the others needs to visit only
    // those it may take: the boxes laid out, and the places of the members
    // taken without meeting the line. Made once the lines are asked about
    // over and over in one burst, dropped when a line is measured anew.
    struct SIndex
    {
        int nAsks = 0;
        bool bBuilt = false;
        CSegmentBoxSweep sweep;
        std::vector<size_t> aOfFamily4, aOfPosts;
        CRObjectPlaces places;
    };
    mutable SIndex index;
};
thread_local SAlignedLines t_extents, t_ends;

// The index of kept lines, or null where a scan serves: outside a burst and
// for the first few asks of a burst, so that writing one file never pays for
// it.
const SAlignedLines::SIndex* pLinesIndex(const SAlignedLines& kept)
{
    constexpr int nAsksBeforeIndex = 4;
    if (nGetDesignWriteBurst() == 0 || kept.nBurst != nGetDesignWriteBurst() || !kept.bAllKnown)
        return nullptr;
    SAlignedLines::SIndex& index = kept.index;
    if (index.bBuilt)
        return &index;
    if (++index.nAsks < nAsksBeforeIndex)
        return nullptr;
    index.sweep = CSegmentBoxSweep(kept.aBoxes.data(), kept.aBoxes.size());
    index.aOfFamily4.clear();
    index.aOfPosts.clear();
    index.places.vClear();
    for (size_t i = 0; i < kept.aOwners.size(); ++i)
    {
        if (kept.aTrusses[i] == nullptr)
            continue;
        if (kept.aFamilies[i] == 4)
            index.aOfFamily4.push_back(i);
        if (kept.aPosts[i] != 0)
            index.aOfPosts.push_back(i);
        index.places.vAdd(kept.aOwners[i], i);
    }
    index.places.vSort();
    index.bBuilt = true;
    return &index;
}

// The places of the objects among the kept lines' owners, appended.
void vAddPlacesOf(const SAlignedLines::SIndex& index, const CObject* const* ppObjects, size_t nObjects,
                  std::vector<size_t>& aPlaces)
{
    for (size_t k = 0; k < nObjects; ++k)
        index.places.vAppendPlaces(ppObjects[k], aPlaces);
}

void vSortUnique(std::vector<size_t>& a)
{
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
}

// The lines of the objects in order, an object that is no truss with an
// empty line; outside a burst each is measured anew.
const SAlignedLines& rAlignedLines(const CObArray& aObjects, bool bExtent)
{
    SAlignedLines& kept = bExtent ? t_extents : t_ends;
    const int nBurst = nGetDesignWriteBurst();
    CObject* const* ppObjects = aObjects.GetData();
    const size_t n = size_t(std::max<INT_PTR>(aObjects.GetSize(), 0));
    // Every file of a burst asks the same array: its lines stand.
    if (nBurst != 0 && kept.nBurst == nBurst && kept.bAllKnown && kept.held.bHeldBy(aObjects))
        return kept;
    kept.index = SAlignedLines::SIndex();
    kept.bAllKnown = false;
    if (kept.nBurst != nBurst || nBurst == 0)
    {
        kept.nBurst = nBurst;
        kept.aKnown.assign(kept.aKnown.size(), 0);
    }
    kept.aOwners.resize(n, nullptr);
    kept.aKnown.resize(n, 0);
    kept.aTrusses.resize(n, nullptr);
    kept.aLines.resize(n);
    kept.aMeasured.resize(n, 0);
    kept.aBoxes.resize(n);
    kept.aFamilies.resize(n, -1);
    kept.aPosts.resize(n, 0);
    kept.aLinkedEnds.resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        if (kept.aKnown[i] != 0 && kept.aOwners[i] == ppObjects[i])
            continue;
        kept.aOwners[i] = ppObjects[i];
        kept.aKnown[i] = 1;
        auto* pTruss = dynamic_cast<CRTruss*>(ppObjects[i]);
        kept.aTrusses[i] = pTruss;
        const bool bMeasure = bExtent || pTruss == nullptr;
        kept.aLines[i] = pTruss != nullptr && bMeasure ? lineOf(*pTruss, bExtent) : CGLine();
        kept.aMeasured[i] = bMeasure ? 1 : 0;
        kept.aBoxes[i] = bMeasure ? SSegmentBox(kept.aLines[i]) : boxHoldingEndLine(*pTruss);
        kept.aFamilies[i] = pTruss != nullptr ? pTruss->m_Type.m_nFamily : short(-1);
        kept.aPosts[i] = pTruss != nullptr && pTruss->m_Type.m_nFamily == 5 && pTruss->m_Type.m_nVariant == 10;
        for (short e = 0; e < 2; ++e)
            kept.aLinkedEnds[i][size_t(e)] =
                pTruss != nullptr && pTruss->bIsEndLinked(e) ? pTruss->pGetEndObject(e) : nullptr;
    }
    kept.held.vKeep(aObjects);
    kept.bAllKnown = true;
    return kept;
}

// The kept end line of the object at the place, measured at its first ask.
const CGLine& rMeasuredLine(const SAlignedLines& kept, size_t i)
{
    if (kept.aMeasured[i] == 0)
    {
        kept.aLines[i] = lineOf(*kept.aTrusses[i], false);
        kept.aMeasured[i] = 1;
    }
    return kept.aLines[i];
}

// Whether the extent lines given are the kept ones, whose boxes and
// families are kept beside them.
bool bAreKeptExtents(const CGLine* pExtents)
{
    return pExtents != nullptr && !t_extents.aLines.empty() && pExtents == t_extents.aLines.data();
}

const SSegmentBox* pKeptExtentBoxes(const CGLine* pExtents)
{
    return bAreKeptExtents(pExtents) ? t_extents.aBoxes.data() : nullptr;
}

const short* pKeptExtentFamilies(const CGLine* pExtents)
{
    return bAreKeptExtents(pExtents) ? t_extents.aFamilies.data() : nullptr;
}
} // namespace kvgeosection

int CRTruss::nGetHipCornerChamferEnd(CKapDoc* pDoc)
{
    CREdgeAngles record;
    return !bChamferHipEnd(pDoc, 0, record) && bChamferHipEnd(pDoc, 1, record) ? 1 : 0;
}

void CRTruss::vExchangeChamferSection(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile)
{
    using namespace kvgeosection;
    if (pDoc == nullptr)
        return;
    if (nDirection == 0)
    {
        // The trusses of a mark are read back one after the other: the name
        // added last is the one most often found.
        CStringArray& aNames = pDoc->rGetAllTrussNames();
        const INT_PTR nNames = aNames.GetSize();
        bool bListed = nNames > 0 && aNames[nNames - 1] == m_strMark;
        for (INT_PTR i = 0; i < nNames - 1 && !bListed; ++i)
            bListed = aNames[i] == m_strMark;
        if (!bListed)
            aNames.Add(m_strMark);
        m_bChamferPly = iGetProfileInt(kChamfer, "Ply", 0, pszFile) != 0 ? 1 : 0;
        return;
    }
    const short f = m_Type.m_nFamily, v = m_Type.m_nVariant;
    if (m_Type.bIsTrussPlankKBraceHipboardOrPanel())
        vWrite(pszFile, kChamfer, "Active", GetTransferChamferText(pDoc, this));
    else
        vRemoveKey(pszFile, kChamfer, "Active");
    if (f == 9)
    {
        vWrite(pszFile, kChamfer, "TCBL", strRule([&](CREdgeAngles& r) { return bChamferWallPanel(0, r); }));
        vWrite(pszFile, kChamfer, "TCTL", strRule([&](CREdgeAngles& r) { return bChamferWallPanel(1, r); }));
    }
    if (f == 3)
    {
        vWrite(pszFile, kChamfer, "TCBL", strRule([&](CREdgeAngles& r) { return bChamferPlankEnd(0, r); }));
        vWrite(pszFile, kChamfer, "TCTL", strRule([&](CREdgeAngles& r) { return bChamferPlankEnd(1, r); }));
        vWrite(pszFile, kChamfer, "TCL", strRule([&](CREdgeAngles& r) { return bChamferReserved(pDoc, r); }));
    }
    if (f == 4 && v == 2)
    {
        vWrite(pszFile, kChamfer, "TCL", strRule([&](CREdgeAngles& r) { return bChamferBracing(r); }));
        vWrite(pszFile, kChamfer, "TCR", strRule([&](CREdgeAngles& r) { return bChamferDiagonalHip(pDoc, r); }));
    }
    if (pDoc->nGetCommonInt(25) == 0)
    {
        const int nIndex = nGetTypeIndex(pDoc);
        if (nIndex == 1)
        {
            vWrite(pszFile, kChamfer, "TCTL", strRule([&](CREdgeAngles& r) { return bChamferHipEnd(pDoc, 0, r); }));
            vWrite(pszFile, kChamfer, "TCTR", strRule([&](CREdgeAngles& r) { return bChamferHipEnd(pDoc, 1, r); }));
        }
        else if (nIndex == 5)
        {
            const int k = nGetHipCornerChamferEnd(pDoc);
            vWrite(pszFile, kChamfer, "TCTL",
                   k == 0 ? strRule([&](CREdgeAngles& r) { return bChamferHipEnd(pDoc, 0, r); }) : CString("0"));
            vWrite(pszFile, kChamfer, "TCTR",
                   k == 1 ? strRule([&](CREdgeAngles& r) { return bChamferHipEnd(pDoc, 1, r); }) : CString("0"));
            vWrite(pszFile, kChamfer, "BCL", "0");
            vWrite(pszFile, kChamfer, "TCBL", "0");
        }
    }
    if (m_Type.bIsHipDiagonalGroup())
    {
        const bool bHipboard = f == 5 && v == 2;
        vWrite(pszFile, kChamfer, bHipboard ? "BCR" : "TCTL",
               strRule([&](CREdgeAngles& r) { return bChamferEdgesToPoint(pDoc, r); }));
        if (!bHipboard)
            vWrite(pszFile, kChamfer, "BCL", strRule([&](CREdgeAngles& r) { return bChamferEdges(pDoc, r); }));
        vWrite(pszFile, kChamfer, bHipboard ? "BCL" : "TCBL",
               strRule([&](CREdgeAngles& r) { return bChamferEdgesToLinked(*pDoc->pGetCommon(), r); }));
        vWrite(pszFile, kChamfer, "TCTR", "0");
        if (m_Type.bIsDiagonalHipOrHipboard() && pDoc->nGetCommonInt(37) == -1)
            vWrite(pszFile, kChamfer, "TCL", strRule([&](CREdgeAngles& r) { return bChamferToRoofLine(pDoc, r); }));
        else
            vRemoveKey(pszFile, kChamfer, "TCL");
    }
}

void CRTruss::vWriteMainChamferKeys(CKapDoc* pDoc, LPCTSTR pszFile)
{
    using namespace kvgeosection;
    CString strLeft = "0", strRight = "0";
    if (bTransferChamfer())
    {
        CObArray aMark;
        vGetTrussesByMark(*pDoc->pGetTrussAr(), m_strMark, aMark);
        for (INT_PTR i = 0; i < aMark.GetSize(); ++i)
        {
            auto* p = static_cast<CRTruss*>(aMark[i]);
            if (!p->bChamferTransferApplies(pDoc, p->m_Type.m_nFamily, p->m_Type.m_nVariant))
                continue;
            strLeft = strRule([&](CREdgeAngles& r) { return bChamferMainEnd(0, &r); });
            strRight = strRule([&](CREdgeAngles& r) { return bChamferMainEnd(1, &r); });
            break;
        }
    }
    // Three keys known at once: one write of their section, as they stand.
    const CString strActive = GetTransferChamferText(pDoc, this);
    const std::pair<LPCTSTR, LPCTSTR> aKeys[] = {{"Active", strActive}, {"BCL", strLeft}, {"BCR", strRight}};
    bWriteProfileKeys(kChamfer, aKeys, int(std::size(aKeys)), pszFile);
}

namespace kvgeosection
{
// The fire walls the member crosses, as keys of the section: each is
// measured on the model in memory.
void vAddFireWalls(CRTruss& truss, CKapDoc* pDoc, LPCTSTR pszSection, CProfileSectionWrites& writes)
{
    CGLine axis;
    truss.GetExtendedAxisLine(axis, 1);
    const CGPoint a = axis.GetPnt(0);
    const double dAngle = truss.dGetAngle();
    int n = 0;
    // The design gets the fire walls its member crosses: one of another floor
    // under it in plan is none while storeys are kept apart.
    CObArray aWalls;
    pDoc->vGetWallsForTruss(&truss, aWalls);
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        if (pWall == nullptr ||
            !(pWall->bFirewallCrosses(axis.GetPnt(0), axis.GetPnt(1)) ||
              pWall->bFirewallCrosses(axis.GetPnt(1), axis.GetPnt(0))))
            continue;
        CGPointArray aPnts;
        CArray<double, double> aWidths;
        if (!pWall->bGetLayerCentres(aPnts, aWidths))
            continue;
        const double dUpper = pWall->dGetZ(0, CRWall::LEVEL_UPPER, false) - truss.m_dEndHeight[0];
        const double dLower = pWall->dGetZ(0, CRWall::LEVEL_LOWER, false) - truss.m_dEndHeight[0];
        for (INT_PTR k = 0; k < aPnts.GetSize(); ++k)
        {
            CGPoint ptMeet;
            if (iIntersectDirsPnt(a, dAngle, aPnts[k], pWall->dGetAngle(), ptMeet) == 0)
                continue;
            CGPoint q;
            vRotateCGPoint(a, ptMeet, -dAngle, q);
            writes.vAdd(pszSection, CDesignText("FireWall_%d", ++n),
                        CDesignText("%.2f,%.2f,%.2f,%.2f", dUpper, dLower, q.x - a.x, aWidths[k]));
        }
    }
    writes.vAdd(pszSection, "FireWall_No", CDesignText("%d", n));
}
} // namespace kvgeosection

const CGLine* CRTruss::pGetExtentLines(CKapDoc* pDoc)
{
    // Read through a const view: a writable hand-out of the house's trusses
    // at every design file would count as a change of the array each time.
    const CRTrussAr& aTrusses = *pDoc->pGetTrussAr();
    return kvgeosection::rAlignedLines(aTrusses, true).aLines.data();
}

void CRTruss::vWriteSideLists(CKapDoc* pDoc, LPCTSTR pszFile)
{
    struct Side
    {
        short nSide;
        const char* pszSuffix;
    };
    // A member of family 4 lists no sections and asks no extent.
    const CGLine* pExtents = m_Type.m_nFamily != 4 ? pGetExtentLines(pDoc) : nullptr;
    for (const Side& s : {Side{1, ""}, Side{0, "1"}, Side{2, "2"}})
    {
        CGLine line;
        GetExtendedAxisLine(line, s.nSide);
        vSetLineHeight(line, m_dEndHeight[0]);
        CStringArray aEntries;
        vCollectSectionEntries(pDoc, line, s.nSide == 1 ? 1 : 0, aEntries, pExtents);
        vWriteTimberList(pszFile, s.pszSuffix, aEntries);
        vWriteModuleList(pszFile, s.pszSuffix, line, *pDoc->pGetModuleLineAr());
    }
}

void CRTruss::vWriteSupportKeys(CKapDoc* pDoc, LPCTSTR pszFile, const CGPointArray& aRoofStretches)
{
    using namespace kvgeosection;
    const double dAngle = dGetAngle();
    // Every key here is made from the model alone: they go into the file in
    // one write.
    CProfileKeyWrites geo;
    // Both searches below look among the walls of the member's storey: the
    // list is taken once.
    CObArray aStoreyWalls;
    pDoc->vGetWallsForTruss(this, aStoreyWalls);

    CGPointArray aNonSup;
    CArray<double, double> aNonValues;
    CUIntArray aNonKinds;
    vSearchWallSupports(pDoc, aStoreyWalls, 1, aNonSup, &aNonValues, nullptr, &aNonKinds, true, nullptr);
    vSortSupportPairs(aNonSup, &aNonValues, &aNonKinds, nullptr);
    int nWritten = 0, nWide = 0;
    for (INT_PTR k = 0; k < aNonSup.GetSize() / 2; ++k)
    {
        const double w = dExtent(aNonSup, k);
        if (w > 600.0)
        {
            ++nWide;
            continue;
        }
        const UINT nKind = k < aNonKinds.GetSize() ? aNonKinds[k] : 0;
        geo.vAdd(CDesignText("NonSup_%d", ++nWritten),
               CDesignText("%d,%.2f,%.2f,%.2f", int(nKind), aNonSup[2 * k].z, aNonSup[2 * k].x, w));
    }
    geo.vAdd("NonSup_No", CDesignText("%d", int(aNonSup.GetSize() / 2) - nWide));

    CGPointArray aSup;
    CArray<double, double> aValues;
    CUIntArray aKinds;
    CObArray aWalls;
    vSearchWallSupports(pDoc, aStoreyWalls, 1, aSup, &aValues, nullptr, &aKinds, false, &aWalls);
    vSortSupportPairs(aSup, &aValues, &aKinds, &aWalls);
    int nSup = 0;
    const INT_PTR nWallPairs = aSup.GetSize() / 2;
    for (INT_PTR k = 0; k < nWallPairs; ++k)
    {
        auto* pWall = k < aWalls.GetSize() ? dynamic_cast<CRWall*>(aWalls[k]) : nullptr;
        int nConstruction = 0, nMasonry = 0;
        vWallTypeValues(pWall, nConstruction, nMasonry);
        const double dWall = pWall != nullptr ? dWallAngle(dAngle, pWall->dGetAngle()) : 90.0;
        geo.vAdd(CDesignText("Sup_%d", ++nSup),
               CDesignText("%d,%.2f,%.2f,%.2f,%.2f,%.2f,%d,%d,%.2f", int(k < aKinds.GetSize() ? aKinds[k] : 0),
                           aSup[2 * k].z, aSup[2 * k].x, dExtent(aSup, k), k < aValues.GetSize() ? aValues[k] : 0.0,
                           0.0, nConstruction, nMasonry, dWall));
    }

    const CRSectionSettings* pSettings = pDoc->pGetSectionSettings();
    if (pSettings != nullptr && pSettings->m_bShowSupport)
    {
        CGLine extent;
        GetExtentLine(extent);
        for (INT_PTR k = 0; k < nWallPairs && k < aWalls.GetSize(); ++k)
        {
            auto* pWall = dynamic_cast<CRWall*>(aWalls[k]);
            const CRWallType* pType = pWall != nullptr ? pWall->pGetType() : nullptr;
            if (pType == nullptr)
                continue;
            CGPoint ptMeet;
            int nSide = 0;
            if (iIntersectDirsPnt(pWall->Pnt(0), pWall->dGetAngle(), extent.GetPnt(0), extent.dGetAngle(), ptMeet) != 0 &&
                ptMeet.dDist(m_Pnt[0]) > ptMeet.dDist(m_Pnt[1]))
                nSide = 1;
            const CArray<double, double>& aLayers = pType->m_arLayers;
            const CDesignText key("Sup_Geo_%d", int(k + 1));
            if (aLayers.GetSize() == 2)
                geo.vAdd(key,
                       CDesignText("%d,%.2f,%.2f,%.2f,%d,%.2f,%.2f", nSide, pSettings->m_dSupportSize,
                                   pWall->dPlateDiff, pType->m_dWidth, 2, aLayers[0], aLayers[1]));
            else if (aLayers.GetSize() == 4)
                geo.vAdd(key,
                       CDesignText("%d,%.2f,%.2f,%.2f,%d,%.2f,%.2f,%.2f,%.2f", nSide, pSettings->m_dSupportSize,
                                   pWall->dPlateDiff, pType->m_dWidth, 4, aLayers[0], aLayers[1], aLayers[2],
                                   aLayers[3]));
        }
    }

    CGPointArray aObjectPnts;
    CObArray aObjects;
    vGetObjectSupports(pDoc, aSup, aObjectPnts, &aObjects);
    for (INT_PTR k = 0; k < aObjectPnts.GetSize() / 2; ++k)
    {
        auto* pWall = k < aObjects.GetSize() ? dynamic_cast<CRWall*>(aObjects[k]) : nullptr;
        int nConstruction = 0, nMasonry = 0;
        vWallTypeValues(pWall, nConstruction, nMasonry);
        const double dWall = pWall != nullptr ? dWallAngle(dAngle, pWall->dGetAngle()) : 90.0;
        geo.vAdd(CDesignText("Sup_%d", ++nSup),
               CDesignText("%d,%.2f,%.2f,%.2f,%.2f,%.2f,%d,%d,%.2f", 3, aObjectPnts[2 * k].z, aObjectPnts[2 * k].x,
                           dExtent(aObjectPnts, k), -99999.0, -99999.0, nConstruction, nMasonry, dWall));
    }
    // The members that carry this one, where no wall or fire wall does.
    CRSupportDataAr aData;
    vBuildSupportData(pDoc, aRoofStretches, aData);
    CGPointArray aHeld(aSup);
    aHeld.Append(aObjectPnts);
    aData.vRemoveTouching(aHeld);
    aData.vSortByMidpoint();
    for (INT_PTR k = 0; k < aData.GetSize(); ++k)
        geo.vAdd(CDesignText("Sup_%d", ++nSup), aData[k].strGetText());
    geo.vAdd("Sup_No", CDesignText("%d", nSup));
    geo.bWrite(kGeo, pszFile);
}

void CRTruss::vExchangeGeometrySection(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile, LPCTSTR pszMarkFile)
{
    using namespace kvgeosection;
    if (pDoc == nullptr || pDoc->pGetCommon() == nullptr)
        return;
    if (nDirection == 0)
    {
        m_nOriginMode = -1;
        m_nAtticHat = short(iGetProfileInt(kGeo, "AtticHat", -1, pszMarkFile));
        vExchangeChamferSection(pDoc, 0, pszFile);
        return;
    }
    bWriteProfileString(kGeo, nullptr, nullptr, pszFile);
    // The keys up to the supports are made from the model alone: they go
    // into the file in one write.
    CProfileKeyWrites geo;
    geo.vAdd("Type", GetTypeCode());
    geo.vAdd("ZLevel", CDesignText("%f", m_Pnt[1].z - m_Pnt[0].z));
    geo.vAdd("Length", CDesignText("%f", dGetLength()));
    geo.vAdd("Family", CDesignText("%d", int(pDoc->nGetCommonInt(58))));
    geo.vAdd("HipDiagQty", CDesignText("%d", nCountSameTypeAtEnd1()));
    if (bHasDormer())
    {
        geo.vAdd("DormerType", CDesignText("%d,%d", m_nDormerType[0], m_nDormerType[1]));
        geo.vAdd("DormerNotchTol", CDesignText("%.2f", m_dDormerNotchTol));
        geo.vAdd("DormerDim", CDesignText("%.2f,%.2f", m_dDormerDim[0], m_dDormerDim[1]));
    }
    // The roof above (group A) and the ceiling below (group B) along the
    // member's middle and side lines.
    CGPointArray aA[3], aB[3];
    const CRStretchSearchScope searches;
    vGetSideLineStretches(pDoc, true, aA[0], aA[1], aA[2], 0);
    // Group B's lists are selector 2's: selector 1's would all be replaced
    // by them, so only its roof stretches, which the member keeps for its
    // later asks, are taken, and its side lines are not searched.
    {
        CGPointArray aKept;
        vGetRoofStretches(pDoc, aKept, 1, true);
    }
    vGetSideLineStretches(pDoc, true, aB[0], aB[1], aB[2], 2);
    for (int i = 0; i < 3; ++i)
    {
        aA[i].vSortSegments();
        aB[i].vSortSegments();
    }
    vAddSurfaceList(geo, "", aA[1], aB[1]);
    vAddSurfaceList(geo, "1", aA[0], aB[0]);
    vAddSurfaceList(geo, "2", aA[2], aB[2]);
    geo.vAdd("ZLink", CDesignText("%f, %f", 0.0, m_dEndHeight[1] - m_dEndHeight[0]));
    geo.bWrite(kGeo, pszFile);
    vWriteSupportKeys(pDoc, pszFile, aA[1]);
    // The list writes its lines itself; the count, the options and the fire
    // walls after it come from the model in memory and go in one write.
    {
        const int nTrusses = nWriteTrussList(pDoc, pszFile, kGeo);
        CProfileSectionWrites counts(pszFile);
        counts.vAdd(kGeo, "Truss_No", CDesignText("%d", nTrusses));
        counts.vAdd(kGeo, "CantActive", CDesignText("%d", int(pDoc->nGetCommonInt(73))));
        counts.vAdd(kGeo, "Stub", CDesignText("%d,%d", bGetEndOption(0) ? 1 : 0, bGetEndOption(1) ? 1 : 0));
        vAddFireWalls(*this, pDoc, kGeo, counts);
        counts.bWrite();
    }
    vWriteHipKeys(pDoc, pszFile);
    vExchangeChamferSection(pDoc, 1, pszFile);
    vWriteOnTopSheeting(pDoc, pszFile);
    if (m_Type.m_nFamily == 5)
        vWriteInfillKeys(pDoc, pszFile);
    // The keys from the pair, the heels, the ceiling and the overhangs in
    // memory go in one write.
    CProfileKeyWrites tail;
    if (m_pPair != nullptr)
        tail.vAdd("TopHat", CRTrussPair::GetDesignKey(m_pPair, this));
    if (m_Type.m_nFamily == 0)
    {
        tail.vAdd("Heel", CDesignText("%i,%i", m_nHeel[0], m_nHeel[1]));
        tail.vAdd("SmallStub", CDesignText("%s,%s", (LPCTSTR)strFormatDouble(dGetHeelValue(0), 3),
                                           (LPCTSTR)strFormatDouble(dGetHeelValue(1), 3)));
    }
    if (m_bSupportLevelRelative != 0)
        tail.vAdd("Ceil", CDesignText("%f,1", m_dSupportLevel - m_dEndHeight[0]));
    else
        tail.vAdd("Ceil", CDesignText("%f", m_dSupportLevel));
    tail.vAdd("CeilPitch", CDesignText("%f", m_dCeilPitch));
    tail.vAdd("Ovh", GetRafterAnglesText());
    tail.vAdd("OvhCut", GetStoredPairText());
    tail.vAdd("StubSup", CDesignText("%i,%i", m_nStubSup[0], m_nStubSup[1]));
    tail.bWrite(kGeo, pszFile);
    if (m_Type.bIsMainDormerOrFlat())
        vWriteMainChamferKeys(pDoc, pszFile);
    vWrite(pszFile, kGeo, "Chamf",
           CDesignText("%d,%d", int(dGetOutlineSideLength(false)), int(dGetOutlineSideLength(true))));
    vWriteInfillLoadAndOpenings(pDoc, pszFile);
    vWriteSystemTrussInput(pszFile);
    vWriteSideLists(pDoc, pszFile);
    if (m_Type.m_nFamily == 2 && m_Type.m_nVariant == 2)
        vWriteIntermediateJoistKeys(pDoc, pszFile);
    vWrite(pszFile, kGeo, "RaiseSup", CDesignText("%d,%d", int(m_nRaiseSup[0]), int(m_nRaiseSup[1])));
    if (m_nRaiseSup[0] == 2)
    {
        const double d = pDoc->dGetCommonReal(81);
        vWrite(pszFile, kGeo, "RaiseSupDim", CDesignText("%.2f,%.2f", d, d));
    }
    if (bHasDormer())
        vWrite(pszMarkFile, kGeo, "AtticHat", CDesignText("%d", int(m_nAtticHat)));
}

void CRTruss::vWriteIntermediateJoistKeys(CKapDoc* pDoc, LPCTSTR pszFile)
{
    using namespace kvgeosection;
    CRTruss* pMaster = CRMasterFinder(pDoc, true).pFind(*this);
    if (pMaster == nullptr)
    {
        vWrite(pszFile, kGeo, "IntRef", "0.00");
        vWrite(pszFile, kGeo, "IntMir", "0");
        return;
    }
    CGLine end;
    GetEndLine(end, 1);
    const CGPoint p = end.GetPnt(0);
    const double dAngle = dGetAngle();
    double dSmaller = 0.0;
    for (int i = 0; i < 2; ++i)
    {
        CGPoint ptFoot = p;
        iGetFootPnt(end.GetPnt(0).x, end.GetPnt(0).y, end.GetPnt(1).x, end.GetPnt(1).y, pMaster->m_Pnt[i].x,
                    pMaster->m_Pnt[i].y, ptFoot.x, ptFoot.y);
        CGPoint q;
        vRotateCGPoint(p, ptFoot, -dAngle, q);
        const double x = q.x - p.x;
        dSmaller = i == 0 ? x : std::min(dSmaller, x);
    }
    const double d = std::fabs(kvdeg::dNorm360(pMaster->dGetAngle()) - kvdeg::dNorm360(dAngle));
    const bool bSame = d <= 0.005 || std::fabs(d - 360.0) <= 0.005;
    vWrite(pszFile, kGeo, "IntRef", CDesignText("%.2f", -dSmaller));
    vWrite(pszFile, kGeo, "IntMir", CDesignText("%d", bSame ? 0 : 1));
}

void CRTruss::vCollectSectionEntries(CKapDoc* pDoc, const CGLine& line, int nFlag, CStringArray& aEntries)
{
    vCollectSectionEntries(pDoc, line, nFlag, aEntries, nullptr);
}

void CRTruss::vGetSectionMembers(CKapDoc* pDoc, const CGLine& line, int nFlag, const CGLine* pExtents,
                                 CObArray& aMembers)
{
    aMembers.RemoveAll();
    if (pDoc == nullptr || m_Type.m_nFamily == 4)
        return;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    const CGPoint ptMid = line.m_ptStart.GetMid(line.m_ptEnd);
    const SSegmentBox* pBoxes = kvgeosection::pKeptExtentBoxes(pExtents);
    const short* pFamilies = kvgeosection::pKeptExtentFamilies(pExtents);
    const SSegmentBox lineBox(line);
    // What this member is linked to, once: the scan asks it of every other
    // member of the house, nearly all of them not linked to it at all.
    std::vector<const CObject*> aLinked;
    for (INT_PTR k = 0; nFlag == 0 && k < m_aLinkedTrusses.GetSize(); ++k)
        aLinked.push_back(m_aLinkedTrusses.pGetTruss(k));
    for (short e = 0; e < 2; ++e)
        if (bIsEndLinked(e))
            aLinked.push_back(pGetEndObject(e));
    std::sort(aLinked.begin(), aLinked.end());
    // Over the kept lines of a burst only the members the line may take are
    // visited: those whose boxes meet its box, those it is linked to and the
    // bracing members; every other one the test below refuses.
    const kvgeosection::SAlignedLines::SIndex* pIndex = nullptr;
    if (kvgeosection::bAreKeptExtents(pExtents) && kvgeosection::t_extents.aOwners.size() == size_t(pTrusses->GetSize()))
        pIndex = kvgeosection::pLinesIndex(kvgeosection::t_extents);
    std::vector<size_t> aVisit;
    if (pIndex != nullptr)
    {
        pIndex->sweep.vMeeting(lineBox, aVisit);
        aVisit.insert(aVisit.end(), pIndex->aOfFamily4.begin(), pIndex->aOfFamily4.end());
        kvgeosection::vAddPlacesOf(*pIndex, aLinked.data(), aLinked.size(), aVisit);
        kvgeosection::vSortUnique(aVisit);
    }
    const INT_PTR nVisits = pIndex != nullptr ? INT_PTR(aVisit.size()) : pTrusses->GetSize();
    CGLine measured;
    for (INT_PTR nVisit = 0; nVisit < nVisits; ++nVisit)
    {
        const INT_PTR i = pIndex != nullptr ? INT_PTR(aVisit[size_t(nVisit)]) : nVisit;
        CRTruss* pOther = pTrusses->pGetTruss(i);
        if (pOther == nullptr || pOther == this)
            continue;
        if (pExtents == nullptr)
            pOther->GetExtentLine(measured);
        const CGLine& extent = pExtents != nullptr ? pExtents[i] : measured;
        CGPoint ptCross;
        bool bTake = (pBoxes == nullptr || pBoxes[i].bMayMeet(lineBox)) && extent.bIntersect(line, ptCross);
        const short nOtherFamily = pFamilies != nullptr ? pFamilies[i] : pOther->m_Type.m_nFamily;
        if (!bTake && nOtherFamily != 4)
            bTake = std::binary_search(aLinked.begin(), aLinked.end(), static_cast<const CObject*>(pOther));
        else if (!bTake)
        {
            // A brace along the line close enough to show in the section.
            const double d = std::fabs(pOther->dGetAngle() - line.dGetAngle());
            const bool bParallel = d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005;
            bTake = bParallel &&
                    dDistPntLine(pOther->m_Pnt[0], pOther->m_Pnt[1], ptMid) <= pOther->dGetMemberDepth() + 1.0;
        }
        if (bTake)
            aMembers.Add(pOther);
    }
}

void CRTruss::vCollectSectionEntries(CKapDoc* pDoc, const CGLine& line, int nFlag, CStringArray& aEntries,
                                     const CGLine* pExtents)
{
    if (pDoc == nullptr || m_Type.m_nFamily == 4)
        return;
    CObArray aMembers;
    vGetSectionMembers(pDoc, line, nFlag, pExtents, aMembers);
    for (INT_PTR i = 0; i < aMembers.GetSize(); ++i)
        static_cast<CRTruss*>(aMembers[i])->vAddChordSectionEntries(pDoc, line, aEntries);
    // The 3D drawing objects give their own entries.
    CRObAr* pObjects = pDoc->pGet3DObjectAr();
    for (INT_PTR i = 0; i < pObjects->GetSize(); ++i)
        if (auto* pObject = dynamic_cast<CR3DDrawingObject*>(pObjects->GetAt(i)))
        {
            const CString strEntry = pObject->strGetTrussSection(line);
            if (!strEntry.IsEmpty())
                aEntries.Add(strEntry);
        }
    for (INT_PTR i = aEntries.GetSize() - 1; i > 0; --i)
        for (INT_PTR k = 0; k < i; ++k)
            if (aEntries[k] == aEntries[i])
            {
                aEntries.RemoveAt(i);
                break;
            }
}

// ---- Related members -----------------------------------------------------------
// Which other members meet or cross the member, one line each, so that the
// design program knows what lands on it, what it crosses and what stands
// beside it.

namespace kvtrusslist
{
bool bIs(const CRTruss& t, int nFamily, int nVariant)
{
    return t.m_Type.m_nFamily == nFamily && t.m_Type.m_nVariant == nVariant;
}
bool bIsPost(const CRTruss& t) { return bIs(t, 5, 10); }

bool bAlongDir(double a, double b, double dTol)
{
    const double d = std::fabs(kvdeg::dNorm360(a - b));
    return d <= dTol || std::fabs(d - 180.0) <= dTol || std::fabs(d - 360.0) <= dTol;
}

// The member's thickness as the list gives it: a post by its dimensions.
double dListThickness(const CRTruss& h)
{
    if (!bIsPost(h))
        return h.dGetPlanThickness();
    if (!h.bHasDesignFile())
        return h.m_Dimensions.nGetDim(17);
    const int n = h.m_Dimensions.nGetCount();
    return n > 0 ? h.m_Dimensions.nGetDimAt(n - 1) : h.dGetPlanThickness();
}
} // namespace kvtrusslist

int CRTruss::nGetDimensionHeight() const
{
    if (!bHasDesignFile())
        return m_Dimensions.nGetDim(m_Type.m_nFamily == 5 ? 5 : 0);
    if (m_Type.m_nFamily == 0 && (m_Type.m_nVariant == 1 || m_Type.m_nVariant == 3 || m_Type.m_nVariant == 8))
    {
        const int n = m_Dimensions.nGetMaxValue(1);
        if (n != 0)
            return n;
    }
    return std::max({m_Dimensions.nGetMaxValue(1), m_Dimensions.nGetMaxValue(2), m_Dimensions.nGetMaxValue(3)});
}

int CRTruss::nGetDormerSideCode(CRTruss* pOther)
{
    using namespace kvtrusslist;
    if (pOther == nullptr || !(bIs(*this, 0, 6) || bIs(*this, 5, 2)) || !bIs(*pOther, 0, 0) || !pOther->bHasDormer())
        return -1;
    CGPoint ptCross;
    if (iIntersectDirsPnt(m_Pnt[0], dGetAngle(), pOther->m_Pnt[0], pOther->dGetAngle(), ptCross) == 0)
        return -1;
    const int nSide = ptCross.dDist(pOther->m_Pnt[1]) <= ptCross.dDist(pOther->m_Pnt[0]) ? 1 : 0;
    return pOther->nGetDormerType(short(nSide));
}

int CRTruss::nGetOpenHipCode(CKapDoc* pDoc, CRTruss* pOther)
{
    using namespace kvtrusslist;
    if (pOther == nullptr || pDoc == nullptr)
        return 0;
    if (CRTrussType(*this).bIsHipEnd() && bIsStagePolicy(pOther->nGetHipPolicy()))
        return 2;
    if (!bIs(*pOther, 0, 1))
        return 0;
    const int nStored = iGetProfileInt("Geo_ZOL", "HipOpen", -1, pOther->GetDesignFileName(pDoc));
    if (nStored != -1)
        return nStored;
    if (pDoc->nGetCommonInt(54) == 0)
    {
        // The web definitions of the design program say whether the hip's
        // web series leaves the hip open.
        const CString strSection = GetHipWebTypeText(pDoc->strGetCommonText(1), pOther->nGetWebType());
        int nType = iGetProfileInt(strSection, "Type", -1, strGetZolSetting("ENV", "ZOL2", "webdef02.dat"));
        if (nType == -1)
            nType = iGetProfileInt(strSection, "Type", -1, strGetZolSetting("ENV", "ZOL2", "webdef01.dat"));
        return nType == 3 ? 1 : 0;
    }
    if (pDoc->nGetCommonInt(90) == 0)
        return 0;
    // Too little room between the hip's top and what carries it.
    CGLine a, b;
    GetExtentLine(a);
    pOther->GetExtentLine(b);
    double p = 0.0;
    CGPoint ptCross;
    if (a.bIntersect(b, ptCross))
    {
        CObArray aSurfaces;
        vGetSurfacesAtPnt(pDoc, ptCross, aSurfaces, 1);
        if (aSurfaces.GetSize() > 0)
            p = static_cast<CRRoofSurface*>(aSurfaces[0])->m_dPlaneAngle;
    }
    CGPointArray aStretches, aSupports;
    pOther->vGetEndSupports(pDoc, aStretches, 0);
    pOther->vGetSupportPnts(pDoc, nullptr, aSupports);
    double g = dGetStretchClearance(aStretches, aSupports);
    const double d = std::fabs(kvdeg::dNorm360(p));
    if (!(std::fabs(d - 90.0) <= 0.005 || std::fabs(d - 270.0) <= 0.005))
        g -= dGetDesignDim(pDoc) / dCosDeg(p);
    const int nSide = pDoc->nGetCommonInt(24);
    const double dHalf = pOther->dGetThickness() / 2.0 * dTanDeg(p);
    if (nSide == 0)
        g -= dHalf;
    else if (nSide == 2)
        g += dHalf;
    const double l = g - pDoc->dGetCommonReal(18);
    const double k = dGetXExtent(aSupports);
    const double dLimit = k > pDoc->dGetCommonReal(43) ? pDoc->dGetCommonReal(45) : pDoc->dGetCommonReal(44);
    return dLimit > l ? 1 : 0;
}

CRTruss* pFindFarthestHipMono(CRTruss* pTruss, const CObArray& aCandidates)
{
    using namespace kvtrusslist;
    if (pTruss == nullptr)
        return nullptr;
    CRTruss* pMember = pTruss;
    if (!pTruss->bIsGirder())
    {
        pMember = nullptr;
        double dBest = 0.0;
        for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
        {
            auto* h = dynamic_cast<CRTruss*>(aCandidates[i]);
            if (h == nullptr || h == pTruss || !h->bIsGirder() || !bAlongDir(h->dGetAngle(), pTruss->dGetAngle(), 0.005))
                continue;
            const double d = dDistPntLine(h->m_Pnt[0], h->m_Pnt[1], pTruss->m_Pnt[0]);
            if (pMember == nullptr || d < dBest)
            {
                pMember = h;
                dBest = d;
            }
        }
        if (pMember == nullptr)
            return nullptr;
    }
    CRTruss* pFound = nullptr;
    double dFarthest = 0.0;
    for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
    {
        auto* h = dynamic_cast<CRTruss*>(aCandidates[i]);
        CGPoint x;
        if (h == nullptr || !h->m_Type.bIsHipMonoOrPlatedFrame() ||
            !bIntersectSegments(h->m_Pnt[0], h->m_Pnt[1], pMember->m_Pnt[0], pMember->m_Pnt[1], x))
            continue;
        const double d = x.dDist(pMember->m_Pnt[0]);
        if (pFound == nullptr || d > dFarthest)
        {
            pFound = h;
            dFarthest = d;
        }
    }
    return pFound;
}

int CRTruss::nWriteTrussList(CKapDoc* pDoc, LPCTSTR pszFile, LPCTSTR pszSection)
{
    using namespace kvtrusslist;
    if (pDoc == nullptr)
        return 0;
    CObArray aScratch;
    const CObArray& aCandidates = rGetStoreyTrusses(pDoc, this, aScratch);
    INT_PTR nOwn = -1;
    for (INT_PTR i = 0; i < aCandidates.GetSize() && nOwn < 0; ++i)
        if (aCandidates[i] == this)
            nOwn = i;
    CGPoint ptOrigin, ptEnd, ptOutline;
    vGetDesignBaseLine(ptOrigin, ptEnd);
    GetOutlinePnt(ptOutline, 0, -1);
    const kvgeosection::SAlignedLines& ends =
        kvgeosection::rAlignedLines(aCandidates, false);
    const SSegmentBox baseBox(ptOrigin, ptEnd);
    const double dLowest = dGetMinBearingDist(pDoc, *this);
    const bool bHip = bIs(*this, 0, 1) || bIs(*this, 0, 5);
    const CRHipSurfaceFilter filter(pDoc, this);
    const double dAngle = dGetAngle();
    // Without crossing its base line, only a member one of its ends is
    // linked to meets it, unless it is a diagonal linked to roof lines.
    const bool bLineDiagonal = bIsLineLinkedDiagonal(pDoc);
    const auto bEndLinkedTo = [this](const CRTruss* h) {
        return (m_pEndObject[0] == h && bIsEndLinked(0)) || (m_pEndObject[1] == h && bIsEndLinked(1));
    };
    int nWritten = 0, nHipMonos = 0;
    const auto vWriteLine = [&](LPCTSTR pszValue) {
        bWriteProfileString(pszSection, CDesignText("Truss_%d", ++nWritten), pszValue, pszFile);
    };
    // Over the kept lines of a burst only the members the list may take are
    // visited: those whose end lines' boxes meet the base line's, the posts
    // and what the ends are linked to; a member linked to roof lines
    // diagonally visits all.
    const kvgeosection::SAlignedLines::SIndex* pIndex = bLineDiagonal ? nullptr : kvgeosection::pLinesIndex(ends);
    std::vector<size_t> aVisit;
    if (pIndex != nullptr)
    {
        pIndex->sweep.vMeeting(baseBox, aVisit);
        aVisit.insert(aVisit.end(), pIndex->aOfPosts.begin(), pIndex->aOfPosts.end());
        const CObject* const apEnds[2] = {m_pEndObject[0], m_pEndObject[1]};
        kvgeosection::vAddPlacesOf(*pIndex, apEnds, 2, aVisit);
        kvgeosection::vSortUnique(aVisit);
    }
    const INT_PTR nVisits = pIndex != nullptr ? INT_PTR(aVisit.size()) : aCandidates.GetSize();
    for (INT_PTR nVisit = 0; nVisit < nVisits; ++nVisit)
    {
        const INT_PTR i = pIndex != nullptr ? INT_PTR(aVisit[size_t(nVisit)]) : nVisit;
        CRTruss* h = ends.aTrusses[size_t(i)];
        if (h == nullptr || h == this)
            continue;
        const bool bPost = ends.aPosts[size_t(i)] != 0;
        int nRelation = bPost ? 0 : (i > nOwn ? 1 : 0);
        const bool bLinkedToThis = ends.aLinkedEnds[size_t(i)][0] == this || ends.aLinkedEnds[size_t(i)][1] == this;
        if (bLinkedToThis)
        {
            if (!(bIsGirder() && h->m_Type.bIsDiagonalHipOrHipboard()))
                continue;
            nRelation = 3;
        }
        // The box holding the end line is asked before the line's own.
        const auto rSide = [&ends, i]() -> const CGLine& { return kvgeosection::rMeasuredLine(ends, size_t(i)); };
        CGPoint ptMeet;
        if (ends.aBoxes[size_t(i)].bMayMeet(baseBox) && SSegmentBox(rSide()).bMayMeet(baseBox) &&
            bIntersectSegments(ptOrigin, ptEnd, rSide().GetPnt(0), rSide().GetPnt(1), ptMeet))
        {
            if (bPost)
                continue;
            if (nRelation != 3 && (m_pEndObject[0] == h || m_pEndObject[1] == h))
                nRelation = 2;
        }
        else if (!bPost)
        {
            int nEnd = -1;
            if ((!bLineDiagonal && !bEndLinkedTo(h)) || !bMeetsTruss(pDoc, h, false, nEnd))
                continue;
            if (nEnd >= 0 && nRelation != 3)
                nRelation = 2;
            if (iIntersectDirsPnt(ptOrigin, dAngle, rSide().GetPnt(0), h->dGetAngle(), ptMeet) == 0)
                continue;
        }
        else
        {
            if (!bAlongDir(h->dGetAngle(), dAngle, 1.0))
                continue;
            const CGPoint ptMid = h->m_Pnt[0].GetMid(h->m_Pnt[1]);
            double fx = 0.0, fy = 0.0;
            iGetFootPnt(ptOrigin.x, ptOrigin.y, ptEnd.x, ptEnd.y, ptMid.x, ptMid.y, fx, fy);
            ptMeet = CGPoint(fx, fy, 0.0);
            if (!bPntOnSegment(ptOrigin, ptEnd, ptMeet, 0.05) ||
                ptMid.dDist(ptMeet) > h->m_dWidth + dGetThickness())
                continue;
        }
        if (bIsBinderAboveFloorJoist(this, h) || filter.bExcludes(h))
            continue;
        if (ptOrigin.dDist(ptMeet) < dLowest)
            continue;
        if (bHip && h->m_Type.bIsHipMonoOrPlatedFrame())
            ++nHipMonos;
        const double dRelative = bIsPost(*h) ? 90.0 : kvdeg::dNorm360(h->dGetAngle() - dAngle);
        vWriteLine(CDesignText("%d,%d,%f,%d,%d,%f,%f,%f,%f,%d,%d", int(h->m_Type.m_nFamily),
                               int(h->m_Type.m_nVariant), ptOutline.dDist(ptMeet), nGetOpenHipCode(pDoc, h),
                               nRelation, dRelative, dGetPitchAtPnt(pDoc, h, ptMeet),
                               double(h->nGetDimensionHeight()), dListThickness(*h), h->bIsGirder() ? 1 : 0,
                               nGetDormerSideCode(h)));
    }
    if (bHip && nHipMonos == 0)
    {
        CRTruss* h = pFindFarthestHipMono(this, aCandidates);
        CGPoint ptMeet;
        if (h != nullptr)
        {
            CGLine side;
            h->GetEndLine(side, 1);
            if (iIntersectDirsPnt(ptOrigin, dAngle, side.GetPnt(0), h->dGetAngle(), ptMeet) != 0)
                vWriteLine(CDesignText("%d,%d,%f,%d,%d,%f,%f,%f,%f,%d", int(h->m_Type.m_nFamily),
                                       int(h->m_Type.m_nVariant), ptOrigin.dDist(ptMeet), 3, 0,
                                       kvdeg::dNorm360(h->dGetAngle() - dAngle),
                                       dGetPitchAtPnt(pDoc, h, ptMeet), double(h->nGetDimensionHeight()),
                                       dListThickness(*h), h->bIsGirder() ? 1 : 0));
        }
    }
    return nWritten;
}
