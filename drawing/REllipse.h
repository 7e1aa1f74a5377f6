// The ellipse or elliptical arc of the 2D drawing, as the DXF format holds
// it: a centre, the vector to the end of the major axis, the ratio of the
// minor to the major axis and a start and end parameter in radians. It
// comes only from design scripts; the circle's radius field holds the ratio.
#pragma once

#include "core/RCircle.h"

class CREllipse : public CRCircle
{
    DECLARE_SERIAL(CREllipse)
public:
    CREllipse() = default;
    CREllipse(const CGPoint& ptCentre, const CGPoint& vMajor, double dRatio, double dStart, double dEnd);

    void Serialize(CArchive& ar) override;
    // Ellipses have no dialog of their own.
    int bEditProperties(CRSelAr* pSelection) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    void vTransform(const CRScaling& scaling) override;
    void vUpdateExtents(CRExtent& extent) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    void vWriteScript(CRScriptOut& out) override;
    CRID* pGetID(const CGPoint& p) override;
    double dGetRatio() const { return m_dRadius; }

    double m_dStart = 0.0;
    double m_dEnd = 0.0;
    CGPoint m_vMajor;
};

// A reference to an ellipse as a whole: its point is the centre.
class CRIDEllipse : public CRID
{
    DECLARE_SERIAL(CRIDEllipse)
public:
    CRIDEllipse() = default;
    // Registers with the ellipse at once.
    explicit CRIDEllipse(CREllipse* pEllipse);

    void Serialize(CArchive& ar) override;
    CGPoint& GetPnt(CGPoint& ptResult) override;
    CRID* pClone() override;
};
