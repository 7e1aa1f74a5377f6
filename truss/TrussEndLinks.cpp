// The link fields of a truss's two ends: what each end is linked to and how,
// the search for what an end meets, the back links the targets keep, and
// how links survive loading and splitting.
#include "truss/Truss.h"
#include "truss/TrussLinkPass.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "core/RSelectTrussDlg.h"
#include "platform/afx/AfxException.h"
#include "loads/RTrussAuxData.h"
#include "project/DesignCodeTests.h"
#include "project/RCommon.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "roof/RSurfaceGeom.h"
#include "trussedit/CollectSurfaces.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvtrussends
{
// The three states of an end: free, linked, or fixed. A fixed end refuses new links in
// vSetEndObject and nSetEndCode, so code that must empty one writes the fields directly, as
// vSetEndState does.
constexpr int nFree = 0;
constexpr int nLinked = 1;
constexpr int nFixed = 2;
// Codes on the truss side lie below 100. Codes for a roof line are 100 plus the kind that
// pFindLineAtPnt reports, so kind 4 is stored as 104.
constexpr short nButt = 2;
constexpr short nAlong = 3;
constexpr short nEndToEnd = 10;
constexpr short nLineStart = 101;
constexpr short nLineAlong = 104;

bool bParallel(CRTruss* a, CRTruss* b) { return kvsurfgeom::bParallelDirs(a->dGetAngle(), b->dGetAngle(), 0.005); }

// A null list gives -1, the same as an object that is not in it, so callers need one test for both
// cases.
int nIndexIn(const CObArray* pList, const CObject* p) { return pList != nullptr ? iFindInArray(*pList, p) : -1; }

CRTrussAr* pDocTrusses()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetTrussAr() : nullptr;
}

// How an end of the target at the probe point answers: it decides (free,
// or on a line's start or end, and not fixed), it is taken, or it is
// passed over because it is already joined end to end.
enum class EndAnswer
{
    Skipped,
    Occupied,
    Decides
};

EndAnswer eAnswerOf(const CRTruss& t, short e)
{
    // The order of the tests matters. An end linked with code 10 is skipped before the wider
    // "below 100" test could call it occupied. An end linked with 104 is occupied, while one
    // linked with 101 passes both tests and decides unless its state is fixed.
    const bool bLinked = t.bIsEndLinked(e);
    const short nCode = t.nGetEndCode(e);
    if (bLinked && nCode == nEndToEnd)
        return EndAnswer::Skipped;
    if (bLinked && (nCode < 100 || nCode == nLineAlong))
        return EndAnswer::Occupied;
    if (t.nGetEndState(e) == nFixed)
        return EndAnswer::Occupied;
    return EndAnswer::Decides;
}
}

// Writes this end's half of a link. The old and new targets are not told, so the caller keeps
// their back links right. A null object also resets the code to 0, but a real one leaves the old
// code standing until nSetEndCode is called.
void CRTruss::vSetEndObject(short i, CRObject* pObject)
{
    if (m_nEndState[i] == kvtrussends::nFixed)
        return;
    m_pEndObject[i] = pObject;
    m_nEndState[i] = pObject != nullptr ? kvtrussends::nLinked : kvtrussends::nFree;
    if (pObject == nullptr)
        m_nEndCode[i] = 0;
}

// Returns the code really stored, which is 0 on a fixed end whatever was asked for.
short CRTruss::nSetEndCode(short i, short nCode)
{
    m_nEndCode[i] = m_nEndState[i] == kvtrussends::nFixed ? short(0) : nCode;
    return m_nEndCode[i];
}

// Empties the end's own fields and leaves the target's back link alone. Where the target must
// forget this member too, call vUnlinkEnd first, because it reads the code and pointer that are
// erased here.
void CRTruss::vClearEndLink(short i)
{
    vSetEndObject(i, nullptr);
    if (m_nEndState[i] != kvtrussends::nFixed)
        m_nEndState[i] = kvtrussends::nFree;
    m_nEndCode[i] = 0;
}

// Clears at most one end per call, trying end 0 first. The object itself is not told.
void CRTruss::vClearLinksTo(const CObject* pObject)
{
    for (short i = 0; i < 2; ++i)
        if (m_pEndObject[i] == pObject)
        {
            vClearEndLink(i);
            return;
        }
}

// The state is written first, so from here on vSetEndObject would refuse to clear the pointer.
// That is why the code and pointer are reset by hand below, and after vUnlinkEnd, which still
// needs both to find the target.
void CRTruss::vSetEndState(short i, int nState)
{
    m_nEndState[i] = nState;
    if (nState == kvtrussends::nFixed && m_pEndObject[i] != nullptr)
    {
        vUnlinkEnd(i);
        m_nEndCode[i] = 0;
        m_pEndObject[i] = nullptr;
    }
}

// Sets both halves of the link: this end's fields and the target's list of linking members. An
// earlier target keeps its back link unless vUnlinkEnd was called before.
void CRTruss::vSetEndLink(short i, CRTruss* pTruss, short nCode)
{
    vSetEndObject(i, pTruss);
    nSetEndCode(i, nCode);
    if (pTruss != nullptr)
        pTruss->vAddLinkedTruss(this);
}

void CRTruss::vSetEndLinkToLine(short i, CRRoofSurfaceLine* pLine, short nCode)
{
    vSetEndObject(i, pLine);
    nSetEndCode(i, nCode);
    if (pLine != nullptr)
        pLine->vAddConnectedTruss(this);
}

// Changes the state alone. Pointer and code stay as they are, unlike in vClearEndLink.
void CRTruss::vFreeEnd(short i)
{
    if (m_nEndState[i] != kvtrussends::nFixed)
        m_nEndState[i] = kvtrussends::nFree;
}

// Tells the target that this member lets go, and leaves the end's own fields for the caller to
// clear. Code 10 goes to a truss's vRemoveBackLink, code 104 to a roof line, and code 0 tells
// nobody.
void CRTruss::vUnlinkEnd(short i)
{
    const short nCode = m_nEndCode[i];
    if (nCode >= 1 && nCode <= 100)
    {
        if (auto* pTruss = dynamic_cast<CRTruss*>(m_pEndObject[i]))
            pTruss->vRemoveBackLink(this);
    }
    else if (nCode > 100)
    {
        if (auto* pLine = dynamic_cast<CRRoofSurfaceLine*>(m_pEndObject[i]))
            pLine->nRemoveConnectedTruss(this);
    }
}

// Keeps the list free of duplicates and in the order of the document's truss list. With entries at
// document places 2 and 7, a truss at place 5 goes in before the 7. Entries that are not in the
// document count as -1 and are passed over, and a truss not in the document is appended.
void CRTruss::vAddLinkedTruss(CRTruss* pTruss)
{
    if (iFindInArray(m_aLinkedTrusses, pTruss) >= 0)
        return;
    const CRTrussAr* pDocList = kvtrussends::pDocTrusses();
    const int k = kvtrussends::nIndexIn(pDocList, pTruss);
    if (k >= 0)
        for (INT_PTR j = 0; j < m_aLinkedTrusses.GetSize(); ++j)
            if (kvtrussends::nIndexIn(pDocList, m_aLinkedTrusses.GetAt(j)) > k)
            {
                m_aLinkedTrusses.InsertAt(j, pTruss);
                return;
            }
    m_aLinkedTrusses.Add(pTruss);
}

// Undoes the target's half of a link, which can be held in two ways: as an entry in the list, or,
// for an end-to-end joint, as this member's own end pointing back. The list is tried first, and
// when it holds the truss the ends are left alone.
void CRTruss::vRemoveBackLink(CRTruss* pTruss)
{
    const int k = iFindInArray(m_aLinkedTrusses, pTruss);
    if (k >= 0)
    {
        m_aLinkedTrusses.RemoveAt(k);
        return;
    }
    for (short i = 0; i < 2; ++i)
        if (m_pEndObject[i] == pTruss && m_nEndCode[i] == kvtrussends::nEndToEnd)
        {
            vClearLinksTo(pTruss);
            return;
        }
}

// Swaps the pointer in place, so the list position, the end codes and the end states survive.
// Nothing is registered with pNew.
void CRTruss::vReplaceLinkedObject(CRObject* pOld, CRObject* pNew)
{
    const int k = iFindInArray(m_aLinkedTrusses, pOld);
    if (k >= 0)
        m_aLinkedTrusses.SetAt(k, pNew);
    for (short i = 0; i < 2; ++i)
        if (m_pEndObject[i] == pOld)
            m_pEndObject[i] = pNew;
}

