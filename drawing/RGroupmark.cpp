// The group mark's model: its stored form, the links to its trusses, how a
// group grows from candidate trusses, merges with a neighbour and regroups,
// and the geometry of its mark line and text box.
#include "drawing/RGroupmark.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RSelAr.h"
#include "designlink/TrussSpacing.h"
#include "drawing/RGroupmarkDlg.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RCommon.h"
#include "project/RLayers.h"
#include "runtime/AppUtils.h"
#include "truss/Truss.h"
#include "views/DegMath.h"
#include "views/RMoveGroupmark.h"

#include <cmath>
#include <limits>

// Keeps a mark that covers a row of like trusses, linked both ways: the mark lists its trusses,
// and each listed truss points back to the mark under the mark's cassette. vAppendTruss sets both
// sides, so growing, merging and loading go through it. Loading runs in two steps, because
// Serialize reads array positions and vResolveLinks turns them into pointers afterwards. vBuild
// and bMerge decide membership with the same tests of kind, layer visibility, adjacency and, when
// the spacing flag is set, spacing. The mark line is worked out afresh from the outermost trusses
// on each request, and the stored line and text offsets are relative to it.
IMPLEMENT_SERIAL(CRGroupmark, CObject, 0)

namespace kvgroupmark
{
// The first five are positions in the document's common settings. The nFormat values are the
// lowest document format versions that hold the field in question.
constexpr int nFlagShowSpacing = 19;
constexpr int nRealReach = 39;
constexpr int nIntMinTrusses = 71;
constexpr int nIntDirection = 309;
constexpr int nIntViewMask = 334;
constexpr short nFormatCassette = 556;
constexpr short nFormatViewMask = 480;
constexpr short nFormatDirection = 175;
constexpr double dParallelTol = 0.005;

// Directions equal or opposite within the tolerance.
bool bParallel(double a, double b, double dTol)
{
    // Directions 10 and 190 differ by 180 and count as parallel; 359.999 and 0 differ by 359.999,
    // which the last test catches. The angles must lie within one full turn of each other, since a
    // difference of 540 matches none of the tests.
    const double d = std::fabs(a - b);
    return d < dTol || std::fabs(d - 180.0) < dTol || std::fabs(d - 360.0) < dTol;
}

CKapDoc* pDoc() { return pGetActiveDoc(); }

bool bShowSpacing(CKapDoc* pDocument)
{
    return pDocument != nullptr && pDocument->pGetCommon()->bGetFlag(nFlagShowSpacing) != 0;
}

double dAbsReach(CKapDoc* pDocument)
{
    return pDocument != nullptr ? std::fabs(pDocument->pGetCommon()->dGetReal(nRealReach)) : 0.0;
}

bool bLayerShown(CRTruss* pTruss)
{
    // Without a document or truss the layer counts as shown, so the visibility comparisons in
    // bJoins and bMerge still get an answer.
    CKapDoc* pDocument = pDoc();
    if (pDocument == nullptr || pTruss == nullptr)
        return true;
    return pDocument->pGetLayers()->bIsLayerShown(pTruss->nGetLayer(), nGetActiveFrameLayer());
}

void SideSegment(CRTruss* pTruss, CGPoint& a, CGPoint& b)
{
    pTruss->GetSidePnt(a, -1, 0, 1);
    pTruss->GetSidePnt(b, -1, 1, 1);
}

bool bSameKind(CRTruss* p, CRTruss* q)
{
    // Marks are compared without regard to case, and two trusses running in opposite directions
    // can still be the same kind.
    return p->m_strMark.CompareNoCase(q->m_strMark) == 0
        && bParallel(p->dGetAngle(), q->dGetAngle(), dParallelTol) && p->m_Type == q->m_Type;
}

// The nearest parallel distance from the truss's extent line to the trusses.
double dExtentDistance(CRTruss* pTruss, const CRTrussAr& aTrusses)
{
    // The huge default means that a truss with no parallel neighbour fails the spacing comparisons
    // in bJoins and bMerge.
    CGLine line;
    pTruss->GetExtentLine(line);
    return CRGroupmark::dGetNearestParallel(line, aTrusses, std::numeric_limits<double>::max());
}

CGPoint ptPolar(const CGPoint& p, double dDist, double dAngle)
{
    CGPoint q = p;
    vPolarPnt(p, dDist, dAngle, q);
    return q;
}
} // namespace kvgroupmark

