// Model corrections after trusses were made or designed: a valley truss
// sits at the height of the ledge the trusses below it offer, and new
// trusses that run through existing ones are trimmed there or cut on site.
#pragma once

#include "platform/afx/AfxColl.h"

class CGLine;
class CGPoint;
class CKapDoc;
class CRChord;
class CRObject;
class CRTruss;
class CRTrussAr;

// Valley, valley rafter and valley ceiling members.
bool bIsValleyKind(const CRTruss* pTruss);
// The kinds that may be trimmed or split where another truss crosses them.
bool bIsSplittableKind(const CRTruss* pTruss);

// Raises or lowers the valley truss onto the ledge below it, its ends
// sliding along its top-chord slopes; true when it moved.
bool bAdjustValleyHeight(CKapDoc* pDoc, CRTruss* pValley);
bool bFindLedgeHeight(CKapDoc* pDoc, const CGLine& line, double& dHeight, CRObject* pStoreyOf = nullptr);
// The trusses of the main array at right angles to the line whose extent
// crosses it, only those of the object's storey when one is given; the
// array is emptied first.
bool bGetCrossingPerpendicularTrusses(CKapDoc* pDoc, const CGLine& line, CRTrussAr& aTrusses,
                                      CRObject* pStoreyOf = nullptr);
bool bGetLedgeHeightOver(const CGLine& line, CRTruss* pTruss, double& dHeight);
// The level bottom chord's reach beyond the top chords at the start (flag
// 1) and at the end (flag 2), in the truss's own frame.
int nGetBottomChordLedges(CRTruss* pTruss, CGLine& ledge0, CGLine& ledge1);
// Bit 1 when the minimum moved, bit 2 when the maximum did.
int nExtendChordRange(const CRChord* pChord, int nCoord, double& dMin, double& dMax);
// From the truss's own frame into plan; heights stay.
bool bLocalLineToPlan(CRTruss* pTruss, CGLine& line);
// The level bottom chord in plan, running the way the truss does, and the
// angles of the two top chords.
bool bGetBottomChordLine(CRTruss* pTruss, CGLine& line, double& dAngle0, double& dAngle1);

// Trims the new trusses at the existing trusses they run through, or cuts
// them on site, as the user chooses once for the whole run; the side of
// ptSide is kept. False when nothing crossed or the user cancelled.
bool bTrimNewTrusses(CRTrussAr& aNew, const CGPoint& ptSide);
// The run's state across the crossed trusses.
struct CRTrimRun
{
    bool bAsked = false;
    bool bUnique = true;
    bool bOnSite = false;
};
bool bTrimNewTrussesAt(CKapDoc* pDoc, const CGPoint& ptSide, CRTrussAr& aNew, CRTruss* pCrossed, CRTrimRun& run,
                       CRTrussAr& aTrimmed);
bool bNewTrussCrosses(CRTruss* pCrossed, CRTruss* pNew, const CGPoint& q, const CGPoint& r);
// The crossed truss only meets a face of the new truss with its centre line.
bool bTouchesSideLine(CRTruss* pCrossed, CRTruss* pNew);
// Dialog 528; false on Cancel.
bool bAskAdjustTrusses(bool& bUnique, bool& bOnSite);
// A truss trimmed earlier in the run that had the same mark and has the same
// length gives its new mark.
bool bFindRemarkedTwin(const CStringArray& aOldMarks, const CRTrussAr& aRemarked, CRTruss* pTruss, CString& strMark);
// The mark a trimmed truss takes: its twin's, else the next free one of its
// type, remembering the truss and its old mark for the twins after it.
CString strGetTrimmedMark(CKapDoc* pDoc, CStringArray& aOldMarks, CRTrussAr& aRemarked, CRTruss* pTruss);
