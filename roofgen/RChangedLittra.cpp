/*
 * Cuts trusses where walls or a trimmer cross them, adds short filler pieces and then hands out
 * marks again. The wall route gathers the crossing walls per truss, splits truss by truss, puts
 * the pieces into the document's truss array and only then changes types and marks. The opening
 * route either pulls a nearby truss end onto the trimmer or cuts the truss in two there. Around
 * the re-marking in the wall route and after outside splits, a snapshot holds the old marks and
 * design states, and finishing it resets trusses whose new mark has no design file. The order
 * matters throughout: links move before ends are cleared, and old marks are recorded before new
 * ones are given.
 */
#include "roofgen/RChangedLittra.h"

#include "app/KapDoc.h"
#include "core/GCArray.h"
#include "core/GeomFunc.h"
#include "core/GPointArray.h"
#include "core/RObAr.h"
#include "designlink/MarkRegroup.h"
#include "designlink/TrussGeometryQueries.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "platform/afx/AfxArchive.h"
#include "project/RCommon.h"
#include "runtime/AppUtils.h"
#include "truss/Truss.h"
#include "trussdata/RBracing.h"
#include "trussdata/RDeadLoad.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"
#include "trussdata/RLiveLoad.h"
#include "trussdata/TrussType.h"
#include "trussedit/RFindMatching.h"
#include "walls/RWall.h"

#include <cmath>

namespace kvlittra
{
// Tolerance for the tests whether a point lies on a segment.
constexpr double dOnTol = 0.05;
constexpr double dMinFiller = 200.0;
// A truss end this close to the trimmer crossing is moved there instead of the truss being cut.
constexpr double dTrimmerSnap = 200.0;
// Index of the document's common real value that limits the length of a filler piece.
constexpr int nMaxFillerSetting = 66;
constexpr int nBearingHeightSetting = 2;
constexpr short nTrimmerLinkCode = 2;
// End state that the relinking after an opening split leaves untouched.
constexpr int nFixedEnd = 2;

CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }

// Moves a point in plan only; p keeps its own z, so a shortened truss end stays at its level.
void vSetPlan(CGPoint& p, const CGPoint& q)
{
    p.x = q.x;
    p.y = q.y;
}

// An empty result means there are no formats to number from, and the callers then leave the mark
// as it is.
CString strNextMark(CKapDoc* pDoc, int nFlatIndex)
{
    CRFormats* pFormats = pDoc->pGetFormats();
    return pFormats != nullptr ? pFormats->GetNextMarkIn(nFlatIndex, *pDoc->pGetAllTrussAr()) : CString();
}

int nFlatIndex(CKapDoc* pDoc, int nFamily, int nVariant)
{
    CRFormats* pFormats = pDoc->pGetFormats();
    return pFormats != nullptr ? pFormats->nGetFlatIndex(nFamily, nVariant) : nGetFlatTypeIndex(nFamily, nVariant);
}

// The height of the wall bearing nearest to either end of the truss.
bool bGetBearingHeight(CKapDoc* pDoc, CRTruss& truss, double& dHeight)
{
    // The points come in pairs, one pair per bearing, with x measured along the truss. For a
    // length of 8000 and bearings centred at 300 and 4000, the distances to the nearest end are
    // 300 and 4000, so the first bearing gives the height.
    CGPointArray aPnts;
    truss.vGetWallBearingPoints(pDoc, aPnts);
    const double dLength = truss.dGetPlanLength();
    bool bFound = false;
    double dBest = 0.0;
    for (INT_PTR i = 0; i + 1 < aPnts.GetSize(); i += 2)
    {
        const double x = (aPnts[i].x + aPnts[i + 1].x) / 2.0;
        const double d = std::min(std::fabs(x), std::fabs(dLength - x));
        // The strict comparison lets the earlier bearing win when two are equally near.
        if (!bFound || d < dBest)
        {
            dBest = d;
            dHeight = (aPnts[i].z + aPnts[i + 1].z) / 2.0;
            bFound = true;
        }
    }
    // When this is false dHeight is unchanged, so the caller has to supply its own fallback.
    return bFound;
}

CRWall* pWallAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRWall*>(a.GetAt(i)); }
} // namespace kvlittra

using namespace kvlittra;

CArchive& operator<<(CArchive& ar, const CRChangedLittra::Data& data)
{
    // The state goes out as a 32-bit integer ahead of the mark; the reading operator must use the
    // same width and order.
    ar << (int32_t)data.nState << data.strMark;
    return ar;
}

CArchive& operator>>(CArchive& ar, CRChangedLittra::Data& data)
{
    int32_t n = 0;
    ar >> n >> data.strMark;
    data.nState = n;
    return ar;
}

// ---- Regrouping per wall -------------------------------------------------------

