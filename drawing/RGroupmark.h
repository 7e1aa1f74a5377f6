// One annotation for a run of identical, parallel, adjacent trusses in the
// plan: a mark line across the run with an arrowhead at each end and a boxed
// text "4 no.  T1 @ 600 c/c" beside it. The document owns its group marks;
// a mark never owns its trusses, and each truss records per cassette which
// mark it belongs to.
#pragma once

#include "core/GPointArray.h"
#include "core/RObject.h"
#include "platform/afx/AfxTempl.h"
#include "truss/TrussAr.h"

class CArchive;
class CDC;
class CKapDoc;
class CRDrawContext;
class CRSelAr;
class CRTruss;

class CRGroupmark : public CRObject
{
    DECLARE_SERIAL(CRGroupmark)
public:
    // The type under which mark lines are registered for snapping, and the
    // one of the text box's centre line.
    static constexpr short nLineSnapType = 19;
    static constexpr short nTextSnapType = 20;

    // pCassette: the cassette the group belongs to, none for the plan.
    explicit CRGroupmark(CRObject* pCassette = nullptr);
    ~CRGroupmark() override;

    void Serialize(CArchive& ar) override;
    void vAdd(CKapDoc* pDoc) override;
    int bEditProperties(CRSelAr* pSelection) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    CGMoveObject* pNewMoveObject(const CGPoint& ptGrab) override;
    int bAdjustTo(const CGPoint& p) override;

    // After the whole project is read: the stored indexes become the
    // cassette and the trusses, once.
    void vResolveLinks(CKapDoc* pDoc);
    // Takes the trusses that join this group out of the candidate list.
    void vBuild(CRTrussAr& aCandidates);
    bool bMerge(CRGroupmark* pOther);
    void vTakeOver(CRGroupmark* pOther);
    void vRegroup(CRTrussAr& aTrusses);
    void vRemoveTruss(CRTruss* pTruss);
    bool bIsLargeEnough() const;
    bool bIsAdjacent(CRTruss* pTruss, double dDist) const;
    // The common spacing of the group's trusses.
    double dGetSpacing() const;
    bool bIsShown(CRDrawContext* pContext) const;
    bool bSameDirection(CRSelAr* pSelection) const;

    // The trusses at the two ends of the run; with a context only those
    // visible in it count. False for an empty group.
    bool GetExtremeTrusses(CRTruss*& pFirst, CRTruss*& pLast, CRDrawContext* pContext = nullptr) const;
    // Null trusses are looked up first.
    bool GetMarkLine(CRTruss* pFirst, CRTruss* pLast, CGPoint& ptStart, CGPoint& ptEnd) const;
    double dGetLineAngle() const;
    CString strGetText(CRDrawContext* pContext, int nMode, const CString& strMark, int nCount, int nExtra,
                       bool bShowExtra) const;
    // 1 the mark line, 2 the text box.
    int nHitPart(const CGPoint& p) const;
    CGPoint GetLineOffsetVector() const;
    void vSetLineOffset(const CGPoint& v);
    CGPoint GetTextOffsetVector() const;
    void vSetTextOffset(const CGPoint& v);
    // While the line is dragged: onto a parallel mark line under the point.
    void SnapLinePoint(const CGPoint& p, CGPoint& ptResult) const;
    int nGetSnapType() const { return nLineSnapType; }
    double dGetTextAngle(double dLineAngle) const;
    // Corners of the text box for the mark line from P to Q.
    void vLayoutTextBox(CKapDoc* pDoc, const CGPoint& P, const CGPoint& Q, double W, double H, double dTextAngle,
                        CGPointArray& aCorners) const;
    // The midpoint of the box edge nearest to the point.
    CGPoint GetLeaderEnd(const CGPoint& p) const;
    // How far the box corners reach across the line from the box's middle m
    // on the side facing the line of direction s; W and H the text's size.
    static double dGetBoxDepth(const CGPoint* aBox, const CGPoint& m, double W, double H, double s);
    // Nearest distance from the line to the extent-line midpoints of the
    // parallel trusses whose foot lies on the line; dDefault when none.
    static double dGetNearestParallel(const CGLine& line, const CRTrussAr& aTrusses, double dDefault);

    CRObject* pGetCassette() const { return m_pCassette; }
    const CRTrussAr& aGetTrusses() const { return m_aTrusses; }
    const CGPointArray& aGetTextBox() const { return m_aTextBox; }

    CGPointArray m_aTextBox;
    CRTrussAr m_aTrusses;
    CGPoint m_TextOffset;
    double m_dLineOffset = 0.0;
    // 0 horizontal, 1 vertical, 2 parallel to the mark line, 3 perpendicular to it.
    int m_nDirection = 0;
    CRObject* m_pCassette = nullptr;
    // Indexes read from the file, used once by vResolveLinks.
    CArray<int, int> m_anTrussIndexes;
    int m_nCassetteIndex = -1;

private:
    void vAppendTruss(CRTruss* pTruss);
    double dGetReach(const CRTrussAr& aCandidates) const;
    bool bJoins(CRTruss* pSeed, CRTruss* pCandidate, double dReach, bool bLayerShown) const;
    void vDrawLine(CDC* pDC, CRDrawContext* pContext, CRTruss* pFirst, CRTruss* pLast);
    void vDrawArrowhead(CRDrawContext* pContext, const CGPoint& p, double dAngle) const;
    void vDrawTextBox(CDC* pDC, CRDrawContext* pContext, int nMode, const CString& strText, double H,
                      double dTextAngle);
    // The box's centre line becomes a snap segment of the text type.
    void vRegisterTextSnap(CRDrawContext* pContext);
};


// A mask that follows the members: a group mark takes its trusses' mask
// when they all agree, a truss its own; false for anything else.
bool bGetMemberViewMask(CRObject* pObject, int& nMask);
