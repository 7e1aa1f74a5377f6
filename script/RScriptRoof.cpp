/*
 * Turns the roof lines of a design script into roof planes, one call of bReadRoofScriptLine() per
 * line. Points, edges and angles gather in the CRRoofScriptState, and a plane is built when the
 * matching end word comes. Manual roofs and complexes then go to m_aRoofs and combined roofs to
 * m_aCombined; the state owns both lists until vTakeRoofs() hands them over. While a catch block
 * is open, a complex that came out consistent makes the manual roof lines after it be skipped. The
 * roof type and the wall-top level are read from the state at the end word, so lines that change
 * them must come before it.
 */
#include "script/RScriptRoof.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofSurface.h"
#include "roof/RoofQueries.h"
#include "runtime/SplitText.h"
#include "script/RScriptState.h"
#include "trussdata/RDimensions.h"

#include <cmath>

namespace kvscriptroof
{
// Applied to x and y separately and in plan: pBuildManualRoof() drops a point when both differ
// from the point before by no more than this.
constexpr double dSamePnt = 0.1;
constexpr double dPi = 3.14159265358979323846;

double dRad(double dDegrees) { return dDegrees * dPi / 180.0; }
double dDeg(double dRadians) { return dRadians * 180.0 / dPi; }
bool bNear(double a, double b, double dTolerance) { return std::fabs(a - b) <= dTolerance; }

// The items of an argument list as numbers (0 for an item that is none).
std::vector<double> aNumbers(const CString& strRest)
{
    std::vector<double> a;
    // Room for a point and its angle at once, as most roof lines give them.
    a.reserve(8);
    // An item that is no number still takes its place, so "1,x,3" gives 1, 0, 3. The size checks
    // of the callers therefore count items, not valid numbers.
    vForEachSplitItem(strRest, ',', [&](int nFirst, int) { a.push_back(dScriptRealAt(strRest.GetString() + nFirst)); });
    return a;
}

// Roof type 2 makes virtual surfaces of type 0.
void vApplyRoofType(CRRoofSurface* pSurface, short nType)
{
    // Types 0 and 1 are stored as they are. They leave the virtual flag alone, so this cannot turn
    // a virtual surface back.
    pSurface->m_nSurfaceKind = nType == 2 ? 0 : nType;
    if (nType == 2)
        pSurface->vSetVirtual(true);
}

void vApplyRoofTypeToPlane(CRRoofPlane* pPlane, short nType)
{
    for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i)
        if (CRRoofSurface* pSurface = pPlane->pGetSurface(i))
            vApplyRoofType(pSurface, nType);
}

// The height of the line at its crossing with another in plan, linear
// between its end heights; its start height when they do not cross.
double dHeightAtCrossing(const CGLine& line, const CGLine& other)
{
    double x = 0.0, y = 0.0;
    // Only x and y take part in the crossing; the height of the other line has no influence.
    if (iIntersectLines(line.m_ptStart.x, line.m_ptStart.y, line.m_ptEnd.x, line.m_ptEnd.y, other.m_ptStart.x,
                        other.m_ptStart.y, other.m_ptEnd.x, other.m_ptEnd.y, x, y)
        == 0)
        return line.m_ptStart.z;
    const double dLength = std::hypot(line.m_ptEnd.x - line.m_ptStart.x, line.m_ptEnd.y - line.m_ptStart.y);
    if (dLength <= 0.0)
        return line.m_ptStart.z;
    // The share of the line's length at which the crossing lies, by projection on its direction. A
    // line from (0,0,0) to (10,0,5) crossed at x = 4 gives t = 0.4 and the height 2. It is not
    // clamped to 0..1.
    const double t = ((x - line.m_ptStart.x) * (line.m_ptEnd.x - line.m_ptStart.x)
                      + (y - line.m_ptStart.y) * (line.m_ptEnd.y - line.m_ptStart.y))
                   / (dLength * dLength);
    return line.m_ptStart.z + t * (line.m_ptEnd.z - line.m_ptStart.z);
}

