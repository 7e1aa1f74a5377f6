// The timber wall plate a steel beam can carry on top, on which trusses
// bear: its record, and what it adds to the plan, the 3D view and the
// design files.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxTempl.h"

class CArchive;
class CRDrawContext;
class CRRenderer;
class CRTruss;
class CStringArray;

class CRSteelBeamPlate
{
public:
    // Reference edges of the plate on the beam.
    enum { REF_FRONT = 0, REF_CENTRE = 1, REF_BACK = 2 };

    CRSteelBeamPlate() = default;
    CRSteelBeamPlate(const CRSteelBeamPlate&) = default;
    CRSteelBeamPlate& operator=(const CRSteelBeamPlate&) = default;
    virtual ~CRSteelBeamPlate() = default;

    // Active flag as a 32-bit 0 or 1, height, width, reference (32-bit),
    // adjust.
    virtual void vSerialize(CArchive& ar);
    void vCopyFrom(const CRSteelBeamPlate& other) { *this = other; }

    void vSetActive(bool bActive) { m_bActive = bActive; }
    void vSetHeight(double dHeight) { m_dHeight = dHeight; }
    void vSetWidth(double dWidth) { m_dWidth = dWidth; }
    void vSetReference(int nReference) { m_nReference = nReference; }
    void vSetAdjust(double dAdjust) { m_dAdjust = dAdjust; }

    // The sideways shift from the reference edge, positive towards the
    // back face for the front edge and the centre, towards the front face
    // for the back edge.
    double dGetOffset() const;
    // The plate's plan outline on the beam: four points.
    void vGetPlanOutline(CRTruss* pBeam, CGPoint* pPnts, int& nCount) const;
    // Replaces the beam's four corners (end 0 front, end 0 back, end 1
    // back, end 1 front) by the plate's.
    void vFitOutline(CGPoint* pPnts) const;
    void vDraw(CRTruss* pBeam, CRDrawContext* pContext, int nType) const;
    // In the beam's own frame, as its chords are drawn.
    void vDraw3D(CRRenderer* pRenderer, CRTruss* pBeam, bool bFaces, bool bEdges) const;
    // The plate's line for the design program's section view where the
    // line crosses the beam.
    void vAddCrossingText(CRTruss* pBeam, const CGLine& line, CStringArray& aTexts) const;

    bool m_bActive = false;
    double m_dHeight = 50.0;
    double m_dWidth = 100.0;
    int m_nReference = REF_CENTRE;
    double m_dAdjust = 0.0;
};

// For each chord of the truss in chord order, the line along its upper
// edge, in the truss's own coordinates (x along, z up).
void vGetChordLines(CRTruss* pTruss, CArray<CGLine, const CGLine&>& aLines);
bool bIsBetween(double dLow, double dValue, double dHigh);
// The chord line that spans x0 or x1, else the one whose ends come
// nearest; a truss without chords gives its length along x.
void vFindChordLineAt(CGLine& line, CRTruss* pTruss, double x0, double x1);
// The top of the beam under the plate between the two stations.
void GetSteelBeamTopLine(CGLine& line, CRTruss* pBeam, double dStationA, double dStationB);
