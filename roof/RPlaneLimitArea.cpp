/*
 * Builds, walks, reorders, stores and hands over the lines that bound a roof plane. Chains run
 * from a line's second point to the first point of its m_pNext, so whenever two like ends meet,
 * one chain is reversed before the lines are linked. Points arrive one at a time through nAddPnt,
 * which keeps the unfinished line in m_pNew, while whole lines go through one shared matching
 * routine. Once the links form a single loop over the whole list, m_bIsLocked is set and further
 * points and lines are refused. The order of m_aLimitLines need not be the chain order, so code
 * that needs neighbours follows the links.
 */
#include "roof/RPlaneLimitArea.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RSurfaceGeom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

IMPLEMENT_SERIAL(CRPlaneLimitArea, CObject, 0)

namespace kvlimitarea
{
// Sets the two facing pointers and nothing else: a former neighbour of either line would keep its
// old pointer, so the ends to be joined should be free.
void vLink(CRPlaneLimitLine* pFrom, CRPlaneLimitLine* pTo)
{
    pFrom->m_pNext = pTo;
    pTo->m_pPrev = pFrom;
}

// The first listed line with a free end at the point: 1 its first end, 2 its
// second, 0 none.
CRPlaneLimitLine* pListedLine(const CRPlaneLimitArea& area, INT_PTR i)
{
    return static_cast<CRPlaneLimitLine*>(area.m_aLimitLines.GetAt(i));
}

// Walks the list from the front, so when several free ends lie at the point the lowest index wins.
// CEndGrid::nMatch has to keep that same choice. A linked end at the point counts as no match
// here.
int nMatchEachLine(const CRPlaneLimitArea& area, const CGPoint& p, CRPlaneLimitLine*& pLine)
{
    for (INT_PTR i = 0; i < area.m_aLimitLines.GetSize(); ++i)
    {
        const int nTest = pListedLine(area, i)->nTestFreeEnd(p);
        if (nTest == 1 || nTest == 2)
        {
            pLine = pListedLine(area, i);
            return nTest;
        }
    }
    pLine = nullptr;
    return 0;
}

// Where the listed lines' ends lie, by squares twice the end tolerance wide:
// a point meets an end only in its own square or one of the eight around it,
// so a long outline costs no more a line than a short one. Lines keep their
// two end points while a chain is built (a reversal swaps them), so the
// squares stay right; whether an end is still free is asked of the line.
class CEndGrid
{
public:
    // Indexes the lines already listed. The slots hold list positions, not pointers, so while the
    // grid is in use lines may only be appended to the area, not removed or reordered.
    explicit CEndGrid(const CRPlaneLimitArea& area)
        : m_area(area), m_dCell(2.0 * CRPlaneLimitLine::dGetEndTolerance()), m_aSlots(16)
    {
        for (INT_PTR i = 0; i < area.m_aLimitLines.GetSize(); ++i)
            vAddLine(i);
    }

    // Each line is entered under both its ends, twice under one key if they share a square. An end
    // outside dLimit gets no key and is left out.
    void vAddLine(INT_PTR nIndex)
    {
        const CRPlaneLimitLine* pLine = pListedLine(m_area, nIndex);
        for (const CGPoint* pEnd : {&pLine->m_Pnt1, &pLine->m_Pnt2})
            if (uint64_t nKey = 0; bKey(*pEnd, 0, 0, nKey))
                vInsert(nKey, nIndex);
    }

