// Area lookers: each one recognises one roof configuration among the roof
// surfaces the active drawing window shows and gives, for every surface it
// accepts, the outline of a truss area. A looker lives for one AutoFrame
// pass; what it claims or excludes it claims in its own lists only.
#pragma once

#include "core/GCArray.h"
#include "core/GPointArray.h"
#include "roof/RRoofPlane.h"
#include "truss/TrussAr.h"
#include "walls/RWallAr.h"

class CGLine;
class CKapDoc;
class CRRoofSurface;
class CRTrussArea;

class CRLooker
{
public:
    explicit CRLooker(CKapDoc* pDoc);
    virtual ~CRLooker() = default;
    CRLooker(const CRLooker&) = delete;
    CRLooker& operator=(const CRLooker&) = delete;

    // Appends one outline and answers true when the surface is accepted.
    virtual bool bLook(CRRoofSurface* pSurface, CGCArray<CGPointArray>& aOutlines);
    virtual int nGetType() const = 0;

    // One area per accepted surface, with this looker's kind.
    void vFindAreas(CGCArray<CRTrussArea>& aAreas);
    void vLookAll(CRSurfAr& aAccepted, CGCArray<CGPointArray>& aOutlines);
    void vClaimParallelNeighbours(CRRoofSurface* pSurface, CRSurfAr& aSurfaces);
    void vExclude(CRRoofSurface* pSurface);
    // A truss of the document crossing the segment at least 100 from both
    // of its ends.
    bool bTrussAcross(const CGLine& segment) const;
    bool bTrussOfTypeAcross(const CGLine& segment, short nFamily, short nVariant) const;

protected:
    double dGetSpacing() const;
    // Directions within the tolerance of 0, 180 or 360 degrees of each other.
    static bool bParallelDirs(double a, double b, double dTol);
    static CGPoint MidPnt(const CGPoint& a, const CGPoint& b);

    CKapDoc* m_pDoc;
    CRWallAr m_aWalls;
    CRTrussAr m_aTrusses;
    // Claimed surfaces become null entries.
    CRSurfAr m_aSurfaces;
    // Every surface the window shows, claimed or not: what lies under a
    // point is asked of these.
    CRSurfAr m_aShownSurfaces;
    CRRoofSurface* pLowestShownAt(const CGPoint& p) const;
};

// Triangular hip ends, told apart by where the apex stands.
class CRHipBaseLooker : public CRLooker
{
public:
    using CRLooker::CRLooker;
    bool bLook(CRRoofSurface* pSurface, CGCArray<CGPointArray>& aOutlines) override;
    virtual bool bMatch(CRRoofSurface* pSurface, const CGPoint& ptBase1, const CGPoint& ptBase2,
                        const CGPoint& ptApex) = 0;

protected:
    static bool bBaseMoved(CRRoofSurface* pSurface, const CGPoint& ptBase1, const CGPoint& ptBase2);
    static bool bApexOverEnd(const CGPoint& ptBase1, const CGPoint& ptBase2, const CGPoint& ptApex);
    bool bApexOverOtherSurface(CRRoofSurface* pSurface, const CGPoint& ptApex) const;
};

class CRHipLooker : public CRHipBaseLooker
{
public:
    // The second pass looks for hip ends whose apex stands over another roof.
    CRHipLooker(CKapDoc* pDoc, bool bSecondPass) : CRHipBaseLooker(pDoc), m_bSecondPass(bSecondPass) {}
    int nGetType() const override { return 2; }
    bool bMatch(CRRoofSurface* pSurface, const CGPoint& ptBase1, const CGPoint& ptBase2, const CGPoint& ptApex) override;

    bool m_bSecondPass;
};

class CRDutchHipLooker : public CRHipBaseLooker
{
public:
    using CRHipBaseLooker::CRHipBaseLooker;
    int nGetType() const override { return 108; }
    bool bMatch(CRRoofSurface* pSurface, const CGPoint& ptBase1, const CGPoint& ptBase2, const CGPoint& ptApex) override;
};

