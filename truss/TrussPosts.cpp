// Posts under a truss where it rests on another truss, and the support pass
// that runs after members were drawn.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "roof/RSurfaceGeom.h"
#include "runtime/TypeSelect.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>

namespace
{
// A post for a truss lying alongside runs this far to both sides of its middle, so it is 200 long
// however long the contact is.
constexpr double dPostHalfLength = 100.0;
constexpr double dParallelTol = 0.005;
constexpr double dFaceTol = 0.1;

// The new post is held by nothing here; it passes to the caller through the array it is put in. It
// gets two plies and the width of the truss that rests, not that of the truss below.
CRTruss* pNewPost(CKapDoc* pDoc, const CRTruss& supported, const CGPoint& p, const CGPoint& q)
{
    auto* pPost = new CRTruss(pDoc, nGetFlatTypeIndex(5, 10));
    *pPost->pGetPnt(0) = p;
    *pPost->pGetPnt(1) = q;
    pPost->vSetPlies(2, false);
    pPost->m_dWidth = supported.m_dWidth;
    return pPost;
}
} // namespace

void CRTruss::vOnTrussChanged(CRObject* pObject, CObArray& aNewMembers)
{
    auto* pOther = dynamic_cast<CRTruss*>(pObject);
    CKapDoc* pDoc = pGetActiveDoc();
    if (pOther == nullptr || pOther == this || pDoc == nullptr)
        return;
    CGPoint p, q;
    pOther->GetSidePnt(p, -1, 0, 0);
    pOther->GetSidePnt(q, -1, 1, 0);
    const double dAngle = dGetAngle();
    const double dOther = ::dGetAngle(p, q);
    CGPoint x;
    // The two lines cross within their lengths. The post then runs along the other truss between
    // the two faces of this one, so it grows with the skew: faces 45 apart crossed at 30 degrees
    // give 45 / sin 30 = 90.
    if (bIntersectSegments(p, q, m_Pnt[0], m_Pnt[1], x))
    {
        CGPoint a0, a1, b0, b1;
        GetSidePnt(a0, -1, 0, 0);
        GetSidePnt(a1, -1, 1, 0);
        GetSidePnt(b0, -1, 0, 2);
        GetSidePnt(b1, -1, 1, 2);
        CGPoint s = p, t = p;
        if (iIntersectDirsPnt(a0, ::dGetAngle(a0, a1), p, dOther, s) == 0 ||
            iIntersectDirsPnt(b0, ::dGetAngle(b0, b1), p, dOther, t) == 0)
            return;
        // Both ends take the height of the other truss's first side point, which makes the post
        // level.
        s.z = p.z;
        t.z = p.z;
        aNewMembers.Add(pNewPost(pDoc, *pOther, s, t));
        return;
    }
    // A coarse test first: directions within the tolerance and no more than two thicknesses apart.
    // Real contact is decided below against the face.
    if (!kvsurfgeom::bParallelDirs(dAngle, dOther, dParallelTol) ||
        dDistPntLine(p, q, m_Pnt[0]) > 2.0 * dGetThickness())
        return;
    // The face of this truss that looks towards the other one.
    const short nMode = bIsLeftOfLine(m_Pnt[0], dAngle, p) ? 2 : 0;
    CGPoint f0, f1;
    GetSidePnt(f0, -1, 0, nMode);
    GetSidePnt(f1, -1, 1, nMode);
    if (dDistPntLine(f0, f1, p) > dFaceTol || dDistPntLine(f0, f1, q) > dFaceTol)
        return;
    const double dFace = ::dGetAngle(f0, f1);
    const double dLength = f0.dDist(f1);
    // The other truss may run the opposite way, so its stations along the face are put in order
    // before they are clipped. With a face of 5000 and stations -300 and 2000 the contact is 0 to
    // 2000, and the post lies from 900 to 1100.
    double sp = dGetStationAlongDir(f0, dFace, p), sq = dGetStationAlongDir(f0, dFace, q);
    if (sp > sq)
        std::swap(sp, sq);
    const double dFrom = std::max(0.0, sp), dTo = std::min(dLength, sq);
    if (dTo < dFrom - dFaceTol)
        return;
    const CGPoint ptMid = ptPolarPnt(f0, (dFrom + dTo) / 2.0, dFace);
    aNewMembers.Add(pNewPost(pDoc, *pOther, ptPolarPnt(ptMid, -dPostHalfLength, dAngle),
                             ptPolarPnt(ptMid, dPostHalfLength, dAngle)));
}

void CRTruss::vNotifyTrussChanged(CObArray& aObjects, CObArray& aNewMembers)
{
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        if (auto* pObject = dynamic_cast<CRObject*>(aObjects.GetAt(i)))
            pObject->vOnTrussChanged(this, aNewMembers);
}

void CRTrussAr::vUpdateSupports(int nFlag, CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    // Bit 128 skips this block. Otherwise the trusses get their geometry before the linking
    // starts, as links made against stale geometry could join the wrong members.
    if ((nFlag & 128) == 0)
    {
        for (INT_PTR k = 0; k < GetSize(); ++k)
            if (CRTruss* pTruss = pGetTruss(k))
                pTruss->vUpdateGeometry(pDoc);
        CRTruss::vLinkEachToTrusses(this);
    }
    vUpdateAll(128, pDoc);
}