// The points of a manual roof turned into a plane outline: the closing
// point dropped, counter-clockwise, the eave edge first, closed again.
void vNormaliseManualOutline(CGPointArray& aPnts)
{
    // The caller must pass at least one point, and the last one must be the closing point, since
    // it is dropped without a comparison.
    aPnts.RemoveAt(aPnts.GetSize() - 1);
    const INT_PTR n = aPnts.GetSize();
    if (n >= 2)
    {
        const CGPoint& a = aPnts[0];
        const CGPoint& b = aPnts[1];
        // Tests a point 0.1 to the right of the middle of the first edge: if it lies inside, the
        // outline runs clockwise. For (0,0), (0,10), (10,10), (10,0) the direction is 90 degrees,
        // the test point is (0.1,5), which is inside, so the order is reversed.
        const double dAngle = std::atan2(b.y - a.y, b.x - a.x) - dPi / 2.0;
        const CGPoint ptRight((a.x + b.x) / 2.0 + 0.1 * std::cos(dAngle), (a.y + b.y) / 2.0 + 0.1 * std::sin(dAngle));
        CGPointArray aPlan;
        for (INT_PTR i = 0; i < n; ++i)
            aPlan.Add(CGPoint(aPnts[i].x, aPnts[i].y));
        if (aPlan.bIsInside(ptRight) && !aPlan.bIsOnOutline(ptRight))
        {
            CGPointArray aReversed;
            for (INT_PTR i = n - 1; i >= 0; --i)
                aReversed.Add(aPnts[i]);
            aPnts.RemoveAll();
            aPnts.Append(aReversed);
        }
    }
    // The eave: the lowest level edge, else the edge with the smallest slope.
    INT_PTR nEave = -1;
    // An edge is level when its ends differ by no more than 0.1 in height. The comparison is
    // strict, so among equally low edges the first one stays the eave.
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& a = aPnts[i];
        const CGPoint& b = aPnts[(i + 1) % n];
        if (bNear(a.z, b.z, 0.1) && (nEave < 0 || a.z < aPnts[nEave].z))
            nEave = i;
    }
    if (nEave < 0)
    {
        // Slopes are compared without their sign, so it does not matter whether an edge rises or
        // falls. Again the first of equal edges wins.
        double dBest = 0.0;
        for (INT_PTR i = 0; i < n; ++i)
        {
            const CGPoint& a = aPnts[i];
            const CGPoint& b = aPnts[(i + 1) % n];
            const double dSlope = std::fabs(dDeg(std::atan2(b.z - a.z, std::hypot(b.x - a.x, b.y - a.y))));
            if (nEave < 0 || dSlope < dBest)
            {
                nEave = i;
                dBest = dSlope;
            }
        }
    }
    CGPointArray aRotated;
    // Rotating keeps the counter-clockwise order and puts the eave's ends at index 0 and 1, where
    // pBuildManualRoof() takes its base line from.
    for (INT_PTR i = 0; i < n; ++i)
        aRotated.Add(aPnts[(nEave + i) % n]);
    aRotated.Add(aRotated[0]);
    aPnts.RemoveAll();
    aPnts.Append(aRotated);
}

// The fine end tolerance of the plane limit lines for one build.
struct SFineEnds
{
    // Bound to a scope so that the end call follows on each return of pBuildManualRoof(), the
    // failing ones included.
    SFineEnds() { CRPlaneLimitLine::vBeginFineEnds(); }
    ~SFineEnds() { CRPlaneLimitLine::vEndFineEnds(); }
};

