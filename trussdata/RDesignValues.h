// Small values the design-file sections take from a member and its
// neighbours. They read the model only.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

class CGLine;
class CGPoint;
class CGPointArray;
class CKapDoc;
class CProfileKeyWrites;
class CProfileSectionWrites;
class CRDimensions;
class CREdgeAngles;
class CRRoofSurface;
class CRTruss;

// Plan directions within 0.005 degrees of each other, or of the reverse.
bool bParallelPlanAngles(double dAngle, double dOther);
// Whether two segments taken as lying on one line share a stretch; ends that
// meet count.
bool bSegmentsOverlap(const CGPoint& p1, const CGPoint& p2, const CGPoint& q1, const CGPoint& q2);
// The sloping surface that shares the line a valley is linked to and runs
// most nearly along it.
CRRoofSurface* pGetValleySurface(CKapDoc* pDoc, CRTruss* pTruss);
// A loose-timber rafter with a roof-following start whose middle lies in
// exactly two roof surfaces.
bool bIsRafterBetweenSurfaces(CKapDoc* pDoc, CRTruss* pTruss);
// The members of the member's storey, in list order.
void vGetStoreyTrusses(CKapDoc* pDoc, CRTruss* pTruss, CObArray& aResult);
// The same for a reader that keeps no copy: inside a burst of design-file
// writes the kept list itself (valid until the burst ends), elsewhere the
// scratch array filled anew.
const CObArray& rGetStoreyTrusses(CKapDoc* pDoc, CRTruss* pTruss, CObArray& aScratch);
// One key of "Chamfer": the edge-angle text with the flag, else empty.
void vWriteChamferKey(LPCTSTR pszKey, LPCTSTR pszFile, bool bFlag, const CREdgeAngles& record);
// The quantity of a member family over one truss per distinct mark; valley
// trusses do not count among the trusses of a UK code.
int nGetFamilyQuantity(int nDesignCode, const CObArray& aTrusses, int nFamily);
// 0 without the condition; 2 when an end of the member meets a truss that
// carries a dormer; otherwise 1.
int nGetDormerLinkCode(bool bCondition, CRTruss* pTruss);
// "1" when the member takes its chamfers over and the transfer rule applies to its type.
CString GetTransferChamferText(CKapDoc* pDoc, CRTruss* pTruss);
// Where a hip stands among the distinct setbacks of its design: 0 for the
// first, and for a member without a setback.
int nGetHipSetbackIndex(CRTruss* pTruss, const CObArray& aTrusses, const CGPoint& pt);
// ",%d,%.2f": the other member's hip-setback index and its angle against
// the receiving member.
CString GetTransferSuffix(CRTruss* pTruss, CRTruss* pOther, const CObArray& aTrusses, const CGPoint& pt);
// The two stations ascending and three timber sizes: "%.2f,%.2f,%d,%d,%d".
CString GetDimensionRangeText(const CRDimensions& dims, double dFirst, double dSecond);
// "%f,%f" of the point, once.
void vAddPointText(double x, double y, CStringArray& aTexts);
void vSetLineHeight(CGLine& line, double dHeight);
// Pairs ordered by the x of their midpoints, the parallel lists kept in step;
// an odd point count is left alone. Lists may be null.
void vSortSupportPairs(CGPointArray& aPnts, CArray<double, double>* pValues, CUIntArray* pFlags,
                       CObArray* pObjects);
// The members on layers the active view shows (all of them when it shows
// every layer), and the members of the group text.
void vFilterShownLayers(const CObArray& aTrusses, CObArray& aResult);
void vFilterByGroupText(const CObArray& aTrusses, const CString& strGroup, CObArray& aResult);
// A trimmer that the joist product designs, since a metal-web joist hangs on it.
bool bIsLoadTransferTrimmer(CKapDoc* pDoc, CRTruss* pTruss);
// "%.1f,%.1f": from the start of the member's section line, the two ends of
// the brace brought into the plane of that line, lower first.
CString GetWindBraceRangeText(CRTruss* pTruss, CRTruss* pBrace);
// The pieces of the member's mark that its shared design stands for, as
// the option bits count them (4 shown layers, 16 selected, 32 the group
// text); -1 when the member is in no design group.
int nGetLinkGroupQuantity(CKapDoc* pDoc, CRTruss* pTruss, UINT nOptions);
// Section "Bracing" of the project's common file: every size of bracing
// timber the project uses, once each, added to the file's other writes.
void vWriteProjectBracingSizes(CKapDoc* pDoc, CProfileSectionWrites& writes);
// Members standing for several equal trusses and gable ladders, in list order.
void vGetMultipleAndLadderTrusses(const CObArray& aTrusses, CObArray& aResult);

// The per-line lists of the design file (RSectionLists.cpp): module lines
// crossing a member line, roof-surface stretches (points in pairs, x along
// the member and z the height) and the section entries a line cuts.
void vWriteModuleList(LPCTSTR pszFile, LPCTSTR pszSuffix, const CGLine& line, const CObArray& aModuleLines);
// A roof-surface list's keys, added to the writes of its section.
void vAddSurfaceList(CProfileKeyWrites& writes, LPCTSTR pszSuffix, const CGPointArray& aFirst,
                     const CGPointArray& aSecond);
void vWriteTimberList(LPCTSTR pszFile, LPCTSTR pszSuffix, const CStringArray& aEntries);