// nMask is written only when the result is true. For a mark the answer comes from its trusses, not
// from the mark's own m_nViewMask. It is false when the mark is empty, its first entry is null or
// two trusses differ; later null entries are skipped.
bool bGetMemberViewMask(CRObject* pObject, int& nMask)
{
    if (auto* pMark = dynamic_cast<CRGroupmark*>(pObject))
    {
        const CRTrussAr& aTrusses = pMark->aGetTrusses();
        if (aTrusses.GetSize() == 0 || aTrusses.pGetTruss(0) == nullptr)
            return false;
        const int nCommon = aTrusses.pGetTruss(0)->nGetViewMask();
        for (INT_PTR i = 1; i < aTrusses.GetSize(); ++i)
            if (aTrusses.pGetTruss(i) != nullptr && aTrusses.pGetTruss(i)->nGetViewMask() != nCommon)
                return false;
        nMask = nCommon;
        return true;
    }
    if (auto* pTruss = dynamic_cast<CRTruss*>(pObject))
    {
        nMask = pTruss->nGetViewMask();
        return true;
    }
    return false;
}

// Measures from the middle of each nearly parallel truss's extent line to its foot on the given
// line, and skips trusses whose foot falls outside the segment. The default is returned when
// nothing qualifies but is no upper limit: with a default of 500 and a single truss at 600 the
// result is 600.
double CRGroupmark::dGetNearestParallel(const CGLine& line, const CRTrussAr& aTrusses, double dDefault)
{
    const double dLineAngle = ::dGetAngle(line.m_ptStart, line.m_ptEnd);
    double dBest = dDefault;
    bool bFound = false;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        if (pTruss == nullptr || !kvgroupmark::bParallel(pTruss->dGetAngle(), dLineAngle, 0.1))
            continue;
        CGLine extent;
        pTruss->GetExtentLine(extent);
        const CGPoint m = extent.GetMidPnt();
        CGPoint foot;
        if (!bGetFootPntOnSegment(line.m_ptStart, line.m_ptEnd, m, foot))
            continue;
        const double d = m.dDist(foot);
        if (!bFound || d < dBest)
            dBest = d;
        bFound = true;
    }
    return dBest;
}

// Direction and view mask start from the active document's settings; without an active document
// they keep their initial values from the class.
CRGroupmark::CRGroupmark(CRObject* pCassette) : m_pCassette(pCassette)
{
    if (CKapDoc* pDocument = kvgroupmark::pDoc())
    {
        m_nDirection = pDocument->pGetCommon()->nGetInt(kvgroupmark::nIntDirection);
        m_nViewMask = pDocument->pGetCommon()->nGetInt(kvgroupmark::nIntViewMask);
    }
}

CRGroupmark::~CRGroupmark()
{
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = m_aTrusses.pGetTruss(i);
        // A truss may by now belong to another mark under the same cassette, so its link is
        // cleared only while it still points here. The trusses themselves are not deleted.
        if (pTruss != nullptr && pTruss->pGetGroupmark(m_pCassette) == this)
            pTruss->vClearGroupmark(m_pCassette);
    }
    m_aTrusses.RemoveAll();
    m_aTextBox.RemoveAll();
}

