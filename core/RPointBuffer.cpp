/*
 * Keeps a flat list of drawn lines, arcs, circles and the like, each tied to its object, and
 * answers which snap point or object lies nearest the pointer and which objects a rectangle
 * selects. A search stores the point and pick window in one shared state, lets a grid index name
 * the records near the window, filters them, and narrows the window with each better candidate.
 * The public snap and pick calls wrap that one search with different flags. The grid relies on
 * records staying as they were added, so whatever removes or moves them must also make it forget
 * them.
 */
#include "core/RPointBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/KapDoc.h"
#include "commands/RCmdMLine.h"
#include "commands/RCommand.h"
#include "mainframe/MainFrame.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "runtime/ClassNames.h"
#include "views/DegMath.h"

namespace pointbuffer
{
// One search at a time on the UI thread, shared by every buffer.
struct SearchState
{
    // The point searched from. All distances of a search are measured to it.
    double x = 0.0, y = 0.0, z = 0.0;
    int nSnapFlags = 0;
    // The pick window in world units, edges included. dTop is the larger y.
    double dLeft = 0.0, dRight = 0.0, dTop = 0.0, dBottom = 0.0;
    // While set, the four edges mean nothing and every record counts as touching the window.
    int bNoWindow = 1;
};
// A filter function called during a search must not start another one: it would replace the point
// and window of the running search.
SearchState g_search;

constexpr int nInitialCapacity = 1000;
constexpr int nGrowth = 500;

bool bInside(const CGPoint& p)
{
    return g_search.dLeft <= p.x && p.x <= g_search.dRight && g_search.dBottom <= p.y && p.y <= g_search.dTop;
}

double dPlan(const CGPoint& p)
{
    // Height is left out on purpose: in a plan view the pointer has no useful z, so a high ridge
    // and a low wall compete by plan distance alone.
    return std::hypot(p.x - g_search.x, p.y - g_search.y);
}

// An intersection this close to an end of a record, in plan, is that end.
bool bAtEnd(const CGPoint& p, const CRPointRecord& r)
{
    constexpr double dEndTolerance = 0.001;
    return p.dDist(r.m_pnt1) <= dEndTolerance || p.dDist(r.m_pnt2) <= dEndTolerance;
}

double dSpace(const CGPoint& p)
{
    const double dx = p.x - g_search.x, dy = p.y - g_search.y, dz = p.z - g_search.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Narrows the window to a square just wider than the distance found. From a half width of 50 a hit
// at 12 gives 12.001, and a later call with 20 changes nothing. Only the width is compared, so a
// window of 50 by 10 becomes 20.001 both ways after a hit at 20: its height can grow, which
// pNearWindow allows for.
void vShrinkWindow(double d)
{
    if (g_search.bNoWindow || g_search.x - g_search.dLeft > d + 0.001)
    {
        g_search.dLeft = g_search.x - (d + 0.001);
        g_search.dRight = g_search.x + (d + 0.001);
        g_search.dBottom = g_search.y - (d + 0.001);
        g_search.dTop = g_search.y + (d + 0.001);
        g_search.bNoWindow = 0;
    }
}

// Loads the shared state for one search. Without a document there are no snap flags and no window;
// without a range from the pick mode the search is unlimited too.
void vSetUpSearch(const CGPoint& p)
{
    g_search.x = p.x;
    g_search.y = p.y;
    g_search.z = p.z;
    CKapDoc* pDoc = pGetActiveDoc();
    g_search.nSnapFlags = pDoc != nullptr ? pDoc->pGetSnapMode()->nGetFlags() : 0;
    int rx = 0, ry = 0;
    if (pDoc != nullptr && pDoc->pGetPickMode()->bGetRange(rx, ry))
    {
        g_search.dLeft = p.x - rx;
        g_search.dRight = p.x + rx;
        g_search.dBottom = p.y - ry;
        g_search.dTop = p.y + ry;
        g_search.bNoWindow = 0;
    }
    else
    {
        g_search.dLeft = g_search.dRight = g_search.dTop = g_search.dBottom = 0.0;
        g_search.bNoWindow = 1;
    }
}

constexpr short DRAW_MODEL_VIEWPORT = 41;
constexpr WORD TYPE_MODEL_VIEWPORT = 89;

// Dimension lines picked inside a model viewport take its scale.
void vReportViewPort(CRObject* pObject)
{
    if (pObject == nullptr || nGetObjectTypeID(pObject) != TYPE_MODEL_VIEWPORT)
        return;
    // Has an effect only while the active command is a CRCmdMLine; for other commands the downcast
    // gives null.
    if (CRCmdMLine* pCommand = DYNAMIC_DOWNCAST(CRCmdMLine, pGetActiveCommand()))
        pCommand->m_pViewPort = pObject;
}

// The pick box follows the zoom of the view the cursor is in.
void vUpdatePickRange()
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->pGetPickMode()->vUpdateRange();
}

bool bIsOneOf(short n, std::initializer_list<short> aValues)
{
    return std::find(aValues.begin(), aValues.end(), n) != aValues.end();
}

// Segments keep the end with the smaller x first; point pairs keep their order.
void vFillLine(CRPointRecord& r, short nKind, short nDrawType, CRObject* pObject, const CGPoint& a,
               const CGPoint& b, bool bOrderByX)
{
    r.m_nKind = nKind;
    r.m_nDrawType = nDrawType;
    r.m_pObject = pObject;
    // With a at x 9 and b at x 2 the record holds b first. Ends with equal x keep the order given,
    // so the direction of a segment cannot be read from its record.
    const bool bSwap = bOrderByX && b.x < a.x;
    r.m_pnt1 = bSwap ? b : a;
    r.m_pnt2 = bSwap ? a : b;
    // Slots are used again, so an old third point is wiped here.
    r.m_pnt3 = CGPoint();
    r.m_dRadius = 0.0;
}

// Removes in constant time by moving the last entry into the gap. The order changes, so a loop
// that removes this way has to run downwards or look its index up again.
void vRemoveSwapLast(CObArray& a, int i)
{
    const INT_PTR nLast = a.GetSize() - 1;
    if (i != nLast)
        a.SetAt(i, a.GetAt(nLast));
    a.RemoveAt(nLast);
}
} // namespace pointbuffer

using pointbuffer::g_search;

// The three points keep their old values, so whoever fills the slot next must set each point that
// its kind uses.
void CRPointRecord::vClear()
{
    m_nKind = 0;
    m_nDrawType = 0;
    m_nInUse = 0;
    m_pObject = nullptr;
    m_dRadius = m_dRatio = m_dStart = m_dEnd = 0.0;
}

// Whether the window reaches the box of a circle, widened by what the cut
// of a window side with the circle allows a side that only grazes it (a
// side whose squared distance from the centre is within a few ten-
// thousandths of the squared radius counts as touching): a plan of many arcs
// asks this of every arc at every move of the pointer, and the cuts of the
// four sides cost far more.
namespace pointbuffer
{
bool bWindowNearCircle(const CGPoint& ptCentre, double dRadius)
{
    // A quick test on boxes that may say yes too often but leaves the exact cut to decide. For a
    // radius of 10 the reach is 10.5: a window starting 10.4 from the centre is still looked at,
    // one at 10.6 is not.
    const double r = std::fabs(dRadius) + 0.5;
    return ptCentre.x + r >= g_search.dLeft && ptCentre.x - r <= g_search.dRight && ptCentre.y + r >= g_search.dBottom
        && ptCentre.y - r <= g_search.dTop;
}
} // namespace pointbuffer

