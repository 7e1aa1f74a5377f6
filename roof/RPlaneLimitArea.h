// The keeper of a roof plane's boundary: it owns the plane's limit lines,
// which link themselves into a chain, and knows when that chain is closed.
#pragma once

#include "core/GPointArray.h"
#include "core/RObAr.h"
#include "core/RObject.h"
#include "roof/RPlaneLimitLine.h"

class CRRoofPlane;

class CRPlaneLimitArea : public CRObject
{
    DECLARE_SERIAL(CRPlaneLimitArea)
public:
    CRPlaneLimitArea() = default;
    ~CRPlaneLimitArea() override;

    // Line count, the lines' records, the locked flag as one byte. Reading
    // makes every line before any of them reads, so forward links resolve.
    void Serialize(CArchive& ar) override;

    short nGetCount() const { return (short)m_aLimitLines.GetSize(); }
    // Null for a negative index; past the end raises the invalid-argument error.
    CRPlaneLimitLine* pGetLine(short nIndex) const;
    // -2 for null, -1 for a line of no this area.
    short nIndexOf(const CRPlaneLimitLine* pLine) const;
    bool bHasLine(const CRPlaneLimitLine* pLine) const { return pLine != nullptr && nIndexOf(pLine) >= 0; }
    // Takes the line over as the last of the list.
    void vAppendLine(CRPlaneLimitLine* pLine);
    // Out of the list without deleting it or touching its links.
    void vDetachLine(CRPlaneLimitLine* pLine);
    void vInsertAfter(CRPlaneLimitLine* pListed, CRPlaneLimitLine* pNew);
    // Links a line that is not listed yet onto the free ends its points
    // meet, reversing its chain where that keeps the links one way, and
    // lists it.
    void vInsertLine(CRPlaneLimitLine* pLine);

    // One drawn point: 1 taken, 0 refused; pOut is the line still open.
    int nAddPnt(const CGPoint& p, CRPlaneLimitLine*& pOut);
    // A whole line: 0 refused, 1 added with at most one end joined, 2 both
    // joined, 3 both joined and the loop closed.
    int nAddLine(const CGPoint& p1, const CGPoint& p2, CRPlaneLimitLine*& pOut);
    // Lines from each point to the next, and from the last back to the first
    // when bClose, as nAddLine adds them one after another, up to the first
    // it refuses; each line added goes to aAdded. The last nAddLine answer.
    // For an outline of many points: the ends are looked up, not walked.
    int nAddLines(const CGPointArray& aPnts, bool bClose, CObArray& aAdded);
    // The same for lines given each by its two ends, one after the other.
    int nAddLinePairs(const CGPointArray& aEnds, CObArray& aAdded);
    // 2 when a free end lies at the point, 1 a linked end, 0 none.
    int nTestPnt(const CGPoint& p) const;
    CRPlaneLimitLine* pFindLineAt(const CGPoint& p) const;
    // Walks the locked chain from the first listed line; null when unlocked.
    CRPlaneLimitLine* pGetChainLine(int nSteps) const;
    void vGetChainLinePnts(CGPoint& pt1, CGPoint& pt2, int nSteps) const;
    // The corners of a closed loop in chain order.
    void vGetOutline(CGPointArray& aResult) const;
    void vGetChainPnts(CGPointArray& aResult) const;
    void vGetAllEnds(CGPointArray& aResult) const;
    void vGetOpenEnds(CGPointArray& aResult) const;
    void vAppendLines(CObArray& aResult) const;
    // Hands every line to the other plane's area and lists none any more.
    void vMoveLinesTo(CRRoofPlane* pOther);
    // Before the plane is deleted: the lines forget their surfaces and the
    // area; those in the document's selection leave the list, because the
    // selection deletes them.
    void vPrepareDelete();
    // Reverses a clockwise loop and lists it in chain order.
    void vMakeCounterClockwise();

    // The line leaves the list and an unlocked loop; true when that emptied
    // the area and so destroyed its plane.
    bool bRemoveLine(CRPlaneLimitLine* pLine);
    // After a move of the plane: planes whose free ends meet this area's
    // merge into its plane, and the loop is tidied and locked when closed.
    void vLock();
    // Each pair of collinear neighbours becomes one line.
    void vMergeCollinear();
    // Once per change: the surfaces on the lines keep their base points
    // until the area's update releases them.
    void vHoldSurfaces();
    void vUpdate() override;
    bool bParentCutsAutomatically() const;

    // Copies of the source's lines, each paired with its source in the
    // arrays for the reference update that follows.
    void vCopyFrom(const CRPlaneLimitArea& src, CObArray& aOld, CObArray& aNew);

    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    // Mode 10 the area and its lines, 19 the lines only.
    void vDebugPrint(int nMode) override;

    int nGetLayer() override;
    void vSetLayer(int nLayer) override;
    void vUpdateRefs(CObArray& aOld, CObArray& aNew) override;
    // Whether following the next links from the first line visits every
    // line once and comes back to it.
    bool bIsChainClosed() const;
    void vUpdateLocked() { m_bIsLocked = bIsChainClosed(); }

    CRObAr m_aLimitLines;
    int m_bIsLocked = 0;
    int m_bHoldSurfaces = 0;
    CRPlaneLimitLine* m_pNew = nullptr;
    CRRoofPlane* m_pMyParent = nullptr;

    // Ends a point-by-point recording: the next point starts no open line.
    void vEndRecording() { m_pNew = nullptr; }

private:
    void vDeleteLines();
    CRPlaneLimitLine* pLineAt(INT_PTR i) const { return static_cast<CRPlaneLimitLine*>(m_aLimitLines.GetAt(i)); }
    // After the open line joined the chain.
    void vJoined(CRPlaneLimitLine*& pOut);
};