// An end with an active cut reads as a butt joint, whatever code is stored for its link.
short CRTruss::nGetEffectiveEndCode(short i) const { return bHasEndCut(i) ? kvtrussends::nButt : m_nEndCode[i]; }

CRObject* CRTruss::pGetEndPartner(short i) const
{
    // bHasEndCut answers true only when m_pAux exists, so the cut branch needs no null test of its
    // own. pGetEndTruss below relies on the same rule.
    return bHasEndCut(i) ? m_pAux->m_pCutPartner[i] : m_pEndObject[i];
}

// Answers only with a truss for which bHasReturn holds. An end on a roof line, on a truss without
// a return or on nothing gives null. An active cut puts the cut partner ahead of the linked truss.
CRTruss* CRTruss::pGetEndTruss(short i) const
{
    CRTruss* pTruss = nullptr;
    if (bHasEndCut(i))
        pTruss = m_pAux->m_pCutPartner[i];
    else if (m_nEndCode[i] < 100)
        pTruss = dynamic_cast<CRTruss*>(m_pEndObject[i]);
    return pTruss != nullptr && pTruss->bHasReturn() ? pTruss : nullptr;
}

// Goes by the stored code, not the effective one, and accepts butt and along links. An end-to-end
// joint does not count, even when the partner has a return.
bool CRTruss::bIsEndOnReturn(short i) const
{
    if (m_nEndCode[i] != kvtrussends::nButt && m_nEndCode[i] != kvtrussends::nAlong)
        return false;
    // Main trusses, hips and the diagonal hip group are the members that
    // bear on the return span of a girder.
    if (!m_Type.bIsMainHipOrDiagGroup())
        return false;
    auto* pTruss = dynamic_cast<CRTruss*>(m_pEndObject[i]);
    return pTruss != nullptr && pTruss->bHasReturn();
}

// The end must follow its line, be linked, and carry a roof-line code. vUpdateEndLevelsFromRoof
// asks this first and searches the roof planes for the ends that get no level this way.
CRRoofSurface* CRTruss::pGetEndSurface(short i) const
{
    if (!m_bEndFollowsLine[i] || !bIsEndLinked(i) || m_nEndCode[i] < 100)
        return nullptr;
    auto* pLine = dynamic_cast<CRRoofSurfaceLine*>(m_pEndObject[i]);
    return pLine != nullptr ? pLine->m_pSurface : nullptr;
}

// ---- Type filters ---------------------------------------------------------

bool CRTruss::bCanLinkEnds() const { return m_Type.m_nFamily != 1 && m_Type.m_nFamily != 4; }

// This filter is separate from bCanLinkEnds: family 4 cannot link its own ends, yet other members
// may link to it. Family 2 is a target in variant 2 alone.
bool CRTruss::bCanBeLinkTarget() const
{
    if (m_Type.m_nFamily == 1)
        return false;
    if (m_Type.m_nFamily == 2)
        return m_Type.m_nVariant == 2;
    return true;
}

// Asked once no truss was chosen for the end. Families 8 and 9 in variant 0 get no roof-line link.
bool CRTruss::bMayLinkToLine() const
{
    if (m_Type.m_nFamily == 8 || m_Type.m_nFamily == 9)
        return m_Type.m_nVariant != 0;
    return true;
}

bool CRTruss::bIsPanelOrRim() const
{
    return m_Type.m_nFamily == 9 || m_Type.m_nFamily == 11 || (m_Type.m_nFamily == 5 && m_Type.m_nVariant == 18);
}

bool CRTruss::bIsJoistOnRimBoard(const CRTruss* pJoist, const CRTruss* pBoard)
{
    return pJoist->m_Type.m_nFamily == 8 && pBoard->m_Type.m_nFamily == 5 && pBoard->m_Type.m_nVariant == 18;
}

// The first argument is the target and the second the member whose end is being linked. The order
// matters, because some rules below look at one side only. It says nothing about geometry, which
// nFindLinkCode settles.
bool CRTruss::bCanLinkTo(const CRTruss* a, const CRTruss* b)
{
    const short fa = a->m_Type.m_nFamily, va = a->m_Type.m_nVariant;
    const short fb = b->m_Type.m_nFamily, vb = b->m_Type.m_nVariant;
    if (fa == 0 && va == 6)
    {
        if ((fb == 0 && vb == 0) || (fb == 2 && vb == 2))
            return false;
    }
    else if (fa == 9 || fb == 9)
    {
        // Family 9 links only within itself, between members of the same variant and on the same
        // layer. A nonzero setting 298 lifts the layer rule; without a document the rule stands.
        if (fa != 9 || fb != 9)
            return false;
        CKapDoc* pDoc = pGetActiveDoc();
        const bool bAnyLayer = pDoc != nullptr && pDoc->nGetCommonInt(298) != 0;
        if (!bAnyLayer && const_cast<CRTruss*>(a)->nGetLayer() != const_cast<CRTruss*>(b)->nGetLayer())
            return false;
        return va == vb;
    }
    if (fa == 11 || fb == 11)
        return fa == 11 && fb == 11;
    // Here one member of family 10 is enough to bring in the layer rule. Setting 164 lifts it, as
    // 298 does for family 9.
    if (fa == 10 || fb == 10)
    {
        CKapDoc* pDoc = pGetActiveDoc();
        const bool bAnyLayer = pDoc != nullptr && pDoc->nGetCommonInt(164) != 0;
        if (!bAnyLayer && const_cast<CRTruss*>(a)->nGetLayer() != const_cast<CRTruss*>(b)->nGetLayer())
            return false;
    }
    // One-sided: a family 8 member may not link its end to a 5/18 target, while the reverse pair
    // is not stopped here.
    if (fa == 5 && va == 18 && fb == 8)
        return false;
    return true;
}

// ---- Finding what an end meets ---------------------------------------------

short CRTruss::nFindLinkCode(CGPoint& p, double dAngle)
{
    using namespace kvtrussends;
    // The answer is 0 for no link, else the code for the asking end, and p comes back as the probe
    // point, possibly moved. Nearly parallel directions end the search at once, since no usable
    // crossing exists between them.
    if (m_Type.m_nFamily == 3 || kvsurfgeom::bParallelDirs(dGetAngle(), dAngle, 0.005))
        return 0;
    const double a = dGetAngle();
    const short f = m_Type.m_nFamily;
    // Moves the probe onto this truss's axis along the linking direction.
    auto vOntoAxis = [&]() {
        // Changes x and y and keeps the probe's own height. If the two directions do not cross,
        // the probe stays where it is.
        CGPoint q = p;
        if (iIntersectDirsPnt(m_Pnt[0], a, p, dAngle, q) != 0)
        {
            p.x = q.x;
            p.y = q.y;
        }
    };
    // One face or centre line of the member: 0 try the next line, else the code.
    auto nTryLine = [&](const CGPoint& s0, const CGPoint& s1, bool bPlyCentre) -> short {
        if (dDistPntSegment(p, s0, s1) > 0.5)
            return 0;
        // The starting point is kept because whether the probe had to move decides the code below.
        // The move stays in p even if this line gives 0, so the next line is measured from the
        // moved point.
        const CGPoint p0 = p;
        vOntoAxis();
        bool bAnyEnd = false;
        for (short e = 0; e < 2; ++e)
        {
            if (!m_Pnt[e].bNear2D(p))
                continue;
            const EndAnswer answer = eAnswerOf(*this, e);
            if (answer == EndAnswer::Skipped)
                continue;
            // An end joined end to end is skipped before it counts, so a probe there can still
            // link along the member. An occupied end does count: if no other end decides, this
            // line answers 0 and the next one is tried.
            bAnyEnd = true;
            if (answer == EndAnswer::Occupied)
                continue;
            // For example, a probe that met the face of a family 9 panel near its end and was
            // shifted onto the axis links along it (3). One that was already on the axis gives end
            // to end (10). For a family 0 member both cases give 10.
            const bool bMoved = !p.bNear2D(p0);
            if (bPlyCentre)
                return (f == 9 || f == 11) && bMoved ? nAlong : nEndToEnd;
            return bIsPanelOrRim() && bMoved ? nAlong : nEndToEnd;
        }
        return bAnyEnd ? short(0) : nAlong;
    };
    // The lines are tried from outside in: the whole member's face, each ply's faces, each ply's
    // centre line, and last the axis. The first nonzero code wins, so changing the order changes
    // which joint is found.
    CGPoint s0, s1;
    const SSideFrame frame = sideFrame();
    GetSidePnt(s0, -1, 0, 0, frame);
    GetSidePnt(s1, -1, 1, 0, frame);
    if (const short c = nTryLine(s0, s1, false))
        return c;
    for (int nPly = 0; nPly < m_nPlies; ++nPly)
    {
        GetSidePnt(s0, nPly, 0, 2, frame);
        GetSidePnt(s1, nPly, 1, 2, frame);
        if (const short c = nTryLine(s0, s1, false))
            return c;
    }
    for (int nPly = 0; nPly < m_nPlies; ++nPly)
    {
        GetSidePnt(s0, nPly, 0, 1, frame);
        GetSidePnt(s1, nPly, 1, 1, frame);
        if (const short c = nTryLine(s0, s1, true))
            return c;
    }
    // Last resort, the plain axis. The probe is not moved here, an end must lie within 0.1 of it,
    // and an end that decides gives end to end for every family.
    if (dDistPntSegment(p, m_Pnt[0], m_Pnt[1]) > 0.5)
        return 0;
    bool bAnyEnd = false;
    for (short e = 0; e < 2; ++e)
    {
        if (m_Pnt[e].dDist(p) > 0.1)
            continue;
        const EndAnswer answer = eAnswerOf(*this, e);
        if (answer == EndAnswer::Skipped)
            continue;
        bAnyEnd = true;
        if (answer == EndAnswer::Decides)
            return nEndToEnd;
    }
    return bAnyEnd ? short(0) : nAlong;
}

