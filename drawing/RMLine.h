// The dimension line of the 2D drawing: a row of dimensions between
// measure points bound to other objects. It stores no coordinates of its
// own but where it lies against one of its measure points.
#pragma once

#include "core/GPoint.h"
#include "core/RObject.h"
#include "drawing/RScaling.h"
#include "platform/afx/AfxColl.h"

class CGPointArray;
class CRMPoint;
class CRPointBuffer;
class CRID;

// Dimension types.
enum
{
    MLINE_CHAIN = 1,
    MLINE_CHAIN_GROUPED = 2,
    MLINE_PROGRESSIVE = 3,
    MLINE_PROGRESSIVE_DESC = 4,
    MLINE_ANGULAR = 5,
    MLINE_LEVEL = 6,
    MLINE_BOTH = 7,
    MLINE_BOTH_DESC = 8,
    MLINE_BOTH_GROUPED = 9,
    MLINE_BOTH_GROUPED_DESC = 10,
};

// Directions.
enum
{
    MLINE_PARALLEL = 0,
    MLINE_VERTICAL = 1,
    MLINE_HORIZONTAL = 2,
};

// Where the label goes.
enum
{
    MLINE_LABEL_LONGEST = 0,
    MLINE_LABEL_FIRST = 1,
    MLINE_LABEL_LAST = 2,
    MLINE_LABEL_CENTRE = 3,
    MLINE_LABEL_SECOND = 4,
    MLINE_LABEL_SECOND_LAST = 5,
    MLINE_LABEL_BEFORE_CENTRE = 6,
    MLINE_LABEL_AFTER_CENTRE = 7,
    MLINE_LABEL_BEFORE_LINE = 8,
    MLINE_LABEL_AFTER_LINE = 9,
};

class CRMLine : public CRObject
{
    DECLARE_SERIAL(CRMLine)
public:
    // Text height and strut length start from the active project's common
    // real settings 5 and 6.
    CRMLine();
    // Measure points are rebuilt on the same objects.
    CRMLine(const CRMLine& src);
    ~CRMLine() override;
    CRMLine& operator=(const CRMLine&) = delete;

    void Serialize(CArchive& ar) override;

    void vRemove(CKapDoc* pDoc) override;
    void vAdd(CKapDoc* pDoc) override;
    void vInsert(CKapDoc* pDoc) override;
    int bEditProperties(CRSelAr* pSelection) override;
    void vMove(double dx, double dy) override;
    void vUpdateExtents(CRExtent& extent) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    CRObject* pCopyAndAdd(CKapDoc& doc) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vUpdateRefs(CObArray& aOld, CObArray& aNew) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    CGMoveObject* pNewMoveObject(const CGPoint& ptGrab) override;
    int bAdjustTo(const CGPoint& p) override;
    void vSetCentrePnt(const CGPoint& p) override;
    void GetCentrePnt(CGPoint& ptResult) override;
    using CRObject::vSetPnts;
    // Places the line through the point: the nearest measure point becomes
    // the reference and the distance to it is kept.
    void vSetPnts(const CGPoint& p);
    double dGetAngle() override;
    void vUpdate() override;
    void vDebugPrint(int nTraceLevel) override;
    bool bCommandEnabled(UINT nCommandId) override;
    JsonObject* GetProperties(CRSelAr* pSelection) override;
    void vSetProperties(JsonObject* pProperties) override;

    // A new measure point at the active view's current snap: 2 middle,
    // 3 end, 4 intersection; none for another kind or an invalid point.
    CRMPoint* pNewMPoint(int nSnapKind);
    // Switches the measure point at the current snap on or off.
    bool bToggleMPoint(int nSnapKind);
    // Each new point is appended, or switches off an equal existing one;
    // the array is emptied of what it handed over or deleted.
    void vMergeMPoints(CObArray& aNew);
    void vSetAlignPoint1(CRMPoint* pPoint);
    void vSetAlignPoint2(CRMPoint* pPoint);
    void vSetAlignPoint1(int nSnapKind);
    void vSetAlignPoint2(int nSnapKind);
    // The list becomes the array; old points not in it are deleted.
    void vReplaceMPoints(const CObArray& aPoints);
    void vSetMeasurePoints(const CObArray& aPoints) { vReplaceMPoints(aPoints); }
    // The two direction references; the line owns them.
    void vSetStartRef(CRMPoint* pPoint) { vSetAlignPoint1(pPoint); }
    void vSetEndRef(CRMPoint* pPoint) { vSetAlignPoint2(pPoint); }
    // Appends the measure points to the array, in their order.
    void vAppendMPoints(CObArray& aPoints) const;
    // A parallel line through the position with exactly these measure
    // points (the line takes them) and the two references (taken too).
    void vSetUp(const CObArray& aPoints, CRID* pFirst, CRID* pLast, const CGPoint& ptPos);
    // Mode 3: when every measure point lies on one side the text goes to
    // the other one; other modes leave the side alone.
    void vSetTextSide(int nMode);
    void vGetPoints(CObArray& aPoints) const { vAppendMPoints(aPoints); }
    // Takes the point into the list; the line owns it.
    void vAddMPoint(CRMPoint* pPoint);
    // A parallel line through the position, aligned on the two objects.
    void vSetWithEndAlign(CObArray& aNew, const CGPoint& p, CRID* pRef1, CRID* pRef2);
    void vAutoAlignPoints();
    void vAutoDirection();
    void vMakeLevelIfSingle();
    void vCheckAutoParallel();
    // Drops the points that lost their objects; false when the line has no
    // usable points left.
    bool bUpdateMPoints(bool bValidate);
    void vUpdateReference();
    bool bHasSameX() const;
    bool bHasSameY() const;
    bool bDiffersInX() const;
    bool bDiffersInY() const;
    bool bAllOnOneSide();
    bool bIsSpecialType() const { return m_nType == MLINE_ANGULAR || m_nType == MLINE_LEVEL; }
    bool bIsChainAndProgressive() const { return m_nType >= MLINE_BOTH && m_nType <= MLINE_BOTH_GROUPED_DESC; }
    bool bIsDescending() const;
    bool bCanEditInDialog() const;
    CString strApplyLabel(const CString& strDimension) const;
    bool bLastOnTrussLevel(int& nSide) const;
    // Where a copy goes: in line with another dimension line of the same
    // direction under the pick, else the pick itself.
    CGPoint pFindRowPnt(const CGPoint& ptPick);
    // The same search in a given snap buffer, for placing and dragging.
    CGPoint ptSnapPosition(const CGPoint& p, CRPointBuffer& buffer);