bool CRPointRecord::bTouchesWindow() const
{
    if (g_search.bNoWindow)
        return true;
    // A circle counts when its centre is in the window or its line crosses a side. A window lying
    // wholly between centre and rim touches nothing.
    if (m_nKind == CIRCLE)
        return pointbuffer::bInside(m_pnt3)
            || (pointbuffer::bWindowNearCircle(m_pnt3, m_dRadius) && [&] {
                   const double l = g_search.dLeft, r = g_search.dRight, t = g_search.dTop, b = g_search.dBottom;
                   const double aSides[4][4] = {{l, t, r, t}, {r, t, r, b}, {r, b, l, b}, {l, b, l, t}};
                   for (const auto& s : aSides)
                   {
                       double x1, y1, x2, y2;
                       if (iSegmentCircleCut(s[0], s[1], s[2], s[3], m_pnt3.x, m_pnt3.y, m_dRadius, x1, y1, x2, y2) > 0)
                           return true;
                   }
                   return false;
               }());
    // Covers the records that lie wholly inside, which cross no side.
    if (pointbuffer::bInside(m_pnt2) || pointbuffer::bInside(m_pnt1))
        return true;
    const double l = g_search.dLeft, r = g_search.dRight, t = g_search.dTop, b = g_search.dBottom;
    const double aSides[4][4] = {{l, t, r, t}, {r, t, r, b}, {r, b, l, b}, {l, b, l, t}};
    if (m_nKind == ARC)
    {
        // The cuts take the arc's radius from its centre to its start.
        if (!pointbuffer::bWindowNearCircle(m_pnt3, std::hypot(m_pnt1.x - m_pnt3.x, m_pnt1.y - m_pnt3.y)))
            return false;
        for (const auto& s : aSides)
        {
            double x1, y1, x2, y2;
            if (iSegmentArcCut(s[0], s[1], s[2], s[3], m_pnt3.x, m_pnt3.y, m_pnt1.x, m_pnt1.y, m_pnt2.x, m_pnt2.y,
                               x1, y1, x2, y2) > 0)
                return true;
        }
        return false;
    }
    if (m_nKind == SEGMENT || m_nKind == PNT_PAIR)
    {
        // Lines wholly to one side of the window are dropped before the four costlier cuts.
        if (std::max(m_pnt1.x, m_pnt2.x) < l || std::min(m_pnt1.x, m_pnt2.x) > r
            || std::min(m_pnt1.y, m_pnt2.y) > t || std::max(m_pnt1.y, m_pnt2.y) < b)
            return false;
        for (const auto& s : aSides)
        {
            double x, y;
            if (iIntersectSegments(m_pnt1.x, m_pnt1.y, m_pnt2.x, m_pnt2.y, s[0], s[1], s[2], s[3], x, y) != 0)
                return true;
        }
    }
    // Reached also by kinds that are not cut with the sides. A 3D segment is thus found through an
    // end in the window, not where it merely passes through.
    return false;
}

// The index of where the records lie. A plan of a hundred thousand objects
// is searched round the pointer at every move (the object tip, the snap):
// walking every record cost a hundred thousand window tests a move. The
// records sit in the cells of a grid over the plan, by the box in which a
// pick window can touch them; the search asks only the records of the cells
// the window reaches. It follows the buffer: records added since it was
// built are asked every time until there are enough of them to build it
// anew; a removal, a reset or a turn of the records forgets it.
namespace pointbuffer
{
// One switch for all buffers. When set, searches leave the grid aside and test each record, which
// must give the same answers.
bool g_bWalkEveryRecord = false;

struct SBox
{
    double x0, y0, x1, y1;
};

// The plan box outside which a pick window finds nothing of the record, as
// the window test reads it: a circle's or arc's circle box widened as that
// test widens it, the ends of every other kind. False for a record with a
// coordinate that is no number or infinite: it is asked by every search.
bool bReachBox(const CRPointRecord& r, SBox& box)
{
    const auto vTake = [&box](double x0, double y0, double x1, double y1) {
        box.x0 = std::min(box.x0, x0);
        box.y0 = std::min(box.y0, y0);
        box.x1 = std::max(box.x1, x1);
        box.y1 = std::max(box.y1, y1);
    };
    box = {std::min(r.m_pnt1.x, r.m_pnt2.x), std::min(r.m_pnt1.y, r.m_pnt2.y), std::max(r.m_pnt1.x, r.m_pnt2.x),
           std::max(r.m_pnt1.y, r.m_pnt2.y)};
    // Negative means that the kind has no circle to reach round.
    double dReach = -1.0;
    if (r.m_nKind == CRPointRecord::CIRCLE)
        dReach = std::fabs(r.m_dRadius) + 0.5;
    else if (r.m_nKind == CRPointRecord::ARC)
        dReach = std::hypot(r.m_pnt1.x - r.m_pnt3.x, r.m_pnt1.y - r.m_pnt3.y) + 0.5;
    // A circle at (100, 50) with radius 10 takes the box from 89.5 to 110.5 and from 39.5 to 60.5.
    // The 0.5 must stay equal to the one in bWindowNearCircle, or the grid would leave out records
    // that the window test accepts.
    if (dReach >= 0.0)
        vTake(r.m_pnt3.x - dReach, r.m_pnt3.y - dReach, r.m_pnt3.x + dReach, r.m_pnt3.y + dReach);
    // The window test accepts a circle by its centre alone, so the centre belongs to the box even
    // when the radius is no number and gives no reach.
    if (r.m_nKind == CRPointRecord::CIRCLE)
        vTake(r.m_pnt3.x, r.m_pnt3.y, r.m_pnt3.x, r.m_pnt3.y);
    // The window test compares sums rounded its own way.
    const double e = 1e-9 * (1.0 + std::max({std::fabs(box.x0), std::fabs(box.y0), std::fabs(box.x1), std::fabs(box.y1)}));
    box = {box.x0 - e, box.y0 - e, box.x1 + e, box.y1 + e};
    return std::isfinite(box.x0) && std::isfinite(box.y0) && std::isfinite(box.x1) && std::isfinite(box.y1);
}
} // namespace pointbuffer

struct CRPointBuffer::SIndex
{
    // A record reaching more cells than this is asked by every search.
    static constexpr int nMaxCellsOfRecord = 64;
    // Records added since the build, asked by every search, before the
    // index is built anew.
    static constexpr int nFewRecent = 256;

    // Records [0, nBuilt) lie in the cells or in aEveryTime; those after it
    // up to nIndexed in aRecent.
    int nBuilt = 0;
    // Equals the record count after each search through the index. Records from here on have not
    // been looked at yet.
    int nIndexed = 0;
    double x0 = 0.0, y0 = 0.0, dCell = 1.0;
    int nx = 1, ny = 1;
    // The records of cell k are aItems[aStart[k] .. aStart[k + 1]), row by row.
    std::vector<int> aStart;
    std::vector<int> aItems;
    std::vector<int> aEveryTime;
    std::vector<int> aRecent;
    // What the last search asked, and the marks it reads them off with.
    std::vector<int> aFound;
    // One bit for each built record. All bits are zero between searches.
    std::vector<uint64_t> aMarks;
    // Each indexed record's reach box.
    std::vector<pointbuffer::SBox> aBoxes;

    int nColumn(double x) const
    {
        // Positions outside the grid go to the edge cells: with x0 = 0, cells of 10 and 5 columns,
        // 37 gives column 3, -20 gives 0 and 900 gives 4. The limits are compared as doubles
        // because converting an oversized double to int is undefined. x must be a number.
        const double d = std::floor((x - x0) / dCell);
        return d <= 0.0 ? 0 : d >= nx - 1 ? nx - 1 : int(d);
    }
    int nRow(double y) const
    {
        const double d = std::floor((y - y0) / dCell);
        return d <= 0.0 ? 0 : d >= ny - 1 ? ny - 1 : int(d);
    }

    // False when the record cannot touch the search's window as it is now,
    // narrowed by what the search found so far: no need to ask the record.
    bool bMayTouchWindow(int i) const
    {
        // Reads the window as it stands at this moment, so the same list of records gets shorter
        // in effect as the search narrows.
        const pointbuffer::SBox& box = aBoxes[size_t(i)];
        return box.x1 >= g_search.dLeft && box.x0 <= g_search.dRight && box.y1 >= g_search.dBottom
            && box.y0 <= g_search.dTop;
    }

    void vForget()
    {
        // The boxes and marks may stay: records count as unindexed again, and both are rewritten
        // before they are next used.
        nBuilt = nIndexed = 0;
        aStart.clear();
        aItems.clear();
        aEveryTime.clear();
        aRecent.clear();
    }