void CRGroupmark::Serialize(CArchive& ar)
{
    CKapDoc* pDocument = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    // The document supplies both the format version and the arrays whose positions are stored, so
    // nothing can be read or written without it.
    if (pDocument == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    const short nFormat = pDocument->m_nFormatVersion;
    if (ar.IsStoring())
    {
        // Each version test must match its counterpart in the reading half, or every later field
        // shifts. Format 200 holds the direction but no view mask or cassette, 500 adds the view
        // mask and 560 the cassette position as well.
        if (nFormat >= kvgroupmark::nFormatCassette)
        {
            const int nIndex = m_pCassette != nullptr ? (int)iFindInArray(*pDocument->pGetCassetteAr(), m_pCassette)
                                                      : -1;
            ar << nIndex;
        }
        ar << (int)m_aTrusses.GetSize();
        for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
            ar << (int)iFindInArray(*pDocument->pGetTrussAr(), m_aTrusses.GetAt(i));
        m_TextOffset.Serialize(ar);
        ar << m_dLineOffset;
        // An older reader does not expect the direction, so a file saved in
        // its format leaves it out.
        if (nFormat >= kvgroupmark::nFormatDirection)
            ar << (short)m_nDirection;
        if (nFormat >= kvgroupmark::nFormatViewMask)
            ar << (int)m_nViewMask;
        return;
    }
    // Positions are only noted here; m_pCassette and m_aTrusses stay as they are until
    // vResolveLinks runs.
    m_nCassetteIndex = -1;
    if (nFormat >= kvgroupmark::nFormatCassette)
        ar >> m_nCassetteIndex;
    int nCount = 0;
    ar >> nCount;
    m_anTrussIndexes.RemoveAll();
    for (int i = 0; i < nCount; ++i)
    {
        int nIndex = -1;
        ar >> nIndex;
        m_anTrussIndexes.Add(nIndex);
    }
    m_TextOffset.Serialize(ar);
    ar >> m_dLineOffset;
    if (nFormat >= kvgroupmark::nFormatDirection)
    {
        short nDirection = 0;
        ar >> nDirection;
        // A direction outside 0 to 3 is dropped, and the one set by the constructor stays.
        if (nDirection >= 0 && nDirection <= 3)
            m_nDirection = nDirection;
    }
    if (nFormat >= kvgroupmark::nFormatViewMask)
    {
        int nMask = 0;
        ar >> nMask;
        m_nViewMask = nMask;
    }
}

void CRGroupmark::vResolveLinks(CKapDoc* pDocument)
{
    if (pDocument == nullptr)
        return;
    // The cassette must be set before the trusses are appended, because vAppendTruss registers the
    // mark in each truss under m_pCassette.
    CRObAr* pCassettes = pDocument->pGetCassetteAr();
    if (m_nCassetteIndex >= 0 && m_nCassetteIndex < pCassettes->GetSize())
        m_pCassette = static_cast<CRObject*>(pCassettes->GetAt(m_nCassetteIndex));
    CRTrussAr* pTrusses = pDocument->pGetTrussAr();
    for (INT_PTR i = 0; i < m_anTrussIndexes.GetSize(); ++i)
    {
        const int nIndex = m_anTrussIndexes[i];
        // A position outside the array or at an empty slot is skipped, so the mark may end up with
        // fewer trusses than were stored.
        if (nIndex < 0 || nIndex >= pTrusses->GetSize() || pTrusses->pGetTruss(nIndex) == nullptr)
            continue;
        vAppendTruss(pTrusses->pGetTruss(nIndex));
    }
    // With the noted positions gone, a second call appends nothing twice.
    m_anTrussIndexes.RemoveAll();
    m_nCassetteIndex = -1;
}

void CRGroupmark::vAdd(CKapDoc* pDocument)
{
    if (pDocument != nullptr)
        pDocument->vAddGroupmark(this);
}

void CRGroupmark::vAppendTruss(CRTruss* pTruss)
{
    // The truss must not be null, and m_pCassette must already be final, since the link is later
    // looked up and cleared under that same key.
    pTruss->vSetGroupmark(this, m_pCassette);
    m_aTrusses.Add(pTruss);
}

void CRGroupmark::vRemoveTruss(CRTruss* pTruss)
{
    // Changes the mark's list alone; the truss's own link to the mark is left to the caller.
    // Running backwards keeps RemoveAt from skipping an entry.
    for (INT_PTR i = m_aTrusses.GetSize() - 1; i >= 0; --i)
        if (m_aTrusses.GetAt(i) == pTruss)
            m_aTrusses.RemoveAt(i);
}

bool CRGroupmark::bIsLargeEnough() const
{
    CKapDoc* pDocument = kvgroupmark::pDoc();
    // Without an active document the minimum is 0, so even an empty mark is large enough.
    const int nMin = pDocument != nullptr ? pDocument->pGetCommon()->nGetInt(kvgroupmark::nIntMinTrusses) : 0;
    return m_aTrusses.GetSize() >= nMin;
}

double CRGroupmark::dGetSpacing() const { return dGetCommonSpacingOfTrusses(kvgroupmark::pDoc(), m_aTrusses); }

// The list must hold a truss when the spacing flag is set. A single truss then takes its nearest
// parallel candidate as spacing, limited by the reach setting: with a setting of 1200, a neighbour
// at 625 gives 626, one at 1500 gives 1201.
double CRGroupmark::dGetReach(const CRTrussAr& aCandidates) const
{
    CKapDoc* pDocument = kvgroupmark::pDoc();
    double dReach = kvgroupmark::dAbsReach(pDocument);
    if (kvgroupmark::bShowSpacing(pDocument))
    {
        if (m_aTrusses.GetSize() < 2)
        {
            CGLine line;
            m_aTrusses.pGetTruss(0)->GetExtentLine(line);
            dReach = std::min(dReach, dGetNearestParallel(line, aCandidates, dReach));
        }
        else
            dReach = dGetSpacing();
    }
    // bIsAdjacent compares with a strict less-than, so the extra 1.0 lets in a truss lying exactly
    // at the spacing.
    return dReach + 1.0;
}

bool CRGroupmark::bJoins(CRTruss* pSeed, CRTruss* pCandidate, double dReach, bool bSeedShown) const
{
    if (pCandidate == nullptr || !kvgroupmark::bSameKind(pSeed, pCandidate))
        return false;
    // Shown and hidden trusses never share a group through this test: the candidate's visibility
    // must equal the seed's.
    if (kvgroupmark::bLayerShown(pCandidate) != bSeedShown || !bIsAdjacent(pCandidate, dReach))
        return false;
    // dReach already contains the extra 1.0: a spacing of 625 arrives as 626, and extent distances
    // from 624.5 to 627.5 pass.
    if (kvgroupmark::bShowSpacing(kvgroupmark::pDoc()))
        return std::fabs(kvgroupmark::dExtentDistance(pCandidate, m_aTrusses) - dReach) <= 1.5;
    return true;
}

// Trusses that join are taken out of aCandidates and those that don't fit stay in it, which
// vRegroup relies on. Pass a copy if the array is still needed.
void CRGroupmark::vBuild(CRTrussAr& aCandidates)
{
    if (m_aTrusses.GetSize() == 0)
    {
        while (aCandidates.GetSize() > 0 && aCandidates.GetAt(0) == nullptr)
            aCandidates.RemoveAt(0);
        if (aCandidates.GetSize() == 0)
            return;
        vAppendTruss(aCandidates.pGetTruss(0));
        // The seed has to leave the candidates before dGetReach runs, or it would find itself at
        // distance 0.
        aCandidates.RemoveAt(0);
    }
    CRTruss* pSeed = m_aTrusses.pGetTruss(0);
    if (pSeed == nullptr)
        return;
    const bool bSeedShown = kvgroupmark::bLayerShown(pSeed);
    // The reach is fixed once before growing, so trusses that join cannot change the spacing asked
    // of the next ones.
    const double dReach = dGetReach(aCandidates);
    // A truss that joins can bring others into reach, so passes repeat until one adds nothing.
    // With a seed at 0, candidates at 600 and 1200 and a reach of 626, the first pass refuses 1200
    // and takes 600, and the second takes 1200.
    for (bool bAdded = true; bAdded;)
    {
        bAdded = false;
        for (INT_PTR i = aCandidates.GetSize() - 1; i >= 0; --i)
        {
            CRTruss* pCandidate = aCandidates.pGetTruss(i);
            if (!bJoins(pSeed, pCandidate, dReach, bSeedShown))
                continue;
            vAppendTruss(pCandidate);
            aCandidates.RemoveAt(i);
            bAdded = true;
        }
    }
}

bool CRGroupmark::bIsAdjacent(CRTruss* pTruss, double dDist) const
{
    if (pTruss == nullptr)
        return false;
    CGPoint t0, t1;
    kvgroupmark::SideSegment(pTruss, t0, t1);
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
    {
        CRTruss* pMember = m_aTrusses.pGetTruss(i);
        // Members of this type are passed over, so a truss cannot become adjacent through them.
        if (pMember == nullptr || (pMember->m_Type.m_nFamily == 5 && pMember->m_Type.m_nVariant == 10))
            continue;
        CGPoint g0, g1, foot;
        kvgroupmark::SideSegment(pMember, g0, g1);
        // Testing the midpoints both ways lets a short truss beside one end of a long one count,
        // although the long one's midpoint has no foot on the short one.
        const bool bOverlap = bGetFootPntOnSegment(t0, t1, g0.GetMid(g1), foot)
                           || bGetFootPntOnSegment(g0, g1, t0.GetMid(t1), foot);
        // One end point is enough for the distance, as callers have compared directions through
        // bSameKind beforehand.
        if (bOverlap && dDistPntLine(t0, t1, g0) < dDist)
            return true;
    }
    return false;
}

void CRGroupmark::vTakeOver(CRGroupmark* pOther)
{
    for (INT_PTR i = pOther->m_aTrusses.GetSize() - 1; i >= 0; --i)
    {
        CRTruss* pTruss = pOther->m_aTrusses.pGetTruss(i);
        if (pTruss == nullptr)
            continue;
        // The old link is cleared under the other mark's cassette, which may differ from this
        // one's, so the other's m_pCassette may be reset only after the loop.
        pTruss->vClearGroupmark(pOther->m_pCassette);
        vAppendTruss(pTruss);
    }
    pOther->m_pCassette = nullptr;
    pOther->m_aTrusses.RemoveAll();
}

// On true the other mark is empty but still exists; on false both marks are unchanged. An empty
// mark takes everything over without comparing and keeps its own cassette.
bool CRGroupmark::bMerge(CRGroupmark* pOther)
{
    if (pOther == nullptr || pOther == this)
        return false;
    if (m_aTrusses.GetSize() == 0)
    {
        vTakeOver(pOther);
        return true;
    }
    if (pOther->m_aTrusses.GetSize() == 0)
        return true;
    CRTruss* pFirst = m_aTrusses.pGetTruss(0);
    CRTruss* pOtherFirst = pOther->m_aTrusses.pGetTruss(0);
    if (m_pCassette != pOther->m_pCassette || pFirst == nullptr || pOtherFirst == nullptr
        || !kvgroupmark::bSameKind(pFirst, pOtherFirst))
        return false;
    CKapDoc* pDocument = kvgroupmark::pDoc();
    const bool bSpacing = kvgroupmark::bShowSpacing(pDocument);
    const double dSpacing = bSpacing ? dGetSpacing() : 0.0;
    // Groups spaced 625 and 625.4 may merge; 625 and 626 may not.
    if (bSpacing && std::fabs(dSpacing - pOther->dGetSpacing()) > 0.5)
        return false;
    if (kvgroupmark::bLayerShown(pFirst) != kvgroupmark::bLayerShown(pOtherFirst))
        return false;
    const double dReach = (bSpacing ? dSpacing : kvgroupmark::dAbsReach(pDocument)) + 1.0;
    // One truss of this mark that is adjacent to the other group, and at the right distance when
    // spacing counts, is enough to merge the whole groups.
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = m_aTrusses.pGetTruss(i);
        if (!pOther->bIsAdjacent(pTruss, dReach))
            continue;
        if (bSpacing && std::fabs(kvgroupmark::dExtentDistance(pTruss, pOther->m_aTrusses) - dReach) > 1.5)
            continue;
        vTakeOver(pOther);
        return true;
    }
    return false;
}