// Does nothing for a member outside family 9 or for an end other than 0 and 1, so callers need not
// check first.
void CRTruss::vSetEndDetail(short iEnd, int nDetail, bool bPropagate)
{
    if (m_Type.m_nFamily != 9 || (iEnd != 0 && iEnd != 1))
        return;
    // The accompanying values are reset only when the detail really changes. Setting the same
    // detail again keeps whatever values the end holds now.
    if (m_nEndDetail[iEnd] != nDetail)
    {
        CKapDoc* pDoc = pGetActiveDoc();
        const CRCommon* pCommon = pDoc != nullptr ? pDoc->pGetCommon() : nullptr;
        // Detail 2 takes its real value from setting 94 and detail 3 its integer from setting 292,
        // with the other value cleared. Any other detail clears both, and without a document the
        // defaults are 0.
        if (nDetail == 2)
        {
            m_dEndValue[iEnd] = pCommon != nullptr ? pCommon->dGetReal(94) : 0.0;
            m_nEndValue2[iEnd] = 0;
        }
        else if (nDetail == 3)
        {
            m_dEndValue[iEnd] = 0.0;
            m_nEndValue2[iEnd] = pCommon != nullptr ? pCommon->nGetInt(292) : short(0);
        }
        else
        {
            m_dEndValue[iEnd] = 0.0;
            m_nEndValue2[iEnd] = 0;
        }
    }
    m_nEndDetail[iEnd] = nDetail;
    if (!bPropagate || m_nEndCode[iEnd] != kvtrussends::nEndToEnd)
        return;
    auto* pOther = dynamic_cast<CRTruss*>(m_pEndObject[iEnd]);
    if (pOther == nullptr)
        return;
    // If the partner's end 0 is not at this joint, its end 1 is taken to be. The partner is called
    // with bPropagate false, otherwise the two ends would go on setting each other.
    const short e = m_Pnt[iEnd].bNear2D(pOther->m_Pnt[0]) ? 0 : 1;
    pOther->vSetEndDetail(e, nMirrorEndType(nDetail), false);
}

namespace kvtrussends
{
// A sloped roof line is taken along its length only by a valley truss or
// by a member square to it.
bool bRejectsAlongLine(const CRTruss& s, CRRoofSurfaceLine* pLine, int nKind, double dAngle)
{
    // Kind 4 is the only one that can be refused, and family 0 variant 4 is exempt even then.
    if (nKind != 4 || (s.m_Type.m_nFamily == 0 && s.m_Type.m_nVariant == 4))
        return false;
    // A line whose ends differ by up to 1 in height counts as level and is accepted at any angle.
    // With ends at 2500.0 and 2500.8 the perpendicular test below is not reached.
    if (std::fabs(pLine->m_Pnt1.z - pLine->m_Pnt2.z) <= 1.0)
        return false;
    return !bPerpAngle(kvdeg::dNorm360(dAngle), kvdeg::dNorm360(pLine->dGetAngle()), 1.0);
}

// Two wall panels, or two rim joists, that now meet end to end agree on how
// their joint is made: the panels in their end details, the rim joists in
// the link types of their rim-joist records. A target still at the plain
// joint gives the corner to both (or, in line, the longer one the through
// end); otherwise the new end takes the target's joint seen from its side.
void vAgreeEndDetails(CRTruss& s, short i, CRTruss& t, short e)
{
    const short f = s.m_Type.m_nFamily;
    if ((f != 9 && f != 11) || t.m_Type.m_nFamily != f)
        return;
    // Both sides of the joint are written by this function, so each setter is told not to pass its
    // value on to the partner.
    auto vSet = [f](CRTruss& x, short n, int nDetail) {
        if (f == 9)
            x.vSetEndDetail(n, nDetail, false);
        else
            x.pGetRimJoistData()->vSetLinkType(n, nDetail, false);
    };
    const int nTarget = t.nGetEndJoint(e);
    if (nTarget != 1)
    {
        vSet(s, i, nMirrorEndType(nTarget));
        return;
    }
    if (bParallel(&s, &t))
    {
        // With lengths 3000 and 2400 the first gets 3 and the second 2. The comparison is strict,
        // so at equal lengths the target t gets 3.
        const bool bThisLonger = s.dGetPlanLength() > t.dGetPlanLength();
        vSet(s, i, bThisLonger ? 3 : 2);
        vSet(t, e, bThisLonger ? 2 : 3);
        return;
    }
    vSet(s, i, 4);
    vSet(t, e, 4);
}

// ptProbe is the point after nFindLinkCode moved it, not the raw end point. nFindEndLink later
// uses it to tell which end of the target was met.
struct CRLinkCandidate
{
    CRTruss* pTarget;
    short nCode;
    CGPoint ptProbe;
};
}

// One flag for the whole program, handed out by reference, so whoever sets it must also reset it.
// While it is set, nFindEndLink turns an end-to-end joint of a family 5 member with a family 8
// target into a butt.
bool& CRTruss::GetJoistLinkFlag()
{
    static bool s_bJoistLinking = false;
    return s_bJoistLinking;
}