    // What nMatchEachLine answers.
    int nMatch(const CGPoint& p, CRPlaneLimitLine*& pLine) const
    {
        // Far out, or not a number: the plain walk decides.
        if (!bInside(p, dLimit / 2.0))
            return nMatchEachLine(m_area, p, pLine);
        // The squares are visited in no list order, so the lowest matching index is kept, and
        // entries at or above it are skipped without testing the line again.
        INT_PTR nBest = -1;
        int nBestTest = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
            {
                uint64_t nKey = 0;
                // The answer can be ignored: the point is within half of dLimit, so a key is
                // always made. An end near enough to meet it is then inside dLimit too, and so is
                // in the grid.
                bKey(p, dx, dy, nKey);
                // Probes onward from the key's own slot until an empty one. Other keys may sit in
                // between, so a differing key is passed over and does not end the search.
                for (size_t k = nSlot(nKey); m_aSlots[k].nIndex >= 0; k = (k + 1) & (m_aSlots.size() - 1))
                {
                    const INT_PTR i = m_aSlots[k].nIndex;
                    if (m_aSlots[k].nKey != nKey || (nBest >= 0 && i >= nBest))
                        continue;
                    const int nTest = pListedLine(m_area, i)->nTestFreeEnd(p);
                    if (nTest == 1 || nTest == 2)
                    {
                        nBest = i;
                        nBestTest = nTest;
                    }
                }
            }
        pLine = nBest >= 0 ? pListedLine(m_area, nBest) : nullptr;
        return nBestTest;
    }

private:
    // Ends beyond this are left to the plain walk; inside it a square's number
    // fits 32 bits.
    static constexpr double dLimit = 1.0e8;

    // A slot with a negative index is empty; the key alone cannot tell, since 0 is the valid key
    // of square 0, 0.
    struct SSlot
    {
        uint64_t nKey = 0;
        INT_PTR nIndex = -1;
    };

    // Comparisons with a NaN are false, so such a point counts as outside and never reaches the
    // conversion to an integer in bKey.
    static bool bInside(const CGPoint& p, double dWithin)
    {
        return std::fabs(p.x) < dWithin && std::fabs(p.y) < dWithin;
    }

    bool bKey(const CGPoint& p, int dx, int dy, uint64_t& nKey) const
    {
        if (!bInside(p, dLimit))
            return false;
        // floor keeps the squares equally wide across zero: -0.5 of a square gives -1 and 0.5
        // gives 0, where a bare cast would put both into square 0.
        const auto nX = int32_t(std::floor(p.x / m_dCell)) + dx;
        const auto nY = int32_t(std::floor(p.y / m_dCell)) + dy;
        // The column takes the upper 32 bits and the row the lower. The cast through uint32_t
        // stops a negative row from spreading into the column: column 1, row -1 gives
        // 0x00000001FFFFFFFF.
        nKey = (uint64_t(uint32_t(nX)) << 32) | uint32_t(nY);
        return true;
    }

    // The mask replaces a modulo and works only while the table size is a power of two, which the
    // start size of 16 and the doubling in vInsert ensure.
    size_t nSlot(uint64_t nKey) const
    {
        return size_t((nKey * 0x9E3779B97F4A7C15ull) >> 32) & (m_aSlots.size() - 1);
    }

    void vInsert(uint64_t nKey, INT_PTR nIndex)
    {
        // Keeps the table at most half full, so that the probing loops always reach an empty slot
        // and end. With 16 slots the ninth entry makes 2 * 9 exceed 16 and the table grows to 32.
        if (2 * (m_nUsed + 1) > m_aSlots.size())
        {
            std::vector<SSlot> aOld(2 * m_aSlots.size());
            aOld.swap(m_aSlots);
            // The count restarts because putting the old entries back counts them again. That
            // cannot cause another growth, as the new table has twice the room.
            m_nUsed = 0;
            for (const SSlot& slot : aOld)
                if (slot.nIndex >= 0)
                    vInsert(slot.nKey, slot.nIndex);
        }
        size_t k = nSlot(nKey);
        while (m_aSlots[k].nIndex >= 0)
            k = (k + 1) & (m_aSlots.size() - 1);
        m_aSlots[k] = {nKey, nIndex};
        ++m_nUsed;
    }