    // The names the dimension commands know these operations by.
    void vAnalyseDirection() { vAutoDirection(); }
    void vCheckCollinear() { vCheckAutoParallel(); }
    bool bNeedsParallelPnts() const { return bCanEditInDialog(); }
    bool bTogglePnt(int nSnapKind) { return bToggleMPoint(nSnapKind); }
    void vAddPnts(CObArray& aPoints) { vMergeMPoints(aPoints); }
    void vSetAlignPnt1(int nSnapKind) { vSetAlignPoint1(nSnapKind); }
    void vSetAlignPnt2(int nSnapKind) { vSetAlignPoint2(nSnapKind); }
    void vGetPnts(CObArray& aPoints) const { vAppendMPoints(aPoints); }
    void vSetMPoints(const CObArray& aPoints) { vReplaceMPoints(aPoints); }
    void vUpdateFlipSide(double dAngle);

    // Layout helpers of the drawing, open to the dimensioning of walls.
    void vProjectMPoints(double dAngle, CGPointArray& aPoints);
    static void vSortAlong(double dAngle, CGPointArray& aPoints);
    // Cuts the sorted points into runs; equal spacings join one run for
    // the grouping kinds 2, 9 and 10.
    static void vBuildSegments(const CGPointArray& aPoints, int nGroupKind, CArray<CGPointArray*, CGPointArray*>& aSegments);
    static int nLongestSegment(const CArray<CGPointArray*, CGPointArray*>& aSegments);
    int nLabelSegment(int nSegments, int nLongest) const;
    // The text of one segment of kind K, measured from the base point for
    // progressive kinds.
    CString strSegmentText(const CGPointArray& aSegment, int nKind, const CGPoint& ptBase, bool bDescending) const;
    double dGetScaleFactor() const;

    CObArray m_MPointAr;
    CRMPoint* m_pAlignPoint1 = nullptr;
    CRMPoint* m_pAlignPoint2 = nullptr;
    double m_dAlignDist = 0.0;
    short m_nAlignIndex = 0;
    CGPoint m_PntAlignAbs;
    BYTE m_bFlipSide = 0;
    short m_nDirection = 0;
    short m_nType = 1;
    double m_dTextHeight = 0.0;
    double m_dStrutLength = 0.0;
    BYTE m_bAllOnOneSide = 0;
    CRScaleRatio m_Scaling;
    double m_dScaleOverride = 0.0;
    BYTE m_bAutoParallel = 0;
    CString m_strText;
    int m_nTextPos = 0;
    BYTE m_bInViewport = 0;
    int m_nPanelId = 0;

    // Every measure point refers to an object of the array.
    bool bAllPointsIn(const CObArray& aObjects) const;

private:
    void vDeleteAlignPoint(CRMPoint*& pPoint);
    bool bIsEntry(const CRMPoint* pPoint) const;
    // Recomputes the position from the reference point where one is known.
    void vFollowReference(double dAngle);
    void vDrawAngular(CDC* pDC, CRDrawContext* pContext, int nMode);
    void vDrawLevel(CDC* pDC, CRDrawContext* pContext, int nMode);
    void vDrawTexts(CDC* pDC, CRDrawContext* pContext, int nMode, const CGPointArray& aPoints, double dAngle,
                    COLORREF crText, bool bColorTest);
};

// The dimension lines of a document or a layout: a 16-bit count and each
// line's own stored form.
void vSerializeMLines(CArchive& ar, CObArray& aLines);
// Lines whose measure points are gone are deleted and leave the array.
void vRemoveInvalidMLines(CObArray& aLines);
// Kinds: 1 text height, 2 strut length, 3 type, 4 direction, 5 scaling.
bool bAllMLinesSame(int nKind, const CObArray& aLines);
void vAddIfAny(CObArray& aLines, CRMLine* pLine);

// Lines read with a panel index wait here until the cassette paper space
// that reads them turns the index into its panel's id.
void vClearPendingPanelLines();
// The id of the panel at each index, or 0 where the function finds none.
void vResolvePendingPanelLines(int (*pfnPanelId)(int nIndex, void* pData), void* pData);
// The panel position of a line's id while a paper space writes; -1 when
// no paper space is being written or no panel has the id.
using PFN_PANEL_INDEX = int (*)(int nPanelId);
void vSetPanelIndexHook(PFN_PANEL_INDEX pfn);