// Searches trusses first and roof lines after that. The return value is 0 on every path: the
// result is in the end's fields and in *pbCancel. Passing pbCancel also allows the selection
// dialog. Without bRelink an end already linked is left alone.
int CRTruss::nFindEndLink(short i, BYTE* pbCancel, bool bRelink)
{
    using namespace kvtrussends;
    if (pbCancel != nullptr)
        *pbCancel = 0;
    if (!bCanLinkEnds() || m_nEndState[i] == nFixed || (!bRelink && m_nEndState[i] == nLinked))
        return 0;
    const double A = dGetAngle();
    CKapDoc* pDoc = pGetActiveDoc();
    CArray<CRLinkCandidate, const CRLinkCandidate&> aCandidates;
    if (m_Type.m_nFamily != 3 && pDoc != nullptr)
    {
        CRTrussAr* pList = pDoc->pGetTrussAr();
        for (INT_PTR k = 0; k < pList->GetSize(); ++k)
        {
            CRTruss* t = pList->pGetTruss(k);
            if (t == nullptr || t == this || !t->bCanBeLinkTarget() || !bCanLinkTo(t, this))
                continue;
            // Works on a copy, since nFindLinkCode may shift the probe and the member's own end
            // must not move.
            CGPoint p = m_Pnt[i];
            short c = t->nFindLinkCode(p, A);
            if (c == 0)
                continue;
            const short f = m_Type.m_nFamily;
            // A true end-to-end joint needs equal ply counts and reference lines, and not a joist
            // against a rim board. Otherwise the end butts against the target. Families 9 and 11
            // keep the code as found.
            if (c == nEndToEnd && f != 9 && f != 11)
            {
                if (bIsJoistOnRimBoard(this, t) || bIsJoistOnRimBoard(t, this) || m_nPlies != t->m_nPlies ||
                    m_nRefLine != t->m_nRefLine)
                    c = nButt;
                if (GetJoistLinkFlag() && t->m_Type.m_nFamily == 8 && f == 5)
                    c = nButt;
            }
            aCandidates.Add(CRLinkCandidate{t, c, p});
        }
    }
    // Without the dialog, the first match in document order is taken.
    int nChosen = aCandidates.GetSize() > 0 ? 0 : -1;
    if (pbCancel != nullptr && aCandidates.GetSize() > 1)
    {
        CObArray aTrusses;
        for (INT_PTR k = 0; k < aCandidates.GetSize(); ++k)
            aTrusses.Add(aCandidates[k].pTarget);
        CRSelectTrussDlg dlg(&aTrusses, m_Pnt[i]);
        if (dlg.DoModal() != IDOK)
        {
            *pbCancel = 1;
            return 0;
        }
        // A choice outside the candidates means no truss, and the search goes on to the roof
        // lines.
        nChosen = dlg.m_nChoice;
        if (nChosen < 0 || nChosen >= aCandidates.GetSize())
            nChosen = -1;
    }
    // The old link is dropped only now, after the dialog, so cancelling leaves it intact. It goes
    // even if nothing new is found below.
    if (bRelink && m_pEndObject[i] != nullptr)
    {
        vUnlinkEnd(i);
        m_pEndObject[i] = nullptr;
        m_nEndCode[i] = 0;
    }
    if (nChosen >= 0)
    {
        CRTruss* t = aCandidates[nChosen].pTarget;
        const short c = aCandidates[nChosen].nCode;
        const CGPoint& p = aCandidates[nChosen].ptProbe;
        vSetEndObject(i, t);
        nSetEndCode(i, c);
        if (c == nAlong)
        {
            if (t->m_Type.m_nFamily == 5 && t->m_Type.m_nVariant == 15 && m_Type.m_nFamily == 8 && t->nGetCount() > 1)
            {
                // How far the joist's own end reaches across the timber from
                // the face it comes from: the probe has been moved onto the
                // timber's axis, which would put every joist in the middle.
                const CGPoint& ptEnd = m_Pnt[i];
                // The full width across all pieces. Three pieces of 45 give 135, so the two faces
                // lie 67.5 to either side of the foot of the joist's end on the axis.
                const double dTotal = t->nGetCount() * t->m_dWidth;
                CGPoint ptFoot = ptEnd;
                iGetFootPnt(t->m_Pnt[0].x, t->m_Pnt[0].y, t->m_Pnt[1].x, t->m_Pnt[1].y, ptEnd.x, ptEnd.y, ptFoot.x,
                            ptFoot.y);
                const double n = t->dGetAngle() + 90.0;
                CGPoint f0 = ptPolarPnt(ptFoot, dTotal * 0.5, n), f1 = ptPolarPnt(ptFoot, -dTotal * 0.5, n);
                // The joist's other end shows which side it comes from. The nearer face becomes
                // f0, so that the offset is counted from that side.
                const CGPoint& ptBody = m_Pnt[1 - i];
                if (f1.dDist(ptBody) < f0.dDist(ptBody))
                    std::swap(f0, f1);
                const double dOffset = CGLine(f0, f1).dGetStation(ptEnd);
                // Ends within 1 of either face store nothing and keep the offset held before. In
                // the 135 wide example an end 40 in from the near face stores 40, while one at
                // 134.5 stores nothing.
                if (std::fabs(dOffset) > 1.0 && std::fabs(dOffset - dTotal) > 1.0)
                    m_dBearingOffset[i] = dOffset;
            }
            t->vAddLinkedTruss(this);
        }
        else if (c == nEndToEnd)
        {
            // When the probe is near neither end of the target, there is no end to point back
            // from, so the member goes into the target's list like any other link.
            const short e = p.bNear2D(t->m_Pnt[0]) ? 0 : (p.bNear2D(t->m_Pnt[1]) ? 1 : -1);
            if (e < 0)
                t->vAddLinkedTruss(this);
            else
            {
                // An end-to-end joint is kept in the end fields of both members instead of the
                // target's list. vRemoveBackLink has its second branch for this form.
                t->vSetEndObject(e, this);
                t->nSetEndCode(e, nEndToEnd);
                vAgreeEndDetails(*this, i, *t, e);
            }
        }
        else
            t->vAddLinkedTruss(this);
        return 0;
    }
    if (!bMayLinkToLine() || pDoc == nullptr)
        return 0;
    // The first plane that offers an acceptable line wins. A rejected line does not end the
    // search, since a later plane may offer another at the same point.
    CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr();
    for (INT_PTR k = 0; pPlanes != nullptr && k < pPlanes->GetSize(); ++k)
    {
        int nKind = 0;
        CRRoofSurfaceLine* pLine = pPlanes->pGetPlane(k)->pFindLineAtPnt(m_Pnt[i], A, nKind);
        if (pLine == nullptr || bRejectsAlongLine(*this, pLine, nKind, A))
            continue;
        vSetEndObject(i, pLine);
        nSetEndCode(i, short(100 + nKind));
        pLine->vAddConnectedTruss(this);
        break;
    }
    return 0;
}