    const CRPlaneLimitArea& m_area;
    const double m_dCell;
    std::vector<SSlot> m_aSlots;
    size_t m_nUsed = 0;
};

// One whole line, its ends matched to free ends by fMatch: nAddLine's answer.
template <class FMatch>
int nAddMatchedLine(CRPlaneLimitArea& area, const CGPoint& p1, const CGPoint& p2, CRPlaneLimitLine*& pOut,
                    const FMatch& fMatch)
{
    pOut = nullptr;
    if (area.m_bIsLocked)
        return 0;
    CRPlaneLimitLine* pP = nullptr;
    CRPlaneLimitLine* pQ = nullptr;
    // Both ends are matched before the new line is listed, so it cannot match itself. b belongs to
    // p1 and a to p2.
    const int b = fMatch(p1, pP);
    int a = fMatch(p2, pQ);
    // Both ends on the same kind of end: turn the second chain round so the
    // new line can run from one to the other.
    if (a == b && a != 0)
    {
        // Reversal turns the free end of pQ's chain into the other kind, hence 3 - a. If both
        // points meet second ends, a goes from 2 to 1 and the links become pP, new line, pQ.
        vReverseChain(pQ, a == 2 ? 1 : 2);
        a = 3 - a;
    }
    auto* pLine = new CRPlaneLimitLine;
    // The line runs from p1 to p2 if p1 continues a chain, if p2 leads into one, or if neither end
    // meets anything. Otherwise it is turned: with b = 1 and a = 0 it starts at p2 and ends at p1,
    // in front of pP.
    if (b == 2 || a == 1 || (a == 0 && b == 0))
    {
        pLine->vSetPnt1(p1);
        pLine->vSetPnt2(p2);
    }
    else
    {
        pLine->vSetPnt1(p2);
        pLine->vSetPnt2(p1);
    }
    area.vAppendLine(pLine);
    pOut = pLine;
    if (b == 1)
        vLink(pLine, pP);
    else if (b == 2)
        vLink(pP, pLine);
    if (a == 1)
        vLink(pLine, pQ);
    else if (a == 2)
        vLink(pQ, pLine);
    // With an end left unjoined the loop cannot have closed, so the chain is not walked.
    if (a == 0 || b == 0)
        return 1;
    area.m_bIsLocked = area.bIsChainClosed();
    return area.m_bIsLocked ? 3 : 2;
}

}

CRPlaneLimitArea::~CRPlaneLimitArea() { vDeleteLines(); }

// Deletes the listed lines, which the area owns. A line taken off the list beforehand is not
// deleted here.
void CRPlaneLimitArea::vDeleteLines()
{
    for (INT_PTR i = 0; i < m_aLimitLines.GetSize(); ++i)
        delete static_cast<CRPlaneLimitLine*>(m_aLimitLines.GetAt(i));
    m_aLimitLines.RemoveAll();
}

void CRPlaneLimitArea::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // The count goes out as a short and must be read back as one, or all that follows in the
        // archive would shift.
        ar << nGetCount();
        for (INT_PTR i = 0; i < m_aLimitLines.GetSize(); ++i)
            static_cast<CRPlaneLimitLine*>(m_aLimitLines.GetAt(i))->Serialize(ar);
        ar << (BYTE)(m_bIsLocked ? 1 : 0);
        return;
    }
    vDeleteLines();
    short nCount = 0;
    ar >> nCount;
    for (short i = 0; i < nCount; ++i)
        m_aLimitLines.Add(new CRPlaneLimitLine(this));
    for (short i = 0; i < nCount; ++i)
        static_cast<CRPlaneLimitLine*>(m_aLimitLines.GetAt(i))->Serialize(ar);
    BYTE bLocked = 0;
    ar >> bLocked;
    m_bIsLocked = bLocked;
    // Neither pointer is part of the record, so after reading there is no open line and no parent
    // until one is set.
    m_pNew = nullptr;
    m_pMyParent = nullptr;
}

