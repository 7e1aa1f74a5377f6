// The metalwork the truss design program chose for a truss: hangers and
// other supports that carry it, masonry supports, nails and fixings, and the
// loads hangers bring onto it from other trusses. The items come back with
// every reading of the design results and are never stored with the
// project; wall straps use the same class so the schedules can list them
// beside the reported items.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/win32/WinTypes.h"

class CDC;
class CKapDoc;
class CRDrawContext;
class CRTruss;
class CRMetalWork;

using CRMetalWorkAr = CArray<CRMetalWork*, CRMetalWork*>;

// The text of a 16-bit symbol code in the symbol face: symbol faces hold
// their glyphs at the byte codes, which Unicode also names in the page from
// 0xF000; any other code is its character in the program's code page, and
// one the code page has no byte for gives no text (a wrong glyph would name
// another item).
CString strSymbolText(short nSymbol);

class CRMetalWork : public CObject
{
public:
    ~CRMetalWork() override = default;

    // Items are read again from the design results; nothing goes into the file.
    void Serialize(CArchive&) override {}

    // Lays the label out without drawing it: the text box and its height
    // for picking and extents; false when the item shows no label.
    virtual bool vDrawSymbol(CDC* pDC, CRDrawContext* pContext, CRTruss* pTruss, const CRMetalWorkAr& aItems,
                             const CGPoint& vExtra, CGPoint aBox[2], double& dTextHeight);
    virtual void vDrawPlain(CDC* pDC, CRDrawContext* pContext, CRTruss* pTruss, const CRMetalWorkAr& aItems);
    // Four lines of the 3D text export, only while its archive is open.
    virtual void vWriteToDesign(CRTruss* pTruss, CRTruss* pOther);
    virtual bool bCanPlaceOn(CRTruss* pTruss, const CRMetalWorkAr& aItems);
    virtual bool bIsLoad() const { return false; }
    // The label anchor in plan, before the truss's stored label offset.
    virtual CGPoint GetPosition(CRTruss* pTruss, int nSide);
    // Keeps the nearest label place: lowers dBest and gives its side.
    virtual bool bIsNear(CRTruss* pTruss, const CGPoint& p, double& dBest, int& nSide);
    virtual bool bIsMasonry() const { return false; }
    virtual bool bIsSame(const CString& strTruss, const CGPoint& p) const;
    virtual double dGetLoad() const { return 0.0; }
    // The world point where the item acts on the truss.
    virtual CGPoint GetAttachPnt(CRTruss* pTruss, CRTruss* pOther);

    int nGetKind() const { return m_nId / 1000; }
    // Hangers, wallplate fixings and nails can be switched off in the project.
    bool bIsEnabled(const CKapDoc* pDoc) const;
    bool bShowsInKind(int nViewKind) const;
    bool bVisibleInKind(int nViewKind, CRTruss* pTruss) const;
    bool bVisibleInContext(CRDrawContext* pContext, CRTruss* pTruss) const;
    bool bSameLabel(const CRMetalWork& other) const;

    // The catalogue entry of the item's id in the project's general.zqi.
    CString strGetCatalogueName(const CString& strGeneralFile) const;
    double dGetCatalogueLoad(const CString& strGeneralFile) const;

    CString m_strName;
    int m_nId = 0;
    int m_nSides = 0;
    double m_dX = 0.0;
    double m_dZ = 0.0;
    int m_nViewMask = 3;
    int m_nLabelSide = 0;
    short m_nSymbol = 0;
    COLORREF m_crColour = 0;
    double m_dScale = 1.0;
    double m_dOffsetX = 0.0;

protected:
    CRMetalWork() = default;

    // The design-frame point of the truss in plan: rotated by the truss's
    // angle about the frame's origin and moved to its design origin.
    static CGPoint ptToPlan(CRTruss* pTruss, double x, double y);
    static double dTextHeightFor(const CRMetalWork& item, CRDrawContext* pContext, const CKapDoc* pDoc);
    // The label of one place: laid out, and drawn unless only measuring.
    bool bLabel(CDC* pDC, CRDrawContext* pContext, CRTruss* pTruss, const CGPoint& ptAnchor,
                const CGPoint& vOffset, double dAngle, int nAlign, bool bDraw, bool bTurnedBox, CGPoint aBox[2],
                double& dTextHeight);
};

