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

    CKapDoc* m_pDoc;
    CRWallAr m_aWalls;
    CRTrussAr m_aTrusses;
    // Claimed surfaces become null entries.
    CRSurfAr m_aSurfaces;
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
    // looker needs are not both there. A looker with a second kind of
    // support tries it over both probes once the first kind failed.
    virtual bool bFindSupports(CRRoofSurface* pSurface, const CGLine& probe, int nPass, CGLine& first,
                               CGLine& second) = 0;
    virtual int nGetSearchPasses() const { return 1; }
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
    bool bFindSupports(CRRoofSurface* pSurface, const CGLine& probe, int nPass, CGLine& first,
                       CGLine& second) override;
};

class CRGableToTrussLooker : public CRRunLooker
{
public:
    using CRRunLooker::CRRunLooker;
    int nGetType() const override { return 111; }

protected:
    // Main trusses first, then valley trusses beside a beam.
    bool bFindSupports(CRRoofSurface* pSurface, const CGLine& probe, int nPass, CGLine& first,
                       CGLine& second) override;
    int nGetSearchPasses() const override { return 2; }

private:
    bool bFindWithTruss(const CGLine& probe, short nVariant, CGLine& first, CGLine& second) const;
};