CRPlaneLimitLine* CRPlaneLimitArea::pGetLine(short nIndex) const
{
    if (nIndex < 0)
        return nullptr;
    if (nIndex >= m_aLimitLines.GetSize())
        AfxThrowInvalidArgException();
    return static_cast<CRPlaneLimitLine*>(m_aLimitLines.GetAt(nIndex));
}

short CRPlaneLimitArea::nIndexOf(const CRPlaneLimitLine* pLine) const
{
    if (pLine == nullptr)
        return -2;
    return (short)iFindInArray(m_aLimitLines, pLine);
}

void CRPlaneLimitArea::vAppendLine(CRPlaneLimitLine* pLine)
{
    pLine->m_pMyParent = this;
    m_aLimitLines.Add(pLine);
}

// Works from the links alone and ignores m_bIsLocked. Two separate triangles in one list give
// false: the walk returns to its start after 3 of 6 lines.
bool CRPlaneLimitArea::bIsChainClosed() const
{
    const INT_PTR nCount = m_aLimitLines.GetSize();
    if (nCount == 0)
        return false;
    for (INT_PTR i = 0; i < nCount; ++i)
    {
        auto* pLine = static_cast<CRPlaneLimitLine*>(m_aLimitLines.GetAt(i));
        if (pLine == nullptr || pLine->m_pNext == nullptr || pLine->m_pPrev == nullptr)
            return false;
    }
    // Each line's first place in the list, found by its address: a surface
    // asks for its outline, and so for this, once for every surface.
    std::vector<std::pair<const CRPlaneLimitLine*, INT_PTR>> aPlaces((size_t)nCount);
    for (INT_PTR i = 0; i < nCount; ++i)
        aPlaces[(size_t)i] = {pLineAt(i), i};
    const auto bBefore = [](const std::pair<const CRPlaneLimitLine*, INT_PTR>& a,
                            const std::pair<const CRPlaneLimitLine*, INT_PTR>& b) {
        // std::less gives a total order even for pointers to unrelated objects, which a plain <
        // does not promise. Equal addresses are ordered by place.
        return a.first != b.first ? std::less<const CRPlaneLimitLine*>()(a.first, b.first) : a.second < b.second;
    };
    std::sort(aPlaces.begin(), aPlaces.end(), bBefore);
    const auto nPlaceOf = [&](const CRPlaneLimitLine* pLine) -> INT_PTR {
        // Searching with place -1 lands before every real entry of that address, so a line listed
        // twice yields its first place.
        const auto it = std::lower_bound(aPlaces.begin(), aPlaces.end(), std::make_pair(pLine, INT_PTR(-1)), bBefore);
        return it != aPlaces.end() && it->first == pLine ? it->second : -1;
    };
    std::vector<bool> abVisited((size_t)nCount, false);
    auto* pFirst = static_cast<CRPlaneLimitLine*>(m_aLimitLines.GetAt(0));
    abVisited[0] = true;
    INT_PTR nVisited = 1;
    for (CRPlaneLimitLine* pLine = pFirst->m_pNext; pLine != pFirst; pLine = pLine->m_pNext)
    {
        const INT_PTR i = nPlaceOf(pLine);
        // A line outside the area or met twice breaks the chain.
        if (i < 0 || abVisited[(size_t)i])
            return false;
        abVisited[(size_t)i] = true;
        ++nVisited;
    }
    return nVisited == nCount;
}

void CRPlaneLimitArea::vDetachLine(CRPlaneLimitLine* pLine)
{
    const int i = iFindInArray(m_aLimitLines, pLine);
    if (i >= 0)
        m_aLimitLines.RemoveAt(i);
}

// Unlike vAppendLine it does not set m_pMyParent on the new line. If pListed is not in the list,
// nothing is inserted and the new line stays with the caller.
void CRPlaneLimitArea::vInsertAfter(CRPlaneLimitLine* pListed, CRPlaneLimitLine* pNew)
{
    const int i = iFindInArray(m_aLimitLines, pListed);
    if (i >= 0)
        m_aLimitLines.InsertAt(i + 1, pNew);
}