    // Builds the grid in passes: box and centre of each record, size of the grid, number of
    // entries in each cell, start of each cell in one common array, and at last the entries
    // themselves. Counting first lets all cells share one vector instead of one each.
    void vBuild(const CRPointBuffer& buffer, int nCount)
    {
        vForget();
        aBoxes.resize(size_t(nCount));
        std::vector<char> aFinite(static_cast<size_t>(nCount));
        std::vector<double> aX, aY;
        for (int i = 0; i < nCount; ++i)
        {
            pointbuffer::SBox& box = aBoxes[size_t(i)];
            aFinite[size_t(i)] = pointbuffer::bReachBox(*buffer.pGetRecord(i), box) ? 1 : 0;
            if (!aFinite[size_t(i)])
            {
                // An infinite box passes the box test against any window, so the record is put to
                // the exact test every time.
                box = {-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL};
                continue;
            }
            aX.push_back((box.x0 + box.x1) / 2.0);
            aY.push_back((box.y0 + box.y1) / 2.0);
        }
        // The grid covers where nearly all records lie: a few records far
        // away (a stray point, a line of the site plan) would otherwise make
        // its cells as large as the plan. Those outside lie in its edge cells.
        pointbuffer::SBox all = {0.0, 0.0, 0.0, 0.0};
        if (!aX.empty())
        {
            // Cuts off about one percent at either end. For 1000 records the limits are the
            // entries 10 and 989 in order of size; below 100 records nothing is cut.
            const size_t nLow = aX.size() / 100, nHigh = aX.size() - 1 - aX.size() / 100;
            const auto dAt = [](std::vector<double>& a, size_t n) {
                // Finds the n-th value without a full sort. It reorders the vector, which does no
                // harm since aX and aY are no longer matched to their records.
                std::nth_element(a.begin(), a.begin() + std::ptrdiff_t(n), a.end());
                return a[n];
            };
            all = {dAt(aX, nLow), dAt(aY, nLow), dAt(aX, nHigh), dAt(aY, nHigh)};
        }
        // About two records a cell where they spread evenly.
        const double w = all.x1 - all.x0, h = all.y1 - all.y0;
        const double nCells = std::max(1.0, nCount / 2.0);
        // 20000 records over 10000 by 4000 give 10000 cells of about 63, so 159 columns and 64
        // rows. The second term serves records in one line, where the area is 0: the length is
        // then divided by the number of cells.
        dCell = std::max(std::sqrt(w * h / nCells), std::max(w, h) / nCells);
        // A single record, or all centres in one spot, gives size 0. Any positive size will do
        // then, as there is one cell.
        if (!(dCell > 0.0) || !std::isfinite(dCell))
            dCell = 1.0;
        x0 = all.x0;
        y0 = all.y0;
        // At least one column, and a cap that bounds the memory. Whatever lies beyond a capped
        // grid goes to its last column.
        nx = int(std::clamp(std::ceil(w / dCell), 1.0, 2048.0));
        ny = int(std::clamp(std::ceil(h / dCell), 1.0, 2048.0));
        // One entry more than there are cells, so the last cell has an end as well.
        aStart.assign(size_t(nx) * size_t(ny) + 1, 0);
        std::vector<int> aCellOf(size_t(nCount) * 4);
        for (int i = 0; i < nCount; ++i)
        {
            const pointbuffer::SBox& box = aBoxes[size_t(i)];
            int* pCells = &aCellOf[size_t(i) * 4];
            if (aFinite[size_t(i)])
            {
                pCells[0] = nColumn(box.x0);
                pCells[1] = nColumn(box.x1);
                pCells[2] = nRow(box.y0);
                pCells[3] = nRow(box.y1);
            }
            // A box over 8 by 8 cells is still entered, one over 9 by 8 is not. Without the limit
            // a few long lines would fill a large share of the grid with entries.
            if (!aFinite[size_t(i)] || (pCells[1] - pCells[0] + 1) * (pCells[3] - pCells[2] + 1) > nMaxCellsOfRecord)
            {
                // Tells the filling pass below to pass over this record.
                pCells[0] = -1;
                aEveryTime.push_back(i);
                continue;
            }
            for (int row = pCells[2]; row <= pCells[3]; ++row)
                for (int column = pCells[0]; column <= pCells[1]; ++column)
                    ++aStart[size_t(row) * size_t(nx) + size_t(column) + 1];
        }
        // Turns counts into starts. Because each count was stored one place up, cells with 2, 0
        // and 3 entries give 0, 2, 2, 5.
        for (size_t k = 1; k < aStart.size(); ++k)
            aStart[k] += aStart[k - 1];
        aItems.resize(size_t(aStart.back()));
        // The next free place in each cell, kept apart so that aStart survives the filling.
        std::vector<int> aNext(aStart.begin(), aStart.end() - 1);
        for (int i = 0; i < nCount; ++i)
        {
            const int* pCells = &aCellOf[size_t(i) * 4];
            if (pCells[0] < 0)
                continue;
            for (int row = pCells[2]; row <= pCells[3]; ++row)
                for (int column = pCells[0]; column <= pCells[1]; ++column)
                    aItems[size_t(aNext[size_t(row) * size_t(nx) + size_t(column)]++)] = i;
        }
        // Rounded up to whole words: 130 records need three words of 64 bits.
        aMarks.assign((size_t(nCount) + 63) / 64, 0);
        nBuilt = nIndexed = nCount;
    }

    // The records whose cells meet the given box, in the buffer's order.
    // A record lies in several cells: each found is marked once in a bit
    // per record, and the marks are read off in order (cheaper than sorting).
    void vFind(const pointbuffer::SBox& window)
    {
        // The result stays valid until the next search of this buffer.
        aFound.clear();
        if (nBuilt > 0)
        {
            // Start values that mean nothing was marked; with nHigh still -1 the reading loop does
            // not run.
            int nLow = nBuilt, nHigh = -1;
            const auto vMark = [&](int i) {
                // Record 70 is bit 6 of word 1. Marking a record twice sets the same bit, which is
                // what removes duplicates.
                aMarks[size_t(i) >> 6] |= uint64_t(1) << (i & 63);
                nLow = std::min(nLow, i);
                nHigh = std::max(nHigh, i);
            };
            const int c0 = nColumn(window.x0), c1 = nColumn(window.x1);
            const int r0 = nRow(window.y0), r1 = nRow(window.y1);
            for (int row = r0; row <= r1; ++row)
                for (int column = c0; column <= c1; ++column)
                {
                    const size_t k = size_t(row) * size_t(nx) + size_t(column);
                    for (int n = aStart[k]; n < aStart[k + 1]; ++n)
                        vMark(aItems[size_t(n)]);
                }
            for (int i : aEveryTime)
                vMark(i);
            for (int w = nLow >> 6; nHigh >= 0 && w <= nHigh >> 6; ++w)
            {
                // Takes the lowest set bit and clears it: from binary 10100 it reads 2, then 4.
                // Records thus come out in rising order.
                for (uint64_t bits = aMarks[size_t(w)]; bits != 0; bits &= bits - 1)
                    aFound.push_back(w * 64 + __builtin_ctzll(bits));
                // Wiped while reading, so that the next search starts from zeros without clearing
                // the whole vector.
                aMarks[size_t(w)] = 0;
            }
        }
        // Recent records have higher numbers than the built ones, so the list stays in buffer
        // order. The search depends on that order where two candidates are equally near.
        aFound.insert(aFound.end(), aRecent.begin(), aRecent.end());
    }
};

void CRPointBuffer::vSetWalkEveryRecord(bool bWalk) { pointbuffer::g_bWalkEveryRecord = bWalk; }

void CRPointBuffer::vForgetIndex()
{
    // Has to be called by anything that changes or reuses a record already indexed; the index
    // notices added records by itself, but not changed ones.
    if (m_pIndex)
        m_pIndex->vForget();
}

// Brings the index up to date and returns the numbers of the records to ask, with their count in
// nFound. Null means that the caller has to walk the whole buffer. The window must have been set
// up before.
const int* CRPointBuffer::pNearWindow(int& nFound)
{
    // A point or box that is no number finds what the walk finds.
    if (!std::isfinite(g_search.x) || !std::isfinite(g_search.y) || !std::isfinite(g_search.dLeft)
        || !std::isfinite(g_search.dRight) || !std::isfinite(g_search.dBottom) || !std::isfinite(g_search.dTop))
        return nullptr;
    if (!m_pIndex)
        m_pIndex = std::make_unique<SIndex>();
    SIndex& index = *m_pIndex;
    // A last check on the count alone. A buffer that was emptied and filled again to the same size
    // would pass it, which is why vReset forgets the index itself.
    if (index.nIndexed > m_nCount)
        index.vForget();
    index.aBoxes.resize(size_t(m_nCount));
    for (int i = index.nIndexed; i < m_nCount; ++i)
    {
        // Not a number or infinite: no box test can leave it out.
        if (!pointbuffer::bReachBox(*pAt(i), index.aBoxes[size_t(i)]))
            index.aBoxes[size_t(i)] = {-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL};
        index.aRecent.push_back(i);
    }
    index.nIndexed = m_nCount;
    // With 10000 records built the grid is made anew once more than 2500 were added. In a new
    // buffer 200 records are simply all asked, and 300 lead to the first build.
    if (int(index.aRecent.size()) > std::max(SIndex::nFewRecent, index.nBuilt / 4))
        index.vBuild(*this, m_nCount);
    // The search shrinks its window round the point as it finds nearer
    // candidates, the height to the width it leaves: no window it reaches
    // is wider than the first, nor higher than the first's width or height.
    const double hx = std::max(g_search.x - g_search.dLeft, g_search.dRight - g_search.x);
    // For a window of 50 by 10 this takes 50 both ways, since narrowing can raise the height up to
    // the width.
    const double hy = std::max({hx, g_search.y - g_search.dBottom, g_search.dTop - g_search.y});
    const double e = 1e-9 * (1.0 + std::fabs(g_search.x) + std::fabs(g_search.y) + hy);
    index.vFind({g_search.x - hx - e, g_search.y - hy - e, g_search.x + hx + e, g_search.y + hy + e});
    nFound = int(index.aFound.size());
    return index.aFound.data();
}