// A hanger or other support that carries the truss.
class CRMetalSupport : public CRMetalWork
{
public:
    bool vDrawSymbol(CDC* pDC, CRDrawContext* pContext, CRTruss* pTruss, const CRMetalWorkAr& aItems,
                     const CGPoint& vExtra, CGPoint aBox[2], double& dTextHeight) override;
    void vDrawPlain(CDC* pDC, CRDrawContext* pContext, CRTruss* pTruss, const CRMetalWorkAr& aItems) override;
    bool bCanPlaceOn(CRTruss* pTruss, const CRMetalWorkAr& aItems) override;
    CGPoint GetPosition(CRTruss* pTruss, int nSide) override;
    bool bIsNear(CRTruss* pTruss, const CGPoint& p, double& dBest, int& nSide) override;
    CGPoint GetAttachPnt(CRTruss* pTruss, CRTruss* pOther) override;

    // From the support's line and the geometry line of its place.
    bool bParse(const CString& strItem, const CString& strGeometry);

    double m_dWidth = 0.0;

protected:
    bool bReadGeometry(const CString& strGeometry);
    // The labels by side: places of the drawing, in drawing order.
    int nLabelPlaces(CRTruss* pTruss, CGPoint aAnchors[2], int anOffsetSides[2], int anAligns[2]) const;
    bool bLabels(CDC* pDC, CRDrawContext* pContext, CRTruss* pTruss, const CRMetalWorkAr& aItems,
                 const CGPoint& vExtra, bool bDraw, CGPoint aBox[2], double& dTextHeight);
};

// A masonry support: the truss bears on a wall through it.
class CRMetalMasonry : public CRMetalSupport
{
public:
    bool bIsMasonry() const override { return true; }
    bool bCanPlaceOn(CRTruss* pTruss, const CRMetalWorkAr& aItems) override;

    bool bParse(const CString& strItem, const CString& strGeometry);
};

// A load a hanger brings onto the truss from another truss.
class CRMetalLoad : public CRMetalWork
{
public:
    bool vDrawSymbol(CDC* pDC, CRDrawContext* pContext, CRTruss* pTruss, const CRMetalWorkAr& aItems,
                     const CGPoint& vExtra, CGPoint aBox[2], double& dTextHeight) override;
    void vDrawPlain(CDC* pDC, CRDrawContext* pContext, CRTruss* pTruss, const CRMetalWorkAr& aItems) override;
    bool bCanPlaceOn(CRTruss*, const CRMetalWorkAr&) override { return true; }
    bool bIsLoad() const override { return true; }
    CGPoint GetPosition(CRTruss* pTruss, int nSide) override;
    bool bIsNear(CRTruss* pTruss, const CGPoint& p, double& dBest, int& nSide) override;
    bool bIsSame(const CString& strTruss, const CGPoint& p) const override;
    double dGetLoad() const override { return m_dLoad; }
    CGPoint GetAttachPnt(CRTruss* pTruss, CRTruss* pOther) override;

    // A "Mtlw_%d" line; its loading truss is read from the same file.
    bool bParse(const CString& strItem, const CString& strFile, double dOriginX);

    double m_dWidth = 0.0;
    CString m_strLoadingTruss;
    CGPoint m_Pnt;
    double m_dLoad = 0.0;

private:
    bool bLabel(CDC* pDC, CRDrawContext* pContext, CRTruss* pTruss, const CGPoint& vExtra, bool bDraw,
                CGPoint aBox[2], double& dTextHeight);
};

// A wall plate or gable strap the program counts itself.
class CRWallStrap : public CRMetalWork
{
public:
    // "id,name" or "id,name,symbol,colour"; the count goes into the sides.
    CRWallStrap(const CString& strText, int nCount);

    bool vDrawSymbol(CDC*, CRDrawContext*, CRTruss*, const CRMetalWorkAr&, const CGPoint&, CGPoint[2],
                     double&) override
    {
        return false;
    }
    void vDrawPlain(CDC*, CRDrawContext*, CRTruss*, const CRMetalWorkAr&) override {}
    bool bCanPlaceOn(CRTruss*, const CRMetalWorkAr&) override { return false; }
    CGPoint GetPosition(CRTruss*, int) override { return CGPoint(); }
    bool bIsNear(CRTruss*, const CGPoint&, double&, int&) override { return false; }
    CGPoint GetAttachPnt(CRTruss*, CRTruss*) override { return CGPoint(); }
};

// Appends the items the result file's load transfer section describes:
// metal loads, then supports, then masonry supports. The file read is the
// hoist variant's own result file where the design asks for one.
void vReadMetalWork(const CString& strFile, CRMetalWorkAr& aItems);
// The gable and wall plate strap texts of the document's general.zqi.
void vGetStrapNames(const CKapDoc* pDoc, CString& strGable, CString& strWallPlate);