void CRPlaneLimitArea::vInsertLine(CRPlaneLimitLine* pLine)
{
    using kvlimitarea::vLink;
    if (pLine == nullptr || bHasLine(pLine))
        return;
    // The loop does not stop at a match, because one listed line may take the first end and
    // another the second. The locked flag is not recomputed here.
    for (INT_PTR i = 0; i < m_aLimitLines.GetSize(); ++i)
    {
        CRPlaneLimitLine* pListed = pLineAt(i);
        if (pListed->m_pNext != nullptr && pListed->m_pPrev == nullptr)
        {
            if (pLine->m_Pnt2.bNear2D(pListed->m_Pnt1) && pLine->m_pNext == nullptr)
                vLink(pLine, pListed);
            else if (pLine->m_Pnt1.bNear2D(pListed->m_Pnt1) && pLine->m_pPrev == nullptr)
            {
                // Two first ends meet, so the new line's chain is turned until its second end lies
                // at the point; only then can it lead into pListed.
                vReverseChain(pLine, 2);
                vLink(pLine, pListed);
            }
        }
        else if (pListed->m_pNext == nullptr)
        {
            if (pLine->m_Pnt1.bNear2D(pListed->m_Pnt2) && pLine->m_pPrev == nullptr)
                vLink(pListed, pLine);
            else if (pLine->m_Pnt2.bNear2D(pListed->m_Pnt2) && pLine->m_pNext == nullptr)
            {
                vReverseChain(pLine, 1);
                vLink(pListed, pLine);
            }
        }
    }
    vAppendLine(pLine);
}

void CRPlaneLimitArea::vJoined(CRPlaneLimitLine*& pOut)
{
    m_pNew = nullptr;
    pOut = nullptr;
    // The flag is set before the surfaces update, because pGetChainLine and vGetChainPnts give
    // nothing while it is unset.
    m_bIsLocked = bIsChainClosed();
    if (m_bIsLocked && m_pMyParent != nullptr)
        for (int i = 0; i < m_pMyParent->nGetSurfaceCount(); ++i)
            m_pMyParent->pGetSurface(i)->vUpdate();
}

int CRPlaneLimitArea::nAddPnt(const CGPoint& p, CRPlaneLimitLine*& pOut)
{
    using kvlimitarea::vLink;
    pOut = m_pNew;
    if (m_bIsLocked)
        return 0;
    CRPlaneLimitLine* pMatched = nullptr;
    int nSide = 0;
    for (INT_PTR i = 0; i < m_aLimitLines.GetSize() && pMatched == nullptr; ++i)
    {
        const int nTest = pLineAt(i)->nTestFreeEnd(p);
        // A point on an end that is already linked is refused, since a third line there would not
        // fit a chain with one next and one previous link.
        if (nTest == -1)
            return 0;
        if (nTest == 1 || nTest == 2)
        {
            pMatched = pLineAt(i);
            nSide = nTest;
        }
    }
    CRPlaneLimitLine* pOpen = m_pNew;
    if (pMatched != nullptr)
    {
        // Recording starts at an existing free end: the new line gets this point on the side that
        // continues the chain, and its other end stays open for the next point.
        if (pOpen == nullptr)
        {
            auto* pLine = new CRPlaneLimitLine;
            if (nSide == 2)
            {
                pLine->vSetPnt1(p);
                if (pMatched->m_pNext == nullptr)
                    vLink(pMatched, pLine);
            }
            else
            {
                pLine->vSetPnt2(p);
                if (pMatched->m_pPrev == nullptr)
                    vLink(pLine, pMatched);
            }
            vAppendLine(pLine);
            pOut = m_pNew = pLine;
            return 1;
        }
        if (nSide == 2)
        {
            if (pOpen->m_pPrev == nullptr)
            {
                pOpen->vSetPnt1(p);
                vLink(pMatched, pOpen);
            }
            else if (pOpen->m_pNext == nullptr)
            {
                // The open line already has a predecessor, so only its second end can take the
                // point. That would join two second ends, so the matched chain is reversed first.
                pOpen->vSetPnt2(p);
                vReverseChain(pMatched, 1);
                vLink(pOpen, pMatched);
            }
        }
        else
        {
            if (pOpen->m_pNext == nullptr)
            {
                pOpen->vSetPnt2(p);
                vLink(pOpen, pMatched);
            }
            else if (pOpen->m_pPrev == nullptr)
            {
                pOpen->vSetPnt1(p);
                vReverseChain(pMatched, 2);
                vLink(pMatched, pOpen);
            }
        }
        vJoined(pOut);
        return 1;
    }
    if (pOpen != nullptr)
    {
        auto* pLine = new CRPlaneLimitLine;
        // Recording can run either way. If the open line hangs in front of a chain, its second end
        // is linked and the point becomes its first end, with the next line put before it.
        if (pOpen->m_pNext == nullptr)
        {
            pOpen->vSetPnt2(p);
            pLine->vSetPnt1(p);
            vLink(pOpen, pLine);
        }
        else if (pOpen->m_pPrev == nullptr)
        {
            pOpen->vSetPnt1(p);
            pLine->vSetPnt2(p);
            vLink(pLine, pOpen);
        }
        vAppendLine(pLine);
        pOut = m_pNew = pLine;
        return 1;
    }
    // A point that meets no free end may start a line only in an empty area. nAddLine, by
    // contrast, also accepts lines that touch nothing.
    if (m_aLimitLines.GetSize() > 0)
        return 0;
    auto* pFirst = new CRPlaneLimitLine;
    pFirst->vSetPnt1(p);
    vAppendLine(pFirst);
    pOut = m_pNew = pFirst;
    return 1;
}