// Finds the nearest point that this record alone offers: an end, the foot of the search point, or
// the middle, each if the flags allow it. Returns its distance and sets nHit to the sort of point,
// or returns -1 when it offers none, leaving the outputs as they were.
double CRPointRecord::dGetCandidate(int nFlags, int nSnapFlags, CGPoint& ptCandidate, short& nHit) const
{
    const CGPoint ptSearch(g_search.x, g_search.y, g_search.z);
    double dDist = -1.0;
    if ((nFlags & FIND_SNAP) && (nSnapFlags & SNAP_END) && m_nDrawType != 6)
    {
        if (m_nKind == CIRCLE)
        {
            ptCandidate = m_pnt3;
            dDist = pointbuffer::dPlan(m_pnt3);
        }
        else if (m_nKind >= SEGMENT && m_nKind <= SEGMENT_3D)
        {
            const bool b3D = m_nKind == SEGMENT_3D;
            const double d1 = b3D ? pointbuffer::dSpace(m_pnt1) : pointbuffer::dPlan(m_pnt1);
            const double d2 = b3D ? pointbuffer::dSpace(m_pnt2) : pointbuffer::dPlan(m_pnt2);
            // At equal distance the second end is taken. 3D segments are compared in space, the
            // other kinds in plan.
            ptCandidate = d1 < d2 ? m_pnt1 : m_pnt2;
            dDist = std::min(d1, d2);
        }
        if (dDist >= 0.0)
            nHit = HIT_END;
    }
    // The nearest point on the line itself counts when the perpendicular snap is on, when an
    // object is being picked, or when there is no window. A window search without picking leaves
    // it out, as it would otherwise beat nearly every end point.
    if ((((nFlags & FIND_SNAP) && (nSnapFlags & SNAP_PERPENDICULAR)) || (nFlags & (FIND_WINDOW | FIND_PICK)) != FIND_WINDOW)
        && m_nKind >= SEGMENT && m_nKind <= PNT_PAIR)
    {
        CGPoint pt;
        bool bFound = false;
        if (m_nKind == SEGMENT || m_nKind == PNT_PAIR)
            bFound = bGetFootPntOnSegment(m_pnt1, m_pnt2, ptSearch, pt);
        else if (m_nKind == ARC)
            bFound = bInsideAnglePnt(ptSearch, m_pnt3, m_pnt1, m_pnt2, pt);
        else
        {
            // The point on the rim in the direction of the search point; a circle has one wherever
            // the pointer is.
            vPolarPntXY(m_pnt3.x, m_pnt3.y, ptSearch.x, ptSearch.y, m_dRadius, pt.x, pt.y);
            bFound = true;
        }
        if (bFound)
        {
            // The height is that of the first point, not worked out along the line.
            pt.z = m_pnt1.z;
            const double d = pointbuffer::dPlan(pt);
            // Must be strictly nearer, so an end at the same distance keeps its hit. Where no foot
            // falls on the record, the end stays the candidate.
            if (dDist < 0.0 || d < dDist)
            {
                ptCandidate = pt;
                dDist = d;
                nHit = HIT_ON_OBJECT;
            }
        }
    }
    if ((nFlags & FIND_SNAP) && (nSnapFlags & SNAP_MIDDLE) && m_nDrawType != 6
        && (m_nKind == SEGMENT || m_nKind == SEGMENT_3D || m_nKind == ARC))
    {
        CGPoint pt;
        if (m_nKind == ARC)
        {
            const double r = std::hypot(m_pnt1.x - m_pnt3.x, m_pnt1.y - m_pnt3.y);
            const double a1 = dGetAngle(m_pnt3, m_pnt1);
            double a2 = dGetAngle(m_pnt3, m_pnt2);
            // An arc that runs through 0 degrees has its middle on its own side.
            if (a2 < a1)
                a2 += 360.0;
            // From 350 to 10 degrees the end becomes 370 and the middle 360, which is 0; the plain
            // mean of 180 would lie on the opposite side of the circle.
            const double m = (a1 + a2) / 2.0 * M_PI / 180.0;
            pt = CGPoint(m_pnt3.x + r * std::cos(m), m_pnt3.y + r * std::sin(m), (m_pnt1.z + m_pnt2.z) / 2.0);
        }
        else
            pt = m_pnt1.GetMid(m_pnt2);
        const double d = m_nKind == SEGMENT_3D ? pointbuffer::dSpace(pt) : pointbuffer::dPlan(pt);
        // A middle that is no nearer than the candidate so far gives way to it.
        if (dDist < 0.0 || d < dDist)
        {
            ptCandidate = pt;
            dDist = d;
            nHit = HIT_MIDDLE;
        }
    }
    return dDist;
}

// Returns how many of pt1 and pt2 were set. Heights are not settled here; the search calls
// vSetIntersectionZ for that.
int CRPointRecord::nIntersect(const CRPointRecord& other, CGPoint& pt1, CGPoint& pt2) const
{
    const bool bSeg1 = m_nKind == SEGMENT || m_nKind == PNT_PAIR;
    const bool bSeg2 = other.m_nKind == SEGMENT || other.m_nKind == PNT_PAIR;
    // Nearly parallel lines are refused, since the place where they cross jumps with the smallest
    // change of either.
    if (bSeg1 && bSeg2)
        return (bIntersectSegments(m_pnt1, m_pnt2, other.m_pnt1, other.m_pnt2, pt1)
                && !bParallelSegments(m_pnt1, m_pnt2, other.m_pnt1, other.m_pnt2, 0.005))
            ? 1 : 0;
    // A 3D segment meets only other 3D segments. Mixed with a plan kind it gives nothing.
    if (m_nKind == SEGMENT_3D || other.m_nKind == SEGMENT_3D)
        return (m_nKind == SEGMENT_3D && other.m_nKind == SEGMENT_3D
                && bIntersect3D(m_pnt1, m_pnt2, other.m_pnt1, other.m_pnt2, pt1))
            ? 1 : 0;
    const CRPointRecord* pA = this;
    const CRPointRecord* pB = &other;
    // Order the pair as segment, arc, circle so each pairing has one call.
    auto nRank = [](const CRPointRecord* p) { return (p->m_nKind == SEGMENT || p->m_nKind == PNT_PAIR) ? 1 : p->m_nKind; };
    // Relies on the kind numbers rising from segment over arc to circle. After the swap the lower
    // one is in pA, and six orders need only the pairings below.
    if (nRank(pA) > nRank(pB))
        std::swap(pA, pB);
    if (nRank(pA) == 1 && pB->m_nKind == ARC)
        return iSegmentArcCutPnt(pA->m_pnt1, pA->m_pnt2, pB->m_pnt3, pB->m_pnt1, pB->m_pnt2, pt1, pt2);
    if (nRank(pA) == 1 && pB->m_nKind == CIRCLE)
        return iSegmentCircleCutPnt(pA->m_pnt1, pA->m_pnt2, pB->m_pnt3, pB->m_dRadius, pt1, pt2);
    if (pA->m_nKind == ARC && pB->m_nKind == ARC)
        return iArcArcCutPnt(pA->m_pnt3, pA->m_pnt1, pA->m_pnt2, pB->m_pnt3, pB->m_pnt1, pB->m_pnt2, pt1, pt2);
    if (pA->m_nKind == ARC && pB->m_nKind == CIRCLE)
        return iArcCircleCutPnt(pA->m_pnt3, pA->m_pnt1, pA->m_pnt2, pB->m_pnt3, pB->m_dRadius, pt1, pt2);
    if (pA->m_nKind == CIRCLE && pB->m_nKind == CIRCLE)
        return iCircleCircleCutPnt(pA->m_pnt3, pA->m_dRadius, pB->m_pnt3, pB->m_dRadius, pt1, pt2);
    return 0;
}

// Height of the record above a plan point, in proportion to the distance from the first end: from
// z 0 to z 50 over 100 units, a point 40 along gets 20.
double CRPointRecord::dHeightAt(const CGPoint& pt) const
{
    const double dLength = std::hypot(m_pnt2.x - m_pnt1.x, m_pnt2.y - m_pnt1.y);
    // Upright lines, single points and circles have no plan length to divide by and count as
    // height 0, as does draw type 17.
    if (dLength == 0.0 || m_nDrawType == 17)
        return 0.0;
    const double d = std::hypot(pt.x - m_pnt1.x, pt.y - m_pnt1.y);
    return m_pnt1.z + d * (m_pnt2.z - m_pnt1.z) / dLength;
}

void CRPointRecord::vSetIntersectionZ(const CRPointRecord& other, CGPoint& pt) const
{
    // Draw types 6 and 17 lend no height while the other record is of another type. Otherwise the
    // higher one wins: a crossing at 20 and 35 is placed at 35.
    const bool bHelp1 = m_nDrawType == 6 || m_nDrawType == 17;
    const bool bHelp2 = other.m_nDrawType == 6 || other.m_nDrawType == 17;
    if (bHelp1)
        pt.z = other.dHeightAt(pt);
    else if (bHelp2)
        pt.z = dHeightAt(pt);
    else
        pt.z = std::max(dHeightAt(pt), other.dHeightAt(pt));
}

