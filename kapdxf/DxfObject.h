// The items of a DXF drawing in object mode (versions 2000 and later): every
// table, table entry, block, dictionary, layout and entity is a CDXFObject
// that takes the writer's next handle when it is made and owns its children.
#pragma once

#include "platform/afx/AfxString.h"

#include <vector>

class CDXFFile;
class CDXFLayer;
class CDXFLineType;
class CDXFTextStyle;
class CDXFLayout;
class CDXFBlock;
class CDXFBlockRecord;
class CDXFEntity;

// The points of the DXF items. They live in a namespace of their own so that
// they never meet the geometry classes of the program, which links this
// library.
namespace KapDxf {
struct CGPoint2D
{
    double x = 0.0;
    double y = 0.0;
};
struct CGPoint3D : CGPoint2D
{
    double z = 0.0;
};
} // namespace KapDxf
using KapDxf::CGPoint2D;
using KapDxf::CGPoint3D;

class CDXFObject
{
public:
    CDXFObject(CDXFFile* pWriter, CDXFObject* pOwner, LPCTSTR pszName, LPCTSTR pszRecordWord);
    CDXFObject(const CDXFObject&) = delete;
    CDXFObject& operator=(const CDXFObject&) = delete;
    virtual ~CDXFObject();

    virtual void vWrite() = 0;
    virtual LPCTSTR strGetTypeName() const = 0;
    virtual LPCTSTR strGetSubclassMarker() const = 0;
    // The item as one of these kinds, or null: every streamed entity asks
    // for its owner's kind, cheaper so than by a run-time type search.
    virtual CDXFEntity* pAsEntity() { return nullptr; }
    virtual CDXFLayout* pAsLayout() { return nullptr; }
    virtual CDXFBlockRecord* pAsBlockRecord() { return nullptr; }

    unsigned nGetHandle() const { return m_nHandle; }
    const CString& strGetName() const { return m_strName; }
    CDXFObject* pGetOwner() const { return m_pOwner; }
    // Sets the owner pointer only: the item does not join the owner's children.
    void vSetOwnerPointer(CDXFObject* pOwner) { m_pOwner = pOwner; }
    // An entity written again from its stored form keeps the handle it took
    // when it was added.
    void vSetHandle(unsigned nHandle) { m_nHandle = nHandle; }

    // Case-insensitive, first match.
    CDXFObject* pFindChild(LPCTSTR pszName) const;
    CDXFObject* pGetChild(int nIndex) const;
    int nGetChildCount() const { return (int)m_aChildren.size(); }
    void vRemoveChild(int nIndex);
    void vWriteChildren();

protected:
    // Group 5 with the handle, 330 with the owner's handle ("0" without one).
    void vWriteHandleAndOwner(int nHandleCode = 5);

    unsigned m_nHandle;
    CString m_strName;
    LPCTSTR m_pszRecordWord;
    CDXFObject* m_pOwner;
    CDXFFile* m_pWriter;
    std::vector<CDXFObject*> m_aChildren;
};

// ---- entities ----

class CDXFEntity : public CDXFObject
{
public:
    CDXFEntity(CDXFFile* pWriter, CDXFObject* pOwner, LPCTSTR pszRecordWord);

