// Construction lines and circles: drawing aids of infinite lines and of
// circles with division marks that other objects snap to. They are stored
// with the project but are no part of the drawing proper.
#pragma once

#include "core/RCircleGeom.h"
#include "core/RObject.h"
#include "platform/afx/AfxTempl.h"

class CRHelpLine : public CRObject
{
    DECLARE_SERIAL(CRHelpLine)
public:
    CRHelpLine() = default;
    CRHelpLine(const CGPoint& ptAnchor, double dAngle) : m_ptAnchor(ptAnchor), m_dAngle(dAngle) {}

    void Serialize(CArchive& ar) override;
    void vRemove(CKapDoc* pDoc) override;
    void vAdd(CKapDoc* pDoc) override;
    void vMove(double dx, double dy) override;
    int bIsEditablePnt(int nFirst, int) override { return nFirst == 0; }
    void vMovePolar(double dAngle, double dDist) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    void vSetCentrePnt(const CGPoint& p) override { m_ptAnchor = p; }
    void GetCentrePnt(CGPoint& ptResult) override { ptResult = m_ptAnchor; }
    double dGetAngle() override { return m_dAngle; }

    CGPoint m_ptAnchor;
    // Degrees; not reduced into one turn.
    double m_dAngle = 0.0;
};

class CRHelpCircle : public CGCircle
{
    DECLARE_SERIAL(CRHelpCircle)
public:
    CRHelpCircle() = default;
    CRHelpCircle(const CGPoint& ptCentre, double dRadius) : CGCircle(ptCentre, dRadius) {}
    CRHelpCircle(const CRHelpCircle& src);

    void Serialize(CArchive& ar) override;
    void vRemove(CKapDoc* pDoc) override;
    void vAdd(CKapDoc* pDoc) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    // Marks n equal segments of the sweep from the direction of p to that
    // of q, the shorter way round; both in one direction, or opposite,
    // divide the whole circle. A count of 0 removes the marks.
    void vDivide(const CGPoint& p, const CGPoint& q, int n);

    // Directions of the division marks from the centre, in degrees.
    CArray<double, double> m_adDivisions;
};