int CRPointRecord::nRectRelation(const CGRect& rc, bool bInsideOnly) const
{
    // Kinds outside this range answer 0, which a rectangle selection reads as not inside.
    if (m_nKind < SEGMENT || m_nKind > PNT_PAIR)
        return 0;
    // The rectangle may have been dragged in any direction, so its sides are sorted before the
    // test.
    const double dTop = std::max(rc.top, rc.bottom), dBottom = std::min(rc.top, rc.bottom);
    const double dLeft = std::min(rc.left, rc.right), dRight = std::max(rc.left, rc.right);
    return iPrimitiveInRect(m_nKind, bInsideOnly ? TRUE : FALSE, dLeft, dTop, dRight, dBottom, m_pnt1.x, m_pnt1.y,
                            m_pnt2.x, m_pnt2.y, m_pnt3.x, m_pnt3.y, m_dRadius);
}

bool CRPointRecord::GetRect(CGRect& rc) const
{
    switch (m_nKind)
    {
    case SEGMENT:
    case PNT_PAIR:
    case SEGMENT_3D:
        rc = CGRect(std::min(m_pnt1.x, m_pnt2.x), std::max(m_pnt1.y, m_pnt2.y), std::max(m_pnt1.x, m_pnt2.x),
                    std::min(m_pnt1.y, m_pnt2.y));
        return true;
    case CIRCLE:
        rc = CGRect(m_pnt3.x - m_dRadius, m_pnt3.y + m_dRadius, m_pnt3.x + m_dRadius, m_pnt3.y - m_dRadius);
        return true;
    case ARC:
    {
        const double r = m_dRadius;
        const double a1 = dGetAngle(m_pnt3, m_pnt1), a2 = dGetAngle(m_pnt3, m_pnt2);
        const double k = M_PI / 180.0;
        // The four angle helpers give the arc's outermost angle on each side, so an arc that does
        // not reach the leftmost point of its circle gets a narrower box.
        const double l = m_pnt3.x + r * std::cos(dMinAngleLeft(a1, a2) * k);
        const double rr = m_pnt3.x + r * std::cos(dMinAngleRight(a1, a2) * k);
        const double t = m_pnt3.y + r * std::sin(dMinAngleUp(a1, a2) * k);
        const double b = m_pnt3.y + r * std::sin(dMinAngleDown(a1, a2) * k);
        rc = CGRect(std::min(l, rr), std::max(t, b), std::max(l, rr), std::min(t, b));
        return true;
    }
    case ELLIPSE:
    {
        const CGPoint& c = m_pnt2;
        // m_pnt3 is the half axis as a vector from the centre, not a position. With (30, 40) and a
        // ratio of 0.5 the half axes are 50 and 25.
        const double a = m_pnt3.dLength2D();
        const double b = std::fabs(a * m_dRatio);
        const double dAngle = std::atan2(m_pnt3.y, m_pnt3.x) * 180.0 / M_PI;
        CGPoint p1, p2;
        vRotateCGPoint(c, CGPoint(c.x - a, c.y - b), dAngle, p1);
        vRotateCGPoint(c, CGPoint(c.x + a, c.y + b), dAngle, p2);
        rc = CGRect(std::min(p1.x, p2.x), std::max(p1.y, p2.y), std::max(p1.x, p2.x), std::min(p1.y, p2.y));
        return true;
    }
    default:
        // rc is left untouched.
        return false;
    }
}

CRPointBuffer::CRPointBuffer() { vGrow(pointbuffer::nInitialCapacity); }

CRPointBuffer::CRPointBuffer(const CRPointBuffer& src)
    : m_nCount(src.m_nCount), m_pfnFilter(src.m_pfnFilter), m_nFilterValue(src.m_nFilterValue)
{
    // The copy gets records of its own, while the objects they point to are shared with the
    // original. The index is not copied; it is built when the copy is first searched through a
    // window.
    vGrow(src.m_nCapacity);
    for (int i = 0; i < m_nCapacity; ++i)
        *pAt(i) = *src.pAt(i);
    // A copy picks and collects as the original would: the window
    // selections work on a copy of the view's buffer under the view's filter.
    m_aTypes.Copy(src.m_aTypes);
}

CRPointBuffer::~CRPointBuffer()
{
    // These arrays hold plain pointers and type numbers. The records belong to m_aBlocks and are
    // freed with it.
    m_aRecords.RemoveAll();
    m_aTypes.RemoveAll();
}

void CRPointBuffer::vReset()
{
    // The slots stay allocated for the next filling. Clearing them drops the object pointers,
    // which may outlive their objects.
    for (int i = 0; i < m_nCount; ++i)
        pAt(i)->vClear();
    m_nCount = 0;
    vForgetIndex();
}

bool CRPointBuffer::bRemoveLast()
{
    if (m_nCount > 0)
        --m_nCount;
    // The slot is taken again by the next record: the index must not keep
    // where the old one lay.
    if (m_pIndex && m_pIndex->nIndexed > m_nCount)
    {
        // Takes back just the last entry if it was added after the build. With 300 records built
        // and 5 recent, five removals pop one each; the sixth reaches into the grid, where the
        // whole index has to go.
        if (!m_pIndex->aRecent.empty() && m_pIndex->aRecent.back() == m_nCount)
        {
            m_pIndex->aRecent.pop_back();
            m_pIndex->nIndexed = m_nCount;
        }
        else
            vForgetIndex();
    }
    return true;
}

// Adds records in a block of their own and never moves old ones, so pointers kept from earlier,
// such as m_pLastRecord, survive growth. Only the pointer array is resized.
void CRPointBuffer::vGrow(int nMore)
{
    if (nMore <= 0)
        return;
    auto block = std::make_unique<CRPointRecord[]>(size_t(nMore));
    m_aRecords.SetSize(m_nCapacity + nMore);
    for (int i = 0; i < nMore; ++i)
        m_aRecords[m_nCapacity + i] = &block[size_t(i)];
    // Moving the block hands over its ownership; the addresses stored just above stay the same.
    m_aBlocks.push_back(std::move(block));
    m_nCapacity += nMore;
}

CRPointRecord* CRPointBuffer::pTake()
{
    // Grows while one slot is still free: at 999 of 1000 the buffer goes to 1500 before the slot
    // is handed out.
    if (m_nCount + 1 == m_nCapacity)
        vGrow(pointbuffer::nGrowth);
    // The slot can still hold values of an earlier record, so the caller fills in whatever its
    // kind uses.
    CRPointRecord* p = pAt(m_nCount++);
    p->m_nInUse = 1;
    return p;
}

void CRPointBuffer::vAddSegment(short nDrawType, CRObject* pObject, const CGPoint& a, const CGPoint& b)
{
    pointbuffer::vFillLine(*pTake(), CRPointRecord::SEGMENT, nDrawType, pObject, a, b, true);
}

void CRPointBuffer::vAddPnt(short nDrawType, CRObject* pObject, const CGPoint& pt)
{
    // A single point is a segment of length 0, so all searches handle it without a kind of its
    // own.
    vAddSegment(nDrawType, pObject, pt, pt);
}

void CRPointBuffer::vAddPntPair(short nDrawType, CRObject* pObject, const CGPoint& a, const CGPoint& b)
{
    pointbuffer::vFillLine(*pTake(), CRPointRecord::PNT_PAIR, nDrawType, pObject, a, b, false);
}

void CRPointBuffer::vAddArc(short nDrawType, CRObject* pObject, const CGPoint& ptStart, const CGPoint& ptEnd,
                            const CGPoint& ptCentre, double dRadius)
{
    CRPointRecord* p = pTake();
    p->m_nKind = CRPointRecord::ARC;
    p->m_nDrawType = nDrawType;
    p->m_pObject = pObject;
    // The ends are not sorted by x as those of segments are. An arc runs from start to end with
    // rising angle, and swapping them would describe the rest of the circle.
    p->m_pnt1 = ptStart;
    p->m_pnt2 = ptEnd;
    p->m_pnt3 = ptCentre;
    p->m_dRadius = dRadius;
}

void CRPointBuffer::vAddCircle(short nDrawType, CRObject* pObject, const CGPoint& ptCentre, double dRadius)
{
    CRPointRecord* p = pTake();
    p->m_nKind = CRPointRecord::CIRCLE;
    p->m_nDrawType = nDrawType;
    p->m_pObject = pObject;
    // A reused record's old ends must not exclude intersections or lend heights.
    p->m_pnt1 = p->m_pnt2 = ptCentre;
    p->m_pnt3 = ptCentre;
    p->m_dRadius = dRadius;
}

