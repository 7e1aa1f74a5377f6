// The member steps of an infill section's layout: one step per kind of
// loose timber, each turning its lines into member trusses with their
// heights, marks, end links, labels, opening levels and load spacing.
#include "floor/RInfillSection.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "designlink/TrussGeometryQueries.h"
#include "roof/RRoofSurface.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"
#include "trussedit/CollectSurfaces.h"
#include "trussedit/RoofModelQueries.h"
#include "truss/Truss.h"
#include "views/DegMath.h"
#include "roof/TanDeg.h"

#include <cmath>

namespace kvinfillmembers
{
constexpr double dNearOpening = 300.0;
constexpr double dOnMember = 1.0;
// The least length for attic joists and ridge beams; exactly 200 is still made.
constexpr double dShortestJoist = 200.0;

// These are the variant numbers stored in the members and also the keys by which
// dGetInfillThickness finds a thickness. The layouts use them as bare numbers, such as 9 and 8 for
// collar and floor joist, so renumbering here alone would break those calls.
enum { VAR_RAFTER = 0, VAR_CEILING = 1, VAR_TIMBER_BEAM = 3, VAR_RIDGE_BEAM = 5, VAR_PURLIN = 6, VAR_BINDER = 7,
       VAR_FLOOR_JOIST = 8, VAR_COLLAR = 9 };
enum { LABEL_START = 0, LABEL_MIDDLE = 1, LABEL_END = 2 };

// A member of the kind on the line, not yet in the document.
CRTruss* pNewMember(CKapDoc* pDoc, int nVariant, const CGPoint& s, const CGPoint& e)
{
    using namespace kvinfillmembers;
    CRFormats* pFormats = pDoc->pGetFormats();
    // The caller owns the member until vAddMember takes it; vCreateAtticJoists deletes those it
    // rejects before that. Family and variant are set explicitly below, so the kind is right even
    // when missing formats lead to index 0.
    auto* pMember = new CRTruss(pDoc, pFormats != nullptr ? pFormats->nGetFlatIndex(5, nVariant) : 0);
    pMember->m_Type.m_nFamily = 5;
    pMember->m_Type.m_nVariant = short(nVariant);
    pMember->vSetPnt(0, s);
    pMember->vSetPnt(1, e);
    return pMember;
}

void vSetLabel(CRTruss* pMember, int nPos, int nSide)
{
    using namespace kvinfillmembers;
    pMember->m_nMarkAlign = short(nPos);
    pMember->m_nMarkSide = short(nSide);
}

// The same quantity as dGetBinderDrop but without the test of the binder level, so it applies at
// levels where that method gives 0. An undesigned truss gives 0.
double dKindFourDepth(const CRTruss* pTruss)
{
    using namespace kvinfillmembers;
    return pTruss != nullptr && pTruss->m_nDesignState > 0 ? -pTruss->m_Dimensions.nGetMaxValue(4) : 0.0;
}

// A document without dimensions gives 0, so the heights built on these numbers simply stay
// unshifted.
double dDocDim(CKapDoc* pDoc, int nId)
{
    using namespace kvinfillmembers;
    CRDimensions* pDims = pDoc->pGetDimensions();
    return pDims != nullptr ? pDims->nGetDim(nId) : 0.0;
}

bool bNear(const CGPoint& q, const CGPoint& a, const CGPoint& b) { return dDistPntSegment(q, a, b) < dOnMember; }

CRTruss* pAsTruss(CRObject* p) { return dynamic_cast<CRTruss*>(p); }
} // namespace kvinfillmembers


// Finishes a member: mark first, then the group, then the section. The mark is looked up by length
// among the group, so the member's points must be set by now and the member must not be in the
// group yet.
void CRInfillSection::vAddMarked(CKapDoc* pDoc, CRTruss* pMember, CRTrussAr& aGroup)
{
    using namespace kvinfillmembers;
    pMember->vSetMark(strGetMemberMark(pDoc->pGetFormats(), pMember, aGroup));
    aGroup.Add(pMember);
    vAddMember(pMember, pDoc);
}

// Selects by variant alone, so trimmers beside ceiling openings and the binders under collars are
// included as well as the ordinary ones.
void CRInfillSection::vGetBinders(CRTrussAr& aOut) const
{
    using namespace kvinfillmembers;
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
        if (CRTruss* p = m_arMembers.pGetTruss(i); p != nullptr && p->m_Type.m_nVariant == VAR_BINDER)
            aOut.Add(p);
}