int CRChangedLittra::nRegroupPerWall(const CObArray& aWalls, const CObArray& aTrusses)
{
    if (m_pDoc == nullptr)
        return 0;
    CRTrussAr aListed;
    CGCArray<CObArray> aGroups;
    vCollectWallCrossings(aWalls, aTrusses, aListed, aGroups);
    // With no truss crossing a wall, neither the model nor a mark is touched.
    if (aListed.GetSize() == 0)
        return 0;
    CRTrussAr aPieces;
    vSplitTrussesAtWalls(aListed, aGroups, aPieces);
    m_pDoc->vUpdateModel(8);
    // The cut trusses and their pieces are matched among themselves, as the one list serves as
    // both arguments. The opening route instead matches its new trusses against the document's
    // truss array.
    CObArray aAll;
    aAll.Append(aListed);
    aAll.Append(aPieces);
    vFindMatchingTrusses(m_pDoc, aAll, aAll);
    m_pDoc->vUpdateModel(8);
    // Fillers count as well as cut-off parts, but the original trusses do not: one truss cut by
    // two walls without fillers gives 2.
    return (int)aPieces.GetSize();
}

void CRChangedLittra::vCollectWallCrossings(const CObArray& aWalls, const CObArray& aTrusses, CRTrussAr& aListed,
                                            CGCArray<CObArray>& aGroups)
{
    if (m_pDoc == nullptr)
        return;
    // aListed and aGroups grow together, so group i holds the walls of truss i.
    // vSplitTrussesAtWalls depends on this pairing.
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = pTrussAt(aTrusses, i);
        if (pTruss == nullptr || !bPassesLayerRule(m_pDoc, pTruss))
            continue;
        auto* pGroup = new CObArray;
        for (INT_PTR k = 0; k < aWalls.GetSize(); ++k)
        {
            CRWall* pWall = pWallAt(aWalls, k);
            CGPoint p, q;
            // Here the crossing is tested on the line between the truss end points, and p and q
            // are dropped; bGetCutPnts later works out the real cut from the sides of the member.
            if (pWall != nullptr && bPassesLayerRule(m_pDoc, pWall) &&
                pWall->bCrossesTruss(*pTruss->pGetPnt(0), *pTruss->pGetPnt(1), p, q))
                pGroup->Add(pWall);
        }
        // A truss without crossing walls is left out, and its group is deleted here because it
        // never reaches aGroups.
        if (pGroup->GetSize() == 0)
        {
            delete pGroup;
            continue;
        }
        aListed.Add(pTruss);
        aGroups.Add(pGroup);
    }
}

void CRChangedLittra::vSplitTrussesAtWalls(CRTrussAr& aListed, CGCArray<CObArray>& aGroups, CRTrussAr& aPieces)
{
    if (m_pDoc == nullptr)
        return;
    // Collects the trusses to be turned into family 5. The change waits until the splitting is
    // over, because the type tests during splitting decide on fillers, returns and reversal.
    CRTrussAr aConvert;
    CRTrussAr* pDocTrusses = m_pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aListed.GetSize() && i < aGroups.GetSize(); ++i)
    {
        CRTruss* pTruss = aListed.pGetTruss(i);
        CRTrussAr aOwn;
        vSplitTruss(pTruss, *aGroups[i], aOwn, aConvert);
        // The pieces go straight behind their source: with the truss at index 4, two pieces land
        // at 5 and 6. If the source is not in the array, they are appended at its end.
        const int nAt = iFindInArray(*pDocTrusses, pTruss);
        for (INT_PTR k = 0; k < aOwn.GetSize(); ++k)
        {
            if (nAt >= 0)
                pDocTrusses->InsertAt(nAt + 1 + k, aOwn.GetAt(k));
            else
                pDocTrusses->Add(aOwn.GetAt(k));
            aPieces.Add(aOwn.GetAt(k));
        }
    }
    for (INT_PTR i = 0; i < aConvert.GetSize(); ++i)
        vSetTypeAndMark(aConvert.pGetTruss(i), 5, 0);
    // Taken before the two marking calls below, so that vFinish can compare the marks they give
    // with the ones recorded here.
    CRMarkSnapshot snapshot(m_pDoc, aPieces);
    snapshot.vAddTrusses(aListed);
    // The pieces are marked first. If they still carried a source's mark, bMarkUsedOutside would
    // count them as outside users and the source could not keep it.
    vGiveNewMarks(aPieces);
    vRemarkShared(aListed);
    snapshot.vFinish();
}

void CRChangedLittra::vSortWalls(CRTruss* pTruss, CObArray& aWalls)
{
    const CGPoint a = *pTruss->pGetPnt(0), b = *pTruss->pGetPnt(1);
    // Measures from end 1 of the truss to its crossing with the wall's end-to-end line. A missing
    // wall or one whose line does not meet the truss counts as 0.
    auto dDistOf = [&](INT_PTR i) {
        CRWall* pWall = pWallAt(aWalls, i);
        CGPoint x;
        if (pWall == nullptr || !bIntersectSegments(pWall->GetEndPnt(0), pWall->GetEndPnt(1), a, b, x))
            return 0.0;
        return b.dDist(x);
    };
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        const double d = dDistOf(i);
        for (INT_PTR j = 0; j < aWalls.GetSize(); ++j)
            if (dDistOf(j) < d)
            {
                CObject* pTemp = aWalls.GetAt(i);
                aWalls.SetAt(i, aWalls.GetAt(j));
                aWalls.SetAt(j, pTemp);
            }
    }
}