int CRPlaneLimitArea::nAddLine(const CGPoint& p1, const CGPoint& p2, CRPlaneLimitLine*& pOut)
{
    return kvlimitarea::nAddMatchedLine(*this, p1, p2, pOut, [this](const CGPoint& p, CRPlaneLimitLine*& pLine) {
        return kvlimitarea::nMatchEachLine(*this, p, pLine);
    });
}

namespace kvlimitarea
{
// Lines k = 0 … nLines - 1 from ends(k) as nAddLine one after another adds
// them, up to the first refused.
template <class FEnds> int nAddEachLine(CRPlaneLimitArea& area, INT_PTR nLines, const FEnds& ends, CObArray& aAdded)
{
    CEndGrid grid(area);
    const auto fMatch = [&grid](const CGPoint& p, CRPlaneLimitLine*& pLine) { return grid.nMatch(p, pLine); };
    int nStatus = 0;
    for (INT_PTR k = 0; k < nLines; ++k)
    {
        CRPlaneLimitLine* pLine = nullptr;
        const auto [p1, p2] = ends(k);
        nStatus = nAddMatchedLine(area, p1, p2, pLine, fMatch);
        if (nStatus == 0)
            break;
        // The new line is entered at once, so that the next one can find its ends. Its index is
        // the last because nAddMatchedLine appends.
        grid.vAddLine(area.m_aLimitLines.GetSize() - 1);
        aAdded.Add(pLine);
    }
    return nStatus;
}
}

// Four points with bClose on an empty area give four lines, the last from point 3 to point 0
// through the modulo, with answers 1, 1, 1 and 3. If the loop closes earlier, the next line is
// refused and the result is 0, though the lines before it stay added.
int CRPlaneLimitArea::nAddLines(const CGPointArray& aPnts, bool bClose, CObArray& aAdded)
{
    const INT_PTR n = aPnts.GetSize();
    return kvlimitarea::nAddEachLine(
        *this, bClose ? n : std::max<INT_PTR>(n - 1, 0),
        [&aPnts, n](INT_PTR k) { return std::pair<const CGPoint&, const CGPoint&>(aPnts[k], aPnts[(k + 1) % n]); },
        aAdded);
}