void CRGroupmark::vRegroup(CRTrussAr& aTrusses)
{
    // Without an active child window in the main frame nothing is regrouped.
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (pMain == nullptr || pMain->MDIGetActive() == nullptr)
        return;
    CRTrussAr aWork;
    // The old members are offered to vBuild as candidates, so the first of them becomes the seed
    // again and the mark keeps its place.
    aWork.Copy(m_aTrusses);
    m_aTrusses.RemoveAll();
    vBuild(aWork);
    // What vBuild left over no longer belongs to the mark, but still points to it until cleared
    // here.
    for (INT_PTR i = 0; i < aWork.GetSize(); ++i)
    {
        CRTruss* pTruss = aWork.pGetTruss(i);
        if (pTruss != nullptr && pTruss->pGetGroupmark(m_pCassette) == this)
            pTruss->vClearGroupmark(m_pCassette);
    }
    // Only trusses without a mark under this cassette are offered, including those just released
    // if the caller lists them. The separate array leaves the caller's own intact.
    CRTrussAr aNew;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        if (pTruss != nullptr && pTruss->pGetGroupmark(m_pCassette) == nullptr)
            aNew.Add(pTruss);
    }
    vBuild(aNew);
}

// Without a context visibility is ignored; with one, hidden trusses are passed over and the result
// is false if none is left. A single eligible truss is returned as both first and last.
bool CRGroupmark::GetExtremeTrusses(CRTruss*& pFirst, CRTruss*& pLast, CRDrawContext* pContext) const
{
    pFirst = pLast = nullptr;
    CRTruss* pRef = nullptr;
    for (INT_PTR i = 0; i < m_aTrusses.GetSize() && pRef == nullptr; ++i)
        pRef = m_aTrusses.pGetTruss(i);
    if (pRef == nullptr)
        return false;
    const CGPoint ptCentre = pRef->pGetPnt(0)->GetMid(*pRef->pGetPnt(1));
    const double dTurn = pRef->dGetAngle() - 90.0;
    double dMin = 0.0, dMax = 0.0;
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = m_aTrusses.pGetTruss(i);
        if (pTruss == nullptr || (pContext != nullptr && !pTruss->bVisibleInDC(pContext)))
            continue;
        CGPoint q;
        vRotateCGPoint(ptCentre, pTruss->pGetPnt(0)->GetMid(*pTruss->pGetPnt(1)), dTurn, q);
        if (pFirst == nullptr || q.x < dMin)
        {
            pFirst = pTruss;
            dMin = q.x;
        }
        if (pLast == nullptr || q.x > dMax)
        {
            pLast = pTruss;
            dMax = q.x;
        }
    }
    return pFirst != nullptr;
}