void CRInfillSection::vGetAtticJoists(CRTrussAr& aOut) const
{
    using namespace kvinfillmembers;
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
        if (CRTruss* p = m_arMembers.pGetTruss(i); p != nullptr && p->m_Type.m_nVariant == VAR_FLOOR_JOIST)
            aOut.Add(p);
}

// Links a member that spans the section, with its start at the profile truss. The far end goes to
// the second truss with code 3 or, where there is none, to a truss found on the line with the
// caller's code: purlins pass 2, binders and ridge beams 3. If nothing is found the far end stays
// free.
void CRInfillSection::vLinkAcross(CKapDoc* pDoc, CRTruss* pMember, short nCodeOnLine)
{
    using namespace kvinfillmembers;
    pMember->vSetEndLink(0, m_pProfileTruss, 3);
    if (m_pSecondTruss != nullptr)
        pMember->vSetEndLink(1, m_pSecondTruss, 3);
    else if (CRTruss* pOnLine = pFindTrussOnLine(pDoc, *pMember->pGetPnt(1)))
        pMember->vSetEndLink(1, pOnLine, nCodeOnLine);
}

void CRInfillSection::vCreateBinders(CKapDoc* pDoc, double dAcross)
{
    using namespace kvinfillmembers;
    // In this combination vGetAtticJoistLines puts joists at the ends of the binder range, so no
    // binders are made.
    if (m_bDormer && m_nAtticJoistDir == 1 && m_nCeilingJoistDir == 1)
        return;
    CGPointArray aStart, aEnd;
    vGetJointLines(pDoc, dAcross, 0, aStart, &aEnd);
    // The height is read before lines near openings are dropped. Afterwards the array may be
    // empty, and the trimmers would have no height to take.
    const double z0 = aStart.GetSize() > 0 ? aStart[0].z : 0.0;
    vDropLinesNearSegments(m_arCeilingOpenings, aStart, aEnd, dNearOpening);
    CGPointArray aTrimStart, aTrimEnd;
    aTrimStart.Append(m_arCeilingOpenings);
    for (INT_PTR i = 0; i < aTrimStart.GetSize(); ++i)
        aTrimStart[i].z = z0;
    // The start points have been brought to the binder height by now. They are the opening points
    // themselves, so the trimmers run along the sides of the openings and on to the far side.
    vProjectToFarSide(dAcross, aTrimStart, aTrimEnd);

    CRTrussAr aG1, aG2;
    const double dDrop1 = dGetBinderDrop();
    for (INT_PTR i = 0; i < aStart.GetSize(); ++i)
    {
        CRTruss* pBinder = pNewMember(pDoc, VAR_BINDER, aStart[i], aEnd[i]);
        vSetMemberHeight(pBinder, z0 + dDrop1);
        vAddMarked(pDoc, pBinder, aG1);
    }
    // Binders and trimmers can have different drops. With z0 at 2500 and a kind 4 maximum of 170,
    // level 0 puts both at 2330, while level 1 leaves the binders at 2500 and lowers only the
    // trimmers.
    const double dDrop2 = dKindFourDepth(m_pProfileTruss);
    for (INT_PTR i = 0; i < aTrimStart.GetSize(); ++i)
    {
        CRTruss* pTrimmer = pNewMember(pDoc, VAR_BINDER, aTrimStart[i], aTrimEnd[i]);
        vSetMemberHeight(pTrimmer, z0 + dDrop2);
        // On top of the bottom chords the trimmers are a kind of their own.
        CRTrussAr& aMarkGroup = m_nBinderLevel == 1 ? aG2 : aG1;
        pTrimmer->vSetMark(strGetMemberMark(pDoc->pGetFormats(), pTrimmer, aMarkGroup));
        pTrimmer->vSetOpeningLevel(1);
        // The trimmers join both groups whichever one marked them. aG2 thus holds trimmers alone,
        // while aG1 holds all the binders and serves as the list for the linking below.
        aG1.Add(pTrimmer);
        aG2.Add(pTrimmer);
        vAddMember(pTrimmer, pDoc);
    }
    for (INT_PTR i = 0; i < aG1.GetSize(); ++i)
    {
        CRTruss* pBinder = aG1.pGetTruss(i);
        vLinkAcross(pDoc, pBinder, 3);
        vSetLabel(pBinder, LABEL_MIDDLE, 2);
    }
}

