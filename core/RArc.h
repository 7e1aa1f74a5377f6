// The drawn arc: a circular arc between two points whose signed radius
// picks the centre. It runs counter-clockwise about the centre from the end
// point to the start point, so it always lies on the left of start to end:
// a positive radius gives at most a half circle, a negative one at least.
#pragma once

#include "core/RID.h"
#include "core/RMeasObj.h"
#include "printing/RPrintColor.h"

class CObList;

class CRArc : public CRMeasObj
{
    DECLARE_SERIAL(CRArc)
public:
    CRArc() = default;
    CRArc(const CGPoint& ptStart, const CGPoint& ptEnd, double dSignedRadius)
        : m_ptStart(ptStart), m_ptEnd(ptEnd), m_dSignedRadius(dSignedRadius) {}
    CRArc(const CRArc& src);
    ~CRArc() override = default;

    void Serialize(CArchive& ar) override;
    void vRemove(CKapDoc* pDoc) override;
    void vAdd(CKapDoc* pDoc) override;
    int bEditProperties(CRSelAr* pSelection) override;
    void vMove(double dx, double dy) override;
    void vUpdateExtents(CRExtent& extent) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vTransform(const CRScaling& scaling) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    int bIsDrawingObject() override { return 1; }
    CRPrintColor* pGetColor() override { return &m_PrintColor; }
    CRPrintColor* pGetColor2() override { return &m_PrintColor; }
    void vMoveBy(const CGPoint& vMove) override;
    void vSetCentrePnt(const CGPoint& p) override;
    void GetCentrePnt(CGPoint& ptResult) override;
    void vWriteScript(CRScriptOut& out) override;
    JsonObject* GetProperties(CRSelAr* pSelection) override;
    void vSetProperties(JsonObject* pProperties) override;
    CRID* pGetID(const CGPoint& p) override;
    bool bHasSize() override;

    // Appends the arc to the list (the insertion into a given object list).
    void vInsert(CObList& list);
    // The centre as the radius's sign chooses it; false when the points lie
    // too far apart for the radius (or it is 0).
    bool bGetCentre(CGPoint& ptCentre) const;
    // The end the drawing uses: the end point, or the point 2|r| from the
    // start towards it when the points lie farther apart.
    CGPoint ptGetDrawEnd() const;

    CGPoint m_ptStart;
    CGPoint m_ptEnd;
    double m_dSignedRadius = 0.0;
    short m_nLineType = 0;
    short m_nThickness = 1;
    CRPrintColor m_PrintColor;

private:
    bool bGetCentreFor(const CGPoint& ptEnd, CGPoint& ptCentre) const;
};

// A reference to one end of an arc: part 0 the start, part 1 the end.
class CRIDArc : public CRID
{
    DECLARE_SERIAL(CRIDArc)
public:
    CRIDArc() = default;
    // Registers with the arc at once.
    CRIDArc(int nPart, CRArc* pArc);

    void Serialize(CArchive& ar) override;
    CGPoint& GetPnt(CGPoint& ptResult) override;
    CRID* pClone() override;
};

