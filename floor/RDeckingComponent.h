// A decking sheet: one board of floor or roof decking, free or laid out by
// a decking boundary or an opening; its name is its mark.
#pragma once

#include "drawing/RPolygon.h"
#include "mainframe/PrimitiveTypeAr.h"
#include "platform/afx/AfxString.h"
#include "platform/win32/WinGuid.h"

class CRDrawContext;
class CRSectionView;
class CRTransform3D;
class CGPointArrayArray;
class CRRenderer;

// Row, column and piece of a sheet that no layout placed.
constexpr int nDeckingGridUnset = int(0x80000001u);

class CRDeckingComponent : public CRPolygon
{
    DECLARE_SERIAL(CRDeckingComponent)
public:
    CRDeckingComponent();
    CRDeckingComponent(const CRDeckingComponent& src);
    // A free sheet drawn at a corner: the active project's template sheet
    // gives its size, depth and style.
    CRDeckingComponent(const CGPoint& ptPosition, double dAngle);
    // A sheet of a layout: the piece outline is taken as it is.
    CRDeckingComponent(const CRPolygon& style, const CGPoint& ptPosition, const CGPointArray& aPieceOutline,
                       double dAngle, const GUID& guidSheetType, double dWidth, double dLength, double dDepth,
                       double dPitch, int nRow, int nColumn, int nPiece, CObject* pOwner, int nLayer);
    ~CRDeckingComponent() override;
    CRDeckingComponent& operator=(const CRDeckingComponent&) = delete;

    void Serialize(CArchive& ar) override;
    void vRemove(CKapDoc* pDoc) override;
    void vAdd(CKapDoc* pDoc) override;
    void vMove(double dx, double dy) override;
    void vMovePolar(double dAngle, double dDist) override;
    void vUpdateExtents(CRExtent& extent) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    bool bIsFree() override { return m_pOwner == nullptr; }
    // The sheet's own property sheet on the selected sheets, or on this one.
    int bEditProperties(CRSelAr* pSelection) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    int bIsEditablePnt(int nFirst, int) override { return nFirst == 0; }
    void GetCentrePnt(CGPoint& ptResult) override;
    void vGetParents(CObArray& aParents) override;
    int nGetCacheLayer() override { return 40; }

    // 3D drawing and scene text; the flags are the renderer's solid, line
    // diagram and transparent switches, the mode its drawing mode.
    virtual bool bWrite3D(CRRenderer* pRenderer, bool bSolid, bool bLineDiagram, bool bTransparent, int nMode);
    virtual bool bCheckDoc(CKapDoc* pDoc) { return pDoc == nullptr; }
    virtual void vSetDefaults();

    // The label settings of the project and of the member type (12, sub-type).
    void vApplyTypeSettings();
    void vCopyFrom(const CRDeckingComponent& src);
    // The border and filling only, never the outline.
    void vCopyStyle(const CRPolygon& src);
    // A boundary or an opening; anything else leaves the sheet free.
    void vSetOwner(CObject* pOwner);
    CObject* pGetOwner() const { return m_pOwner; }
    // Free sheets only: the rectangle at the position, turned and pitched.
    void vBuildOutline();
    // The turn by the angle and the tilt by the pitch at the position.
    CRTransform3D GetSheetTransform() const;
    // The real size of the possibly cut sheet in its own axes; the outputs
    // stay as they were for an outline without a point off its first edge.
    void vGetCutSize(double& dWidth, double& dLength) const;
    bool bGetGridIndex(int& nRow, int& nColumn, int& nPiece) const;
    // Variant of member family 12: 2 for a sheet of an opening, else 0.
    int nGetSubType() const;
    double dGetWeight() const;

    // Size, angle and pitch belong to the layout of an owned sheet.
    void vSetWidth(double d);
    void vSetLength(double d);
    void vSetDepth(double d);
    void vSetAngle(double d);
    void vSetPitch(double d);
    void vSetSheetType(const GUID& guid) { m_guidSheetType = guid; }
    // Lifts the outline with the position.
    void vSetLevel(double z);
    double dGetWidth() const { return m_dWidth; }
    double dGetLength() const { return m_dLength; }
    double dGetDepth() const { return m_dDepth; }
    double dGetLevel() const { return m_ptPosition.z; }
    double dGetPitch() const { return m_dPitch; }
    double dGetAngle() override { return m_dAngle; }
    const GUID& GetSheetType() const { return m_guidSheetType; }

    void vFindUnsupportedEdges();
    bool bDrawLabel(CDC* pDC, CRDrawContext* pContext, int nMode);
    // The slab: the outline, its copy raised by the depth and the sides.
    void vDrawSolid(bool bFaces, bool bEdges);
    // Its cut drawn into the section view of a section line.
    void vDrawSection(CRSectionView& section) const;
    // The cuts of the slab by a section line, as quadrilaterals in section
    // coordinates (distance along the line, height).
    void vGetSectionPolygons(const CGPoint& ptStart, const CGPoint& ptEnd, CGPointArrayArray& aPolygons) const;

    CGPoint m_ptPosition;
    double m_dAngle = 0.0;
    GUID m_guidSheetType{};
    double m_dWidth = 1800.0;
    double m_dLength = 600.0;
    double m_dDepth = 20.0;
    double m_dPitch = 0.0;
    int m_nRow = nDeckingGridUnset;
    int m_nColumn = nDeckingGridUnset;
    int m_nPiece = nDeckingGridUnset;
    CObject* m_pOwner = nullptr;
    CString m_strName;
    int m_nLabelAlignH = 0;
    int m_nLabelAlignV = 0;
    double m_dLabelHeight = 0.0;
    COLORREF m_crLabel = 0xC0C0C0;
    BYTE m_bOwnLabelColour = 0;
    CRPrimitiveTypeAr<int> m_arUnsupportedEdges;
};

// The sub-types in the order the truss list groups decking sheets: 0, then 2.
int nGetDeckingSubTypeAt(int i);