// Works on its own copy of the points, closing point included. Returns a plane the caller owns, or
// null when the outline cannot be built. The surface is fixed by the eave edge and the third point
// alone; the heights of further points matter just for choosing the eave.
CRRoofPlane* pBuildManualRoof(CGPointArray aPnts, int nLayer, short nType)
{
    if (aPnts.GetSize() < 3)
        return nullptr;
    vNormaliseManualOutline(aPnts);
    // The closing point counts here, so a triangle needs four points. Three points given come back
    // from the normalising as two corners and a closing point, and end here.
    if (aPnts.GetSize() < 4)
        return nullptr;
    SFineEnds fine;
    auto* pPlane = new CRRoofPlane;
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
    {
        // A repeated point would give a limit line of almost no length.
        if (i > 0 && bNear(aPnts[i].x, aPnts[i - 1].x, dSamePnt) && bNear(aPnts[i].y, aPnts[i - 1].y, dSamePnt))
            continue;
        if (!pPlane->bAddLimitPnt(CGPoint(aPnts[i].x, aPnts[i].y)))
        {
            delete pPlane;
            return nullptr;
        }
    }
    pPlane->vEndOutline();
    const CGPoint& p0 = aPnts[0];
    const CGPoint& p1 = aPnts[1];
    const CGPoint& p2 = aPnts[2];
    // A plane that gives no surface at its eave is no roof either.
    CRRoofSurface* pSurface = pPlane->pCreateSurfaceAt(CGPoint(p0.x, p0.y));
    if (pSurface == nullptr)
    {
        delete pPlane;
        return nullptr;
    }
    // The surface rests on the eave: base point 0 is at p0 and base point 1 at p1, each with its
    // own height, so the base line may be slightly tilted.
    pSurface->vSetBaseHeight(0, p0.z);
    pSurface->vSetBase2(CGPoint(p1.x, p1.y), pPlane->pGetLimitLineAt(CGPoint(p1.x, p1.y)));
    pSurface->vSetBaseHeight(1, p1.z);
    // The pitch: point 2 over the base line at its foot point.
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    const double dBase = std::hypot(dx, dy);
    double dPitch = 0.0;
    if (dBase > 0.0)
    {
        // The foot point is p2 projected on the base line, and the rise is measured from the base
        // line's height there. With p0 (0,0,0), p1 (10,0,2) and p2 (10,5,7), t is 1, the foot
        // height 2, the rise 5 and the run 5, which gives 45 degrees.
        const double t = ((p2.x - p0.x) * dx + (p2.y - p0.y) * dy) / (dBase * dBase);
        const CGPoint ptFoot(p0.x + t * dx, p0.y + t * dy);
        const double dFootHeight = p0.z + t * (p1.z - p0.z);
        const double dRise = p2.z - dFootHeight;
        const double dRun = std::hypot(p2.x - ptFoot.x, p2.y - ptFoot.y);
        dPitch = dRise == 0.0 && dRun == 0.0 ? 0.0 : dDeg(std::atan2(dRise, dRun));
    }
    pSurface->vSetAngle(dPitch);
    vApplyRoofType(pSurface, nType);
    pSurface->vRecalculate();
    pPlane->vSetLayer(nLayer);
    return pPlane;
}

// aLines and aAngles run in parallel, and the lines must follow each other round the ring, as
// neighbours are found by index. The plane returned belongs to the caller, who still has to set
// its layer and check its surfaces.
CRRoofPlane* pBuildRoofComplex(const std::vector<CGLine>& aLines, const std::vector<double>& aAngles, short nType)
{
    const size_t n = aLines.size();
    if (n < 3)
        return nullptr;
    auto* pPlane = new CRRoofPlane;
    CGPointArray aEnds;
    for (const CGLine& line : aLines)
    {
        aEnds.Add(CGPoint(line.m_ptStart.x, line.m_ptStart.y));
        aEnds.Add(CGPoint(line.m_ptEnd.x, line.m_ptEnd.y));
    }
    CObArray aLimits;
    // One limit line per input line is required, because the loop below pairs them with lines and
    // angles by index.
    if (pPlane->nAddLinePairs(aEnds, aLimits) != 3 || size_t(aLimits.GetSize()) != n)
    {
        delete pPlane;
        return nullptr;
    }
    for (size_t i = 0; i < n; ++i)
    {
        const double dAngle = aAngles[i];
        // An edge at 90 degrees, or at 0 or less, bounds the plane without carrying a surface.
        if (bNear(dAngle, 90.0, 0.01) || dAngle <= 0.0)
            continue;
        CRRoofSurface* pSurface = pPlane->pAddSurface(static_cast<CRPlaneLimitLine*>(aLimits[INT_PTR(i)]), dAngle);
        if (pSurface == nullptr)
            continue;
        pSurface->vSetBaseHeight(0, dHeightAtCrossing(aLines[i], aLines[(i + n - 1) % n]));
        pSurface->vSetBaseHeight(1, dHeightAtCrossing(aLines[i], aLines[(i + 1) % n]));
        vApplyRoofType(pSurface, nType);
    }
    return pPlane;
}
} // namespace kvscriptroof