// An odd point at the end has no partner and is ignored by the division.
int CRPlaneLimitArea::nAddLinePairs(const CGPointArray& aEnds, CObArray& aAdded)
{
    return kvlimitarea::nAddEachLine(
        *this, aEnds.GetSize() / 2,
        [&aEnds](INT_PTR k) { return std::pair<const CGPoint&, const CGPoint&>(aEnds[2 * k], aEnds[2 * k + 1]); },
        aAdded);
}

int CRPlaneLimitArea::nTestPnt(const CGPoint& p) const
{
    for (INT_PTR i = 0; i < m_aLimitLines.GetSize(); ++i)
    {
        const int nTest = pLineAt(i)->nTestFreeEnd(p);
        if (nTest == 1 || nTest == 2)
            return 2;
        if (nTest == -1)
            return 1;
    }
    return 0;
}

CRPlaneLimitLine* CRPlaneLimitArea::pFindLineAt(const CGPoint& p) const
{
    for (INT_PTR i = 0; i < m_aLimitLines.GetSize(); ++i)
        if (pLineAt(i)->nPntOnLine(p) != 0)
            return pLineAt(i);
    return nullptr;
}

// Steps beyond the line count go round again: in a loop of four lines, 5 steps give the same line
// as 1.
CRPlaneLimitLine* CRPlaneLimitArea::pGetChainLine(int nSteps) const
{
    if (!m_bIsLocked || m_aLimitLines.GetSize() == 0)
        return nullptr;
    CRPlaneLimitLine* pLine = pLineAt(0);
    for (int i = 0; i < nSteps && pLine != nullptr; ++i)
        pLine = pLine->m_pNext;
    return pLine;
}

void CRPlaneLimitArea::vGetChainLinePnts(CGPoint& pt1, CGPoint& pt2, int nSteps) const
{
    // While the area is unlocked both points keep the values the caller passed in.
    if (CRPlaneLimitLine* pLine = pGetChainLine(nSteps))
        pLine->vGetPnts(pt1, pt2);
}

void CRPlaneLimitArea::vGetOutline(CGPointArray& aResult) const
{
    if (!bIsChainClosed())
        return;
    CRPlaneLimitLine* pLine = pLineAt(0);
    for (INT_PTR k = 0; k < m_aLimitLines.GetSize(); ++k, pLine = pLine->m_pNext)
        if (k % 2 == 0)
        {
            aResult.Add(pLine->m_Pnt1);
            aResult.Add(pLine->m_Pnt2);
        }
    // With an odd count the last line taken ends at the starting corner. A triangle gives P0, P1,
    // P2, P0, and the repeat is dropped.
    if (aResult.GetSize() > 1 && aResult[aResult.GetSize() - 1].bEqual(aResult[0]))
        aResult.RemoveAt(aResult.GetSize() - 1);
}

// Both ends of each line are added, so shared corners come twice: four lines give eight points.
void CRPlaneLimitArea::vGetChainPnts(CGPointArray& aResult) const
{
    if (!m_bIsLocked || m_aLimitLines.GetSize() == 0)
        return;
    CRPlaneLimitLine* pLine = pLineAt(0);
    for (INT_PTR k = 0; k < m_aLimitLines.GetSize() && pLine != nullptr; ++k, pLine = pLine->m_pNext)
    {
        aResult.Add(pLine->m_Pnt1);
        aResult.Add(pLine->m_Pnt2);
    }
}

// Gives the ends in list order, two per line, the layout nAddLinePairs reads.
void CRPlaneLimitArea::vGetAllEnds(CGPointArray& aResult) const
{
    for (INT_PTR i = 0; i < m_aLimitLines.GetSize(); ++i)
    {
        aResult.Add(pLineAt(i)->m_Pnt1);
        aResult.Add(pLineAt(i)->m_Pnt2);
    }
}