void CRChangedLittra::vSplitTruss(CRTruss* pTruss, CObArray& aWalls, CRTrussAr& aPieces, CRTrussAr& aConvert)
{
    if (m_pDoc == nullptr || pTruss == nullptr)
        return;
    // Notes a truss for conversion once, however many cuts ask for it.
    auto vNote = [&](CRTruss* p) {
        if (iFindInArray(aConvert, p) < 0)
            aConvert.Add(p);
    };
    // Tries a filler over the full stretch first, then one that ends at the nearest return
    // crossing that stretch.
    auto pFiller = [&](CRTruss* p, const CGPoint& a, const CGPoint& b) {
        CRTruss* pPiece = pMakeFillerPiece(p, nullptr, a, b);
        return pPiece != nullptr ? pPiece : pMakeFillerToReturn(p, a, b);
    };
    vSortWalls(pTruss, aWalls);
    // pCurrent is the part not yet cut. After a cut it becomes the copy behind the wall, so the
    // loop relies on the walls coming in order from end 0 towards end 1.
    CRTruss* pCurrent = pTruss;
    bool bMade = false;
    CGPoint ptLastP, ptLastQ;
    for (INT_PTR k = 0; k < aWalls.GetSize(); ++k)
    {
        CRWall* pWall = pWallAt(aWalls, k);
        CGPoint P, Q;
        if (pWall == nullptr || !bWallCutsTruss(pCurrent, pWall) || !bGetCutPnts(pWall, pCurrent, P, Q))
            continue;
        // A firewall whose cut has no width in plan only shortens the truss: the nearer end moves
        // to P, end 1 on a tie, and no second part is made.
        if (pWall->bIsFirewall() && P.bNear2D(Q))
        {
            const short e = pCurrent->pGetPnt(1)->dDist(P) <= pCurrent->pGetPnt(0)->dDist(P) ? 1 : 0;
            // The end lets go of what it met there, so nothing keeps a link to a place it left.
            pCurrent->vUnlinkEnd(e);
            pCurrent->vClearEndLink(e);
            vSetPlan(*pCurrent->pGetPnt(e), P);
            continue;
        }
        // The stretch in front of the wall, from end 0 to P, gets a filler if its length is in the
        // filler range.
        CRTruss* pPiece = pFiller(pCurrent, *pCurrent->pGetPnt(0), P);
        if (pPiece != nullptr)
            aPieces.Add(pPiece);
        CRObAr aOld, aNew;
        auto* pCopy = dynamic_cast<CRTruss*>(pCurrent->pDuplicate(*m_pDoc, aOld, aNew));
        if (pCopy == nullptr)
            continue;
        // Tested while pCurrent still has its uncut end points, since both checks look at the
        // truss as it stands. Any one of the three reasons is enough for the conversion.
        if (bCutAtReturn(pCurrent) || bCutsAtTrussPnts(pCurrent, P, Q) || pPiece != nullptr)
            vNote(pCurrent);
        // The copy now owns the far end, so the link there has to move before vClearEndLink(1)
        // wipes it on pCurrent. End 0 of the copy is cleared because it now starts at Q, not at
        // the old start.
        pCurrent->vMoveEndLink(1, pCopy);
        vSetPlan(*pCopy->pGetPnt(0), Q);
        pCopy->vClearEndLink(0);
        vSetPlan(*pCurrent->pGetPnt(1), P);
        pCurrent->vClearEndLink(1);
        pCurrent->vMoveAttachedTo(pCopy);
        aPieces.Add(pCopy);
        pCurrent = pCopy;
        bMade = true;
        // The last cut is kept because the part behind the last wall is checked against it after
        // the loop.
        ptLastP = P;
        ptLastQ = Q;
    }
    // Shortening at a firewall alone does not count as a cut, so nothing more is done then.
    if (!bMade)
        return;
    // The part behind the last wall is handled by type: the types named in this test keep their
    // direction, and the others are worked from end 1 back towards the wall.
    const bool bReverse = !CRTrussType(*pCurrent).bIsHipMonoOrPlatedFrame();
    const short nA = bReverse ? 1 : 0;
    CRTruss* pPiece = pFiller(pCurrent, *pCurrent->pGetPnt(nA), *pCurrent->pGetPnt(short(1 - nA)));
    if (pPiece != nullptr)
        aPieces.Add(pPiece);
    if (bCutAtReturn(pCurrent) || bCutsAtTrussPnts(pCurrent, ptLastP, ptLastQ) || pPiece != nullptr)
        vNote(pCurrent);
    // Turned round last, because the filler and the checks above use the ends in their present
    // order.
    if (bReverse)
        pCurrent->vReverse();
}