bool CRGroupmark::GetMarkLine(CRTruss* pFirst, CRTruss* pLast, CGPoint& ptStart, CGPoint& ptEnd) const
{
    // If either truss is missing, both are looked up again and the one passed in is replaced.
    if ((pFirst == nullptr || pLast == nullptr) && !GetExtremeTrusses(pFirst, pLast))
        return false;
    // The line runs through the middle of the shorter truss; at equal length pLast is used.
    CRTruss* pShort = pLast->dGetLength() > pFirst->dGetLength() ? pFirst : pLast;
    CGPoint M = pShort->pGetPnt(0)->GetMid(*pShort->pGetPnt(1));
    if (pShort->m_Type.m_nFamily == 2 && pShort->m_Type.m_nVariant == 2)
        M = kvgroupmark::ptPolar(M, pShort->dGetPlanLength() / 6.0, pShort->dGetAngle());
    // For this type the point moves a sixth of the plan length along the truss, so 1000 for a
    // length of 6000.
    const double A = pFirst->dGetAngle();
    CGPoint a0, a1, b0, b1;
    kvgroupmark::SideSegment(pFirst, a0, a1);
    kvgroupmark::SideSegment(pLast, b0, b1);
    const CGPoint M2 = kvgroupmark::ptPolar(M, 1000.0, A + 90.0);
    double x = 0.0, y = 0.0;
    // Each end falls back to M when its side line gives no intersection.
    ptStart = M;
    ptEnd = M;
    if (iIntersectLines(a0.x, a0.y, a1.x, a1.y, M.x, M.y, M2.x, M2.y, x, y) != 0)
        ptStart = CGPoint(x, y, M.z);
    if (iIntersectLines(b0.x, b0.y, b1.x, b1.y, M.x, M.y, M2.x, M2.y, x, y) != 0)
        ptEnd = CGPoint(x, y, M.z);
    const double L = ptStart.dDist(ptEnd);
    const double dAcross = ::dGetAngle(ptStart, ptEnd) + 90.0;
    // The line is set off by a twentieth of its length plus the user's offset: length 4000 and
    // offset 100 give 300. Both ends shift alike, so the line's angle does not depend on
    // m_dLineOffset.
    const double dShift = L * 0.05 + m_dLineOffset;
    ptStart = kvgroupmark::ptPolar(ptStart, dShift, dAcross);
    ptEnd = kvgroupmark::ptPolar(ptEnd, dShift, dAcross);
    return true;
}