// Combined roofs --------------------------------------------------------------

CRCombinedRoofBuilder::CRCombinedRoofBuilder(CKapDoc* pDoc, const CGPoint& ptFirst) : m_pDoc(pDoc)
{
    m_aPnts.Add(ptFirst);
}

// Angle i belongs to the edge from point i to point i + 1, so there is one angle fewer than
// points. Flags have no such index: edges near 0 or 90 store none, so angles 45, 90, 30 leave two
// flags.
void CRCombinedRoofBuilder::vAddPnt(const CGPoint& p, double dAngle, BYTE bFlag)
{
    m_aPnts.Add(p);
    m_aAngles.push_back(dAngle);
    if (!kvscriptroof::bNear(dAngle, 90.0, 0.1) && !kvscriptroof::bNear(dAngle, 0.0, 0.1))
        m_aFlags.push_back(bFlag);
}

CRRoofPlane* CRCombinedRoofBuilder::pBuildPlane() const
{
    const INT_PTR n = m_aPnts.GetSize();
    if (n < 3)
        return nullptr;
    auto* pPlane = new CRRoofPlane;
    CObArray aLines;
    if (pPlane->nAddLines(m_aPnts, false, aLines) != 3)
    {
        delete pPlane;
        return nullptr;
    }
    size_t nSurface = 0;
    for (size_t i = 0; i < size_t(aLines.GetSize()) && i < m_aAngles.size(); ++i)
    {
        const double dAngle = m_aAngles[i];
        if (dAngle <= 0.0 || kvscriptroof::bNear(dAngle, 90.0, 0.1))
            continue;
        CRRoofSurface* pSurface = pPlane->pAddSurface(static_cast<CRPlaneLimitLine*>(aLines[INT_PTR(i)]), dAngle);
        if (pSurface == nullptr)
            continue;
        pSurface->vSetBaseHeight(0, 0.0);
        pSurface->vSetBaseHeight(1, 0.0);
    }
    // Flags are handed out by surface index, in the order the sloped edges were given.
    for (int i = 0; i < pPlane->nGetSurfaceCount() && nSurface < m_aFlags.size(); ++i, ++nSurface)
        pPlane->pGetSurface(i)->m_bClipConn = m_aFlags[nSurface];
    return pPlane;
}

CRRoofSurface* CRCombinedRoofBuilder::pFindSurfaceAt(CRRoofPlane* pPlane, const CGPoint& p)
{
    for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i)
        if (CRRoofSurface* pSurface = pPlane->pGetSurface(i); pSurface != nullptr && pSurface->bIsInside(p))
            return pSurface;
    return nullptr;
}

int CRCombinedRoofBuilder::nGetTopChordDepth() const
{
    // A depth of at least 1 set for the script wins over the project's entry 0. Without a document
    // or dimensions the depth is 0.
    if (const int nOverride = nGetScriptTopChordDepth(); nOverride >= 1)
        return nOverride;
    CRDimensions* pDimensions = m_pDoc != nullptr ? m_pDoc->pGetDimensions() : nullptr;
    return pDimensions != nullptr ? pDimensions->nGetDim(0) : 0;
}

// The state -------------------------------------------------------------------

CRRoofScriptState::CRRoofScriptState(CKapDoc* pDoc, const double& dWallTop) : m_pDoc(pDoc), m_dWallTop(dWallTop) {}

CRRoofScriptState::~CRRoofScriptState()
{
    for (CRRoofPlaneAr* pList : {&m_aRoofs, &m_aCombined})
    {
        for (INT_PTR i = 0; i < pList->GetSize(); ++i)
            delete pList->pGetPlane(i);
        pList->RemoveAll();
    }
}