    void vWrite() override;
    LPCTSTR strGetTypeName() const override { return "ENTITY"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDbEntity"; }
    CDXFEntity* pAsEntity() override { return this; }

    // The percentage of a transparency as its DXF code.
    static int nTransparencyCode(int nPercent);

    int m_nColor = 256;
    CDXFLayer* m_pLayer;
    CDXFLineType* m_pLineType;
    int m_nLineWeight = -1;
    int m_nTransparency = -1;
    double m_dLineTypeScale = 1.0;
    bool m_bVisible = true;
    CGPoint3D m_ptExtrusion;

protected:
    // The groups every entity on a layout begins with; false when the owner
    // is no layout, and then nothing is written.
    bool bWriteCommon();
    void vWriteExtrusion();
    void vWriteThickness(double dThickness);
};

class CDXFLine : public CDXFEntity
{
public:
    CDXFLine(CDXFFile* pWriter, CDXFObject* pOwner) : CDXFEntity(pWriter, pOwner, "LINE") {}
    void vWrite() override;
    LPCTSTR strGetTypeName() const override { return "LINE"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDbLine"; }

    CGPoint3D m_ptStart;
    CGPoint3D m_ptEnd;
    double m_dThickness = 0.0;
};

class CDXFCircle : public CDXFEntity
{
public:
    CDXFCircle(CDXFFile* pWriter, CDXFObject* pOwner, LPCTSTR pszRecordWord = "CIRCLE")
        : CDXFEntity(pWriter, pOwner, pszRecordWord) {}
    void vWrite() override;
    LPCTSTR strGetTypeName() const override { return "CIRCLE"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDbCircle"; }

    CGPoint3D m_ptCenter;
    double m_dRadius = 0.0;
    double m_dThickness = 0.0;
};

class CDXFArc : public CDXFCircle
{
public:
    CDXFArc(CDXFFile* pWriter, CDXFObject* pOwner) : CDXFCircle(pWriter, pOwner, "ARC") {}
    void vWrite() override;
    LPCTSTR strGetTypeName() const override { return "ARC"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDbArc"; }

    double m_dStartAngle = 0.0;
    double m_dEndAngle = 0.0;
};

class CDXFEllipse : public CDXFEntity
{
public:
    CDXFEllipse(CDXFFile* pWriter, CDXFObject* pOwner) : CDXFEntity(pWriter, pOwner, "ELLIPSE") {}
    void vWrite() override;
    LPCTSTR strGetTypeName() const override { return "ELLIPSE"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDbEllipse"; }

    CGPoint3D m_ptCenter;
    CGPoint3D m_ptMajorAxis;
    double m_dRatio = 1.0;
    double m_dStart = 0.0;
    double m_dEnd = 0.0;
};

class CDXFText : public CDXFEntity
{
public:
    CDXFText(CDXFFile* pWriter, CDXFObject* pOwner) : CDXFEntity(pWriter, pOwner, "TEXT") {}
    void vWrite() override;
    LPCTSTR strGetTypeName() const override { return "TEXT"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDbText"; }

    int m_nGenerationFlags = 0;
    int m_nHorizontalJustification = 0;
    int m_nVerticalJustification = 0;
    CGPoint3D m_ptInsert;
    double m_dObliqueAngle = 0.0;
    CDXFTextStyle* m_pStyle = nullptr;
    CString m_strText;
    double m_dHeight = 0.0;
    double m_dWidthFactor = 1.0;
    double m_dRotation = 0.0;
};

class CDXFEndSequence : public CDXFEntity
{
public:
    explicit CDXFEndSequence(CDXFFile* pWriter) : CDXFEntity(pWriter, nullptr, "SEQEND") {}
    void vWrite() override;
    LPCTSTR strGetTypeName() const override { return "SEQEND"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDbEntity"; }
};

// Its children are its vertices; its end marker is a member, made right after
// it, so the SEQEND takes the handle after the polyline's.
class CDXFPolyline : public CDXFEntity
{
public:
    CDXFPolyline(CDXFFile* pWriter, CDXFObject* pOwner);
    void vWrite() override;
    // The polyline's own records, before its vertices; false when it has no
    // layout to belong to.
    bool bWriteStart();
    LPCTSTR strGetTypeName() const override { return "POLYLINE"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDb3dPolyline"; }

    CDXFEndSequence m_endSequence;
    int m_nFlags = 0;
    int m_nSurfaceType = 0;
};

class CDXFVertex : public CDXFEntity
{
public:
    CDXFVertex(CDXFFile* pWriter, CDXFObject* pOwner) : CDXFEntity(pWriter, pOwner, "VERTEX") {}
    void vWrite() override;
    LPCTSTR strGetTypeName() const override { return "VERTEX"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDbVertex"; }

    int m_nFlags = 32;
    CGPoint3D m_pt;
};

// ---- tables and their entries ----

// A symbol table (a plain CDXFTable whose children are its entries) and the
// base of every entry.
class CDXFTable : public CDXFObject
{
public:
    CDXFTable(CDXFFile* pWriter, CDXFObject* pOwner, LPCTSTR pszName)
        : CDXFObject(pWriter, pOwner, pszName, "TABLE") {}