bool CRChangedLittra::bWallCutsTruss(CRTruss* pTruss, CRWall* pWall)
{
    // A wall that is no firewall cuts whatever it crosses, and so does a firewall with the cutting
    // setting on. The height rule below is for the remaining firewalls.
    if (pWall->bCutsTrussesSetting() || !pWall->bIsFirewall())
        return true;
    const CRTrussType type(*pTruss);
    if (type.m_nFamily == 5 && type.bIsRoofPlaneTimber())
        return false;
    // The wall must rise at least 1.0 above the piece height: at a height of 2500 a wall top of
    // 2501 cuts, one of 2500.5 does not.
    return dGetPieceHeight(pTruss, nullptr) + 1.0 <= pWall->dGetZ(0, CRWall::LEVEL_UPPER, false);
}

bool CRChangedLittra::bGetCutPnts(CRWall* pWall, CRTruss* pTruss, CGPoint& ptP, CGPoint& ptQ)
{
    CGLine aSides[2];
    pTruss->GetSideLine(aSides[0], 0);
    pTruss->GetSideLine(aSides[1], 2);
    CGPoint aCuts[4];
    // Both sides of the member have to cross the wall; one that only clips a single side yields no
    // cut.
    for (int s = 0; s < 2; ++s)
        if (!pWall->bCrossesTruss(aSides[s].m_ptStart, aSides[s].m_ptEnd, aCuts[2 * s], aCuts[2 * s + 1]))
            return false;
    // Both sides of the member must be clear of the wall, so the cut spans
    // the first entry and the last exit of either side, taken onto the
    // placement line (the member's reference side).
    const CGLine placement(*pTruss->pGetPnt(0), *pTruss->pGetPnt(1));
    // For a slanting wall crossed at 1000 and 1200 on one side and at 1050 and 1250 on the other,
    // P lies at 1000 and Q at 1250.
    double dFirst = 0.0, dLast = 0.0;
    for (int k = 0; k < 4; ++k)
    {
        const double d = placement.dGetStation(aCuts[k]);
        if (k == 0 || d < dFirst)
            dFirst = d, ptP = placement.GetFootPnt(aCuts[k]);
        if (k == 0 || d > dLast)
            dLast = d, ptQ = placement.GetFootPnt(aCuts[k]);
    }
    // If an end of the truss lies inside the wall, both points move to the far face. A wall
    // reaching from 100 before the start to 200 behind it puts P and Q at 200, so no part is left
    // inside.
    if (bPntOnSegment(ptP, ptQ, *pTruss->pGetPnt(0), dOnTol))
        ptP = ptQ;
    else if (bPntOnSegment(ptP, ptQ, *pTruss->pGetPnt(1), dOnTol))
        ptQ = ptP;
    return true;
}

CRTruss* CRChangedLittra::pMakeFillerPiece(CRTruss* pTruss, CRTruss* pOther, const CGPoint& ptA, const CGPoint& ptB)
{
    // Family 5 members get no filler, which also rules out fillers for pieces of that family made
    // here.
    if (m_pDoc == nullptr || CRTrussType(*pTruss).m_nFamily == 5)
        return nullptr;
    const double d = ptA.dDist(ptB);
    // Both limits are inclusive. A stretch of exactly 200 is filled, 199 is not, and a setting
    // below 200 means no filler at all.
    if (d > m_pDoc->pGetCommon()->dGetReal(nMaxFillerSetting) || d < dMinFiller)
        return nullptr;
    auto* pPiece = new CRTruss(m_pDoc, nFlatIndex(m_pDoc, 5, 1));
    pPiece->vSetPnt(0, ptA);
    pPiece->vSetPnt(1, ptB);
    pPiece->m_dEndHeight[0] = pPiece->m_dEndHeight[1] = dGetPieceHeight(pTruss, pOther);
    // The piece is not in the document yet; the splitting code places it after its source.
    return pPiece;
}

