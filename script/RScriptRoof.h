// The roof commands of the design script: manual roofs from 3D outlines,
// roof complexes from rings of eave and verge lines, and combined roofs from
// a plan outline with one pitch per edge, lifted to a height at a point.
#pragma once

#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "roof/RRoofPlane.h"

#include <memory>
#include <vector>

class CKapDoc;
class CRDimensions;
class CRRoofSurface;

// A combined roof while its outline is given point by point.
class CRCombinedRoofBuilder
{
public:
    CRCombinedRoofBuilder(CKapDoc* pDoc, const CGPoint& ptFirst);
    // The edge that ends at the point has the angle; a sloped edge (neither
    // 90 nor 0) also takes its clip-connection flag.
    void vAddPnt(const CGPoint& p, double dAngle, BYTE bFlag);
    // The plane of the outline with a surface on every sloped edge, both base
    // heights 0; none when the outline has fewer than three points or does
    // not close.
    CRRoofPlane* pBuildPlane() const;
    // The plane's surface whose polygon holds the point; none outside.
    static CRRoofSurface* pFindSurfaceAt(CRRoofPlane* pPlane, const CGPoint& p);
    int nGetTopChordDepth() const;

private:
    CKapDoc* m_pDoc;
    CGPointArray m_aPnts;
    std::vector<double> m_aAngles;
    std::vector<BYTE> m_aFlags;
};

// One script run's roofs.
class CRRoofScriptState
{
public:
    // dWallTop is the reader's current wall-top level; it changes while the
    // walls are read.
    CRRoofScriptState(CKapDoc* pDoc, const double& dWallTop);
    ~CRRoofScriptState();
    CRRoofScriptState(const CRRoofScriptState&) = delete;
    CRRoofScriptState& operator=(const CRRoofScriptState&) = delete;

    // The roofs made, manual roofs and roof complexes first; the state no
    // longer owns them.
    void vTakeRoofs(CObArray& aTarget);

    CKapDoc* m_pDoc;
    const double& m_dWallTop;
    std::unique_ptr<CRCombinedRoofBuilder> m_pBuilder;
    CRRoofPlaneAr m_aCombined;
    CGPointArray m_aManPnts;
    CRRoofPlaneAr m_aRoofs;
    short m_nRoofType = 0;
    BYTE m_bCatch = 0;
    BYTE m_bCaught = 0;
    std::vector<CGLine> m_aComplexLines;
    std::vector<double> m_aComplexAngles;
};

// True when the word was a roof command (compared without regard to case).
bool bReadRoofScriptLine(CRRoofScriptState& state, const CString& strWord, const CString& strRest, int nLayer);