// Lays the ceiling joists that do not depend on later binders: lines are laid out, cut at the
// binders, cut at the openings, thinned near them and then made into members. For level 0 and for
// dormers the binders must exist before this runs.
void CRInfillSection::vCreateCeilingJoists(CKapDoc* pDoc, double dAcross)
{
    using namespace kvinfillmembers;
    if (m_bSiteCutOpening)
        return;
    CGPointArray aStart, aEnd;
    vGetCeilingJoistLines(pDoc, dAcross, aStart, aEnd);
    if (m_nBinderLevel == 0 || m_bDormer)
    {
        CRTrussAr aBinders;
        vGetBinders(aBinders);
        vCutLinesAtTrusses(aBinders, aStart, aEnd);
    }
    CGPointArray aFar;
    vProjectToFarSide(dAcross, m_arCeilingOpenings, aFar);
    vCutLinesAtOpenings(m_arCeilingOpenings, aFar, aStart, aEnd);
    if (m_nCeilingJoistDir != 1)
        vDropLinesNearSegments(m_arCeilingOpenings, aStart, aEnd, dNearOpening);
    // The trimmer joists are added after the cutting and thinning, since they lie beside openings
    // and would otherwise be dropped themselves. When the binders come later, vCreateTrimmerJoists
    // lays them instead.
    if (!bBindersComeLater())
    {
        CArray<CGLine, const CGLine&> aTrimmers;
        vGetTrimmerJoistLines(pDoc, dAcross, aTrimmers);
        vSplitLines(aTrimmers, aStart, aEnd);
    }
    CRTrussAr aGroup;
    vAddCeilingJoists(pDoc, aStart, aEnd, aGroup);
}

// On top of the bottom chords the binders of an ordinary section are made
// after the ceiling joists, so the trimmer joists, which span between the
// binders beside a ceiling opening, can only be laid once they stand.
bool CRInfillSection::bBindersComeLater() const { return m_nBinderLevel == 1 && !m_bDormer; }

void CRInfillSection::vCreateTrimmerJoists(CKapDoc* pDoc, double dAcross)
{
    using namespace kvinfillmembers;
    // The exact opposite of the test in vCreateCeilingJoists, so the trimmer joists are laid by
    // one of the two methods and not by both.
    if (m_bSiteCutOpening || !bBindersComeLater())
        return;
    CArray<CGLine, const CGLine&> aTrimmers;
    vGetTrimmerJoistLines(pDoc, dAcross, aTrimmers);
    CGPointArray aStart, aEnd;
    vSplitLines(aTrimmers, aStart, aEnd);
    // Marked among the ceiling joists, as when they are laid with them.
    CRTrussAr aGroup;
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
        if (CRTruss* p = m_arMembers.pGetTruss(i); p != nullptr && p->m_Type.m_nVariant == VAR_CEILING)
            aGroup.Add(p);
    vAddCeilingJoists(pDoc, aStart, aEnd, aGroup);
}

// Turns lines into ceiling joists at the height of the start joint, or of the end joint if only
// that is known. With neither joint no height is set here.
void CRInfillSection::vAddCeilingJoists(CKapDoc* pDoc, const CGPointArray& aStart, const CGPointArray& aEnd,
                                        CRTrussAr& aGroup)
{
    using namespace kvinfillmembers;
    for (INT_PTR i = 0; i < aStart.GetSize(); ++i)
    {
        CRTruss* pJoist = pNewMember(pDoc, VAR_CEILING, aStart[i], aEnd[i]);
        if (m_bStartJoint)
            vSetMemberHeight(pJoist, m_pntStartJoint.z);
        else if (m_bEndJoint)
            vSetMemberHeight(pJoist, m_pntEndJoint.z);
        vSetLabel(pJoist, LABEL_END, 0);
        pJoist->vSetLoadCC(m_dSpacing);
        vAddMarked(pDoc, pJoist, aGroup);
        // Linking follows vAddMarked, when the joist is already among the members. vLinkMemberEnd
        // passes over the member itself, so it cannot link to its own end.
        vLinkMemberEnd(pDoc, pJoist, 0);
        vLinkMemberEnd(pDoc, pJoist, 1);
    }
}

