// What the 3D drawing of a metal web needs before any drawing happens: its
// texture kind, its centre, and the plane frame and texture corners of each
// web piece.
#include "trussdata/RChord.h"

#include "app/KapDoc.h"

#include <algorithm>
#include <cfloat>

namespace kvchordweb
{
constexpr int kSiteCutOff = 192;

// The point count of the short piece of a web type; its texture spans double.
int nShortPointCount(int nWebType)
{
    switch (nWebType)
    {
    case 0: return 33;
    case 1:
    case 2:
    case 3: return 41;
    case 4: return 55;
    case 5:
    case 6: return 17;
    // No point count equals -1, so pieces of an unlisted type never get the doubling in
    // vBuildWebRecord.
    default: return -1;
    }
}
}

// Appends pointers without clearing the list. The outline pointer refers to a member of this
// chord, so the list must not outlive the chord.
void CRChord::GetDrawnPolygons(bool bSiteCut, CArray<CRChordPolygon*, CRChordPolygon*>& aPolygons)
{
    if (bSiteCut)
        GetPieces(aPolygons);
    else
        aPolygons.Add(&m_DesignOutline);
}

// The centre is the middle of the bounding box over all drawn pieces, not the mean of their
// points: x values 0, 1 and 10 give 5. Another type code, no active document or no points give a
// default point.
CGPoint& CRChord::GetWebCentre(CGPoint& ptResult)
{
    ptResult = CGPoint();
    CKapDoc* pDoc = pGetActiveDoc();
    if (m_nTypeCode != 7 || pDoc == nullptr)
        return ptResult;
    CArray<CRChordPolygon*, CRChordPolygon*> aPolygons;
    GetDrawnPolygons(pDoc->nGetCommonInt(kvchordweb::kSiteCutOff) != 0, aPolygons);
    CGPoint lo(DBL_MAX, DBL_MAX, DBL_MAX), hi(-DBL_MAX, -DBL_MAX, -DBL_MAX);
    bool bAny = false;
    for (INT_PTR i = 0; i < aPolygons.GetSize(); ++i)
        for (INT_PTR k = 0; k < aPolygons[i]->GetSize(); ++k)
        {
            const CGPoint& p = aPolygons[i]->m_aPnts[k];
            lo = CGPoint(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
            hi = CGPoint(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
            bAny = true;
        }
    // Without a point, lo and hi still hold the DBL_MAX extremes.
    if (bAny)
        ptResult = lo.GetMid(hi);
    return ptResult;
}

bool bGetWebPlaneFrame(const CGPointArray& aPnts, int nWebType, CRTransform3D& frame)
{
    const INT_PTR n = aPnts.GetSize();
    if (n < 3)
        return false;
    // The last point is the origin and the one before it sets the x axis. Type 4 moves both back
    // by one, so its last point is never used and it needs at least four points.
    INT_PTR iOrigin = n - 1, iAxis = n - 2;
    if (nWebType == 4)
    {
        iOrigin = n - 2;
        iAxis = n - 3;
    }
    const CGPoint q = aPnts[iOrigin];
    const CGPoint vX = aPnts[iAxis] - q;
    CGPoint vSecond = nWebType == 4 ? CGPoint() : aPnts[0] - q;
    // Looks for a point off the x axis, since a collinear or coincident one gives no normal. Type
    // 4 starts with a zero vector, which forces the search.
    for (INT_PTR k = iAxis - 1; vX.Cross(vSecond).dLength() < 0.000001 && k >= 0; --k)
        vSecond = aPnts[k] - q;
    const CGPoint vNormal = vX.Cross(vSecond);
    if (vNormal.dLength() < 0.000001)
        return false;
    const CGPoint vY = vNormal.Cross(vX);
    frame = CRTransform3D::MakeFrameFromAxes(q, vX, vY, vNormal);
    // Inverted so that vTransformPoints takes chord points into the plane's own axes.
    frame.vInvert();
    return true;
}

void CRChord::vBuildWebRecord(bool bSiteCut, int nWebType, CRMetalWebRecord& record)
{
    record.m_pChord = this;
    record.m_nWebType = nWebType;
    CArray<CRChordPolygon*, CRChordPolygon*> aPolygons;
    GetDrawnPolygons(bSiteCut, aPolygons);
    for (INT_PTR i = 0; i < aPolygons.GetSize(); ++i)
    {
        CGPointArray aPlane;
        // The points are transformed in place, so a copy keeps the chord's outline unchanged.
        aPlane.Copy(aPolygons[i]->m_aPnts);
        CRTransform3D frame;
        // A piece without a plane keeps its place in the corner lists.
        if (bGetWebPlaneFrame(aPlane, nWebType, frame))
        {
            frame.vTransformPoints(aPlane);
            record.m_Frame = frame;
        }
        else
            aPlane.RemoveAll();
        CGPoint lo, hi;
        if (aPlane.GetSize() > 0)
            lo = hi = aPlane[0];
        for (INT_PTR k = 0; k < aPlane.GetSize(); ++k)
        {
            lo.x = std::min(lo.x, aPlane[k].x);
            hi.x = std::max(hi.x, aPlane[k].x);
            lo.y = std::min(lo.y, aPlane[k].y);
            hi.y = std::max(hi.y, aPlane[k].y);
        }
        double dHighX = hi.x;
        if (aPlane.GetSize() == kvchordweb::nShortPointCount(nWebType))
            dHighX *= 2.0;
        // The low corner pairs the smallest x with the largest y: a piece spanning 0 to 4 by 0 to
        // 2 gives (0, 2) and (4, 0), or (8, 0) when doubled.
        record.m_aLowCorners.Add(CGPoint(lo.x, hi.y, 0.0));
        record.m_aHighCorners.Add(CGPoint(dHighX, lo.y, 0.0));
    }
}
