// The drawn circle: the circle geometry with a line type, a thickness, an
// outline colour and an optional solid fill.
#pragma once

#include "core/RCircleGeom.h"
#include "core/RID.h"
#include "printing/RPrintColor.h"

class CObList;

class CRCircle : public CGCircle
{
    DECLARE_SERIAL(CRCircle)
public:
    CRCircle() = default;
    CRCircle(const CGPoint& ptCentre, double dRadius) : CGCircle(ptCentre, dRadius) {}
    CRCircle(const CRCircle& src);
    ~CRCircle() override = default;

    void Serialize(CArchive& ar) override;
    void vRemove(CKapDoc* pDoc) override;
    void vAdd(CKapDoc* pDoc) override;
    int bEditProperties(CRSelAr* pSelection) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vTransform(const CRScaling& scaling) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    int bIsDrawingObject() override { return 1; }
    CRPrintColor* pGetColor() override { return &m_PrintColor; }
    CRPrintColor* pGetColor2() override { return &m_PrintColor; }
    void vMoveBy(const CGPoint& vMove) override { m_pntCentre += vMove; }
    void vWriteScript(CRScriptOut& out) override;
    CRID* pGetID(const CGPoint& p) override;

    // Appends the circle to the list (the insertion into a given object list).
    void vInsert(CObList& list);

    short m_nLineType = 0;
    short m_nThickness = 1;
    int m_bFill = 0;
    COLORREF m_crFill = RGB(255, 255, 255);
    CRPrintColor m_PrintColor;
};

// A reference to a circle as a whole: its point is always the centre.
class CRIDCircle : public CRID
{
    DECLARE_SERIAL(CRIDCircle)
public:
    CRIDCircle() = default;
    // Not registered: the owner of the reference registers it.
    explicit CRIDCircle(CRCircle* pCircle) : CRID(pCircle, 0) {}

    void Serialize(CArchive& ar) override;
    CGPoint& GetPnt(CGPoint& ptResult) override;
    CRID* pClone() override { return new CRIDCircle(static_cast<CRCircle*>(m_pObject)); }
};