    void vWrite() override;
    LPCTSTR strGetTypeName() const override { return "TABLE"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDbSymbolTable"; }

protected:
    // The groups every entry begins with, up to and with its name; then 70 0
    // when bWriteFlags0.
    void vWriteEntryStart(bool bWriteFlags0, int nHandleCode = 5);
};

class CDXFAppRegistry : public CDXFTable
{
public:
    using CDXFTable::CDXFTable;
    void vWrite() override;
    LPCTSTR strGetTypeName() const override { return "APPID"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDbRegAppTableRecord"; }
};

class CDXFViewportTable : public CDXFTable
{
public:
    CDXFViewportTable(CDXFFile* pWriter, CDXFObject* pOwner, LPCTSTR pszName);
    void vWrite() override;
    LPCTSTR strGetTypeName() const override { return "VPORT"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDbViewportTableRecord"; }

    CGPoint2D m_ptLowerLeft;
    CGPoint2D m_ptUpperRight;
    CGPoint2D m_ptSnapBase;
    CGPoint2D m_ptSnapSpacing;
    CGPoint2D m_ptGridSpacing;
    CGPoint3D m_ptTarget;
    CGPoint3D m_ptViewPoint;
};

class CDXFLineType : public CDXFTable
{
public:
    CDXFLineType(CDXFFile* pWriter, CDXFObject* pOwner, LPCTSTR pszName, LPCTSTR pszDescription = "",
                 const double* pdElements = nullptr, int nElements = 0, int nFlags = 0);
    void vWrite() override;
    LPCTSTR strGetTypeName() const override { return "LTYPE"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDbLinetypeTableRecord"; }

    // Same count and exactly the same elements; no list is no elements.
    bool bHasPattern(const double* pdElements, int nElements) const;
    double dGetTotalLength() const;

    CString m_strDescription;
    std::vector<double> m_adElements;
    int m_nFlags;
};

class CDXFLayer : public CDXFTable
{
public:
    CDXFLayer(CDXFFile* pWriter, CDXFObject* pOwner, LPCTSTR pszName, int nColor, CDXFLineType* pLineType)
        : CDXFTable(pWriter, pOwner, pszName), m_nColor(nColor), m_pLineType(pLineType) {}
    void vWrite() override;
    LPCTSTR strGetTypeName() const override { return "LAYER"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDbLayerTableRecord"; }

    int m_nColor = 7;
    bool m_bOn = true;
    bool m_bFrozen = false;
    bool m_bLocked = false;
    bool m_bPlot = true;
    CDXFLineType* m_pLineType = nullptr;
    int m_nLineWeight = -3;
    short m_nTransparency = 0;
};

class CDXFTextStyle : public CDXFTable
{
public:
    CDXFTextStyle(CDXFFile* pWriter, CDXFObject* pOwner, LPCTSTR pszName, LPCTSTR pszFontFile)
        : CDXFTable(pWriter, pOwner, pszName), m_strFontFile(pszFontFile) {}
    void vWrite() override;
    LPCTSTR strGetTypeName() const override { return "STYLE"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDbTextStyleTableRecord"; }

    CString m_strFontFile;
    double m_dFixedHeight = 0.0;
    bool m_bBackwards = false;
    bool m_bUpsideDown = false;
    bool m_bVertical = false;
    double m_dObliqueAngle = 0.0;
    double m_dWidthFactor = 1.0;
};

class CDXFDimStyle : public CDXFTable
{
public:
    CDXFDimStyle(CDXFFile* pWriter, CDXFObject* pOwner, LPCTSTR pszName, CDXFTextStyle* pTextStyle,
                 CDXFLineType* pLineType)
        : CDXFTable(pWriter, pOwner, pszName), m_pTextStyle(pTextStyle),
          m_pDimLineType(pLineType), m_pExtLine1Type(pLineType), m_pExtLine2Type(pLineType) {}
    void vWrite() override;
    LPCTSTR strGetTypeName() const override { return "DIMSTYLE"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDbDimStyleTableRecord"; }

    CDXFTextStyle* m_pTextStyle;
    CDXFLineType* m_pDimLineType;
    CDXFLineType* m_pExtLine1Type;
    CDXFLineType* m_pExtLine2Type;
    CDXFBlock* m_pArrowBlock = nullptr;
    CDXFBlock* m_pArrowBlock1 = nullptr;
    CDXFBlock* m_pArrowBlock2 = nullptr;
};

class CDXFBlockRecord : public CDXFTable
{
public:
    using CDXFTable::CDXFTable;
    void vWrite() override;
    LPCTSTR strGetTypeName() const override { return "BLOCK_RECORD"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDbBlockTableRecord"; }
    CDXFBlockRecord* pAsBlockRecord() override { return this; }

    CDXFLayout* m_pLayout = nullptr;
    int m_nInsertionUnits = 0;
    bool m_bExplodable = true;
    bool m_bScalable = false;
};

// ---- blocks, dictionaries, layouts ----

class CDXFBlockEnd : public CDXFObject
{
public:
    CDXFBlockEnd(CDXFFile* pWriter, CDXFLayer* pLayer)
        : CDXFObject(pWriter, nullptr, "", "ENDBLK"), m_pLayer(pLayer) {}
    // Written by its block.
    void vWrite() override {}
    LPCTSTR strGetTypeName() const override { return "ENDBLK"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDbBlockEnd"; }

    CDXFLayer* m_pLayer;
};

// Its owner pointer is its block record, but it is not among the record's
// children: blocks live in the writer's block list.
class CDXFBlock : public CDXFObject
{
public:
    CDXFBlock(CDXFFile* pWriter, LPCTSTR pszName, CDXFLayer* pLayer)
        : CDXFObject(pWriter, nullptr, pszName, "BLOCK"), m_blockEnd(pWriter, pLayer), m_pLayer(pLayer) {}
    void vWrite() override;
    LPCTSTR strGetTypeName() const override { return "BLOCK"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDbEntity"; }

    std::vector<CDXFEntity*> m_aEntities;
    std::vector<CDXFEntity*> m_aAttributeDefinitions;
    CDXFBlockEnd m_blockEnd;
    int m_nFlags = 0;
    CDXFLayer* m_pLayer;
    CGPoint3D m_ptBase;
};

// Its entries are its children, the key of each being the child's name.
class CDXFDictionary : public CDXFObject
{
public:
    CDXFDictionary(CDXFFile* pWriter, CDXFObject* pOwner, LPCTSTR pszName)
        : CDXFObject(pWriter, pOwner, pszName, "DICTIONARY") {}
    void vWrite() override;
    LPCTSTR strGetTypeName() const override { return "DICTIONARY"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDbDictionary"; }

    bool m_bHardOwner = false;
    int m_nCloning = 1;
};

// Model or paper space; its children are the entities drawn on it.
class CDXFLayout : public CDXFObject
{
public:
    CDXFLayout(CDXFFile* pWriter, CDXFObject* pOwner, LPCTSTR pszName);
    void vWrite() override;
    LPCTSTR strGetTypeName() const override { return "LAYOUT"; }
    LPCTSTR strGetSubclassMarker() const override { return "AcDbLayout"; }
    CDXFLayout* pAsLayout() override { return this; }

