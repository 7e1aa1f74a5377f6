/*
 * Web and chord records of the truss design files become brace places here, one pair of end points
 * per record and truss. For chevron and raking braces the work here ends with that list of
 * candidates. Design braces and T-braces go on through vGenerate, which groups the pairs into runs
 * across the trusses, has vPlacePairs choose couples of pairs and has vCreateBraces turn each
 * couple into braces. Along that path pObject carries the brace count and nTag is 1 for a chord.
 */
#include "bracing/RDesignFactory.h"

#include "app/KapDoc.h"
#include "bracing/BracingTables.h"
#include "bracing/RBrace.h"
#include "bracing/RBraceSettings.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "designlink/RZolJoint.h"
#include "designlink/TrussMarks.h"
#include "project/DesignCodeTests.h"
#include "runtime/AppUtils.h"
#include "truss/Truss.h"
#include "views/DegMath.h"

#include <cmath>
#include <utility>

namespace kvdesignfactory
{
// Ends of two pairs this much apart in height belong to different members.
constexpr double dMaxHeightStep = 100.0;
// Below this plan distance the two points lie on one truss.
constexpr double dSameTruss = 50.0;

CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }

// A record's x counts along the truss from its table origin and its z counts up from there; y is
// not used. With the origin at (1000, 2000, 3000) and the truss at 90 degrees, x 500 and z 200
// give (1000, 2500, 3200).
CRBracePair MakePair(CRTruss* pTruss, const CRBraceLocation& r)
{
    const double dTheta = pTruss->dGetAngle();
    const CGPoint ptO = GetBraceTableOrigin(pTruss);
    CRBracePair pair;
    vPolarPnt(ptO, r.ptStart.x, dTheta, pair.ptStart);
    pair.ptStart.z = ptO.z + r.ptStart.z;
    vPolarPnt(ptO, r.ptEnd.x, dTheta, pair.ptEnd);
    pair.ptEnd.z = ptO.z + r.ptEnd.z;
    pair.pTruss = pTruss;
    return pair;
}

// Joint numbers count from 1, so 1 gives the first entry. Zero, negative and too large numbers
// give null, an unknown joint.
const CRZolJoint* pJointAt(const CArray<CRZolJoint*, CRZolJoint*>& aJoints, int n)
{
    return n >= 1 && n <= aJoints.GetSize() ? aJoints[n - 1] : nullptr;
}

// The foot of p on the line through q in direction a.
CGPoint Foot(const CGPoint& q, double a, const CGPoint& p)
{
    CGPoint ptFoot = p;
    iIntersectDirsPnt(q, a, p, a + 90.0, ptFoot);
    return ptFoot;
}

double dStation(const CGPoint& p, double a) { return p.x * dCosDeg(a) + p.y * dSinDeg(a); }
} // namespace kvdesignfactory

// ------------------------------------------------------------- web pairs

void vGetWebPairs(CKapDoc* pDoc, const CObArray& aTrusses, int nKind, CRBraceRun& aCandidates)
{
    using namespace kvdesignfactory;
    if (pDoc == nullptr)
        return;
    CStringArray asNames;
    vGetZqpNames(aTrusses, &asNames, false, nullptr);
    CRZqiData<CRWeb> webs;
    // Records are read by design name but placed once per truss below, so two trusses of one
    // design each get their own pairs.
    webs.vFill(*pDoc, asNames, &vReadBraceWebs);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = pTrussAt(aTrusses, i);
        if (pTruss == nullptr)
            continue;
        const auto* pWebs = webs.pLookup(pTruss->m_strDesignName);
        if (pWebs == nullptr || pWebs->GetSize() == 0)
            continue;
        CArray<CRZolJoint*, CRZolJoint*> aJoints;
        pTruss->vGetJoints(pDoc, aJoints);
        for (INT_PTR k = 0; k < pWebs->GetSize(); ++k)
        {
            const CRWeb* pWeb = pWebs->GetAt(k);
            if (pWeb == nullptr)
                continue;
            // A kind other than 0 selects by kind whatever the brace count; kind 0 selects by
            // count whatever the kind.
            if (nKind != 0 ? pWeb->nKind != nKind : !CRDesignFactory::bCheckRun(pWeb->nCount))
                continue;
            CRBracePair pair = MakePair(pTruss, *pWeb);
            pair.dFixWidth = pWeb->nFixWidth;
            if (nKind != 0)
            {
                const CRZolJoint* p1 = pJointAt(aJoints, pWeb->nJoint1);
                const CRZolJoint* p2 = pJointAt(aJoints, pWeb->nJoint2);
                pair.bAlternate = p1 != nullptr && p2 != nullptr && p1->bIsTypePair7And8(*p2) ? 1 : 0;
            }
            else
                pair.pObject = pWeb->nCount;
            aCandidates.Add(pair);
        }
    }
}