namespace kvtrusslinks
{
// nFindLinkCode answers only an end within 0.5 of one of the lines it
// tries: the member's faces, each ply's faces and centre line, its axis.
// An end outside the box of those lines, widened by that, meets nothing
// there and is passed by before its angle and the rules are asked.
struct SReach
{
    double x0, x1, y0, y1;
    bool bHolds(const CGPoint& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// Each line tried is a straight segment, so the box round the end points holds all of it. An axis
// from 0 to 4000 along x with faces 25 to either side gives roughly -0.5 to 4000.5 by -25.5 to
// 25.5.
SReach reachOf(CRTruss& t)
{
    double x0 = t.m_Pnt[0].x, x1 = x0, y0 = t.m_Pnt[0].y, y1 = y0;
    const auto vTake = [&](const CGPoint& q) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    };
    vTake(t.m_Pnt[1]);
    CGPoint q;
    const CRTruss::SSideFrame frame = t.sideFrame();
    for (int e = 0; e < 2; ++e)
    {
        vTake(t.GetSidePnt(q, -1, e, 0, frame));
        for (int nPly = 0; nPly < t.m_nPlies; ++nPly)
        {
            vTake(t.GetSidePnt(q, nPly, e, 2, frame));
            vTake(t.GetSidePnt(q, nPly, e, 1, frame));
        }
    }
    // The tiny extra keeps a point exactly 0.5 away from being lost to rounding. The box may let
    // too much through, but must not drop an end that nFindLinkCode would accept.
    constexpr double dReach = 0.5 + 1e-6;
    return SReach {x0 - dReach, x1 + dReach, y0 - dReach, y1 + dReach};
}

// The ends of a list's members sorted along each axis, with the member's
// place in the list: the members with an end in a box are those with an end
// in its strip along one axis, and of the two strips the narrower is read.
class CEndIndex
{
public:
    // Stores places in the list and copies of the coordinates, so the index goes stale as soon as
    // the list changes or an end moves. Null entries are left out but still count in the
    // numbering.
    explicit CEndIndex(const CRTrussAr& list)
    {
        for (INT_PTR k = 0; k < list.GetSize(); ++k)
            if (const CRTruss* s = list.pGetTruss(k))
                for (const CGPoint& p : s->m_Pnt)
                    // An end that is no number is in no box.
                    if (std::isfinite(p.x) && std::isfinite(p.y))
                    {
                        m_aByX.push_back({p.x, k});
                        m_aByY.push_back({p.y, k});
                    }
        std::sort(m_aByX.begin(), m_aByX.end());
        std::sort(m_aByY.begin(), m_aByY.end());
    }
    // The places, in the list's order, of every member with an end in the
    // box (and of some more).
    void vFind(const SReach& box, std::vector<INT_PTR>& aPlaces) const
    {
        aPlaces.clear();
        // Both limits are inclusive, to agree with SReach::bHolds.
        const auto strip = [](const std::vector<SEnd>& a, double d0, double d1) {
            const auto first = std::lower_bound(a.begin(), a.end(), d0, [](const SEnd& e, double d) { return e.d < d; });
            const auto last = std::upper_bound(first, a.end(), d1, [](double d, const SEnd& e) { return d < e.d; });
            return std::make_pair(first, last);
        };
        const auto [x0, x1] = strip(m_aByX, box.x0, box.x1);
        const auto [y0, y1] = strip(m_aByY, box.y0, box.y1);
        // If 12 ends lie in the x strip and 3 in the y strip, the 3 are read. Members outside the
        // box in the other direction come along, so vTakeFreeEnds tests the box again.
        const bool bAlongX = x1 - x0 <= y1 - y0;
        for (auto it = bAlongX ? x0 : y0; it != (bAlongX ? x1 : y1); ++it)
            aPlaces.push_back(it->k);
        // A member with both ends in the strip appears twice, and the strip is in order of
        // coordinate. Sorting and removing repeats restores the list's order, in which the plain
        // loop of vLinkToTrusses would visit them.
        std::sort(aPlaces.begin(), aPlaces.end());
        aPlaces.erase(std::unique(aPlaces.begin(), aPlaces.end()), aPlaces.end());
    }

private:
    struct SEnd
    {
        double d;
        INT_PTR k;
        bool operator<(const SEnd& o) const { return d < o.d || (d == o.d && k < o.k); }
    };
    std::vector<SEnd> m_aByX, m_aByY;
};

// The free ends of s within reach of t that t's rule answers become linked
// to t.
void vTakeFreeEnds(CRTruss& t, CRTruss* s, const SReach& reach)
{
    // The cheap box test comes first, so most far-away members cost no rule or angle work.
    if (s == nullptr || s == &t || (!reach.bHolds(s->m_Pnt[0]) && !reach.bHolds(s->m_Pnt[1])) ||
        !CRTruss::bCanLinkTo(&t, s) || !s->bCanLinkEnds())
        return;
    for (short e = 0; e < 2; ++e)
    {
        // The pointer is tested as well as the state, so an end that still names an object is not
        // taken over.
        if (s->m_nEndState[e] == kvtrussends::nLinked || s->m_nEndState[e] == kvtrussends::nFixed ||
            s->m_pEndObject[e] != nullptr || !reach.bHolds(s->m_Pnt[e]))
            continue;
        CGPoint p = s->m_Pnt[e];
        const short c = t.nFindLinkCode(p, s->dGetAngle());
        // Stricter than nFindEndLink: where plies or reference lines differ, an end-to-end match
        // is refused here instead of becoming a butt.
        if (c == 0 || (c == kvtrussends::nEndToEnd && (s->m_nPlies != t.m_nPlies || s->m_nRefLine != t.m_nRefLine)))
            continue;
        // The link is recorded in the end of s and in t's list, for end-to-end joints too. No end
        // of t is changed.
        s->vSetEndObject(e, &t);
        s->nSetEndCode(e, c);
        t.vAddLinkedTruss(s);
    }
}
} // namespace kvtrusslinks

// The counterpart of nFindEndLink: it draws other members' free ends to this one, and this
// member's own ends stay as they are. Whether this member may be a target at all is not asked
// here, so vRelinkAsRetyped checks that before calling.
void CRTruss::vLinkToTrusses(CRTrussAr* pList)
{
    const kvtrusslinks::SReach reach = kvtrusslinks::reachOf(*this);
    for (INT_PTR k = 0; pList != nullptr && k < pList->GetSize(); ++k)
        kvtrusslinks::vTakeFreeEnds(*this, pList->pGetTruss(k), reach);
}

// Does the work of calling vLinkToTrusses on each member in list order, without testing every
// pair. An end taken by an earlier member is no longer free for a later one, so the list order
// decides between rivals.
void CRTruss::vLinkEachToTrusses(CRTrussAr* pList)
{
    if (pList == nullptr)
        return;
    // Linking moves no end: the index holds for the whole pass.
    const kvtrusslinks::CEndIndex index(*pList);
    std::vector<INT_PTR> aPlaces;
    for (INT_PTR i = 0; i < pList->GetSize(); ++i)
    {
        CRTruss* t = pList->pGetTruss(i);
        if (t == nullptr)
            continue;
        const kvtrusslinks::SReach reach = kvtrusslinks::reachOf(*t);
        index.vFind(reach, aPlaces);
        for (INT_PTR k : aPlaces)
            kvtrusslinks::vTakeFreeEnds(*t, pList->pGetTruss(k), reach);
    }
}

// Puts the links right after the member's type has changed, in three steps. Its own ends keep the
// links the rules still allow and search anew otherwise. Then it draws in free ends near it, and
// finally it releases the members that may no longer link to it.
void CRTruss::vRelinkAsRetyped(CRTrussAr* pList)
{
    using namespace kvtrussends;
    const auto bAllowedTarget = [this](const CRTruss* pTarget) {
        return pTarget != nullptr && pTarget->bCanBeLinkTarget() && bCanLinkTo(pTarget, this);
    };
    for (short i = 0; i < 2; ++i)
    {
        if (m_nEndState[i] == nFixed)
            continue;
        if (m_pEndObject[i] != nullptr)
        {
            const bool bToTruss = m_nEndCode[i] <= 100;
            const bool bAllowed = bCanLinkEnds() && (bToTruss ? bAllowedTarget(dynamic_cast<CRTruss*>(m_pEndObject[i]))
                                                              : bMayLinkToLine());
            if (bAllowed)
                continue;
            // The partner of an end-to-end joint loses its half of it.
            CRTruss* pPartner = bToTruss && m_nEndCode[i] == nEndToEnd ? dynamic_cast<CRTruss*>(m_pEndObject[i]) : nullptr;
            // The partner's end is noted before anything is unlinked, because vUnlinkEnd may clear
            // the very pointer that identifies it.
            short nPartnerEnd = -1;
            for (short e = 0; pPartner != nullptr && e < 2; ++e)
                if (pPartner->m_pEndObject[e] == this && pPartner->m_nEndCode[e] == nEndToEnd)
                    nPartnerEnd = e;
            vUnlinkEnd(i);
            // Must come before the partner's search: while this end still read as joined end to
            // end, nFindLinkCode would skip it. The partner searches only if its half has really
            // been emptied.
            vClearEndLink(i);
            if (nPartnerEnd >= 0 && pPartner->m_pEndObject[nPartnerEnd] == nullptr)
                pPartner->nFindEndLink(nPartnerEnd);
        }
        // The partner's search may just have joined this end again, so the pointer is tested
        // afresh.
        if (m_pEndObject[i] == nullptr)
            nFindEndLink(i, nullptr, true);
    }
    // Only the members linked to it before the change look again when their
    // link goes; a free end met just now stays free rather than wander off to
    // whatever else it touches, which the user never asked for.
    CRTrussAr aBefore;
    // A copy of the list, taken before vLinkToTrusses adds to it.
    aBefore.Append(m_aLinkedTrusses);
    const auto bWasLinked = [&aBefore](const CRTruss* s) {
        for (INT_PTR k = 0; k < aBefore.GetSize(); ++k)
            if (aBefore.pGetTruss(k) == s)
                return true;
        return false;
    };
    if (bCanBeLinkTarget())
        vLinkToTrusses(pList);
    CRTrussAr aLinking;
    // Again a copy: vUnlinkEnd below removes entries from m_aLinkedTrusses while the loop runs.
    aLinking.Append(m_aLinkedTrusses);
    for (INT_PTR k = 0; k < aLinking.GetSize(); ++k)
    {
        CRTruss* s = aLinking.pGetTruss(k);
        if (s == nullptr || (bCanBeLinkTarget() && bCanLinkTo(this, s)))
            continue;
        const bool bLookAgain = bWasLinked(s);
        for (short e = 0; e < 2; ++e)
            if (s->m_pEndObject[e] == this && s->m_nEndCode[e] <= 100)
            {
                s->vUnlinkEnd(e);
                s->vClearEndLink(e);
                if (bLookAgain)
                    s->nFindEndLink(e);
            }
    }
}

// Sets end details and no link: the first parallel member with an end at the same point gets
// detail 2, as does this one. vSetEndDetail ignores both calls for members outside family 9.
void CRTruss::vJoinEndToEnd(short i, CRTrussAr* pList)
{
    for (INT_PTR k = 0; pList != nullptr && k < pList->GetSize(); ++k)
    {
        CRTruss* q = pList->pGetTruss(k);
        if (q == nullptr || q == this || !q->bCanBeLinkTarget() || !bCanLinkTo(q, this) ||
            !kvtrussends::bParallel(q, this))
            continue;
        for (short e = 0; e < 2; ++e)
            if (q->m_Pnt[e].bNear2D(m_Pnt[i]))
            {
                vSetEndDetail(i, 2, false);
                q->vSetEndDetail(e, 2, false);
                return;
            }
    }
}

// ---- Overhang cut ------------------------------------------------------------

bool CRTruss::bHasEndCutOption() const
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr && bIsUKOrSACode(pDoc) && m_bAllowCutOff != 0;
}