void CRPointBuffer::vAddEllipse(short nDrawType, CRObject* pObject, const CGPoint& ptCentre, const CGPoint& vMajor,
                                double dRatio, double dStart, double dEnd)
{
    CRPointRecord* p = pTake();
    p->m_nKind = CRPointRecord::ELLIPSE;
    p->m_nDrawType = nDrawType;
    p->m_pObject = pObject;
    // The window test looks at the first two points for any kind, so both hold the centre.
    p->m_pnt1 = ptCentre;
    p->m_pnt2 = ptCentre;
    p->m_pnt3 = vMajor;
    p->m_dRatio = dRatio;
    p->m_dStart = dStart;
    p->m_dEnd = dEnd;
}

void CRPointBuffer::vAddOutline(short nDrawType, CRObject* pObject, const CArray<CGPoint, const CGPoint&>& aPoints)
{
    const INT_PTR n = aPoints.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& a = aPoints[i];
        // The remainder closes the outline: four points give four edges, the last from point 3
        // back to point 0. An empty array adds nothing.
        const CGPoint& b = aPoints[(i + 1) % n];
        pointbuffer::vFillLine(*pTake(), CRPointRecord::SEGMENT_3D, nDrawType, pObject, a, b, true);
    }
}

bool CRPointBuffer::bTypeFilterHolds(short nDrawType) const
{
    for (INT_PTR i = 0; i < m_aTypes.GetSize(); ++i)
        if ((short)m_aTypes[i] == nDrawType)
            return true;
    return false;
}

bool CRPointBuffer::bTypeFilterAccepts(short nDrawType) const
{
    // An empty list accepts nothing. A list whose first entry is 0 accepts all types but 19 and
    // 28, whatever follows it; otherwise the type must be in the list.
    if (m_aTypes.GetSize() == 0)
        return false;
    if (m_aTypes[0] == 0)
        return nDrawType != 19 && nDrawType != 28;
    return bTypeFilterHolds(nDrawType);
}

bool CRPointBuffer::bAccept(const CRPointRecord& r, int nFlags) const
{
    // Comes first because in a window search it rules out most records, and because the viewport
    // report below must not be made for a viewport the pointer is not near.
    if ((nFlags & FIND_WINDOW) && !r.bTouchesWindow())
        return false;
    if (r.m_nKind < CRPointRecord::SEGMENT || r.m_nKind > CRPointRecord::SEGMENT_3D)
        return false;
    if ((nFlags & FIND_NO_DIMENSIONS) && r.m_nDrawType == 7)
        return false;
    if ((nFlags & FIND_MEASURE)
        && !pointbuffer::bIsOneOf(r.m_nDrawType, {1, 2, 5, 10, 12, 14, 18, 21, 25, 26, 31, 39, 40, 41}))
        return false;
    // Done before the type filter, so the dimension command learns of the viewport even when the
    // filter refuses the viewport itself.
    if (r.m_nDrawType == pointbuffer::DRAW_MODEL_VIEWPORT)
        pointbuffer::vReportViewPort(r.m_pObject);
    if ((nFlags & FIND_TYPE_FILTER) && !bTypeFilterAccepts(r.m_nDrawType))
        return false;
    if (nFlags & FIND_PICK)
    {
        if (r.m_nDrawType == 27 || r.m_nDrawType == 33)
            return false;
        // These two types can be picked only when the type list names them; the 0 that stands for
        // all types does not cover them.
        if ((r.m_nDrawType == 19 || r.m_nDrawType == 28) && !bTypeFilterHolds(r.m_nDrawType))
            return false;
    }
    // The filter set on the buffer has the last word; 0 refuses the record.
    if (m_pfnFilter != nullptr && m_pfnFilter(&r, m_nFilterValue) == 0)
        return false;
    return true;
}

bool CRPointBuffer::bAcceptInSearch(const CRPointRecord& r, int nFlags) const
{
    if (!bAccept(r, nFlags))
        return false;
    // Types that can be picked as objects but offer no points to a plain snap.
    if (!(nFlags & FIND_PICK) && pointbuffer::bIsOneOf(r.m_nDrawType, {9, 15, 19, 29, 37}))
        return false;
    if ((nFlags & FIND_NO_DIMENSIONS) && (r.m_nDrawType == 20 || r.m_nDrawType == 28))
        return false;
    return true;
}

// The search behind all snap and pick calls. Each record gives its nearest point, crossings with
// later records may replace it, and the best over all records wins. Returns 1 and fills the
// outputs from the winner, or returns 0 and leaves them unchanged. Without FIND_WINDOW any
// distance counts.
int CRPointBuffer::nFind(const CGPoint& p, CGPoint& ptEnd1, CGPoint& ptEnd2, CGPoint& ptSnap, CRObject*& pObject,
                         int nFlags)
{
    if (m_nCount == 0)
        return 0;
    pointbuffer::vSetUpSearch(p);
    const int nSnapFlags = g_search.nSnapFlags;
    // Only records the window can reach can be found through it; the rest
    // are not asked, in the order of the buffer as before.
    int nAsked = m_nCount;
    const int* pAsked = (nFlags & FIND_WINDOW) && !g_search.bNoWindow && !pointbuffer::g_bWalkEveryRecord
                            ? pNearWindow(nAsked)
                            : nullptr;
    // Null stands for a walk over the whole buffer. That includes an empty list whose data() is
    // null; the window test then rules the records out.
    if (pAsked == nullptr)
        nAsked = m_nCount;
    const auto rAsked = [&](int k) -> CRPointRecord& { return *pAt(pAsked != nullptr ? pAsked[k] : k); };
    CRPointRecord* pBest = nullptr;
    double dBest = 0.0;
    short nBestHit = 0;
    for (int i = 0; i < nAsked; ++i)
    {
        // The window may have shrunk since the list was made, so this cheap box test spares many
        // exact ones.
        if (pAsked != nullptr && !m_pIndex->bMayTouchWindow(pAsked[i]))
            continue;
        CRPointRecord& r = rAsked(i);
        if (!bAcceptInSearch(r, nFlags))
            continue;
        CGPoint ptCandidate;
        short nHit = 0;
        double dDist = r.dGetCandidate(nFlags, nSnapFlags, ptCandidate, nHit);
        CRPointRecord* pSecond = nullptr;
        if ((nFlags & FIND_SNAP) && (nSnapFlags & SNAP_INTERSECTION))
        {
            // Starts after i, so each pair is met once.
            for (int j = i + 1; j < nAsked; ++j)
            {
                if (pAsked != nullptr && !m_pIndex->bMayTouchWindow(pAsked[j]))
                    continue;
                CRPointRecord& r2 = rAsked(j);
                if (!bAcceptInSearch(r2, nFlags))
                    continue;
                CGPoint aCuts[2];
                const int nCuts = r.nIntersect(r2, aCuts[0], aCuts[1]);
                for (int k = 0; k < nCuts; ++k)
                {
                    CGPoint& pt = aCuts[k];
                    const double d = pointbuffer::dPlan(pt);
                    // A crossing at exactly the same distance as the record's own point replaces
                    // it, since only farther ones are passed over.
                    if (dDist >= 0.0 && d > dDist)
                        continue;
                    // Where records meet at their ends the end point is the snap;
                    // a crossing just beside an end is still a crossing.
                    if (pointbuffer::bAtEnd(pt, r) || pointbuffer::bAtEnd(pt, r2))
                        continue;
                    r.vSetIntersectionZ(r2, pt);
                    ptCandidate = pt;
                    dDist = d;
                    nHit = HIT_INTERSECTION;
                    pSecond = &r2;
                    // Narrowed already here, which shortens the rest of the inner loop as well.
                    if (nFlags & FIND_WINDOW)
                        pointbuffer::vShrinkWindow(d);
                }
            }
        }
        if (dDist < 0.0)
            continue;
        bool bTake = pBest == nullptr;
        if (!bTake)
        {
            // Distances closer than this count as equal: 10.003 against 10.000 is a tie. In a snap
            // the later record then wins; in a pick the earlier one stays unless it is of type 6
            // or 27, or is of type 12 and meets a 13.
            if (std::fabs(dDist - dBest) < 0.0045)
            {
                bTake = true;
                if (nFlags & FIND_PICK)
                    bTake = pBest->m_nDrawType == 6 || pBest->m_nDrawType == 27
                         || (pBest->m_nDrawType == 12 && r.m_nDrawType == 13);
                // When measuring, a crossing does not push out an end or middle that is equally
                // near.
                if (bTake && (nFlags & FIND_MEASURE) && nHit == HIT_INTERSECTION
                    && (nBestHit == HIT_END || nBestHit == HIT_MIDDLE))
                    bTake = false;
            }
            else
                bTake = dDist < dBest;
        }
        if (!bTake)
            continue;
        ptSnap = ptCandidate;
        dBest = dDist;
        pBest = &r;
        nBestHit = nHit;
        if (nFlags & FIND_WINDOW)
            pointbuffer::vShrinkWindow(dDist);
        // Set by every kind of search, for vProjectToGuide. The details below are kept only for a
        // measuring search.
        m_pLastRecord = &r;
        if (nFlags & FIND_MEASURE)
        {
            m_nLastHit = nHit;
            m_pLastSecond = nHit == HIT_INTERSECTION ? pSecond : nullptr;
            m_dLastDist = dDist;
            m_ptLastSnap = ptCandidate;
        }
    }
    // The m_pLast values still describe the last search that found something.
    if (pBest == nullptr)
        return 0;
    ptEnd1 = pBest->m_pnt1;
    ptEnd2 = pBest->m_pnt2;
    pObject = pBest->m_pObject;
    return 1;
}

