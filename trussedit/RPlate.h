// One connector plate of a designed truss as the truss design program
// reports it: type name, position and angle in the truss's plane, size,
// kind and the faces it sits on. Plates are read again from the design file
// whenever they are needed and never stored in the project.
#pragma once

#include "core/GCArray.h"
#include "core/GPoint.h"
#include "core/RObAr.h"
#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

class CKapDoc;
class CRRenderer;
class CRTruss;
class CRZolOpening;

class CRPlate : public CObject
{
public:
    CRPlate() = default;
    ~CRPlate() override = default;

    // The camber position takes the place of the plate text's x and height;
    // then the chosen text (0 design, 1 camber) is parsed.
    bool bSetTexts(const CString& strPlate, const CString& strCamber, int nWhich);
    // False, plate unchanged, for fewer than nine fields.
    bool bParse(int nWhich);
    bool bInOpening(const CGCArray<CRZolOpening>& aOpenings) const;
    // Kind, then type name, width, length and third dimension, ascending.
    int nCompare(const CRPlate& other) const;
    CString strListRow() const;
    CString strGetListText() const { return strListRow(); }
    // The plate's four corners in the truss plane (x along, y the height).
    void vGetRectangle(CGPoint aCorners[4]) const;
    // Inside a part of the truss that is cut away on site.
    bool bIsCutAway(CKapDoc* pDoc, CRTruss* pTruss, const CGPoint aCorners[4]) const;
    // On the faces of the truss's plies inside the truss's placement; a
    // draw mode of ten times the export mode writes the plate's records.
    void vDraw3D(CRRenderer* pRenderer, CRTruss* pTruss, bool bTextured, bool bOutline, int nMode) const;
    void vSetFaceTransform(CRTruss* pTruss, bool bBack, int nPly) const;
    void vDrawFace(CRRenderer* pRenderer, const CGPointArray& aOutline, bool bTextured, bool bOutline) const;
    void vDrawBox(CGPointArray& aFace, bool bTextured, bool bOutline) const;
    void vDrawFlat(CRRenderer* pRenderer, const CGPointArray& aFace, bool bTextured, bool bOutline) const;
    // Side modes -1 and 1 put the plate on one face only.
    bool bIsOneSided() const { return m_nSideMode == -1 || m_nSideMode == 1; }

    CString m_strType;
    // x along the truss, y across it, z the height.
    CGPoint m_Pos;
    double m_dAngle = 0.0;
    int m_nLength = 0;
    int m_nWidth = 0;
    int m_nThird = 0;
    int m_nKind = 0;
    int m_nMemberDepth = 0;
    int m_nSideMode = 0;
    int m_nFoldOffset = 0;
    CString m_strDesignText;
    CString m_strCamberText;
};

// The plates of a truss; the holder decides whether they are deleted.
class CRPlateAr : public CRObAr
{
public:
    CRPlate* pGetPlate(INT_PTR i) const { return static_cast<CRPlate*>(GetAt(i)); }
};

// Ascending by the plate comparison.
void vSortPlates(CObArray& aPlates);

class CGPointArray;
// The renderer's plate texture of a plate kind.
int nPlateColorIndex(int nKind);
void vShiftPointsY(CGPointArray& aPoints, double dValue);
// The three faces of a folded plate from its four-point outline.
void vBuildFoldedPlate(const CGPointArray& aOutline, int nFoldOffset, CGPointArray& F1, CGPointArray& F2, CGPointArray& F3);
