// The straight line of the 2D drawing: two end points with a line type, a
// thickness class, a colour and an arrow head at either end. Module lines,
// roof section lines and load lines build on it.
#pragma once

#include "core/ObjectBlocks.h"
#include "core/RID.h"
#include "core/RMeasObj.h"
#include "core/RObAr.h"
#include "printing/RPrintColor.h"

class CObList;

class CRLineAr;

class CRLine : public CRMeasObj
{
    DECLARE_SERIAL(CRLine)
public:
    // A project holds its lines by the hundred thousand: they come from
    // blocks, not one heap request each.
    KV_DECLARE_BLOCK_ALLOC()
    // Arrow codes: a head at the start, at the end, or both.
    enum { ARROW_NONE = 0, ARROW_START = 1, ARROW_END = 2, ARROW_BOTH = 3 };
    // Selectors of bAllSame.
    enum { SAME_LINE_TYPE = 1, SAME_THICKNESS = 2 };

    CRLine() = default;
    // In the project's current line style; needs an active document.
    CRLine(const CGPoint& ptStart, const CGPoint& ptEnd);
    ~CRLine() override = default;

    void vGetPnts(CGPoint& ptStart, CGPoint& ptEnd) const
    {
        ptStart = m_ptStart;
        ptEnd = m_ptEnd;
    }
    void vSetPnts(const CGPoint& ptStart, const CGPoint& ptEnd)
    {
        m_ptStart = ptStart;
        m_ptEnd = ptEnd;
    }
    void vSetThickness(short nThickness) { m_nThickness = nThickness; }
    static bool bAllSame(int nSelector, const CRLineAr& aLines);

    void Serialize(CArchive& ar) override;
    void vRemove(CKapDoc* pDoc) override;
    void vAdd(CKapDoc* pDoc) override;
    void vInsert(CObList& list);
    int bEditProperties(CRSelAr* pSelection) override;
    void vMovePnt(int nPnt, double dx, double dy) override;
    int bIsEditablePnt(int nFirst, int) override { return nFirst == 0; }
    void vMove(double dx, double dy) override;
    void vMovePolar(double dAngle, double dDist) override;
    void vUpdateExtents(CRExtent& extent) override;
    void vRotatePnt(int nPnt, const CGPoint& ptCentre, double dAngle) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vTransform(const CRScaling& scaling) override;
    void vSelectPntsInRect(const CGRect& rc) override;
    void vSelectNearestPnt(const CGPoint& p) override;
    void vGetPntAt(int nPnt, CGPoint& ptResult) override;
    void vTrimToLine(const CGPoint& ptRay, double dRayAngle, int nSide) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    void vSplitAt(CKapDoc* pDoc, const CGPoint& p) override;
    bool bIntersect(const CGLine& line, CGPoint& ptResult) override;
    bool bIsOnObject(const CGPoint& p) override;
    int bIsDrawingObject() override { return 1; }
    CRPrintColor* pGetColor() override { return &m_PrintColor; }
    CRPrintColor* pGetColor2() override { return &m_PrintColor; }
    void vMoveBy(const CGPoint& vMove) override;
    void GetCentrePnt(CGPoint& ptResult) override;
    double dGetAngle() override;
    void vWriteScript(CRScriptOut& out) override;
    JsonObject* GetProperties(CRSelAr* pSelection) override;
    void vSetProperties(JsonObject* pProperties) override;
    CRID* pGetID(const CGPoint& p) override;
    bool bGetSegmentAt(const CGPoint& p, CGLine& result) override;
    bool bHasSize() override;
    // The type under which the drawing context records the line.
    virtual short nGetCacheLayer() { return 14; }

    CGPoint m_ptStart;
    CGPoint m_ptEnd;
    short m_nLineType = 1;
    short m_nThickness = 0;
    CRPrintColor m_PrintColor;
    int m_nArrow = ARROW_NONE;
};

// A reference to one end of a line: part 1 the start, part 2 the end.
class CRIDLine : public CRID
{
    DECLARE_SERIAL(CRIDLine)
public:
    CRIDLine() = default;
    // Registers with the line at once.
    CRIDLine(int nPart, CRLine* pLine);

    void Serialize(CArchive& ar) override;
    CGPoint& GetPnt(CGPoint& ptResult) override;
    bool bIsValid() override;
    CRID* pClone() override;
};

// Lines that older project files keep in a section of their own; the array
// does not own them.
class CRLineAr : public CRObAr
{
    DECLARE_SERIAL(CRLineAr)
public:
    CRLine* pGetLine(INT_PTR i) const;
    void Serialize(CArchive& ar) override;
};