double CRGroupmark::dGetLineAngle() const
{
    CGPoint a, b;
    if (!GetMarkLine(nullptr, nullptr, a, b))
        return 0.0;
    return ::dGetAngle(a, b);
}

int CRGroupmark::bAdjustTo(const CGPoint& p)
{
    CGPoint a, b;
    if (!GetMarkLine(nullptr, nullptr, a, b))
        return FALSE;
    return bProjectsOntoSegment(p, a, b) ? TRUE : FALSE;
}

// 1 stands for the line and 2 for the text. Until the text box has four corners the line is hit;
// after that the nearer one wins, and the text wins a tie.
int CRGroupmark::nHitPart(const CGPoint& p) const
{
    CGPoint a, b;
    const double d1 = GetMarkLine(nullptr, nullptr, a, b) ? dDistPntSegment(p, a, b) : 0.0;
    if (m_aTextBox.GetSize() < 4)
        return 1;
    // Distance to the text is taken from the box's centre line, between the middles of two
    // opposite sides, not from its outline.
    const double d2 = dDistPntSegment(p, m_aTextBox[0].GetMid(m_aTextBox[3]), m_aTextBox[1].GetMid(m_aTextBox[2]));
    return d2 > d1 ? 1 : 2;
}

CGMoveObject* CRGroupmark::pNewMoveObject(const CGPoint& ptGrab)
{
    if (nHitPart(ptGrab) == 1)
        return new CRMoveGroupmarkLine(this, ptGrab);
    return new CRMoveGroupmarkText(this);
}