void CRChevronFactory::vGetCandidatePairs(const CObArray& aTrusses, CRBraceRun& aCandidates)
{
    vGetWebPairs(m_pDoc, aTrusses, 1, aCandidates);
}

int CRChevronFactory::nGetSpacing()
{
    return m_pDoc != nullptr ? m_pDoc->pGetBraceSettings()->nGetChevronSpaces() : 1;
}

void CRRakingFactory::vGetCandidatePairs(const CObArray& aTrusses, CRBraceRun& aCandidates)
{
    vGetWebPairs(m_pDoc, aTrusses, 2, aCandidates);
}

// ---------------------------------------------------------- design braces

void CRDesignFactory::vGetDesignWebPairs(const CObArray& aTrusses, CRBraceRun& aCandidates)
{
    vGetWebPairs(m_pDoc, aTrusses, 0, aCandidates);
}

void CRDesignFactory::vGetDesignChordPairs(const CObArray& aTrusses, CRBraceRun& aCandidates)
{
    using namespace kvdesignfactory;
    if (m_pDoc == nullptr)
        return;
    enum { CHORD_DESIGN = 2 };
    CStringArray asNames;
    vGetZqpNames(aTrusses, &asNames, false, nullptr);
    CRZqiData<CRBraceChord> chords;
    chords.vFill(*m_pDoc, asNames, &vReadBraceChords);
    // Chord records name the joints they run between; their own
    // coordinates stand when the joints are not known.
    for (INT_PTR i = 0; i < asNames.GetSize(); ++i)
    {
        auto* pRecords = chords.pLookup(asNames[i]);
        const auto* pJoints = m_pDoc->pFindZolJoint(asNames[i]);
        if (pRecords == nullptr || pJoints == nullptr)
            continue;
        for (INT_PTR k = 0; k < pRecords->GetSize(); ++k)
        {
            CRBraceChord* pChord = pRecords->GetAt(k);
            if (pChord == nullptr || pChord->nKind != CHORD_DESIGN)
                continue;
            // Zero origin and zero angle give the joint in the truss's own coordinates, the same
            // terms as the record. MakePair applies each truss's origin and angle afterwards;
            // doing it here as well would shift and turn the point twice.
            if (const CRZolJoint* p = pJointAt(*pJoints, pChord->nJoint1))
                pChord->ptStart = p->GetPointAt(CGPoint(0, 0, 0), 0.0);
            if (const CRZolJoint* p = pJointAt(*pJoints, pChord->nJoint2))
                pChord->ptEnd = p->GetPointAt(CGPoint(0, 0, 0), 0.0);
        }
    }
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = pTrussAt(aTrusses, i);
        if (pTruss == nullptr)
            continue;
        const auto* pRecords = chords.pLookup(pTruss->m_strDesignName);
        if (pRecords == nullptr)
            continue;
        for (INT_PTR k = 0; k < pRecords->GetSize(); ++k)
        {
            const CRBraceChord* pChord = pRecords->GetAt(k);
            if (pChord == nullptr || pChord->nKind != CHORD_DESIGN || pChord->nCount == 0)
                continue;
            CRBracePair pair = MakePair(pTruss, *pChord);
            pair.pObject = pChord->nCount;
            // Tells chords from webs later: under code 15 vPlacePairs still places short chord
            // runs and vCreateBraces gives them selector 0.
            pair.nTag = 1;
            aCandidates.Add(pair);
        }
    }
}