void CRRoofScriptState::vTakeRoofs(CObArray& aTarget)
{
    // The target takes the planes over. The lists must be emptied here, or the destructor would
    // delete planes that are now in use elsewhere.
    for (CRRoofPlaneAr* pList : {&m_aRoofs, &m_aCombined})
    {
        for (INT_PTR i = 0; i < pList->GetSize(); ++i)
            aTarget.Add(pList->GetAt(i));
        pList->RemoveAll();
    }
}

namespace kvscriptroof
{
// Needs a builder in the state and at least three numbers, both checked by the caller. Taking the
// builder out of the state ends it with this call, even when no plane comes out.
void vEndCombinedRoof(CRRoofScriptState& state, const std::vector<double>& a, bool bCant, int nLayer)
{
    std::unique_ptr<CRCombinedRoofBuilder> pBuilder = std::move(state.m_pBuilder);
    CRRoofPlane* pPlane = pBuilder->pBuildPlane();
    if (pPlane == nullptr)
        return;
    const CGPoint ptAt(a[0], a[1]);
    if (bCant)
    {
        // The array just lends the plane to vUpdateSurfaces() and is emptied again; the plane
        // stays with this function until it joins m_aCombined.
        CRRoofPlaneAr aOne;
        aOne.Add(pPlane);
        aOne.vUpdateSurfaces();
        aOne.RemoveAll();
        pPlane->vSetHeightAt(a[2] + state.m_dWallTop, ptAt);
    }
    else if (const CRRoofSurface* pSurface = CRCombinedRoofBuilder::pFindSurfaceAt(pPlane, ptAt))
    {
        const double dDepth = pBuilder->nGetTopChordDepth();
        // The fourth number, when given, replaces the wall top as the level.
        const double dLevel = a.size() >= 4 ? a[3] : state.m_dWallTop;
        const double dAngle = dRad(std::fmod(pSurface->m_dPlaneAngle, 360.0));
        const double dCos = std::cos(dAngle);
        // The depth is measured square to the slope, so its vertical share is depth / cos; the
        // third number is a plan distance that adds its rise. Level 2400, depth 100, 45 degrees
        // and distance 500 give 2400 + 141.4 + 500 = 3041.4. Close to vertical the division is
        // left out.
        const double dHeight =
            std::fabs(dCos) < 0.001 ? dLevel + dDepth : dLevel + dDepth / dCos + std::tan(dAngle) * a[2];
        pPlane->vSetHeightAt(dHeight, ptAt);
    }
    pPlane->vSetLayer(nLayer);
    vApplyRoofTypeToPlane(pPlane, state.m_nRoofType);
    state.m_aCombined.Add(pPlane);
}
} // namespace kvscriptroof