CRTruss* CRChangedLittra::pMakeFillerToReturn(CRTruss* pTruss, const CGPoint& ptA, const CGPoint& ptB)
{
    if (m_pDoc == nullptr || !CRTrussType(*pTruss).bIsHipMonoOrPlatedFrame())
        return nullptr;
    CRTrussAr* pTrusses = m_pDoc->pGetTrussAr();
    CRTruss* pReturn = nullptr;
    CGPoint ptBest;
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* pOther = pTrusses->pGetTruss(i);
        CGPoint x;
        // Only a truss with a return that really crosses the stretch from A to B can end the
        // filler.
        if (pOther == nullptr || pOther == pTruss || !pOther->bHasReturn() ||
            !bIntersectSegments(*pOther->pGetPnt(0), *pOther->pGetPnt(1), ptA, ptB, x))
            continue;
        // The crossing nearest to A wins, so the filler does not run through one return to reach
        // another.
        if (pReturn == nullptr || ptA.dDist(x) < ptA.dDist(ptBest))
            pReturn = pOther, ptBest = x;
    }
    if (pReturn == nullptr)
        return nullptr;
    // Both design states are read before dGetPieceHeight asks these trusses for their height and
    // bearings.
    pTruss->vReadDesignState(m_pDoc);
    pReturn->vReadDesignState(m_pDoc);
    // The shortened stretch goes through the same length limits again, so the result can still be
    // null.
    return pMakeFillerPiece(pTruss, pReturn, ptA, ptBest);
}

double CRChangedLittra::dGetPieceHeight(CRTruss* pTruss, CRTruss* pOther)
{
    // With a fixed height the support level is already the answer; end height and bearing are not
    // added.
    if (pTruss->bHasFixedHeight())
        return pTruss->m_dSupportLevel;
    double dBearing = 0.0;
    // The bearing comes from the truss's own walls, then from the other truss, then from the
    // document setting, and is 0 without a document.
    if (!bGetBearingHeight(m_pDoc, *pTruss, dBearing) &&
        (pOther == nullptr || !bGetBearingHeight(m_pDoc, *pOther, dBearing)))
        dBearing = m_pDoc != nullptr ? m_pDoc->pGetCommon()->dGetReal(nBearingHeightSetting) : 0.0;
    // A support level of 2500, an end height of 300 and a bearing of 45 give 2845.
    return pTruss->m_dSupportLevel + pTruss->m_dEndHeight[0] + dBearing;
}

bool CRChangedLittra::bCutAtReturn(CRTruss* pTruss)
{
    if (m_pDoc == nullptr || !CRTrussType(*pTruss).bIsHipMonoOrPlatedFrame())
        return false;
    const CGPoint a = *pTruss->pGetPnt(0), b = *pTruss->pGetPnt(1);
    CRTrussAr* pTrusses = m_pDoc->pGetTrussAr();
    bool bFound = false;
    CGPoint ptBest;
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* pOther = pTrusses->pGetTruss(i);
        if (pOther == nullptr || pOther == pTruss || !pOther->bHasReturn())
            continue;
        // The truss's line: a return beyond its ends is what leaves it cut short.
        CGPoint x;
        if (iIntersectDirsPnt(a, pTruss->dGetAngle(), *pOther->pGetPnt(0), pOther->dGetAngle(), x) == 0 ||
            !bPntOnSegment(*pOther->pGetPnt(0), *pOther->pGetPnt(1), x, dOnTol))
            continue;
        // Distance is taken from end 1, and only the nearest return counts. With end 1 at 5000 and
        // returns met at 4800 and 5600, 4800 is chosen.
        if (!bFound || b.dDist(x) < b.dDist(ptBest))
            ptBest = x, bFound = true;
    }
    // True only if that nearest return lies off the truss: one met at 5600 alone gives true, but
    // with another at 4800 the answer is false.
    return bFound && !bPntOnSegment(a, b, ptBest, dOnTol);
}

bool CRChangedLittra::bCutsAtTrussPnts(CRTruss* pTruss, const CGPoint& ptP, const CGPoint& ptQ)
{
    CGPointArray aPnts;
    pTruss->vGetCharacteristicPnts(aPnts);
    // Only the first two characteristic points matter; one of them on the stretch from P to Q is
    // enough.
    for (INT_PTR i = 0; i < aPnts.GetSize() && i < 2; ++i)
    {
        const bool bFromQ = aPnts[i].dDist(ptQ) < aPnts[i].dDist(ptP);
        if (bPntOnSegment(bFromQ ? ptQ : ptP, bFromQ ? ptP : ptQ, aPnts[i], dOnTol))
            return true;
    }
    return false;
}

void CRChangedLittra::vSetTypeAndMark(CRTruss* pTruss, short nFamily, short nVariant)
{
    const CRTrussType type(nFamily, nVariant);
    // A truss that already has the type keeps its mark as well.
    if (m_pDoc == nullptr || pTruss->m_Type == type)
        return;
    pTruss->m_Type = type;
    const CString strMark = strNextMark(m_pDoc, nFlatIndex(m_pDoc, nFamily, nVariant));
    // Without a next mark the type has still changed, but the old mark stays.
    if (!strMark.IsEmpty())
        pTruss->vSetMark(strMark);
}

void CRChangedLittra::vGiveNewMarks(const CObArray& aTrusses)
{
    // No truss in the list keeps its mark here, unlike in vRemarkShared, where the first may.
    vGiveEachNextMark(m_pDoc, aTrusses);
}