// The stored flag alone is not enough: the option must apply, and an end linked to a truss with a
// return has no cut. An end that is free or on a roof line keeps its cut.
bool CRTruss::bHasEndCut(short i) const
{
    if (m_pAux == nullptr || !m_pAux->m_bCutOff[i] || !bHasEndCutOption())
        return false;
    if (bIsEndLinked(i) && m_nEndCode[i] < 100 && m_pEndObject[i] != nullptr)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(m_pEndObject[i]);
        return pTruss == nullptr || !pTruss->bHasReturn();
    }
    return true;
}

void CRTruss::vSetEndCutFlag(short i, BYTE bCut) { pGetAuxData()->m_bCutOff[i] = bCut; }

// Appends up to two points, end 0 first, and does not empty the array beforehand.
void CRTruss::vGetEndCutPnts(CGPointArray& aPnts) const
{
    for (short i = 0; i < 2; ++i)
        if (bHasEndCut(i))
            aPnts.Add(m_pAux->m_CutPnt[i]);
}

// ---- The roof line under an end -----------------------------------------------

CRRoofSurfaceLine* CRTruss::pFindEndSurfaceLine(short i)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return nullptr;
    // Gathers every line found at the end and thins the list out until one or two are left. Kind 4
    // is left out from the start.
    CObArray aSurfaces;
    vCollectSurfaces(pDoc, true, aSurfaces);
    const double a = dGetAngle();
    CArray<CRRoofSurfaceLine*, CRRoofSurfaceLine*> aLines;
    for (INT_PTR k = 0; k < aSurfaces.GetSize(); ++k)
    {
        auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces.GetAt(k));
        if (pSurface == nullptr)
            continue;
        int nKind = 0;
        CRRoofSurfaceLine* pLine = pSurface->pFindLineAtPnt(m_Pnt[i], a, nKind);
        if (pLine != nullptr && nKind != 4)
            aLines.Add(pLine);
    }
    // A single find is accepted at once, even if it runs parallel to the member. The parallel
    // filter below applies only when there is a choice to make.
    if (aLines.GetSize() == 1)
        return aLines[0];
    // This loop and the next run backwards, so that removing an entry does not shift those still
    // to be looked at.
    for (INT_PTR k = aLines.GetSize() - 1; k >= 0; --k)
        if (kvsurfgeom::bParallelDirs(kvdeg::dNorm360(aLines[k]->dGetAngle()), a, 0.005))
            aLines.RemoveAt(k);
    for (INT_PTR k = aLines.GetSize() - 1; k >= 0; --k)
    {
        CGLine lk;
        aLines[k]->GetLine(lk);
        for (INT_PTR j = 0; j < k; ++j)
        {
            CGLine lj, lnOverlap;
            aLines[j]->GetLine(lj);
            if (kvsurfgeom::bParallelDirs(kvdeg::dNorm360(lj.dGetAngle()), kvdeg::dNorm360(lk.dGetAngle()), 0.005) &&
                lj.bOverlap(lk, lnOverlap))
            {
                // Two parallel, overlapping lines count as one place, and the earlier in the list
                // is kept.
                aLines.RemoveAt(k);
                break;
            }
        }
    }
    if (aLines.GetSize() == 1)
        return aLines[0];
    // With two lines left, the one the end is not linked to is returned. If the end is on the
    // first, the second comes back; in every other case the first does.
    if (aLines.GetSize() == 2)
        return m_nEndCode[i] >= 100 && m_pEndObject[i] == aLines[0] ? aLines[1] : aLines[0];
    return nullptr;
}

// ---- Loading and splitting ------------------------------------------------------

CRTruss* pFindTrussByNo(CRTrussAr* pTrusses, int nNumber)
{
    // Numbers can repeat, and the first truss in the list answers. vResolveLinks depends on that
    // to tell the rightful holder from a duplicate.
    for (INT_PTR k = 0; pTrusses != nullptr && k < pTrusses->GetSize(); ++k)
        if (CRTruss* pTruss = pTrusses->pGetTruss(k); pTruss != nullptr && pTruss->m_nUniqueId == nNumber)
            return pTruss;
    return nullptr;
}

// Each list is one flat array built in one go, found in through one open
// table, so that a large house's open makes no node or list per truss.
namespace kvtrusslinks
{
struct COpenTable
{
    // 0 is an empty slot, else the index of the entry held there plus one;
    // never without an empty slot, so that every search ends.
    std::vector<std::uint32_t> aSlots = std::vector<std::uint32_t>(2);

    // Makes a power of two of at least twice the entries, so the mask in slot works and half the
    // slots stay empty: 5 entries give 16 slots. It also wipes the table, which does not grow by
    // itself, so it must be sized before anything is put in.
    void vSize(std::size_t nEntries)
    {
        std::size_t nSlots = 2;
        while (nSlots < 2 * nEntries)
            nSlots *= 2;
        aSlots.assign(nSlots, 0);
    }
    static std::uint64_t nMix(std::uint64_t n)
    {
        // The multiplication spreads differences upwards, and the shift brings them back to the
        // low bits, the only ones the mask in slot looks at.
        n *= 0x9E3779B97F4A7C15ull;
        return n ^ (n >> 29);
    }
    // The slot holding the entry bSame knows, else the empty one where it
    // belongs.
    template <class Same> std::uint32_t& slot(std::uint64_t nHash, Same bSame)
    {
        // Searches from the hashed slot onwards and wraps round at the end. Stored values are the
        // index plus one, so bSame gets the value less one. To insert, the caller writes its index
        // plus one into the empty slot returned.
        const std::size_t nMask = aSlots.size() - 1;
        for (std::size_t k = std::size_t(nMix(nHash)) & nMask;; k = (k + 1) & nMask)
            if (aSlots[k] == 0 || bSame(aSlots[k] - 1))
                return aSlots[k];
    }
};

std::uint64_t nHashOf(std::string_view s)
{
    std::uint64_t n = 0xCBF29CE484222325ull;
    for (const char c : s)
        n = (n ^ std::uint8_t(c)) * 0x100000001B3ull;
    return n;
}
} // namespace kvtrusslinks

using kvtrusslinks::COpenTable;
using kvtrusslinks::nHashOf;

// What one pass knows about the document's trusses: who holds which number and which record
// answers for a mark. Trusses are referred to by their place in aAll, so null entries of the list
// are kept there as well.
struct CRTrussLinkPass::SIndex
{
    CKapDoc* pDoc = nullptr;
    const CRTrussAr* pMarkSettings = nullptr;
    // The lists as they stood: a pass over changed lists scans instead.
    CObject* const* ppMain = nullptr;
    INT_PTR nMain = 0;
    CObject* const* ppBasic = nullptr;
    INT_PTR nBasic = 0;
    std::vector<CRTruss*> aAll;
    // Number and place in the combined list, packed so that the order of the
    // keys is the order of number, then place.
    std::vector<std::uint64_t> aByNumber;
    // Number -> the first of its keys in aByNumber.
    COpenTable numbers;
    // A renumbered truss's old key stays in aByNumber, passed over from then
    // on: aSkip leads from a key left behind towards the next one still held.
    std::vector<std::uint32_t> aSkip;
    // The keys of the numbers trusses were given during the pass, ordered.
    std::vector<std::uint64_t> aRenumbered;
    // Truss and its first place, ordered by truss; made at the first
    // renumbering, as most reads renumber nothing.
    std::vector<std::pair<std::uintptr_t, INT_PTR>> aPlaceOf;
    // The mark records' marks one after another, and for each mark the span
    // there and its first record.
    std::string strMarks;
    struct SMark
    {
        std::uint32_t nStart;
        std::uint32_t nLength;
        CRTruss* pSource;
    };
    std::vector<SMark> aMarks;
    COpenTable marks;