// Finds where binders must carry collars that an opening interrupts: an opening point whose foot
// falls on a collar gives a line from that point to the far side. The lines lie at the collar
// height, not that of the opening.
void CRInfillSection::vGetCollarBinderLines(const CGPointArray& aCollarStart, const CGPointArray& aCollarEnd,
                                            const CGPointArray& aRafterOpenings, double dAcross,
                                            CGPointArray& aStart, CGPointArray& aEnd) const
{
    using namespace kvinfillmembers;
    if (aCollarStart.GetSize() == 0)
        return;
    const double z = aCollarStart[0].z;
    const double dFar = dGetAngle(m_pntCorner3, m_pntCorner4);
    for (INT_PTR i = 0; i < aRafterOpenings.GetSize(); ++i)
    {
        CGPoint r = aRafterOpenings[i];
        r.z = z;
        for (INT_PTR k = 0; k < aCollarStart.GetSize() && k < aCollarEnd.GetSize(); ++k)
        {
            CGPoint ptFoot;
            if (!bGetFootPntOnSegment(aCollarStart[k], aCollarEnd[k], r, ptFoot))
                continue;
            CGPoint e = r;
            iIntersectDirsPnt(r, dAcross, m_pntCorner3, dFar, e);
            e.z = z;
            aStart.Add(r);
            aEnd.Add(e);
            // One collar is enough to call for the binder. Going on would lay the same line again
            // for each further collar that passes the point.
            break;
        }
    }
}

void CRInfillSection::vCreateCollarBinders(CKapDoc* pDoc, const CGPointArray& aStart, const CGPointArray& aEnd)
{
    using namespace kvinfillmembers;
    const double d13 = dDocDim(pDoc, 13);
    CRTrussAr aGroup;
    for (INT_PTR i = 0; i < aStart.GetSize() && i < aEnd.GetSize(); ++i)
    {
        CRTruss* pBinder = pNewMember(pDoc, VAR_BINDER, aStart[i], aEnd[i]);
        // The lines carry the collar height after vRaiseAlongSupports; taking dimension 13 off
        // brings the binder to the same level as the collars made from them.
        vSetMemberHeight(pBinder, aStart[i].z - d13);
        pBinder->vSetOpeningLevel(2);
        vAddMarked(pDoc, pBinder, aGroup);
    }
    for (INT_PTR i = 0; i < aGroup.GetSize(); ++i)
    {
        CRTruss* pBinder = aGroup.pGetTruss(i);
        pBinder->vSetEndLink(0, m_pProfileTruss, 3);
        if (m_pSecondTruss != nullptr)
            pBinder->vSetEndLink(1, m_pSecondTruss, 3);
        vSetLabel(pBinder, LABEL_MIDDLE, 2);
    }
}