// Snaps to the nearest object point or layout grid node within the pick range. While the grid is
// active ptSnapped is written before the final range check, so use it only if the answer is not 0.
int CRPointBuffer::nSnapPnt(const CGPoint& p, CGPoint& ptSnapped)
{
    pointbuffer::vUpdatePickRange();
    CGPoint e1, e2, ptSnap;
    CRObject* pObject = nullptr;
    int nFound = nFind(p, e1, e2, ptSnap, pObject, FIND_SNAP | FIND_WINDOW | FIND_NO_DIMENSIONS);
    CKapDoc* pDoc = pGetActiveDoc();
    int rx = 0, ry = 0;
    const bool bRange = pDoc != nullptr && pDoc->pGetPickMode()->bGetRange(rx, ry);
    if (pDoc == nullptr || !pDoc->pGetLayoutGrid()->bIsActive())
    {
        // A long member crossing the pick box offers its far end or middle
        // too; the cursor only takes points inside the box.
        if (nFound && bRange && (std::fabs(ptSnap.x - p.x) > rx || std::fabs(ptSnap.y - p.y) > ry))
            nFound = 0;
        if (nFound)
            ptSnapped = ptSnap;
        return nFound;
    }
    if (nFound)
        ptSnapped = ptSnap;
    // The grid node wins over an object point farther from the cursor, and
    // stands in where no object point was found.
    CGPoint ptGrid;
    pDoc->pGetLayoutGrid()->GetSnapPnt(ptGrid, p);
    // With an object point 8 away and a node 5 away the node is taken.
    if (!nFound || ptSnapped.dDist(p) > ptGrid.dDist(p))
        ptSnapped = ptGrid;
    nFound = 1;
    if (bRange && (std::fabs(ptSnapped.x - p.x) > rx || std::fabs(ptSnapped.y - p.y) > ry))
        nFound = 0;
    return nFound;
}

int CRPointBuffer::nSnapWithKind(CGPoint& p, short& nHit)
{
    pointbuffer::vUpdatePickRange();
    CGPoint e1, e2, ptSnap;
    CRObject* pObject = nullptr;
    // FIND_MEASURE is what makes the search store the hit kind read below. It also limits the draw
    // types that can be found.
    const int nFound = nFind(p, e1, e2, ptSnap, pObject, FIND_SNAP | FIND_WINDOW | FIND_NO_DIMENSIONS | FIND_MEASURE);
    if (nFound)
    {
        p = ptSnap;
        nHit = m_nLastHit;
    }
    return nFound != 0 ? 1 : 0;
}

int CRPointBuffer::bSnapFiltered(const CGPoint& p, CGPoint& ptSnapped)
{
    pointbuffer::vUpdatePickRange();
    CGPoint e1, e2, ptSnap;
    CRObject* pObject = nullptr;
    // FIND_PICK widens the choice: the nearest point on a line counts, and types that a plain snap
    // leaves out are allowed if the list accepts them.
    const int nFound = nFind(p, e1, e2, ptSnap, pObject,
                             FIND_SNAP | FIND_WINDOW | FIND_PICK | FIND_NO_DIMENSIONS | FIND_TYPE_FILTER);
    if (nFound)
        ptSnapped = ptSnap;
    return nFound;
}

int CRPointBuffer::nSnapToKinds(const CGPoint& p, CGPoint& ptSnapped)
{
    pointbuffer::vUpdatePickRange();
    CGPoint e1, e2, ptSnap;
    CRObject* pObject = nullptr;
    // Without FIND_PICK, so only the snap points switched on by the user are offered, and from the
    // listed types alone.
    const int nFound = nFind(p, e1, e2, ptSnap, pObject, FIND_SNAP | FIND_WINDOW | FIND_TYPE_FILTER);
    if (nFound)
        ptSnapped = ptSnap;
    return nFound;
}

int CRPointBuffer::nFindSegment(const CGPoint& p, CGPoint& ptEnd1, CGPoint& ptEnd2)
{
    CGPoint ptSnap;
    CRObject* pObject = nullptr;
    // With neither window nor snap flag only the nearest point on each record competes, at any
    // distance. A segment whose foot falls beyond its ends is not found.
    return nFind(p, ptEnd1, ptEnd2, ptSnap, pObject, FIND_NO_DIMENSIONS);
}

int CRPointBuffer::pFindObject(const CGPoint& p, bool bAnywhere, CRObject*& pObject, WORD& nType)
{
    pointbuffer::vUpdatePickRange();
    CKapDoc* pDoc = pGetActiveDoc();
    CRPickMode* pPick = pDoc != nullptr ? pDoc->pGetPickMode() : nullptr;
    const bool bWasInfinite = pPick != nullptr && pPick->bIsInfinite();
    // Lifts the pick range for this one search; the user's setting is put back right after it. The
    // range was updated before, while that setting still held.
    if (pPick != nullptr)
        pPick->vSetInfinite(bAnywhere);
    CGPoint e1, e2, ptSnap;
    CRObject* pFound = nullptr;
    const int nFound = nFind(p, e1, e2, ptSnap, pFound, FIND_SNAP | FIND_WINDOW | FIND_PICK);
    if (pPick != nullptr)
        pPick->vSetInfinite(bWasInfinite);
    if (nFound)
        pObject = pFound;
    // Type 0 means that nothing was found or that the record has no object. pObject is left alone
    // if nothing was found.
    nType = (nFound && pFound != nullptr) ? nGetObjectTypeID(pFound) : 0;
    return nFound;
}

int CRPointBuffer::nFindObjectAt(const CGPoint& p, CRObject*& pObject, WORD& nType)
{
    pointbuffer::vUpdatePickRange();
    CGPoint e1, e2, ptSnap;
    CRObject* pFound = nullptr;
    nType = 0;
    if (!nFind(p, e1, e2, ptSnap, pFound, FIND_SNAP | FIND_WINDOW | FIND_PICK | FIND_TYPE_FILTER))
        return 0;
    pObject = pFound;
    nType = nGetObjectTypeID(pFound);
    // An object without a type number counts as not found, although pObject has been set by then.
    return nType != 0 ? 1 : 0;
}

// Reports the details of the last measuring search and is meant to be called right after it: the
// record pointers lead to slots that a reset clears. The second record is filled in only for a
// crossing, so the caller should set those outputs beforehand.
void CRPointBuffer::vGetLastSnap(double& dDist, CGPoint& ptEnd1, CGPoint& ptEnd2, CRObject*& pObject,
                                 CGPoint& ptSecond1, CGPoint& ptSecond2, CRObject*& pSecond, CGPoint& ptSnap) const
{
    dDist = m_dLastDist;
    ptSnap = m_ptLastSnap;
    if (m_pLastRecord != nullptr)
    {
        ptEnd1 = m_pLastRecord->m_pnt1;
        ptEnd2 = m_pLastRecord->m_pnt2;
        pObject = m_pLastRecord->m_pObject;
    }
    if (m_nLastHit == HIT_INTERSECTION && m_pLastSecond != nullptr)
    {
        ptSecond1 = m_pLastSecond->m_pnt1;
        ptSecond2 = m_pLastSecond->m_pnt2;
        pSecond = m_pLastSecond->m_pObject;
    }
}

bool CRPointBuffer::bGetRect(CGRect& rc) const
{
    bool bAny = false;
    for (int i = 0; i < m_nCount; ++i)
    {
        const CRPointRecord& r = *pAt(i);
        // These draw types do not add to the extent of the drawing.
        if (r.m_nDrawType == 6 || r.m_nDrawType == 17 || r.m_nDrawType == 27)
            continue;
        CGRect rcRecord;
        if (!r.GetRect(rcRecord))
            continue;
        // The first record sets the rectangle, so rc needs no start value; it stays untouched when
        // the answer is false.
        if (!bAny)
            rc = rcRecord;
        else
        {
            rc.left = std::min(rc.left, rcRecord.left);
            rc.right = std::max(rc.right, rcRecord.right);
            rc.top = std::max(rc.top, rcRecord.top);
            rc.bottom = std::min(rc.bottom, rcRecord.bottom);
        }
        bAny = true;
    }
    return bAny;
}

