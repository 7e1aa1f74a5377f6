// A straight solid of the building model: a rectangular or circular cross-
// section swept along a reference line in space. In plan it is a polygon
// whose outline is its footprint; trusses that run into it are marked at
// their clash points.
#pragma once

#include "core/GCArray.h"
#include "drawing/RPolygon.h"

#include "platform/afx/AfxTempl.h"
#include "platform/afx/ui/AfxGeom.h"

class CRTruss;
class CRTrussAr;
class CRRenderer;
class CRViewTransform;

using CRClashFaceAr = CGCArray<CGPointArray>;

class CR3DDrawingObject : public CRPolygon
{
    DECLARE_SERIAL(CR3DDrawingObject)
public:
    CR3DDrawingObject();
    CR3DDrawingObject(const CR3DDrawingObject& src);
    // New objects take the template's settings; the template's filling and
    // border colours are not taken over.
    CR3DDrawingObject(CKapDoc* pDoc, const CGPoint& ptStart, const CGPoint& ptEnd);
    ~CR3DDrawingObject() override = default;

    void Serialize(CArchive& ar) override;
    void vMovePnt(int nPnt, double dx, double dy) override;
    void vMove(double dx, double dy) override;
    void vMovePolar(double dAngle, double dDist) override;
    void vRotatePnt(int nPnt, const CGPoint& ptCentre, double dAngle) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vMoveZ(double dz, CRObAr* pObjects, int nFlag) override;
    void vSelectPntsInRect(const CGRect& rc) override;
    void vSelectNearestPnt(const CGPoint& p) override;
    void vGetPntAt(int nPnt, CGPoint& ptResult) override;
    double dGetAngle() override;
    double dGetTextAngle() override;
    int nGetColorClass() override { return 37; }
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    int bEditProperties(CRSelAr* pSelection) override;
    virtual int nGetKindCode() { return 31; }

    void vSetDefaults();
    void vCopy3DSettings(const CR3DDrawingObject& src);
    void vUpdateFootprint();
    // Appends the footprint to the outline.
    void vBuildFootprint(CGPointArray& aResult) const;
    CGLine& GetCentreLine(CGLine& result) const;
    // The cross-section in the profile frame: x along the axis, y across it
    // to the left, z up; at the start or at the end of the axis.
    void vGetProfile(bool bStart, CGPointArray& aResult) const;
    CGLine GetAxis() const { return CGLine(m_StartPnt, m_EndPnt); }

    // The turn about the profile's y axis that lays the profile along the
    // axis; an upright axis stands up or falls by the sign of its height
    // difference.
    double dGetTilt() const;
    // Moves the model-view transform into the profile frame at the start
    // point: x along the axis, y across it to the left, z up.
    void vApplyGLTransform() const;
    // The solid in the 3D view, in the highlight colour while the renderer
    // draws the selection.
    void vDrawGL(CRRenderer* pRenderer, int nPass);
    // The triangulated side faces of the solid shrunk by 0.5 on every side.
    void vGetClashFaces(CRClashFaceAr& aFaces);
    // Rebuilds the footprint and the points where trusses with a design run
    // into the solid.
    void vUpdateClashes(CRTrussAr* pTrusses);
    // Whether the truss comes near enough in plan to be tested in space; the
    // point is where its clash would be marked.
    bool bIsNearTruss(CRTruss& truss, CGPoint& ptResult);
    // The section that the vertical plane of the truss line cuts out, as one
    // record of the truss design file; empty when the plane gives none.
    CString strGetTrussSection(const CGLine& trussLine) const;
    void vGetRectEdges(CArray<CGLine, const CGLine&>& aEdges) const;
    void vGetRoundEdges(CArray<CGLine, const CGLine&>& aEdges) const;

    bool bIsVertical() const { return m_StartPnt.bNear2D(m_EndPnt); }
    double dGetHalfWidth() const { return m_nProfile != 0 ? m_dRadius : m_dWidth / 2.0; }
    double dGetHalfHeight() const { return m_nProfile != 0 ? m_dRadius : m_dHeight / 2.0; }
    double dGetDirection() const;
    double dGetNormalAngle() const { return dGetDirection() + 90.0; }
    double dGetSideOffset() const;
    double dGetHeightOffset() const;
    int nGetReference() const { return 3 * m_nRefVert + m_nRefHoriz; }
    void vSetReference(int nIndex);
    const CString& strGetMark() const { return m_strMark; }

    // Where the mark goes, for world text width and height W and H: the
    // anchor beside or on the centre line and the shifts along and across
    // the reading direction; nMode 4 is the DXF export.
    CGPoint GetMarkAnchor(const CGPoint& a, const CGPoint& b, double dTextAngle) const;
    double dGetMarkShiftAlong(double dWidth, int nMode) const;
    double dGetMarkShiftAcross(double dHeight) const;
    int nGetMarkAlign(int nMode) const;
    void vDrawMark(CDC* pDC, CRDrawContext* pContext, int nMode);
    // The cross and circle at every clash point, red where colour is used.
    void vDrawClashMarkers(CRDrawContext* pContext);
    // The mark's size in device units in the measuring font.
    CSize GetMarkExtent(CDC* pDC, const CRViewTransform& transform, double dWorldHeight) const;

    CGPoint m_StartPnt;
    CGPoint m_EndPnt;
    CString m_strMark;
    short m_nMarkPos = 1;
    short m_nMarkSide = 0;
    double m_dTextHeight = 3.0;
    CString m_strFont;
    short m_nProfile = 0;
    double m_dRadius = 50.0;
    double m_dWidth = 100.0;
    double m_dHeight = 100.0;
    short m_nRefHoriz = 1;
    short m_nRefVert = 0;
    COLORREF m_crColor3D = RGB(128, 128, 128);
    short m_nTransparency = 80;
    CGPointArray m_aClashPnts;
};

// Where line M, taken as infinite in plan, crosses the vertical plane of the
// truss line, with the height of M there.
CGPoint& ptCutTrussPlane(CGPoint& ptResult, const CGLine& trussLine, const CGLine& line);
// The two crossing points of the truss line with a closed outline.
bool bCutOutline(const CGPointArray& aOutline, const CGLine& trussLine, CGPoint& ptFirst, CGPoint& ptSecond);
bool bIsUprightRectangle(const CGPointArray& aPnts);
CGPoint& ptRotateAboutY(CGPoint& ptResult, const CGPoint& p, double dAngle);
CGPoint& ptRotateAboutZ(CGPoint& ptResult, const CGPoint& p, double dAngle);
