// The border and filling controls that the polygon dialog and the polygon
// page of the drawing preferences share. Written for a list of polygons: a
// control shows a value only when every polygon has it, and only the values
// the user set are written back. The border colour is the owner's.
#pragma once

#include "dialogs/ColorBtn.h"
#include "dialogs/LineTypeCombo.h"
#include "dialogs/Separator.h"
#include "drawing/RLineTypeSelector.h"
#include "platform/afx/AfxTempl.h"
#include "views/ParsedEdit.h"
#include "views/RHatchCombo.h"

class CRPolygon;
class CWnd;

class CRPolygonStyleControls
{
public:
    enum {
        IDC_BORDER_TYPE = 1111,
        IDC_BORDER_EDIT = 1579,
        IDC_BORDER_THICKNESS = 1123,
        IDC_FILL_TYPE = 2087,
        IDC_FILL_COLOR = 1798,
        IDC_FILL_LINE_TYPE = 2090,
        IDC_FILL_LINE_EDIT = 2089,
        IDC_FILL_THICKNESS = 2091,
        IDC_SPACING = 1321,
        IDC_SNAP = 2088,
    };

    // Attaches the controls of the parent and shows the polygons' common
    // values. Differing snap flags leave the box in the third state, so
    // that OK keeps each polygon's own until the user picks one.
    void vInit(CWnd* pParent, const CArray<CRPolygon*, CRPolygon*>& aPolygons);
    // A colour needs a filling, the line-filling controls a line filling.
    void vOnFillTypeChange(CWnd* pParent);
    // bFillColourAlways: the page hands its colour to every polygon; the
    // dialog only a colour the button holds. Without bLineStyles the line
    // types and thicknesses are left to the caller.
    void vApply(CWnd* pParent, const CArray<CRPolygon*, CRPolygon*>& aPolygons, bool bFillColourAlways,
                bool bLineStyles = true);
    // The chosen line types and thicknesses; -1 where the control is empty.
    int nGetChosenBorderType() { return m_selBorderType.nGetSel(); }
    int nGetChosenBorderThickness();
    int nGetChosenFillLineType() { return m_selFillLineType.nGetSel(); }
    int nGetChosenFillThickness();

    CRLineTypeSelector m_selBorderType;
    CRLineThick m_cbBorderThickness;
    CRHatchCombo m_cbFillType;
    CColorBtn m_btnFillColor;
    CRLineTypeSelector m_selFillLineType;
    CRLineThick m_cbFillThickness;
    CParsedEdit m_editSpacing;
    // Pages that need 1321 for something else keep the spacing elsewhere.
    int m_nSpacingId = IDC_SPACING;
    CSeparator m_sepBorder;
    CSeparator m_sepFilling;
    CSeparator m_sepLineFilling;
};