// Lays the collars and, when they run in direction 0, the binders that carry them at openings. The
// profile truss and the ridge work are not touched, but existing binders at collar height are
// raised at the end.
void CRInfillSection::vCreateCollars(CKapDoc* pDoc, double dAcross)
{
    using namespace kvinfillmembers;
    if (m_bSiteCutOpening)
        return;
    CGPointArray aStart, aEnd;
    vGetCollarLines(pDoc, dAcross, aStart, aEnd);
    CGPointArray aBinderStart, aBinderEnd;
    // The collars are examined before they are cut at the openings. Afterwards the pieces may no
    // longer pass the opening points, and the binders needed there would not be found.
    if (m_nCollarDir == 0)
        vGetCollarBinderLines(aStart, aEnd, m_arRafterOpenings, dAcross, aBinderStart, aBinderEnd);
    CGPointArray aFar;
    vProjectToFarSide(dAcross, m_arRafterOpenings, aFar);
    vCutLinesAtOpenings(m_arRafterOpenings, aFar, aStart, aEnd);
    CRTrussAr aGroup;
    // Collars already in the section join the group first, so that new ones of the same length
    // take over their marks.
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
        if (CRTruss* p = m_arMembers.pGetTruss(i); p != nullptr && p->m_Type.m_nVariant == VAR_COLLAR)
            aGroup.Add(p);
    const double d13 = dDocDim(pDoc, 13);
    // The binders go in before the partners of the collars are looked up, as a cut collar's end
    // may need one of them to rest on.
    if (aBinderStart.GetSize() > 0)
        vCreateCollarBinders(pDoc, aBinderStart, aBinderEnd);
    for (INT_PTR i = 0; i < aStart.GetSize(); ++i)
    {
        CRTruss* pStartPartner = pGetTrussAt(aStart[i]);
        CRTruss* pEndPartner = pGetTrussAt(aEnd[i]);
        // A collar must rest on something at both ends.
        if (pStartPartner == nullptr || pEndPartner == nullptr)
            continue;
        CRTruss* pCollar = pNewMember(pDoc, VAR_COLLAR, aStart[i], aEnd[i]);
        vSetMemberHeight(pCollar, aStart[i].z - d13);
        vSetLabel(pCollar, LABEL_END, 0);
        pCollar->vSetLoadCC(m_dSpacing);
        vAddMarked(pDoc, pCollar, aGroup);
        pCollar->vSetEndLink(0, pStartPartner, 2);
        pCollar->vSetEndLink(1, pEndPartner, 2);
    }
    // The test is on lines, not on collars made. If each collar was refused for want of a partner,
    // the binders below are still raised.
    if (aStart.GetSize() == 0)
        return;
    // Binders up at the collars are raised clear of them.
    const double d16 = dDocDim(pDoc, 16);
    const double zCollar = aStart[0].z;
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
    {
        CRTruss* p = m_arMembers.pGetTruss(i);
        if (p == nullptr || p->m_Type.m_nVariant != VAR_BINDER)
            continue;
        const double h = p->m_dEndHeight[0];
        // Binders above the collar line or less than 1.0 from it are raised: at a collar height of
        // 5000, one at 4999.5 goes up and one at 4998 stays. The rise is added to the present
        // height, so a second run would add it again.
        if (h > zCollar || std::fabs(h - zCollar) < 1.0)
            vSetMemberHeight(p, h + d16);
    }
}

// Lays beams along the eaves lines when the section asks for them, dropping those near ceiling
// openings. No height is set here.
void CRInfillSection::vCreateEavesBeams(CKapDoc* pDoc, double dAcross)
{
    using namespace kvinfillmembers;
    if (!m_bEavesBeam)
        return;
    CGPointArray aStart, aEnd;
    vGetEavesBeamLines(dAcross, aStart, aEnd);
    vDropLinesNearSegments(m_arCeilingOpenings, aStart, aEnd, dNearOpening);
    CRTrussAr aGroup;
    for (INT_PTR i = 0; i < aStart.GetSize(); ++i)
    {
        const CGPoint s = aStart[i], e = aEnd[i];
        CRTruss* pBeam = pNewMember(pDoc, VAR_TIMBER_BEAM, s, e);
        vSetLabel(pBeam, LABEL_MIDDLE, 0);
        pBeam->vSetLoadCC(m_dSpacing);
        vAddMarked(pDoc, pBeam, aGroup);
        if (bNear(s, m_pntProfileStart, m_pntProfileEnd))
            pBeam->vSetEndLink(0, m_pProfileTruss, 2);
        // The second truss takes the far end if the beam reaches it. Otherwise the first member
        // touching the end does, and a truss elsewhere on the line is tried only if the end state
        // is still 0.
        if (m_pSecondTruss != nullptr && bNear(e, m_pntFarStart, m_pntFarEnd))
        {
            pBeam->vSetEndLink(1, m_pSecondTruss, 2);
            continue;
        }
        for (INT_PTR k = 0; k < m_arMembers.GetSize(); ++k)
            if (CRTruss* pOther = m_arMembers.pGetTruss(k);
                pOther != nullptr && pOther != pBeam && bNear(e, *pOther->pGetPnt(0), *pOther->pGetPnt(1)))
            {
                pBeam->vSetEndLink(1, pOther, 2);
                break;
            }
        if (pBeam->nGetEndState(1) == 0)
            if (CRTruss* pOnLine = pFindTrussOnLine(pDoc, e))
                pBeam->vSetEndLink(1, pOnLine, 2);
    }
}

