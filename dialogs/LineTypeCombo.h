// Owner-drawn pickers of line patterns and line thicknesses: each item shows
// a sample line and carries the value as its item data.
#pragma once

#include "platform/afx/ui/AfxCtrl.h"

class CKapDoc;
class CDC;
class CFont;
class CRUserLineType;

// A sample of a user line type across the rectangle, through its middle,
// solid black of the pen width; the pattern is scaled so that the longest
// pattern of the project spans 25 device units.
void vDrawLineTypeSample(CDC* pDC, const CRUserLineType* pType, int nPatternMax, const RECT& rc, int nPenWidth,
                         COLORREF crPen = RGB(0, 0, 0));
// One line-type item: its 1-based number at the left margin, the sample
// after the number column up to the right margin, in the text colour. The
// margins follow the picker window's DPI, the font the DPI it was fitted to.
void vDrawLineTypeItem(CDC* pDC, const RECT& rc, int nIndex, const CRUserLineType* pType, int nPatternMax,
                       COLORREF crText, UINT nDpi, HWND hPicker);
// The frame every picker item shares: nothing for item -1; else the item
// shrunk by 2 and filled white, outlined (selected: in the text colour, grey
// when disabled, else white) when drawn whole or its selection changes. The
// device, the inner rectangle and the text colour; none for item -1.
CDC* pDrawItemFrame(LPDRAWITEMSTRUCT lpDis, RECT& rcInner, COLORREF& crText);
// The default GUI font of the pickers' texts, its height scaled by DPI / 96
// (0 counts as 96); false when no font could be made.
bool bMakePickerFont(CFont& font, UINT nDpi);
// The largest dash + gap + dot of the document's line types, 0 without any.
int nGetLongestLineTypePattern(const CKapDoc* pDoc);

class CROwnerDrawnComboBox : public CComboBox
{
public:
    // The current index, or -1.
    int iGetSel() const { return GetCurSel(); }
    // The item data of the selection, or -1 without one.
    DWORD_PTR dwGetSelData() const;
    // Selects the item carrying the data; its index, or -1 (nothing selected).
    int iSelectData(DWORD_PTR dwData);
    void MeasureItem(LPMEASUREITEMSTRUCT lpMis) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDis) override;

    // When the window's DPI is no longer the one the item heights were set
    // for, the selection field and the items grow or shrink by new / old.
    void vFitToDpi();
    // The DPI the item heights were last set for.
    UINT nDpi = 96;
    // The text colour of the item being drawn.
    COLORREF m_crItemText = RGB(0, 0, 0);

protected:
    // Draws the sample of one item across the rectangle.
    virtual void vDrawSample(CDC* pDC, const RECT& rc, DWORD_PTR dwData) = 0;

    void PreSubclassWindow() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

// The document's user line types, the index as item data.
class CRLineType : public CROwnerDrawnComboBox
{
public:
    void vFill(CKapDoc* pDoc);

    // The longest dash + gap + dot of the project's line types.
    int nPatternMax = 0;

protected:
    void vDrawSample(CDC* pDC, const RECT& rc, DWORD_PTR dwData) override;

private:
    CKapDoc* m_pDoc = nullptr;
};

// Thicknesses 1 to 5, the thickness as item data.
class CRLineThick : public CROwnerDrawnComboBox
{
public:
    void vFill();
    // Pen width of a thickness code's sample; 0 for the invisible line.
    static int nSampleWidth(DWORD_PTR dwData);

protected:
    void vDrawSample(CDC* pDC, const RECT& rc, DWORD_PTR dwData) override;
};