void CRPlaneLimitArea::vGetOpenEnds(CGPointArray& aResult) const
{
    for (INT_PTR i = 0; i < m_aLimitLines.GetSize(); ++i)
    {
        if (pLineAt(i)->m_pNext == nullptr)
            aResult.Add(pLineAt(i)->m_Pnt2);
        if (pLineAt(i)->m_pPrev == nullptr)
            aResult.Add(pLineAt(i)->m_Pnt1);
    }
}

void CRPlaneLimitArea::vAppendLines(CObArray& aResult) const { vAppendArray(aResult, m_aLimitLines); }

void CRPlaneLimitArea::vMakeCounterClockwise()
{
    if (!bIsChainClosed())
        return;
    CGPointArray aStarts;
    CRPlaneLimitLine* pFirst = pLineAt(0);
    CRPlaneLimitLine* pLine = pFirst;
    for (INT_PTR k = 0; k < m_aLimitLines.GetSize(); ++k, pLine = pLine->m_pNext)
        aStarts.Add(pLine->m_Pnt1);
    // The inside lies left of the first edge when a point just right of its
    // middle is outside.
    if (!kvsurfgeom::bRightOfFirstEdgeInside(aStarts))
        return;
    // Goes by list position, because the links themselves change direction as lines are reversed.
    // A loop that already runs counter-clockwise never gets here and keeps its listed order.
    for (INT_PTR i = 0; i < m_aLimitLines.GetSize(); ++i)
        pLineAt(i)->vReverse();
    // The chain is gathered in a second array before the list is emptied, since the walk needs the
    // line count. The same line stays first.
    CRObAr aChain;
    pLine = pFirst;
    for (INT_PTR k = 0; k < m_aLimitLines.GetSize(); ++k, pLine = pLine->m_pNext)
        aChain.Add(pLine);
    m_aLimitLines.RemoveAll();
    vAppendArray(m_aLimitLines, aChain);
}

int CRPlaneLimitArea::nGetLayer() { return m_pMyParent != nullptr ? m_pMyParent->nGetLayer() : CRObject::nGetLayer(); }

void CRPlaneLimitArea::vSetLayer(int nLayer)
{
    if (m_pMyParent != nullptr)
        m_pMyParent->vSetLayer(nLayer);
    else
        CRObject::vSetLayer(nLayer);
}

// Swaps pointers to copied objects for their counterparts, aOld and aNew being matched by
// position. The list's own entries are not mapped, only the references held by the area and its
// lines.
void CRPlaneLimitArea::vUpdateRefs(CObArray& aOld, CObArray& aNew)
{
    m_pNew = static_cast<CRPlaneLimitLine*>(pMapCopied(m_pNew, aOld, aNew));
    m_pMyParent = static_cast<CRRoofPlane*>(pMapCopied(m_pMyParent, aOld, aNew));
    for (INT_PTR i = 0; i < m_aLimitLines.GetSize(); ++i)
        pLineAt(i)->vUpdateRefs(aOld, aNew);
}

void CRPlaneLimitArea::vMoveLinesTo(CRRoofPlane* pOther)
{
    if (pOther == nullptr)
        return;
    for (INT_PTR i = 0; i < m_aLimitLines.GetSize(); ++i)
        pOther->vInsertLine(pLineAt(i));
    // Drops the pointers without deleting: the lines now belong to the other plane, and this
    // area's destructor must not reach them.
    m_aLimitLines.RemoveAll();
    m_pNew = nullptr;
}

void CRPlaneLimitArea::vPrepareDelete()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    // Runs backwards so that RemoveAt does not shift lines still to be visited. Without a document
    // there is no selection, and the lines stay listed for the destructor to delete.
    for (INT_PTR i = m_aLimitLines.GetSize() - 1; i >= 0; --i)
    {
        CRPlaneLimitLine* pLine = pLineAt(i);
        pLine->vDetach();
        if (pSelection != nullptr && bContains(*pSelection, pLine))
            m_aLimitLines.RemoveAt(i);
    }
}