// Lays the attic floor joists and, unlike the ceiling joists, links each before it is marked and
// added. Links decide what lies underneath and thus the height, and a joist found too short can
// still be thrown away.
void CRInfillSection::vCreateAtticJoists(CKapDoc* pDoc, double dAcross)
{
    using namespace kvinfillmembers;
    if (m_bSiteCutOpening)
        return;
    CRTrussAr aBinders;
    vGetBinders(aBinders);
    CGPointArray aStart, aEnd;
    vGetAtticJoistLines(pDoc, dAcross, aStart, aEnd);
    CGPointArray aFar;
    vProjectToFarSide(dAcross, m_arCeilingOpenings, aFar);
    vCutLinesAtOpenings(m_arCeilingOpenings, aFar, aStart, aEnd);
    if (m_nAtticJoistDir != 1)
        vDropLinesNearSegments(m_arCeilingOpenings, aStart, aEnd, dNearOpening);

    // The base has two meanings. For joists along dAcross it is a finished height, taken from a
    // joint or else from the document; otherwise it is an addition to the height of what lies
    // underneath, 0 when the binders are not on top.
    double dBase = 0.0;
    if (m_nAtticJoistDir == 1)
        dBase = m_bStartJoint ? m_pntStartJoint.z : m_bEndJoint ? m_pntEndJoint.z : pDoc->dGetCommonReal(2);
    else if (!bBinderNotOnTop())
        dBase = dKindFourDepth(m_pProfileTruss);

    CRTrussAr aGroup;
    for (INT_PTR i = 0; i < aStart.GetSize(); ++i)
    {
        CRTruss* pJoist = pNewMember(pDoc, VAR_FLOOR_JOIST, aStart[i], aEnd[i]);
        auto vLinkEnd = [&](short iEnd, const CGPoint& p, const CGPoint& c1, const CGPoint& c2, CRTruss* pSide) {
            // The bounding truss comes first. Failing that, the end goes to a binder it touches,
            // the last in the list if there are several. With binders on top it only gets state 2
            // and no partner, which also ends the search.
            if (pSide != nullptr && bNear(p, c1, c2))
                pJoist->vSetEndLink(iEnd, pSide, 2);
            else if (bBinderNotOnTop())
            {
                for (INT_PTR k = 0; k < aBinders.GetSize(); ++k)
                    if (CRTruss* pBinder = aBinders.pGetTruss(k); bNear(p, *pBinder->pGetPnt(0), *pBinder->pGetPnt(1)))
                        pJoist->vSetEndLink(iEnd, pBinder, 2);
            }
            else
                pJoist->vSetEndState(iEnd, 2);
            // Still 0 means that neither the side truss nor a binder was found, so any truss on
            // the line will do.
            if (pJoist->nGetEndState(iEnd) == 0)
                if (CRTruss* pOnLine = pFindTrussOnLine(pDoc, p))
                    pJoist->vSetEndLink(iEnd, pOnLine, 2);
        };
        vLinkEnd(0, aStart[i], m_pntCorner1, m_pntCorner2, m_pProfileTruss);
        vLinkEnd(1, aEnd[i], m_pntCorner3, m_pntCorner4, m_pSecondTruss);
        // The length is read right after this, so the joist must be brought up to date first.
        pJoist->vUpdate();
        if (pJoist->dGetLength() < dShortestJoist)
        {
            // Both ends are released before the delete, so the linked trusses are not left holding
            // a joist that is gone. It is in neither the group nor the section at this point.
            pJoist->vUnlinkEnd(0);
            pJoist->vUnlinkEnd(1);
            delete pJoist;
            continue;
        }
        CRTruss* pUnder = pAsTruss(pJoist->pGetEndObject(0));
        // With binders on top the joist end has a state but may have no object, so the first
        // binder stands in to supply the height.
        if (pUnder == nullptr && !bBinderNotOnTop() && aBinders.GetSize() > 0)
            pUnder = aBinders.pGetTruss(0);
        if (pUnder != nullptr)
            vSetMemberHeight(pJoist, m_nAtticJoistDir == 1 ? dBase : pUnder->m_dEndHeight[0] + dBase);
        else
            vSetMemberHeight(pJoist, dBase);
        vSetLabel(pJoist, LABEL_START, 0);
        pJoist->vSetLoadCC(m_dAtticJoistSpacing);
        vAddMarked(pDoc, pJoist, aGroup);
    }
}