bool CRChangedLittra::bMarkUsedOutside(const CString& strMark, const CObArray& aListed)
{
    if (m_pDoc == nullptr)
        return false;
    CRTrussAr* pAll = m_pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
    {
        CRTruss* pTruss = pAll->pGetTruss(i);
        // Marks are compared without regard to case, and the listed trusses are passed over since
        // they are about to be re-marked themselves.
        if (pTruss != nullptr && iFindInArray(aListed, pTruss) < 0 && pTruss->m_strMark.CompareNoCase(strMark) == 0)
            return true;
    }
    return false;
}

void CRChangedLittra::vRemarkShared(const CObArray& aListed)
{
    if (m_pDoc == nullptr)
        return;
    // The marks are gathered before any changes, so marks given during the loop are not taken up
    // again.
    CStringArray aMarks;
    vGetTrussMarks(aListed, aMarks);
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
    {
        CObArray aWithMark;
        vGetTrussesByMark(aListed, aMarks[m], aWithMark);
        // If three listed trusses carry a mark that no other truss uses, the first keeps it and
        // two get new ones. If it is used elsewhere, the three give it up.
        const bool bKeepFirst = !bMarkUsedOutside(aMarks[m], aListed);
        if (bKeepFirst && aWithMark.GetSize() > 0)
            aWithMark.RemoveAt(0);
        vGiveEachNextMark(m_pDoc, aWithMark);
    }
}

// ---- Re-marking after a split made elsewhere -----------------------------------

void CRChangedLittra::vRemarkAfterSplit(const CObArray& aSources, const CObArray& aPieces,
                                        const CGCArray<CRTrussAr>& aGroups)
{
    if (m_pDoc == nullptr)
        return;
    CRMarkSnapshot snapshot(m_pDoc, aSources);
    snapshot.vAddTrusses(aPieces);
    CStringArray aMarks;
    vGetTrussMarks(aSources, aMarks);
    // The sources come first, because vCopyMarksToGroups below passes on whatever mark they end up
    // with.
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
        vRemarkGroup(aSources, aMarks[m]);
    if (bSameSpans(aSources, aGroups))
        vCopyMarksToGroups(aSources, aGroups);
    else
    {
        // Pieces missing from the document's truss array stand in it while marks are handed out.
        // The list's destructor takes them out at the end of this block, ahead of
        // snapshot.vFinish.
        CRTempTrussList temporary(m_pDoc);
        CRTrussAr* pDocTrusses = m_pDoc->pGetTrussAr();
        // Pieces already in the array are not noted as temporary, so they stay there afterwards.
        for (INT_PTR i = 0; i < aPieces.GetSize(); ++i)
            if (CRTruss* pPiece = pTrussAt(aPieces, i); pPiece != nullptr && iFindInArray(*pDocTrusses, pPiece) < 0)
            {
                pDocTrusses->Add(pPiece);
                temporary.vAdd(pPiece);
            }
        CStringArray aPieceMarks;
        vGetTrussMarks(aPieces, aPieceMarks);
        for (INT_PTR m = 0; m < aPieceMarks.GetSize(); ++m)
        {
            CObArray aWithMark;
            vGetTrussesByMark(aPieces, aPieceMarks[m], aWithMark);
            // Pieces with one mark and one length go on sharing a mark; as soon as the lengths
            // differ, they are marked separately.
            if (bAllSameLength(aWithMark))
                vGiveCommonNextMark(m_pDoc, aWithMark);
            else
                vGiveEachNextMark(m_pDoc, aWithMark);
        }
    }
    snapshot.vFinish();
}

void CRChangedLittra::vRemarkGroup(const CObArray& aSources, const CString& strMark)
{
    CObArray aWithMark, aInDoc;
    vGetTrussesByMark(aSources, strMark, aWithMark);
    vGetTrussesByMark(*m_pDoc->pGetAllTrussAr(), strMark, aInDoc);
    const bool bSame = bAllSameLength(aWithMark);
    // Unequal counts mean trusses outside the sources use the mark too. With 3 sources among 5
    // holders, the 3 move to a new mark, a common one if their lengths agree.
    if (aWithMark.GetSize() != aInDoc.GetSize())
    {
        if (bSame)
            vGiveCommonNextMark(m_pDoc, aWithMark);
        else
            vGiveEachNextMark(m_pDoc, aWithMark);
    }
    else if (!bSame)
        vGiveEachNextMark(m_pDoc, aWithMark);
}

bool CRChangedLittra::bSameSpans(const CObArray& aSources, const CGCArray<CRTrussAr>& aGroups)
{
    // The groups are matched to the sources by position, so their numbers must agree; two empty
    // arrays pass.
    if (aGroups.GetSize() != aSources.GetSize())
        return false;
    for (INT_PTR i = 0; i < aGroups.GetSize(); ++i)
    {
        const CRTruss* pSource = pTrussAt(aSources, i);
        // More than one piece for a source means it really was divided, and then its mark cannot
        // simply be copied.
        if (aGroups[i] == nullptr || aGroups[i]->GetSize() != 1 || pSource == nullptr)
            return false;
        const CRTruss* pPiece = aGroups[i]->pGetTruss(0);
        // A difference in length of up to 1.0 still counts as the same span.
        if (pPiece == nullptr || std::fabs(pPiece->dGetPlanLength() - pSource->dGetPlanLength()) > 1.0)
            return false;
    }
    return true;
}