    static std::uint64_t nKey(int nNumber, INT_PTR nPlace)
    {
        // Flipping the top bit makes signed numbers sort correctly as unsigned ones: -1 becomes
        // 7FFFFFFF and 5 becomes 80000005. Number 5 at place 3 gives 8000000500000003. The place
        // must fit in 32 bits.
        return (std::uint64_t(std::uint32_t(nNumber) ^ 0x80000000u) << 32) | std::uint32_t(nPlace);
    }
    static int nNumberOf(std::uint64_t nKey) { return int(std::uint32_t(nKey >> 32) ^ 0x80000000u); }
    static INT_PTR nPlaceOf(std::uint64_t nKey) { return INT_PTR(std::uint32_t(nKey)); }
    std::string_view mark(const SMark& m) const { return std::string_view(strMarks).substr(m.nStart, m.nLength); }
    // The first key from k on that is still held (aByNumber's size if none).
    std::size_t nHeld(std::size_t k)
    {
        // An entry that points to itself is still held. With keys 4 and 5 left behind, 4 leads to
        // 5 and 5 to 6, so the answer for 4 is 6. The second loop then points 4 straight at 6,
        // which keeps later searches short.
        std::size_t nRoot = k;
        while (aSkip[nRoot] != nRoot)
            nRoot = aSkip[nRoot];
        while (aSkip[k] != nRoot)
            k = std::exchange(aSkip[k], std::uint32_t(nRoot));
        return nRoot;
    }
};

namespace
{
// The innermost pass of this thread, or null. Other threads do not see it and scan the lists
// instead.
thread_local CRTrussLinkPass::SIndex* t_pLinkPass = nullptr;
}

// Builds the index and makes it the current one for the thread until destruction. Passes may be
// nested, but must then be destroyed in the reverse order, as local objects are.
CRTrussLinkPass::CRTrussLinkPass(CKapDoc* pDoc, const CRTrussAr* pMarkSettings)
    : m_pIndex(new SIndex), m_pOuter(t_pLinkPass)
{
    SIndex& index = *m_pIndex;
    index.pDoc = pDoc;
    index.pMarkSettings = pMarkSettings;
    if (pDoc != nullptr)
    {
        const CRTrussAr& aMain = *pDoc->pGetTrussAr();
        const CRObAr& aBasic = *pDoc->pGetBasicTrussAr();
        index.ppMain = aMain.GetData();
        index.nMain = aMain.GetSize();
        index.ppBasic = aBasic.GetData();
        index.nBasic = aBasic.GetSize();
        CRTrussAr& aAll = *pDoc->pGetAllTrussAr();
        index.aAll.reserve(size_t(aAll.GetSize()));
        index.aByNumber.reserve(size_t(aAll.GetSize()));
        for (INT_PTR k = 0; k < aAll.GetSize(); ++k)
        {
            CRTruss* pTruss = aAll.pGetTruss(k);
            // Null entries are stored too, so that a place here equals the place in the document's
            // list. They get no key.
            index.aAll.push_back(pTruss);
            if (pTruss != nullptr)
                index.aByNumber.push_back(SIndex::nKey(pTruss->m_nUniqueId, k));
        }
        // A house's trusses mostly come numbered in their order.
        if (!std::is_sorted(index.aByNumber.begin(), index.aByNumber.end()))
            std::sort(index.aByNumber.begin(), index.aByNumber.end());
        // One entry more than there are keys: the last stands for "none left", so the step to k +
        // 1 in vRenumbered is valid even for the last key.
        index.aSkip.resize(index.aByNumber.size() + 1);
        for (std::size_t k = 0; k < index.aSkip.size(); ++k)
            index.aSkip[k] = std::uint32_t(k);
        index.numbers.vSize(index.aByNumber.size());
        // Only the first key of each number goes into the table. Numbers 3, 3, 7 store 1 and 3. No
        // number comes twice, so the comparison can simply say no and take the next empty slot.
        for (std::size_t k = 0; k < index.aByNumber.size(); ++k)
            if (k == 0 || SIndex::nNumberOf(index.aByNumber[k - 1]) != SIndex::nNumberOf(index.aByNumber[k]))
                index.numbers.slot(index.aByNumber[k] >> 32, [](std::uint32_t) { return false; }) =
                    std::uint32_t(k + 1);
    }
    if (pMarkSettings != nullptr)
    {
        std::size_t nChars = 0;
        for (INT_PTR k = 0; k < pMarkSettings->GetSize(); ++k)
            if (const CRTruss* pSource = pMarkSettings->pGetTruss(k))
                nChars += std::strlen(pSource->m_strMark.GetString());
        index.strMarks.reserve(nChars);
        index.aMarks.reserve(size_t(pMarkSettings->GetSize()));
        index.marks.vSize(size_t(pMarkSettings->GetSize()));
        for (INT_PTR k = 0; k < pMarkSettings->GetSize(); ++k)
            if (CRTruss* pSource = pMarkSettings->pGetTruss(k))
            {
                const std::string_view mark(pSource->m_strMark.GetString());
                std::uint32_t& nSlot = index.marks.slot(nHashOf(mark), [&index, mark](std::uint32_t n)
                                                        { return index.mark(index.aMarks[n]) == mark; });
                // Of records sharing a mark the first answers, as a scan finds it.
                if (nSlot != 0)
                    continue;
                nSlot = std::uint32_t(index.aMarks.size() + 1);
                // The span starts at the present end of strMarks, so it must be recorded before
                // the mark is appended.
                index.aMarks.push_back({std::uint32_t(index.strMarks.size()), std::uint32_t(mark.size()), pSource});
                index.strMarks += mark;
            }
    }
    t_pLinkPass = m_pIndex;
}

CRTrussLinkPass::~CRTrussLinkPass()
{
    t_pLinkPass = m_pOuter;
    delete m_pIndex;
}

// Returns null when the index does not fit the request, and the caller then scans the lists.
// Buffer address and length are compared, not the entries, so a truss must not be replaced in
// place during a pass.
CRTrussLinkPass::SIndex* CRTrussLinkPass::pFor(const CKapDoc* pDoc, const CRTrussAr* pMarkSettings)
{
    SIndex* pIndex = t_pLinkPass;
    if (pIndex == nullptr || pDoc == nullptr || pIndex->pDoc != pDoc || pIndex->pMarkSettings != pMarkSettings)
        return nullptr;
    CKapDoc& doc = *pIndex->pDoc;
    if (doc.pGetTrussAr()->GetData() != pIndex->ppMain || doc.pGetTrussAr()->GetSize() != pIndex->nMain ||
        doc.pGetBasicTrussAr()->GetData() != pIndex->ppBasic || doc.pGetBasicTrussAr()->GetSize() != pIndex->nBasic)
        return nullptr;
    return pIndex;
}

CRTruss* CRTrussLinkPass::pFirstOfNumber(SIndex& index, int nNumber)
{
    // Place 0 gives the lowest possible key of this number, so lower_bound finds its first holder
    // among the renumbered.
    const std::uint64_t nFrom = SIndex::nKey(nNumber, 0);
    INT_PTR nFirst = -1;
    if (const std::uint32_t nRun = index.numbers.slot(nFrom >> 32, [&index, nNumber](std::uint32_t k)
                                                      { return SIndex::nNumberOf(index.aByNumber[k]) == nNumber; });
        nRun != 0)
        if (const std::size_t k = index.nHeld(nRun - 1);
            k < index.aByNumber.size() && SIndex::nNumberOf(index.aByNumber[k]) == nNumber)
            nFirst = SIndex::nPlaceOf(index.aByNumber[k]);
    // The lower place of the two sources wins, as a scan would have it. If number 5 stood at
    // places 2 and 8, 2 was renumbered and place 4 has since been given 5, then place 4 answers.
    if (!index.aRenumbered.empty())
        if (const auto itNew = std::lower_bound(index.aRenumbered.begin(), index.aRenumbered.end(), nFrom);
            itNew != index.aRenumbered.end() && SIndex::nNumberOf(*itNew) == nNumber &&
            (nFirst < 0 || SIndex::nPlaceOf(*itNew) < nFirst))
            nFirst = SIndex::nPlaceOf(*itNew);
    return nFirst < 0 ? nullptr : index.aAll[size_t(nFirst)];
}