// Lays three sets of purlins: those through the joints, the trimmers beside rafter openings, and
// for dormers the pieces that end at the two hips. The profile truss must exist, as its height is
// read for the trimmers.
void CRInfillSection::vCreatePurlins(CKapDoc* pDoc, double dAcross)
{
    using namespace kvinfillmembers;
    CGPointArray aStart, aEnd;
    vGetJointLines(pDoc, dAcross, 1, aStart, &aEnd);
    if (bProfileIsHip())
    {
        // On a hip profile the points of kind 3 also get a purlin. They come without far ends, so
        // each is carried along dAcross to the far side here.
        CGPointArray aRidge;
        vGetJointLines(pDoc, dAcross, 3, aRidge, nullptr);
        const double dFar = dGetAngle(m_pntCorner3, m_pntCorner4);
        for (INT_PTR i = 0; i < aRidge.GetSize(); ++i)
        {
            CGPoint e = aRidge[i];
            iIntersectDirsPnt(aRidge[i], dAcross, m_pntCorner3, dFar, e);
            aStart.Add(aRidge[i]);
            aEnd.Add(e);
        }
    }
    double dTolerance = dNearOpening;
    CRTrussAr aHips;
    CGPointArray aPieceStart, aPieceEnd;
    if (m_bDormer)
    {
        // Pieces ending at hips are taken out before the thinning near openings. For a dormer that
        // thinning then uses a tolerance of 1 instead of 300, removing only lines practically on
        // an opening.
        vFindDormerHips(*pDoc->pGetTrussAr(), aHips);
        vTakeLinesCrossingTrusses(aStart, aEnd, aHips, aPieceStart, aPieceEnd);
        dTolerance = 1.0;
    }
    vDropLinesNearSegments(m_arRafterOpenings, aStart, aEnd, dTolerance);
    CGPointArray aTrimStart, aTrimEnd;
    aTrimStart.Append(m_arRafterOpenings);
    vProjectToFarSide(dAcross, aTrimStart, aTrimEnd);
    // Only the start points are lifted, because the member height below is read from the start.
    // The far ends were projected beforehand from the unlifted points.
    vLiftPointsToRoof(pDoc, m_pProfileTruss->m_dEndHeight[0], aTrimStart);

    CRTrussAr aGroup, aMade;
    for (INT_PTR i = 0; i < aStart.GetSize(); ++i)
    {
        CRTruss* pPurlin = pNewMember(pDoc, VAR_PURLIN, aStart[i], aEnd[i]);
        vSetMemberHeight(pPurlin, aStart[i].z);
        vAddMarked(pDoc, pPurlin, aGroup);
        // aMade lists the purlins that span to the far side and are linked by vLinkAcross. The
        // dormer pieces join only aGroup, for their marks, since their far end belongs to a hip.
        aMade.Add(pPurlin);
    }
    for (INT_PTR i = 0; i < aTrimStart.GetSize(); ++i)
    {
        CRTruss* pPurlin = pNewMember(pDoc, VAR_PURLIN, aTrimStart[i], aTrimEnd[i]);
        pPurlin->vSetOpeningLevel(2);
        vSetMemberHeight(pPurlin, aTrimStart[i].z);
        vAddMarked(pDoc, pPurlin, aGroup);
        aMade.Add(pPurlin);
    }
    for (INT_PTR i = 0; i < aMade.GetSize(); ++i)
    {
        CRTruss* pPurlin = aMade.pGetTruss(i);
        vLinkAcross(pDoc, pPurlin, 2);
        vSetLabel(pPurlin, LABEL_MIDDLE, 0);
    }
    // Piece i belongs to hip i, so both counts bound the loop. vFindDormerHips gives either two
    // hips or none, and with none no pieces are made.
    for (INT_PTR i = 0; i < aPieceStart.GetSize() && i < aHips.GetSize(); ++i)
    {
        CRTruss* pPurlin = pNewMember(pDoc, VAR_PURLIN, aPieceStart[i], aPieceEnd[i]);
        vAddMarked(pDoc, pPurlin, aGroup);
        pPurlin->vSetEndLink(0, m_pProfileTruss, 3);
        pPurlin->vSetEndLink(1, aHips.pGetTruss(i), 3);
        vSetLabel(pPurlin, LABEL_MIDDLE, 0);
    }
}