void CRChangedLittra::vCopyMarksToGroups(const CObArray& aSources, const CGCArray<CRTrussAr>& aGroups)
{
    for (INT_PTR i = 0; i < aGroups.GetSize() && i < aSources.GetSize(); ++i)
    {
        const CRTruss* pSource = pTrussAt(aSources, i);
        if (pSource == nullptr || aGroups[i] == nullptr)
            continue;
        for (INT_PTR k = 0; k < aGroups[i]->GetSize(); ++k)
            if (CRTruss* pPiece = aGroups[i]->pGetTruss(k))
                pPiece->vSetMark(pSource->m_strMark);
    }
}

// ---- Trimmers --------------------------------------------------------------------

bool bSnapEndTo(CRTruss* pTruss, short nEnd, const CGPoint& p, CRTruss* pTarget)
{
    if (pTruss == nullptr || pTarget == nullptr)
        return false;
    // The old link is undone before the end moves, and the new one is set only once the end is in
    // place.
    pTruss->vUnlinkEnd(nEnd);
    pTruss->vClearEndLink(nEnd);
    vSetPlan(*pTruss->pGetPnt(nEnd), p);
    pTruss->vSetEndLink(nEnd, pTarget, nTrimmerLinkCode);
    return true;
}

int nGetSplitTypeIndex(CKapDoc* pDoc, CRTruss* pTruss, CRTruss* pTrimmer)
{
    const CRTrussType type(*pTruss);
    // Only family 0 trusses at a trimmer of type (0, 1) change type: variant 2 becomes (5, 2),
    // variants 3 and 8 become (5, 0). Any other part keeps the type of its truss.
    if (pTrimmer->m_Type == CRTrussType(0, 1) && type.m_nFamily == 0)
    {
        if (type.m_nVariant == 2)
            return nFlatIndex(pDoc, 5, 2);
        if (type.m_nVariant == 3 || type.m_nVariant == 8)
            return nFlatIndex(pDoc, 5, 0);
    }
    return pTruss->nGetTypeIndex(pDoc);
}

void vCopyEnd(CRTruss* pFrom, short nFrom, CRTruss* pTo, short nTo)
{
    // The fields are copied before the link itself is moved. The caller still has to clear the old
    // end, as nRegroupAroundOpenings does.
    pTo->m_nEndState[nTo] = pFrom->m_nEndState[nFrom];
    pTo->m_pEndObject[nTo] = pFrom->m_pEndObject[nFrom];
    pTo->m_nEndCode[nTo] = pFrom->m_nEndCode[nFrom];
    pFrom->vMoveEndLink(nFrom, pTo);
}

void CRChangedLittra::nRegroupAroundOpenings(const CObArray& aTrusses, CRTruss* pTrimmer)
{
    if (m_pDoc == nullptr || pTrimmer == nullptr)
        return;
    const CGPoint t0 = *pTrimmer->pGetPnt(0), t1 = *pTrimmer->pGetPnt(1);
    CRTrussAr aNew;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = pTrussAt(aTrusses, i);
        CGPoint x;
        if (pTruss == nullptr || pTruss == pTrimmer ||
            !bIntersectSegments(*pTruss->pGetPnt(0), *pTruss->pGetPnt(1), t0, t1, x))
            continue;
        // A crossing 150 from end 1 moves that end onto the trimmer. End 0 is tested first, so it
        // is the one moved when both ends are within 200.
        short nNear = -1;
        if (pTruss->pGetPnt(0)->dDist(x) <= dTrimmerSnap)
            nNear = 0;
        else if (pTruss->pGetPnt(1)->dDist(x) <= dTrimmerSnap)
            nNear = 1;
        if (nNear >= 0)
        {
            bSnapEndTo(pTruss, nNear, x, pTrimmer);
            continue;
        }
        const int nType = nGetSplitTypeIndex(m_pDoc, pTruss, pTrimmer);
        auto* pNew = new CRTruss(m_pDoc, nType);
        const CString strMark = strNextMark(m_pDoc, nType);
        if (!strMark.IsEmpty())
            pNew->vSetMark(strMark);
        // The new truss runs from the crossing to the old end 1. Its start takes plan position
        // from the crossing and z from end 0 of the old truss.
        CGPoint ptStart = *pTruss->pGetPnt(0);
        vSetPlan(ptStart, x);
        pNew->vSetPnt(0, ptStart);
        pNew->vSetPnt(1, *pTruss->pGetPnt(1));
        pNew->m_nMarkAlign = pTruss->m_nMarkAlign;
        pNew->m_nMarkSide = pTruss->m_nMarkSide;
        pNew->vSetEndLink(0, pTrimmer, nTrimmerLinkCode);
        // End 1 must be handed to the new truss first; the next lines clear it on the old one and
        // link it to the trimmer.
        vCopyEnd(pTruss, 1, pNew, 1);
        pTruss->vClearEndLink(1);
        pTruss->vSetEndLink(1, pTrimmer, nTrimmerLinkCode);
        vSetPlan(*pTruss->pGetPnt(1), x);
        pNew->vAdd(m_pDoc);
        aNew.Add(pNew);
        pTruss->vUpdate();
    }
    // Runs after the loop, when the new trusses have been added to the document.
    vFindMatchingTrusses(m_pDoc, aNew, *m_pDoc->pGetTrussAr());
    // End 1 of a new truss may be linked to another truss from aTrusses, which may itself have
    // been cut by now. Such a link is dropped and searched anew, which has to wait until the
    // cutting is finished.
    for (INT_PTR i = 0; i < aNew.GetSize(); ++i)
    {
        CRTruss* pNew = aNew.pGetTruss(i);
        if (iFindInArray(aTrusses, pNew->pGetEndObject(1)) < 0 || pNew->nGetEndState(1) == nFixedEnd)
            continue;
        pNew->vUnlinkEnd(1);
        pNew->vClearEndLink(1);
        pNew->nLinkEnd(1);
    }
    aNew.vUpdateSupports(128, m_pDoc);
}