void CRDesignFactory::vGetCandidatePairs(const CObArray& aTrusses, CRBraceRun& aCandidates)
{
    vGetDesignWebPairs(aTrusses, aCandidates);
    vGetDesignChordPairs(aTrusses, aCandidates);
}

void CRTBraceFactory::vGetCandidatePairs(const CObArray& aTrusses, CRBraceRun& aCandidates)
{
    vGetDesignWebPairs(aTrusses, aCandidates);
}

void CRDesignFactory::vGenerate(const CObArray& aTrusses, CObArray&)
{
    CRBraceRun aCandidates;
    vGetCandidatePairs(aTrusses, aCandidates);
    CRBraceRunList aRuns;
    vGroupDesignRuns(aCandidates, aRuns);
    CRBraceRun aPlaced;
    for (INT_PTR i = 0; i < aRuns.GetSize(); ++i)
    {
        if (aRuns[i] == nullptr)
            continue;
        // Emptied for each run, because vCreateBraces reads the whole list and would otherwise
        // make the braces of earlier runs again.
        aPlaced.RemoveAll();
        vPlacePairs(*aRuns[i], aPlaced);
        vCreateBraces(aPlaced);
    }
}

// Each pass takes the first pair left and draws in those whose ends stand opposite its own, seen
// square to the truss and less than 100 apart in height. A pair without a match still forms a run
// of one, so the list empties.
void CRDesignFactory::vGroupDesignRuns(CRBraceRun& aPairs, CRBraceRunList& aRuns)
{
    using namespace kvdesignfactory;
    while (aPairs.GetSize() > 0)
    {
        const CRBracePair first = aPairs[0];
        aPairs.RemoveAt(0);
        const CGPoint a = first.ptStart, b = first.ptEnd;
        const double dTheta = first.pTruss != nullptr ? first.pTruss->dGetAngle() : 0.0;
        auto* pRun = new CRBraceRun;
        aRuns.Add(pRun);
        pRun->Add(first);
        auto bLevel = [](const CGPoint& p, const CGPoint& q) { return std::fabs(p.z - q.z) < dMaxHeightStep; };
        for (INT_PTR j = aPairs.GetSize() - 1; j >= 0; --j)
        {
            CRBracePair q = aPairs[j];
            if (q.pObject != first.pObject)
                continue;
            // Projecting onto the first pair's line takes out the offset between trusses: at 0
            // degrees with a at (1000, 0), a start at (1000, 600) lands on a and matches. A pair
            // recorded from the other end is turned round, as vCreateBraces joins the start of one
            // pair to the end of another and needs both to run the same way.
            const CGPoint x = Foot(a, dTheta, q.ptStart);
            if (x.bNear2D(a) && bLevel(q.ptStart, a))
            {
                if (!Foot(a, dTheta, q.ptEnd).bNear2D(b) || !bLevel(q.ptEnd, b))
                    continue;
            }
            else if (x.bNear2D(b) && bLevel(q.ptStart, b) && Foot(a, dTheta, q.ptEnd).bNear2D(a) &&
                     bLevel(q.ptEnd, a))
                std::swap(q.ptStart, q.ptEnd);
            else
                continue;
            pRun->Add(q);
            aPairs.RemoveAt(j);
        }
        // Sorted before it is split and placed, since vPlacePairs takes the first and last entries
        // as the outer trusses.
        vSortRun(*pRun, false);
        vSplitRun(*pRun, aRuns);
    }
}