// Makes the rafters from finished lines and links both ends. vCreateRidgeBeams must have filled
// aRidge by now, because the lines are cut at these beams and the ends look for them.
void CRInfillSection::vCreateRafters(CKapDoc* pDoc, double dAcross, CRTrussAr& aRidge)
{
    using namespace kvinfillmembers;
    if (m_bSiteCutOpening)
        return;
    CGPointArray aStart, aEnd;
    vGetRafterLines(pDoc, aRidge, dAcross, aStart, aEnd);
    CObArray aSurfaces;
    // The surfaces are gathered once for all the rafters; they are used when an end meets no truss
    // and has to be linked to a roof line.
    vCollectSurfaces(pDoc, true, aSurfaces);
    CRTrussAr aGroup;
    for (INT_PTR i = 0; i < aStart.GetSize(); ++i)
    {
        CRTruss* pRafter = pNewMember(pDoc, VAR_RAFTER, aStart[i], aEnd[i]);
        vSetLabel(pRafter, LABEL_MIDDLE, 0);
        pRafter->vSetLoadCC(m_dSpacing);
        vAddMarked(pDoc, pRafter, aGroup);
        vLinkMemberEndTo(pRafter, 0, aRidge, *pDoc->pGetTrussAr(), aSurfaces);
        vLinkMemberEndTo(pRafter, 1, aRidge, *pDoc->pGetTrussAr(), aSurfaces);
    }
}

// Makes ridge beams through the joints of kind 2 and adds them to aRidge, which the rafter step
// needs. The height is first that of the joint and is then adjusted to the roof surface where one
// is found.
void CRInfillSection::vCreateRidgeBeams(CKapDoc* pDoc, double dAcross, CRTrussAr& aRidge)
{
    using namespace kvinfillmembers;
    CGPointArray aPnts;
    vGetJointLines(pDoc, dAcross, 2, aPnts, nullptr);
    // On a hip profile two such joints do not call for ridge beams, and both are discarded; other
    // counts go on as usual.
    if (aPnts.GetSize() == 2 && bProfileIsHip())
        aPnts.RemoveAll();
    if (m_pProfileTruss->bHasDormer())
    {
        CRTrussAr aHips;
        vFindDormerHips(*pDoc->pGetTrussAr(), aHips);
        vDropDormerRidgePnts(aHips, aPnts);
    }
    vDropPointsOnSegments(m_arRafterOpenings, aPnts);
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
    {
        const CGPoint r = aPnts[i];
        CGPoint p = r, q = r;
        // The joint is extended along dAcross to both sides of the section, giving the ends p and
        // q. A beam is left out if either side is missed, if it would be shorter than 200, or if a
        // truss already runs along the line.
        if (!bIntersectSegmentRay(m_pntProfileStart, m_pntProfileEnd, r, dAcross, p) ||
            !bIntersectSegmentRay(m_pntFarStart, m_pntFarEnd, r, dAcross, q) || p.dDist(q) < dShortestJoist ||
            bTrussAlongLine(pDoc, p, q))
            continue;
        CRTruss* pBeam = pNewMember(pDoc, VAR_RIDGE_BEAM, p, q);
        vSetMemberHeight(pBeam, r.z);
        vSetLabel(pBeam, LABEL_MIDDLE, 0);
        vAddMarked(pDoc, pBeam, aRidge);
        vLinkAcross(pDoc, pBeam, 3);
    }
    // A ridge beam under a pitched roof sits down by half its width's slope.
    for (INT_PTR i = 0; i < aRidge.GetSize(); ++i)
    {
        CRTruss* pBeam = aRidge.pGetTruss(i);
        double dPitch = 0.0;
        // A beam without a slope over it, or without a surface at its middle, keeps the height of
        // its joint.
        if (!dGetSteepestSurfaceAlong(pDoc, pBeam, dPitch))
            continue;
        CGPoint m = pBeam->pGetPnt(0)->GetMid(*pBeam->pGetPnt(1));
        CRRoofSurface* pSurface = pGetRoofSurfaceAt(pDoc, m);
        if (pSurface == nullptr)
            continue;
        pSurface->GetSurfacePnt(m);
        dPitch = std::fmod(dPitch, 360.0);
        // The surface height is taken at the middle of the beam, but its upper edges lie half a
        // width to the side, where the roof is lower. A beam 90 wide under 30 degrees comes down
        // by 45 times 0.577, about 26, so 6000 becomes 5974.
        vSetMemberHeight(pBeam, m.z - (pBeam->dGetThickness() / 2.0) * dTanDeg(dPitch));
    }
}