    // The handle of the block record of its block; 0 when there is none.
    unsigned nGetBlockRecordHandle() const;

    CString m_strPageSetup;
    CString m_strPrinter = "none_device";
    CString m_strPaperSize = "ISO_A4_(210.00_x_297.00_MM)";
    CString m_strPlotView;
    double m_dMarginLeft = 7.5, m_dMarginBottom = 20.0, m_dMarginRight = 7.5, m_dMarginTop = 20.0;
    double m_dScaleNumerator = 1.0, m_dScaleDenominator = 1.0;
    double m_dPaperWidth = 210.0, m_dPaperHeight = 297.0;
    CGPoint2D m_ptPlotOrigin;
    CGPoint2D m_ptWindowUpperRight;
    CGPoint2D m_ptWindowLowerLeft;
    int m_nPlotLayoutFlags = 688;
    int m_nPaperUnits = 1;
    int m_nRotation = 1;
    CGPoint2D m_ptPaperImageOrigin;
    CGPoint2D m_ptLimitsMin;
    CGPoint2D m_ptLimitsMax;
    CGPoint3D m_ptInsertionBase;
    CGPoint3D m_ptExtentsMin;
    CGPoint3D m_ptExtentsMax;
    double m_dElevation = 0.0;
    CGPoint3D m_ptUcsOrigin;
    CGPoint3D m_ptUcsXAxis;
    CGPoint3D m_ptUcsYAxis;
    short m_nTabOrder = 1;
    CDXFEntity* m_pViewport = nullptr;
    bool m_bPaperSpace = true;
    CDXFBlock* m_pBlock = nullptr;
};