// Each pair goes in twice, so the couple vCreateBraces reads has one truss at both ends and the
// brace runs along that member. Pairs A and B become A A B B and give two braces; runs of three or
// more add nothing.
void CRDesignFactory::vPlaceEachPair(const CRBraceRun& aRun, CRBraceRun* pPlaced)
{
    if (pPlaced == nullptr || aRun.GetSize() >= 3)
        return;
    for (INT_PTR i = 0; i < aRun.GetSize(); ++i)
    {
        pPlaced->Add(aRun[i]);
        pPlaced->Add(aRun[i]);
    }
}

void CRDesignFactory::vPlacePairs(const CRBraceRun& aRun, CRBraceRun& aPlaced)
{
    const INT_PTR n = aRun.GetSize();
    if (n >= 3)
    {
        aPlaced.Add(aRun[0]);
        aPlaced.Add(aRun[n - 1]);
        return;
    }
    // Under code 15 the short runs of webs are the T-brace generator's.
    if (bIsCode15(-2) && (n == 0 || aRun[0].nTag == 0))
        return;
    vPlaceEachPair(aRun, &aPlaced);
}

// Counterpart of the code 15 test in CRDesignFactory::vPlacePairs: the short web runs left out
// there are placed here, and outside code 15 nothing is, so a web is not braced by both.
void CRTBraceFactory::vPlacePairs(const CRBraceRun& aRun, CRBraceRun& aPlaced)
{
    if (bIsCode15(-2) && aRun.GetSize() < 3)
        vPlaceEachPair(aRun, &aPlaced);
}

void CRDesignFactory::vCreateBraces(const CRBraceRun& aPlaced)
{
    CObArray aBraces;
    const bool bCode15 = bIsCode15(-2);
    for (INT_PTR k = 0; k + 1 < aPlaced.GetSize(); k += 2)
    {
        const CRBracePair& e1 = aPlaced[k];
        const CRBracePair& e2 = aPlaced[k + 1];
        // The selector matters only under code 15. There 0 keeps a chord on one truss a
        // BRACE_DESIGN, while 2 turns a web on one truss into a BRACE_T_BRACE.
        const int nSelector = bCode15 && e1.nTag != 0 ? 0 : 2;
        vMakeDesignBraces(m_pDoc, nSelector, int(e1.pObject), e1.ptStart, e2.ptEnd, e1.pTruss, e2.pTruss, aBraces);
    }
    for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
        vAddBrace(static_cast<CRBrace*>(aBraces[i]));
}