class CRMonoHipLooker : public CRHipBaseLooker
{
public:
    using CRHipBaseLooker::CRHipBaseLooker;
    int nGetType() const override { return 113; }
    bool bMatch(CRRoofSurface* pSurface, const CGPoint& ptBase1, const CGPoint& ptBase2, const CGPoint& ptApex) override;
};

// Four-sided hip ends of a louvred hip.
class CRLouvreHipLooker : public CRHipBaseLooker
{
public:
    using CRHipBaseLooker::CRHipBaseLooker;
    int nGetType() const override { return 121; }
    bool bLook(CRRoofSurface* pSurface, CGCArray<CGPointArray>& aOutlines) override;
    bool bMatch(CRRoofSurface*, const CGPoint&, const CGPoint&, const CGPoint&) override { return false; }
};

// A run of roof between two supports found along the top of the surface or,
// failing that, halfway down its slope.
class CRRunLooker : public CRLooker
{
public:
    using CRLooker::CRLooker;
    bool bLook(CRRoofSurface* pSurface, CGCArray<CGPointArray>& aOutlines) override;

protected:
    // The two support lines along the probe; false when the supports the
    // looker needs are not both there.
    virtual bool bFindSupports(CRRoofSurface* pSurface, const CGLine& probe, CGLine& first, CGLine& second) = 0;
    // A looker with a second kind of support tries it over both probes once
    // the first kind failed: a truss framed beside a beam, the beam handed
    // back as the third result.
    virtual bool bHasBeamSearch() const { return false; }
    virtual bool bFindBeamSupports(const CGLine&, CGLine&, CGLine&, const CRTruss*&) { return false; }
    // The gable lookers trim their support lines to each other.
    virtual bool bTrimsSupports() const { return true; }
    // Crossing of a line with the probe and its signed station from the
    // probe's midpoint along the probe.
    static bool bCrossesProbe(const CGLine& line, const CGLine& probe, CGPoint& ptCross, double& dStation);
    static bool bSquareToProbe(double dAngle, const CGLine& probe);
};

class CRGableToGableLooker : public CRRunLooker
{
public:
    using CRRunLooker::CRRunLooker;
    int nGetType() const override { return 104; }

protected:
    bool bFindSupports(CRRoofSurface* pSurface, const CGLine& probe, CGLine& first, CGLine& second) override;
};

// Main trusses first, then a main truss and the valley truss beside a beam.
class CRHipToHipLooker : public CRRunLooker
{
public:
    using CRRunLooker::CRRunLooker;
    int nGetType() const override { return 105; }

protected:
    bool bFindSupports(CRRoofSurface* pSurface, const CGLine& probe, CGLine& first, CGLine& second) override;
    bool bHasBeamSearch() const override { return true; }
    bool bFindBeamSupports(const CGLine& probe, CGLine& first, CGLine& second, const CRTruss*& pBeam) override;
    bool bTrimsSupports() const override { return false; }
};

class CRGableToTrussLooker : public CRRunLooker
{
public:
    using CRRunLooker::CRRunLooker;
    int nGetType() const override { return 111; }

protected:
    // Main trusses first, then valley trusses beside a beam.
    bool bFindSupports(CRRoofSurface* pSurface, const CGLine& probe, CGLine& first, CGLine& second) override;
    bool bHasBeamSearch() const override { return true; }
    bool bFindBeamSupports(const CGLine& probe, CGLine& first, CGLine& second, const CRTruss*& pBeam) override;

private:
    bool bFindWithTruss(const CGLine& probe, short nVariant, CGLine& first, CGLine& second,
                        const CRTruss** ppBeam) const;
};

