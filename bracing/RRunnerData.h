// The rules the design-code-15 generators share: where the runners cross
// each truss, the runs of those records across the trusses, their lengths
// and limits, the span classes and the ply units that choose the bays.
#pragma once

#include "bracing/RBraceFactory.h"
#include "core/GCArray.h"
#include "core/GPointArray.h"
#include "platform/afx/AfxTempl.h"

#include <utility>
#include <vector>

class CKapDoc;
class CRBrace;
class CRTruss;

// One truss of a group with the points where runners cross it and, after
// them, its support points.
class CRRunnerData
{
public:
    explicit CRRunnerData(CRTruss* pTruss = nullptr) : pTruss(pTruss) {}

    CGPoint GetRefPnt() const;
    // Of the first point; 0 without points.
    double dGetStation(const CGPoint& ptOrigin, double dAngle) const;
    // The line from the first to the last point, moved half the truss's
    // thickness towards the point.
    CGLine GetFaceLine(const CGPoint& p) const;
    // Where a point goes so that the points stay ordered from the start of
    // the truss's extent line; equal distances go behind.
    INT_PTR nGetInsertIndex(const CGPoint& p) const;

    CRTruss* pTruss;
    CGPointArray arPnts;
    // The runner of each crossing point, at the same index.
    CArray<CRBrace*, CRBrace*> arBraces;
};

// Records of neighbouring trusses ordered across them; owns none of them.
class CRRunAr : public CArray<CRRunnerData*, CRRunnerData*>
{
public:
    double dGetLength() const;
    double dGetMaxLength() const;
    void vSplitByLength(CGCArray<CRRunAr>& aResult) const;
    // Of the first record with a truss; 9000 and 400 without one.
    double dGetSpanMax(CKapDoc* pDoc) const;
    double dGetEndValue() const;
    // Each record's truss once.
    void vAddToNotAssigned(CObArray& aNotAssigned) const;
};

// Entries (bay, partner): bay b lies between entries b and b + 1 of a run.
using CRBayList = std::vector<std::pair<int, int>>;

// The "SpanMax" of the truss's design file; 0 when it gives none.
double dGetSpanMax(CRTruss* pTruss, CKapDoc* pDoc);
double dGetPairRunSpanMax(const CRBraceRun& aRun, CKapDoc* pDoc);
double dGetPairRunEndValue(const CRBraceRun& aRun);
// 16500 - 0.3 x span, never above 14500 (and with no lower bound).
double dGetMaxRunLength(double dSpan);
double dGetPairRunMaxLength(CKapDoc* pDoc, const CRBraceRun& aRun);
double dGetPairRunLength(const CRBraceRun& aRun);
// 0, 1 or 2.
int nClassifySpan(double dSpanMax, double dEndValue);
bool bIsLongOrHighSpan(double dSpanMax, double dEndValue);
int nGetPlyUnits(const CRTruss* pTruss);
int nSumPlyUnits(const CRRunAr& aRun);
int nGetPartnerIndex(double dStation, int nIndex);
// The number of bays t ply units want at the SpanMax, and the step between
// their stations; false when the span leaves no whole unit or step.
bool bGetBayCountAndStep(double dSpanMax, int t, int& nBays, double& dStep);
