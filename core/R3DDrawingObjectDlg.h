// The property sheet of 3D drawing objects: a geometry page (mark, font,
// reference, profile, end points) and a style page (border, filling, 3D
// colour and transparency). It edits several objects at once: a control
// shows what all share and stays empty where they differ, and OK writes
// only the controls that hold a value. The drawing preferences show the two
// pages over the document's template object.
#pragma once

#include "dialogs/ColorBtn.h"
#include "dialogs/FontComboBox.h"
#include "dialogs/LineTypeCombo.h"
#include "dialogs/RPropPage.h"
#include "dialogs/RPropSheet.h"
#include "dialogs/RuleCtrl.h"
#include "dialogs/Separator.h"
#include "dialogs/SliderCtrlEx.h"
#include "drawing/RLineTypeSelector.h"
#include "platform/afx/AfxTempl.h"
#include "printing/RPrintColor.h"
#include "views/ParsedEdit.h"
#include "views/RHatchCombo.h"

#include <functional>

class CGPointArray;
class CR3DDrawingObject;

using CR3DObjectList = CArray<CR3DDrawingObject*, CR3DDrawingObject*>;

class CR3DDrawingObjectGeomPage : public CRPropPage
{
public:
    explicit CR3DDrawingObjectGeomPage(const CR3DObjectList& aObjects);
    // Template mode: the drawing preferences edit the template object.
    explicit CR3DDrawingObjectGeomPage(CR3DDrawingObject* pTemplate);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CR3DObjectList m_aObjects;
    bool m_bTemplate = false;
    CString m_strMark;
    int m_nMarkPos = -1;
    int m_nMarkSide = -1;
    int m_nProfile = -1;
    int m_nReference = -1;

    CParsedEdit m_edTextHeight, m_edWidth, m_edHeight, m_edRadius;
    CParsedEdit m_edStartX, m_edStartY, m_edStartZ, m_edEndX, m_edEndY, m_edEndZ;
    CFontComboBox m_cbFont;

private:
    void vTakeValues();
    void vShowValues();
    void OnProfile();
    void OnHorizontal();
    void OnChangeFromZ();
};

class CR3DDrawingObjectStylePage : public CRPropPage
{
public:
    explicit CR3DDrawingObjectStylePage(const CR3DObjectList& aObjects);
    explicit CR3DDrawingObjectStylePage(CR3DDrawingObject* pTemplate);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CR3DObjectList m_aObjects;
    bool m_bTemplate = false;
    CRLineTypeSelector m_borderType;
    CRLineTypeSelector m_fillLineType;
    CRLineThick m_cbBorderThickness;
    CRLineThick m_cbFillThickness;
    CRHatchCombo m_cbFilling;
    CColorBtn m_btnBorderColor;
    CColorBtn m_btnFillColor;
    CColorBtn m_btn3DColor;
    CGRuleBtn m_chkBorderColor;
    CRPrintColorPtrAr m_aBorderColors;
    CParsedEdit m_edSpacing;
    CSeparator m_sepBorder, m_sepFilling, m_sepLineFilling, m_sep3D;
    CSliderCtrlEx m_slTransparency;

private:
    void OnSelChangeFilling();
};

class CR3DDrawingObjectDlg : public CRPropertySheet
{
public:
    CR3DDrawingObjectDlg(CWnd* pParentWnd = nullptr);

    // Builds both pages over the list and runs the sheet; the argument is
    // not used.
    INT_PTR nDoModalEx(int nUnused = 0);

    CR3DObjectList m_aObjects;
};

// True when the getter (a member function or a text member) gives the same
// text (case counts) for every object; null entries are passed over.
template <class T, class G> bool bSameString(G get, const CArray<T*, T*>& aObjects)
{
    const T* pFirst = nullptr;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
    {
        const T* p = aObjects[i];
        if (p == nullptr)
            continue;
        if (pFirst == nullptr)
            pFirst = p;
        else if (CString(std::invoke(get, *p)) != CString(std::invoke(get, *pFirst)))
            return false;
    }
    return true;
}

bool bAllVertical(const CR3DObjectList& aObjects);
void vCollectEndPnts(const CR3DObjectList& aObjects, CGPointArray& aStart, CGPointArray& aEnd);
// nCoordinate 0 x, 1 y, 2 z: the first point's coordinate as "%f" when every
// point lies within 0.1 of it, else empty; empty for no points.
CString strCommonCoordinate(const CGPointArray& aPnts, int nCoordinate);
