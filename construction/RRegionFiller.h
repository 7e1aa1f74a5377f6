// Filling a region drawn in plan with parallel trusses: the settings of the
// run (kept for the program run, never saved) and the lines of the trusses
// they give for a region.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxTempl.h"

class CGPointArray;
class CKapDoc;

struct CRRegionSettings
{
    enum { DIR_PARALLEL = 0, DIR_PERPENDICULAR = 1 };
    enum { METHOD_LEFT = 0, METHOD_CENTRE = 1, METHOD_RIGHT = 2 };

    // Flat index in the project's member-type catalogue.
    int nTrussType = 0;
    double dSpacing = 0.0;
    int nDirection = DIR_PARALLEL;
    int nMethod = METHOD_LEFT;
    double dOffsetLeft = 0.0;
    double dOffsetRight = 0.0;
    int bTrussAtLeft = 0;
    int bTrussAtRight = 0;
    double dOffsetCentre = 0.0;
};

// The one set every run of the truss region command shares.
CRRegionSettings& rGetRegionSettings();

using CRLineArray = CArray<CGLine, const CGLine&>;

// Positions at 1, 2, 3 ... spacings from S towards E while the position and
// the clearance stay short of E (and not within 1 of it). A spacing that is
// not positive gives none.
void vStepPoints(const CGPoint& S, const CGPoint& E, double dClearance, double dSpacing, CGPointArray& aPoints);

class CRRegionFiller
{
public:
    // The region's points in drawing order, closed from the last back to the
    // first; the filler keeps only a reference.
    explicit CRRegionFiller(const CGPointArray& aRegion, const CRRegionSettings& settings = rGetRegionSettings())
        : m_aRegion(aRegion), m_settings(settings)
    {
    }

    // Appends one line per truss, start and end on the region's outline.
    void vGetTrussLines(CKapDoc* pDoc, CRLineArray& aLines) const;
    // The region's extent along the direction, on the line through the first
    // point; false for a region of fewer than 2 points.
    bool bGetExtent(double dAngle, CGPoint& ptStart, CGPoint& ptEnd) const;
    // The region between its first and last crossing on the line through X
    // at the angle; false when the line misses it.
    bool bGetChord(const CGPoint& X, double dAngle, CGLine& chord) const;

private:
    void vStep(CKapDoc* pDoc, const CGPoint& S, const CGPoint& E, CGPointArray& aPoints) const;

    const CGPointArray& m_aRegion;
    const CRRegionSettings& m_settings;
};