// An eaves corner: the surface S, the surface N across its ridge, and the
// two surfaces C1 and C2 that close the corner; P1 and P3 are the corners
// of the eaves where S meets C1 and N meets C2.
class CRCornerLooker : public CRLooker
{
public:
    using CRLooker::CRLooker;
    bool bLook(CRRoofSurface* pSurface, CGCArray<CGPointArray>& aOutlines) override;
    // The corner's two eaves directions, in degrees.
    virtual bool bCornerAngle(double dAngle1, double dAngle2) = 0;

protected:
    bool bFindCorner(CRRoofSurface* pSurface);
    // The corner points and the angle test once the four surfaces are known.
    bool bFindCornerPnts();
    // Difference of the eaves directions brought into -180 .. 180.
    static double dCornerTurn(double dAngle1, double dAngle2);

    // S, N, C1, C2.
    CRRoofSurface* m_apSurface[4] = {nullptr, nullptr, nullptr, nullptr};
    // P0 to P3 the area's corners, P4 the top of the corner line at P1 and
    // P5 the top of the corner line at P3.
    CGPoint m_apt[6];
};

class CRHipcornerLooker : public CRCornerLooker
{
public:
    using CRCornerLooker::CRCornerLooker;
    int nGetType() const override { return 109; }
    bool bCornerAngle(double dAngle1, double dAngle2) override;
};

class CRDoglegLooker : public CRCornerLooker
{
public:
    using CRCornerLooker::CRCornerLooker;
    int nGetType() const override { return 115; }
    bool bCornerAngle(double dAngle1, double dAngle2) override;
};

// A right-angled corner whose inner corner line is a valley framed by main
// trusses from one side only.
class CRCornerValleyLooker : public CRHipcornerLooker
{
public:
    using CRHipcornerLooker::CRHipcornerLooker;
    int nGetType() const override { return 119; }
    bool bLook(CRRoofSurface* pSurface, CGCArray<CGPointArray>& aOutlines) override;

protected:
    // True when main trusses frame the valley from exactly one side and no
    // valley truss crosses the other; tells whether that side is the first
    // side line, the one along P1 to P2.
    bool bValleySide(bool& bFirstFramed) const;
};

// Hip ends made of several triangles that share one apex.
class CRPolyHipLooker : public CRLooker
{
public:
    using CRLooker::CRLooker;
    int nGetType() const override { return 7; }
    bool bLook(CRRoofSurface* pSurface, CGCArray<CGPointArray>& aOutlines) override;

protected:
    // Halves a ring of triangles round a pyramid end along the first
    // surface's base direction.
    bool bCloseRing();
    // The chain surface whose base line the line from the apex meets in the
    // direction.
    CRRoofSurface* pFindNeighbourAt(const CGPoint& p, double dAngle) const;

    CRSurfAr m_aChain;
    CRRoofSurface* m_apEnd[2] = {nullptr, nullptr};
    CGPoint m_ptApex;
    CGPointArray m_aOutline;
    bool m_bRing = false;

private:
    // Walks from the point along triangles with the apex; false when a
    // triangle with another apex breaks the hip end.
    bool bWalk(CRRoofSurface* pFrom, CGPoint pt, bool bForward);
};

// The part of a roof a wing's valleys run into: S and N1 the wing's two
// sides, N2 the roof across the valleys.
class CRValleyLooker : public CRLooker
{
public:
    CRValleyLooker(CKapDoc* pDoc, bool bVariant) : CRLooker(pDoc), m_bVariant(bVariant) {}
    int nGetType() const override { return m_bVariant ? 114 : 3; }
    bool bLook(CRRoofSurface* pSurface, CGCArray<CGPointArray>& aOutlines) override;

    bool m_bVariant;

protected:
    bool bFindValley(CRRoofSurface* pSurface);

    // S, N1, N2.
    CRRoofSurface* m_apSurface[3] = {nullptr, nullptr, nullptr};
    CGPoint m_ptValley;
    CGPoint m_aptBase[2];
};