// A known word with too few numbers still returns true, so the result tells whose line it was, not
// whether it had an effect.
bool bReadRoofScriptLine(CRRoofScriptState& state, const CString& strWord, const CString& strRest, int nLayer)
{
    using namespace kvscriptroof;
    auto is = [&](const char* psz) { return strWord.CompareNoCase(psz) == 0; };
    const bool bSkipManual = state.m_bCatch == 1 && state.m_bCaught == 1;
    if (is("SetRoofType"))
    {
        const int nType = nScriptInt(strRest);
        state.m_nRoofType = short(nType < 0 || nType > 2 ? 0 : nType);
    }
    else if (is("StartCatchManRoof"))
        state.m_bCatch = 1;
    else if (is("EndCatchManRoof"))
        state.m_bCatch = state.m_bCaught = 0;
    else if (is("StartTryRoofComplex") || is("EndTryRoofComplex"))
    {
    }
    else if (is("StartRoofComplex"))
        state.m_aManPnts.RemoveAll();
    else if (is("AddRoofToComplex"))
    {
        // Seven numbers: start point, end point, angle. A shorter line adds neither an edge nor an
        // angle, which keeps the two lists the same length.
        const std::vector<double> a = aNumbers(strRest);
        if (a.size() >= 7)
        {
            state.m_aComplexLines.emplace_back(CGPoint(a[0], a[1], a[2]), CGPoint(a[3], a[4], a[5]));
            state.m_aComplexAngles.push_back(a[6]);
        }
    }
    else if (is("EndRoofComplex"))
    {
        if (CRRoofPlane* pPlane = pBuildRoofComplex(state.m_aComplexLines, state.m_aComplexAngles, state.m_nRoofType))
        {
            CRRoofPlaneAr aOne;
            aOne.Add(pPlane);
            aOne.vUpdateSurfaces();
            // The surfaces must be updated before they are checked. An inconsistent complex is
            // deleted and leaves m_bCaught unset, so the manual roofs that follow are read in its
            // place.
            const bool bConsistent = bSurfacesConsistent(aOne);
            aOne.RemoveAll();
            if (bConsistent)
            {
                state.m_bCaught = 1;
                pPlane->vSetLayer(nLayer);
                state.m_aRoofs.Add(pPlane);
            }
            else
                delete pPlane;
        }
        state.m_aComplexLines.clear();
        state.m_aComplexAngles.clear();
    }
    else if (is("StartManRoof") || is("NextManPnt") || is("EndManRoof"))
    {
        // The line still counts as read, but no point is gathered.
        if (bSkipManual)
            return true;
        const std::vector<double> a = aNumbers(strRest);
        const bool bPoint = a.size() >= 3;
        const CGPoint p = bPoint ? CGPoint(a[0], a[1], a[2]) : CGPoint();
        if (is("StartManRoof"))
        {
            // A start word while an outline is open is ignored; the outline runs on to its end
            // word.
            if (state.m_aManPnts.GetSize() == 0 && bPoint)
                state.m_aManPnts.Add(p);
        }
        else if (is("NextManPnt"))
        {
            if (state.m_aManPnts.GetSize() > 0 && bPoint)
                state.m_aManPnts.Add(p);
        }
        else
        {
            // Without arguments the outline closes on its first point, otherwise on the point
            // given. That last point is the one vNormaliseManualOutline() drops.
            if (strRest.IsEmpty() && state.m_aManPnts.GetSize() > 0)
                state.m_aManPnts.Add(state.m_aManPnts[0]);
            else if (bPoint)
                state.m_aManPnts.Add(p);
            if (CRRoofPlane* pPlane = pBuildManualRoof(state.m_aManPnts, nLayer, state.m_nRoofType))
                state.m_aRoofs.Add(pPlane);
            state.m_aManPnts.RemoveAll();
        }
    }
    else if (is("AdjustRoofHeight"))
    {
        const double d = dScriptReal(strRest);
        // Reaches the manual roofs and complexes read so far, through their first surface;
        // combined roofs are not touched. Raising both base heights by the same amount keeps the
        // tilt of the base line.
        for (INT_PTR i = 0; i < state.m_aRoofs.GetSize(); ++i)
            if (CRRoofSurface* pSurface = state.m_aRoofs.pGetPlane(i)->pGetSurface(0))
            {
                pSurface->vSetBaseHeight(0, pSurface->dGetBaseHeight(0) + d);
                pSurface->vSetBaseHeight(1, pSurface->dGetBaseHeight(1) + d);
            }
    }
    else if (is("StartCombinedRoof"))
    {
        const std::vector<double> a = aNumbers(strRest);
        state.m_pBuilder.reset(a.size() >= 2 ? new CRCombinedRoofBuilder(state.m_pDoc, CGPoint(a[0], a[1])) : nullptr);
    }
    else if (is("NextCombinedPnt"))
    {
        const std::vector<double> a = aNumbers(strRest);
        // A missing angle becomes 90, an edge without a surface, and a missing flag becomes 0.
        if (a.size() >= 2 && state.m_pBuilder)
            state.m_pBuilder->vAddPnt(CGPoint(a[0], a[1]), a.size() >= 3 ? a[2] : 90.0,
                                      BYTE(a.size() >= 4 && a[3] != 0.0 ? 1 : 0));
    }
    else if (is("EndCombinedRoofZ") || is("EndCombinedRoofCant"))
    {
        const std::vector<double> a = aNumbers(strRest);
        if (a.size() >= 3 && state.m_pBuilder)
            vEndCombinedRoof(state, a, is("EndCombinedRoofCant"), nLayer);
        state.m_pBuilder.reset();
    }
    else
        return false;
    return true;
}