// Call it after m_nUniqueId has its new value, with the old one in nOld. A truss that is not in
// the combined list is ignored.
void CRTrussLinkPass::vRenumbered(SIndex& index, CRTruss* pTruss, int nOld)
{
    if (index.aPlaceOf.empty())
    {
        index.aPlaceOf.reserve(index.aAll.size());
        for (std::size_t k = 0; k < index.aAll.size(); ++k)
            if (index.aAll[k] != nullptr)
                index.aPlaceOf.emplace_back(reinterpret_cast<std::uintptr_t>(index.aAll[k]), INT_PTR(k));
        std::sort(index.aPlaceOf.begin(), index.aPlaceOf.end());
    }
    const std::uintptr_t nTruss = reinterpret_cast<std::uintptr_t>(pTruss);
    const auto itPlace = std::lower_bound(index.aPlaceOf.begin(), index.aPlaceOf.end(),
                                          std::pair<std::uintptr_t, INT_PTR>(nTruss, INT_PTR(0)));
    if (itPlace == index.aPlaceOf.end() || itPlace->first != nTruss)
        return;
    const INT_PTR nPlace = itPlace->second;
    const std::uint64_t nOldKey = SIndex::nKey(nOld, nPlace);
    const auto it = std::lower_bound(index.aByNumber.begin(), index.aByNumber.end(), nOldKey);
    // The old key is at home either here or, if the truss was renumbered before in this pass, in
    // aRenumbered. Both are looked at, and a key already left behind is not touched again.
    if (const std::size_t k = std::size_t(it - index.aByNumber.begin());
        it != index.aByNumber.end() && *it == nOldKey && index.nHeld(k) == k)
        index.aSkip[k] = std::uint32_t(k + 1);
    const auto itRange = std::equal_range(index.aRenumbered.begin(), index.aRenumbered.end(), nOldKey);
    index.aRenumbered.erase(itRange.first, itRange.second);
    const std::uint64_t nNewKey = SIndex::nKey(pTruss->m_nUniqueId, nPlace);
    index.aRenumbered.insert(std::lower_bound(index.aRenumbered.begin(), index.aRenumbered.end(), nNewKey), nNewKey);
}

// Gives the first record with the mark, or null if there is none, matching the scan vResolveLinks
// makes without a pass.
CRTruss* CRTrussLinkPass::pFirstOfMark(SIndex& index, const char* pszMark)
{
    const std::string_view mark(pszMark != nullptr ? pszMark : "");
    const std::uint32_t nSlot =
        index.marks.slot(nHashOf(mark), [&index, mark](std::uint32_t n) { return index.mark(index.aMarks[n]) == mark; });
    return nSlot == 0 ? nullptr : index.aMarks[nSlot - 1].pSource;
}

// Turns the places read from a file into pointers, adds the back links, and converts fields of
// older formats. The places refer to the document's truss list, so that list must be complete and
// in its stored order when this runs.
void CRTruss::vResolveLinks(CKapDoc* pDoc, CRTrussAr* pMarkSettings)
{
    if (pDoc == nullptr)
        return;
    const short v = pDoc->m_nFormatVersion;
    CRTrussLinkPass::SIndex* pPass = CRTrussLinkPass::pFor(pDoc, pMarkSettings);
    // Makes numbers unique. If two trusses carry 12, the first finds itself and keeps it; the
    // second finds the first and takes a new number.
    if ((pPass != nullptr ? CRTrussLinkPass::pFirstOfNumber(*pPass, m_nUniqueId)
                          : pFindTrussByNo(pDoc->pGetAllTrussAr(), m_nUniqueId)) != this)
    {
        const int nOld = m_nUniqueId;
        m_nUniqueId = pDoc->nNextTrussId();
        if (pPass != nullptr)
            CRTrussLinkPass::vRenumbered(*pPass, this, nOld);
    }
    CRTrussAr* pList = pDoc->pGetTrussAr();
    const INT_PTR nTrusses = pList->GetSize();
    for (short i = 0; i < 2; ++i)
    {
        const short nIndex = m_nEndIndex[i];
        if (nIndex == -1)
            m_pEndObject[i] = nullptr;
        else if (v < 119)
        {
            // Files of that age cannot name a missing truss: one that does is damaged.
            if (nIndex < 0 || nIndex >= nTrusses)
                AfxThrowInvalidArgException();
            CRTruss* pTarget = pList->pGetTruss(nIndex);
            m_pEndObject[i] = pTarget;
            pTarget->vAddLinkedTruss(this);
        }
        else if (m_nEndCode[i] < 100)
        {
            // From format 119 on, a place outside the list only clears the link, and loading goes
            // on.
            if (nIndex < 0 || nIndex >= nTrusses)
                vClearEndLink(i);
            else
            {
                CRTruss* pTarget = pList->pGetTruss(nIndex);
                m_pEndObject[i] = pTarget;
                pTarget->vAddLinkedTruss(this);
            }
        }
        else
        {
            CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr();
            const short nPlane = m_EndPlaneIndex[i].nGetPlane();
            if (pPlanes == nullptr || nPlane < 0 || nPlane >= pPlanes->GetSize())
                vClearEndLink(i);
            else
            {
                // The line may be null. The end then has no object, and nothing is registered.
                CRRoofSurfaceLine* pLine = pPlanes->pGetPlane(nPlane)->pGetSurfaceLine(m_EndPlaneIndex[i]);
                m_pEndObject[i] = pLine;
                if (pLine != nullptr)
                    pLine->vAddConnectedTruss(this);
            }
        }
        CRTrussAuxData* pAux = pGetAuxData();
        const short nPartner = pAux->m_nCutPartnerIndex[i];
        // A partner place outside the list simply means no partner, in every format.
        pAux->m_pCutPartner.vSet(i, nPartner >= 0 && nPartner < nTrusses ? pList->pGetTruss(nPartner) : nullptr);
    }
    if (v > 128 && pMarkSettings != nullptr)
    {
        CRTruss* pSource = nullptr;
        if (pPass != nullptr)
            pSource = CRTrussLinkPass::pFirstOfMark(*pPass, m_strMark);
        else
            for (INT_PTR k = 0; k < pMarkSettings->GetSize() && pSource == nullptr; ++k)
                if (CRTruss* p = pMarkSettings->pGetTruss(k); p != nullptr && p->m_strMark == m_strMark)
                    pSource = p;
        if (pSource != nullptr)
        {
            vCopyDesignSettingsFrom(pSource);
            // From format 209 on, a nonzero setting 100 skips this copy.
            if (v < 209 || pDoc->nGetCommonInt(100) == 0)
                m_dLoadCC = pSource->m_dLoadCC;
        }
    }
    const short f = m_Type.m_nFamily;
    // The conversions below are independent tests and not alternatives, so an old file passes
    // through all that apply to it.
    if (v < 481)
        m_dSpacing = m_dLadderSpacing;
    if (v < 189 && f == 1)
    {
        std::swap(m_dEndHeight[0], m_dEndHeight[1]);
        std::swap(m_bEndFollowsLine[0], m_bEndFollowsLine[1]);
    }
    if (v < 260)
    {
        m_dRotation = f == 4 ? 90.0 : 0.0;
        m_dRotation2 = 0.0;
    }
    if (v < 280 && f == 3)
    {
        // The width must be saved into dimension 0 before it is overwritten. In format 270, a
        // family 3 member with width 45 and ladder spacing 600 ends with dimension 0 at 45 and
        // width 600. The conversion to int drops any fraction.
        m_Dimensions.vSetDim(0, int(m_dWidth));
        m_dWidth = m_dLadderSpacing;
    }
    if (v < 326 && f == 3)
        m_bTransferChamfer = 0;
    if (v < 468)
        vSetViewMask();
}

// Shares out the linking members between this member and pOther, whose end points must both be set
// already. If this runs from 0 to 2500 and pOther from 2500 to 6000, a crossing at 4000 moves
// over, one at 2500 stays, and one at 7000 loses its link.
void CRTruss::vTransferLinksTo(CRTruss* pOther)
{
    pOther->m_aLinkedTrusses.RemoveAll();
    const double a = dGetAngle();
    // Runs backwards because entries are removed on the way. Inserting at the front of the other
    // list then keeps the original order.
    for (INT_PTR k = m_aLinkedTrusses.GetSize() - 1; k >= 0; --k)
    {
        CRTruss* pLinking = m_aLinkedTrusses.pGetTruss(k);
        CGPoint x;
        // A linking member parallel to this one has no crossing, so its link is cleared.
        const bool bCross = iIntersectDirsPnt(pLinking->m_Pnt[0], pLinking->dGetAngle(), m_Pnt[0], a, x) != 0;
        if (bCross && bPntOnSegment(m_Pnt[0], m_Pnt[1], x, 0.05))
            continue;
        if (bCross && bPntOnSegment(pOther->m_Pnt[0], pOther->m_Pnt[1], x, 0.05))
        {
            pOther->m_aLinkedTrusses.InsertAt(0, pLinking);
            const short e = pLinking->m_pEndObject[0] == this ? 0 : 1;
            // Only the object changes, and the end's code stays. Neither call above touches this
            // member's list, so the entry is removed below.
            if (pLinking->m_pEndObject[e] == this)
                pLinking->vSetEndObject(e, pOther);
        }
        else
            pLinking->vClearLinksTo(this);
        m_aLinkedTrusses.RemoveAt(k);
    }
}