// ---- Mark snapshot and temporary list ------------------------------------------

CRMarkSnapshot::CRMarkSnapshot(CKapDoc* pDoc, const CObArray& aTrusses) : m_pDoc(pDoc)
{
    vAddTrusses(aTrusses);
}

void CRMarkSnapshot::vAddTrusses(const CObArray& aTrusses)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = pTrussAt(aTrusses, i))
        {
            // The truss and its record are added at the same index, which is how vFinish pairs
            // them.
            m_aTrusses.Add(pTruss);
            vRecord(m_aTrusses.GetSize() - 1);
        }
}

void CRMarkSnapshot::vAddTruss(CRTruss* pTruss)
{
    // A truss already recorded keeps its first record, so a later call cannot replace the earlier
    // mark with a changed one.
    if (pTruss == nullptr || iFindInArray(m_aTrusses, pTruss) >= 0)
        return;
    m_aTrusses.Add(pTruss);
    vRecord(m_aTrusses.GetSize() - 1);
}

void CRMarkSnapshot::vRecord(INT_PTR i)
{
    CRTruss* pTruss = m_aTrusses.pGetTruss(i);
    CRChangedLittra::Data data;
    // 1 means the truss had a design file at the time of recording.
    data.nState = pTruss->bHasDesignFile() ? 1 : 0;
    data.strMark = pTruss->m_strMark;
    m_aData.SetAtGrow(i, data);
}

void CRMarkSnapshot::vFinish()
{
    if (m_pDoc != nullptr)
        for (INT_PTR i = 0; i < m_aTrusses.GetSize() && i < m_aData.GetSize(); ++i)
        {
            CRTruss* pTruss = m_aTrusses.pGetTruss(i);
            const CRChangedLittra::Data& data = m_aData[i];
            // Only a truss that had a design file, has a different mark and finds no file now is
            // reset. One re-marked to a mark with a file keeps its records.
            if (pTruss->m_strMark == data.strMark || pTruss->bHasDesignFile() || data.nState == 0)
                continue;
            pTruss->m_Dimensions = *m_pDoc->pGetDimensions();
            pTruss->m_Bracing = *m_pDoc->pGetBracing();
            pTruss->m_DeadLoad = *m_pDoc->pGetDeadLoad();
            pTruss->m_LiveLoad = *m_pDoc->pGetLiveLoad();
            // The parts are deleted along with the design records that have just been replaced by
            // the document's defaults.
            pTruss->vDeleteParts();
        }
    // Emptied so that the destructor's call after an explicit vFinish finds nothing to do. Until
    // then the recorded trusses must stay alive.
    m_aTrusses.RemoveAll();
    m_aData.RemoveAll();
}

CRTempTrussList::~CRTempTrussList()
{
    if (m_pDoc == nullptr)
        return;
    CRTrussAr* pDocTrusses = m_pDoc->pGetTrussAr();
    // Looks for the truss itself rather than a stored index, as positions may have shifted; one
    // that has already left the array is skipped.
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
        if (const int n = iFindInArray(*pDocTrusses, m_aTrusses.GetAt(i)); n >= 0)
            pDocTrusses->RemoveAt(n);
}

void CRTempTrussList::vAdd(CRTruss* pTruss)
{
    // Only notes the truss for removal; putting it into the document is up to the caller.
    if (pTruss != nullptr)
        m_aTrusses.Add(pTruss);
}