void vMakeDesignBraces(CKapDoc* pDoc, int nSelector, int nCount, CGPoint p1, CGPoint p2, CRTruss* pTruss1,
                       CRTruss* pTruss2, CObArray& aBraces)
{
    using namespace kvdesignfactory;
    if (pDoc == nullptr)
        return;
    // Direction of the member in plan: that of a given truss, else of the first project truss the
    // brace line crosses, else 90 degrees.
    double a = 90.0;
    if (pTruss1 != nullptr)
        a = pTruss1->dGetAngle();
    else if (pTruss2 != nullptr)
        a = pTruss2->dGetAngle();
    else
    {
        const CGLine brace(p1, p2);
        CRObAr& aTrusses = *pDoc->pGetTrussAr();
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        {
            auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
            CGLine line;
            CGPoint ptCross;
            if (pTruss != nullptr && pTruss->GetLine(line).bIntersect(brace, ptCross))
            {
                a = pTruss->dGetAngle();
                break;
            }
        }
    }

    // The brace lies on the member's face, half the member's width off its
    // centre line.
    CGPoint v(0, 0, 0);
    double s = 0.0;
    if (CRTruss* pTruss = pTruss1 != nullptr ? pTruss1 : pTruss2)
    {
        const CGPoint ptBase = *pTruss->pGetPnt(0);
        CGPoint f1 = Foot(ptBase, a, p1), f2 = Foot(ptBase, a, p2);
        f1.z = p1.z;
        f2.z = p2.z;
        CGPoint q1, q2;
        double w = 0.0;
        if (pTruss->bFindMemberAt(f1, f2, q1, q2, w))
        {
            // Moves p along the member to q's station and height but keeps its place across the
            // row: at 0 degrees p (1000, 600) and q (1200, 0) give (1200, 600). The copy is needed
            // because p is both base and result.
            auto moveTo = [&](CGPoint& p, const CGPoint& q) {
                const CGPoint z = p;
                vPolarPnt(z, dStation(q, a) - dStation(z, a), a, p);
                p.z = q.z;
            };
            moveTo(p1, q1);
            moveTo(p2, q2);
        }
        else
            w = 0.0;
        const double u = dStation(Foot(p1, a, p2), a) - dStation(p1, a);
        s = std::atan2(p2.z - p1.z, u) * 180.0 / M_PI;
        // The offset is half the width, turned 90 degrees below the member's slope. At slope 0 and
        // width 90 it is 45 straight down; at slope 90 it is 45 along the truss with no height.
        const double c = dCosDeg(s - 90.0) * w / 2.0;
        v = CGPoint(c * dCosDeg(a), c * dSinDeg(a), dSinDeg(s - 90.0) * w / 2.0);
    }
    else
        s = std::atan2(p2.z - p1.z, p1.dDist(p2)) * 180.0 / M_PI;

    const CGPoint x = Foot(p1, a, p2);
    // The steps below count from p1 in direction a, so a must point at p2. With p1 at station 3000
    // and p2 at 1000, 0 degrees becomes 180.
    if (!x.bNear2D(p1))
        a = ::dGetAngle(p1, x);
    const double d = x.dDist(p2);
    const bool bCode15 = bIsCode15(-2);
    const int nLayer = nGetActiveFrameLayer();
    auto vMake = [&](int nType, const CGPoint& ptStart, const CGPoint& ptEnd, double dSlope) {
        auto* pBrace = new CRBrace(nType, ptStart, ptEnd);
        pBrace->vSetSlope(dSlope, 0);
        pBrace->vSetLayer(nLayer);
        pBrace->vUpdateFromTrusses(pDoc);
        aBraces.Add(pBrace);
    };
    if (d < dSameTruss)
    {
        CGPoint x2 = Foot(p2, a, p1);
        x2.z = p1.z;
        double dSlope;
        // Without length in plan the member is vertical and its offset has no height, so the
        // offset's y decides the side instead.
        if (x2.bNear2D(p2))
            dSlope = v.y < 0.0 ? 90.0 : -90.0;
        else
            dSlope = v.z > 0.0 ? 0.0 : 180.0;
        const int nType = bCode15 && (nSelector == 1 || nSelector == 2) ? BRACE_T_BRACE : BRACE_DESIGN;
        vMake(nType, x2 + v, p2 + v, dSlope);
        return;
    }
    // The braces divide the member into one more gap than their number: a length of 3000 with two
    // braces gives steps of 1000 and braces at 1000 and 2000, none at the ends.
    const double dStep = p1.dDist(x) / double(nCount + 1);
    const double dz = (p2.z - p1.z) / double(nCount + 1);
    const int nType = bCode15 && nSelector == 1 ? BRACE_T_BRACE : BRACE_DESIGN;
    for (int i = 1; i <= nCount; ++i)
    {
        CGPoint ptStart;
        vPolarPnt(p1, i * dStep, a, ptStart);
        CGPoint ptEnd = Foot(p2, a, ptStart);
        // Both ends take the height reached at this step, so the brace is level even on a sloping
        // member.
        ptStart.z = ptEnd.z = p1.z + i * dz;
        vMake(nType, ptStart + v, ptEnd + v, s + 180.0);
    }
}
