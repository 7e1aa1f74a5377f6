// A decking area: the closed outline of a floor or roof area covered with
// decking sheets, the settings the sheets are laid out from, and the sheets
// of the last layout, which the area owns.
#pragma once

#include "drawing/RPolygon.h"
#include "floor/RDeckingInventory.h"
#include "mainframe/PObBaseAr.h"
#include "platform/win32/WinGuid.h"

class CRDeckingComponent;

class CRDeckingBoundary : public CRPolygon
{
    DECLARE_SERIAL(CRDeckingBoundary)
public:
    CRDeckingBoundary();
    CRDeckingBoundary(const CRDeckingBoundary& src);
    // Drawn by the user: the project's template gives the settings; the
    // outline is made flat and counter-clockwise, starting with the second
    // drawn point and then the first.
    CRDeckingBoundary(CKapDoc* pDoc, const CGPointArray& aPoints, const CGPoint& ptSettingOut, double dRotation);
    ~CRDeckingBoundary() override;
    CRDeckingBoundary& operator=(const CRDeckingBoundary&) = delete;

    void Serialize(CArchive& ar) override;
    // Deletes the sheets; cassettes that carried the area forget it.
    void vRemove(CKapDoc* pDoc) override;
    void vAdd(CKapDoc* pDoc) override;
    void vMove(double dx, double dy) override;
    void vStretch(double dAngle, double dDist) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    int bIsDrawingObject() override { return 0; }
    int bCanMoveFreely() override { return 1; }
    void vUpdate() override {}
    bool bIsBoundary() override { return true; }
    void vGetChildren(CObArray& aChildren) override;
    // The decking sheet on the selected areas, or on this one; laid out again after OK.
    int bEditProperties(CRSelAr* pSelection) override;
    int nGetCacheLayer() override { return 39; }

    void vCopyFrom(const CRDeckingBoundary& src);
    // Replaces the sheets by a new layout of the outline.
    void vLayoutComponents();
    // One style value set on the sheet style and then on every laid sheet.
    void vApplyToComponents(void (CRPolygon::*pfnSet)(short), short nValue);
    // Registers the sheets with the document and gives them their marks.
    void vUpdateComponentNames(CKapDoc* pDoc);
    void vDeleteComponents(CKapDoc* pDoc);
    // The sheets the document does not hold are deleted; the list empties.
    void vReleaseComponents(CKapDoc* pDoc);
    void vSetOutline(const CGPointArray& aPoints);
    void vUpdateUnsupportedEdges();
    // Tilts the setting-out point with the outline; the caller lays out again.
    void vSetPitch(double dPitch);
    // Shifts the sheets so that the one at the setting-out point lies at z.
    void vSetLevel(double z);
    // Half a sheet width with half-sheet stagger, else the stagger size
    // modulo the sheet width.
    double dGetRowOffset() const;
    void vDrawSettingOutPoint(CRDrawContext* pContext);

    CGPoint m_ptSettingOut;
    double m_dRotation = 0.0;
    double m_dPitch = 0.0;
    GUID m_guidSheetType{};
    double m_dSheetWidth = 1800.0;
    double m_dSheetLength = 600.0;
    double m_dSheetDepth = 20.0;
    BYTE m_bHalfSheetStagger = 1;
    double m_dStaggerSize = 900.0;
    CPObBaseAr<CRDeckingComponent*> m_arComponents;
    BYTE m_bShowSettingOut = 1;
    CRPolygon m_SheetStyle;
    CRDeckingAncillaries m_Ancillaries;
};