// Toggles the objects in a rectangle. Mode 1 takes an object as soon as one of its records touches
// the rectangle; otherwise each of its records that passes the filters must lie inside. Objects
// already selected are deselected and the others selected, with both changes reported.
int CRPointBuffer::nCollect(int nMode, const CGRect& rc, CObArray& aSelection, CObArray& aDeselected,
                            CObArray& aSelected, int bUseTypeFilter)
{
    const bool bCrossing = nMode == 1;
    CObArray aHit, aMiss;
    bool bSuccess = false;
    for (int i = 0; i < m_nCount; ++i)
    {
        const CRPointRecord& r = *pAt(i);
        if (r.m_pObject == nullptr)
            continue;
        // One hit is enough in crossing mode, so the object's other records need no test.
        if (bCrossing && iFindInArray(aHit, r.m_pObject) >= 0)
            continue;
        if (r.m_nDrawType == 19 || r.m_nDrawType == 28)
            continue;
        if (bUseTypeFilter && !bTypeFilterAccepts(r.m_nDrawType))
            continue;
        if (m_pfnFilter != nullptr && m_pfnFilter(&r, m_nFilterValue) == 0)
            continue;
        const int nRelation = r.nRectRelation(rc, !bCrossing);
        if (bCrossing ? (nRelation >= 1 && nRelation <= 4) : nRelation == 1)
        {
            bAddUnique(aHit, r.m_pObject);
            bSuccess = true;
        }
        else if (!bCrossing)
            bAddUnique(aMiss, r.m_pObject);
    }
    // Nothing was hit and the selection is unchanged. Past this point the answer is 1, even if the
    // misses below empty the list.
    if (!bSuccess)
        return 0;
    if (!bCrossing)
        for (INT_PTR i = 0; i < aMiss.GetSize(); ++i)
        {
            // An object with one line inside and one sticking out is in both lists and is dropped
            // here.
            const int k = iFindInArray(aHit, aMiss[i]);
            if (k >= 0)
                pointbuffer::vRemoveSwapLast(aHit, k);
        }
    CRSelAr* pSelAr = dynamic_cast<CRSelAr*>(&aSelection);
    // Runs downwards because removal moves the last entry into place i, and that entry has been
    // handled already.
    for (INT_PTR i = aHit.GetSize() - 1; i >= 0; --i)
    {
        if (i >= aHit.GetSize())
            continue;
        CObject* pObject = aHit[i];
        // Looked up anew for each object, since every deselection shifts the positions in the
        // selection.
        const int nSel = iFindInArray(aSelection, pObject);
        if (nSel < 0)
            continue;
        pointbuffer::vRemoveSwapLast(aHit, (int)i);
        if (pSelAr != nullptr)
            pSelAr->vDeselectAt(nSel, aDeselected);
        else
        {
            pointbuffer::vRemoveSwapLast(aSelection, nSel);
            aDeselected.Add(pObject);
        }
    }
    for (INT_PTR i = 0; i < aHit.GetSize(); ++i)
    {
        // A real selection array selects through its own method and reports what it added; a plain
        // array just gets the object.
        if (pSelAr != nullptr)
            pSelAr->vSelectWithParents(static_cast<CRObject*>(aHit[i]), aSelected);
        else
        {
            aSelection.Add(aHit[i]);
            aSelected.Add(aHit[i]);
        }
    }
    return 1;
}

int CRPointBuffer::nCollectInto(int nMode, const CGRect& rc, CObArray& aSelection)
{
    CObArray aDeselected, aSelected;
    // The type filter is off and the lists of changes are dropped.
    return nCollect(nMode, rc, aSelection, aDeselected, aSelected, 0);
}

// Collects the objects of segments that have an end at p in plan, or of all segments that pass the
// filters when bAll is set. The answer is true whenever aObjects is not empty, so entries it held
// before the call count too.
bool CRPointBuffer::bCollectAtEnd(const CGPoint& p, int bUseTypeFilter, CObArray& aObjects, bool bAll)
{
    for (int i = 0; i < m_nCount; ++i)
    {
        const CRPointRecord& r = *pAt(i);
        if (r.m_nKind != CRPointRecord::SEGMENT || r.m_pObject == nullptr)
            continue;
        if (bUseTypeFilter && !bTypeFilterAccepts(r.m_nDrawType))
            continue;
        if (m_pfnFilter != nullptr && m_pfnFilter(&r, m_nFilterValue) == 0)
            continue;
        const bool bAtEnd = std::hypot(r.m_pnt1.x - p.x, r.m_pnt1.y - p.y) <= 0.001
                         || std::hypot(r.m_pnt2.x - p.x, r.m_pnt2.y - p.y) <= 0.001;
        if (bAll || bAtEnd)
            bAddUnique(aObjects, r.m_pObject);
    }
    return aObjects.GetSize() > 0;
}

void CRPointBuffer::vCollectCrossing(const CGLine& line, CObArray& aObjects)
{
    for (int i = 0; i < m_nCount; ++i)
    {
        const CRPointRecord& r = *pAt(i);
        if (r.m_nKind != CRPointRecord::SEGMENT || r.m_pObject == nullptr)
            continue;
        CGPoint pt;
        // Neither the type list nor the filter function applies here.
        if (CGLine(r.m_pnt1, r.m_pnt2).bIntersect(line, pt))
            bAddUnique(aObjects, r.m_pObject);
    }
}

void CRPointBuffer::vRotate(const CGPoint& ptCentre, double dAngle)
{
    // The stored boxes belong to the old positions and would hide the turned records.
    vForgetIndex();
    for (int i = 0; i < m_nCount; ++i)
    {
        CRPointRecord& r = *pAt(i);
        for (CGPoint* p : {&r.m_pnt1, &r.m_pnt2, &r.m_pnt3})
        {
            // After a turn the first end need not have the smaller x any more: (0, 0) to (10, 0)
            // turned by 180 ends at -10.
            CGPoint q;
            vRotateCGPoint(ptCentre, *p, dAngle, q);
            *p = q;
        }
    }
}

void CRPointBuffer::vApplyOrtho(const CGPoint& ptRef, const CGPoint& p, CGPoint& ptResult) const
{
    ptResult = p;
    if (CRCommand* pCommand = pGetActiveCommand(); pCommand != nullptr && pCommand->bNoStraightLines())
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || !(pDoc->pGetSnapMode()->nGetFlags() & SNAP_STRAIGHT))
        return;
    const double c = dGetAngle(ptRef, p);
    // From (0, 0) the point (3, 10) lies at about 73 degrees and becomes (0, 10), while (10, 3) at
    // about 17 becomes (10, 0). Exactly 45 degrees counts as horizontal.
    if ((c > 45.0 && c < 135.0) || (c > 225.0 && c < 315.0))
        ptResult.x = ptRef.x;
    else
        ptResult.y = ptRef.y;
}

void CRPointBuffer::vProjectToGuide(const CGPoint& ptRef, const CGPoint& p, CGPoint& ptResult) const
{
    ptResult = p;
    CKapDoc* pDoc = pGetActiveDoc();
    // Needs a record from an earlier search; without one, or with the perpendicular snap off, the
    // point is returned as it came.
    if (pDoc == nullptr || !(pDoc->pGetSnapMode()->nGetFlags() & SNAP_PERPENDICULAR) || m_pLastRecord == nullptr)
        return;
    double x = 0.0, y = 0.0;
    // The foot is that of ptRef, not of p, so the line drawn from ptRef meets the found record at
    // a right angle. The height remains that of p.
    iGetFootPnt(m_pLastRecord->m_pnt1.x, m_pLastRecord->m_pnt1.y, m_pLastRecord->m_pnt2.x, m_pLastRecord->m_pnt2.y,
                ptRef.x, ptRef.y, x, y);
    ptResult.x = x;
    ptResult.y = y;
}

void CRPointBuffer::vDump(int nLevel) const
{
    if (nLevel != 2)
        return;
    // The dump is formatted for a debugger's eye only; nothing writes it.
    CString strDump = "PunktBufferten startar\n";
    for (int i = 0; i < m_nCount; ++i)
    {
        const CRPointRecord& r = *pAt(i);
        CString strLine;
        strLine.Format("%4d Punkt1 x=%8.2f y=%8.2f z=%8.2f\n", i, r.m_pnt1.x, r.m_pnt1.y, r.m_pnt1.z);
        strDump += strLine;
        strLine.Format("     Punkt2 x=%8.2f y=%8.2f z=%8.2f\n", r.m_pnt2.x, r.m_pnt2.y, r.m_pnt2.z);
        strDump += strLine;
        // Draw types outside this list get an extra line. The escape \xe4 is a single Latin-1 byte
        // and ends there because n is no hex digit.
        if (!pointbuffer::bIsOneOf(r.m_nDrawType, {1, 2, 5, 6, 7, 14, 15, 37}))
            strDump += " ok\xe4nt\n";
    }
    CString strEnd;
    strEnd.Format("PunktBufferten klar (%i stycken)\n", m_nCount);
    strDump += strEnd;
}