CGPoint CRGroupmark::GetLineOffsetVector() const
{
    // Uses the same across direction as GetMarkLine but leaves out the twentieth of the length, so
    // it is the user's share of the shift alone.
    return kvgroupmark::ptPolar(CGPoint(), m_dLineOffset, dGetLineAngle() + 90.0);
}

void CRGroupmark::vSetLineOffset(const CGPoint& v)
{
    CGPoint q;
    // Turning the vector back by the line's angle puts the across part into y; movement along the
    // line is dropped. At a line angle of 90, the vector (-50, 7) becomes (7, 50) and the offset
    // 50.
    vRotateCGPoint(CGPoint(), v, -dGetLineAngle(), q);
    m_dLineOffset = q.y;
}

CGPoint CRGroupmark::GetTextOffsetVector() const
{
    CGPoint q;
    // The offset is stored relative to the line, so the text turns along with it; z is carried
    // over unturned.
    vRotateCGPoint(CGPoint(), m_TextOffset, dGetLineAngle(), q);
    q.z = m_TextOffset.z;
    return q;
}

void CRGroupmark::vSetTextOffset(const CGPoint& v)
{
    CGPoint q;
    vRotateCGPoint(CGPoint(), v, -dGetLineAngle(), q);
    q.z = v.z;
    m_TextOffset = q;
}

// Selected objects that are not group marks are ignored, and no selection counts as agreement.
bool CRGroupmark::bSameDirection(CRSelAr* pSelection) const
{
    if (pSelection == nullptr)
        return true;
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
    {
        auto* pMark = dynamic_cast<CRGroupmark*>(pSelection->GetAt(i));
        if (pMark != nullptr && pMark->m_nDirection != m_nDirection)
            return false;
    }
    return true;
}

int CRGroupmark::bEditProperties(CRSelAr* pSelection)
{
    CArray<CRGroupmark*, CRGroupmark*> aMarks;
    if (pSelection != nullptr)
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (auto* pMark = dynamic_cast<CRGroupmark*>(pSelection->GetAt(i)))
                aMarks.Add(pMark);
    // This mark is edited by itself only when the selection holds no marks; otherwise the selected
    // marks alone are changed.
    if (aMarks.GetSize() == 0)
        aMarks.Add(this);
    CRGroupmark* pFirst = aMarks[0];
    CRGroupmarkDlg dlg;
    // -1 tells the dialog that the directions differ. If it is still -1 on OK, each mark keeps its
    // own direction, yet the result is TRUE.
    dlg.m_nDirection = pFirst->bSameDirection(pSelection) ? pFirst->m_nDirection : -1;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    if (dlg.m_nDirection >= 0)
        for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
            aMarks[i]->m_nDirection = dlg.m_nDirection;
    return TRUE;
}
