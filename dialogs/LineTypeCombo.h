// Owner-drawn pickers of line patterns and line thicknesses: each item shows
// a sample line and carries the value as its item data.
#pragma once

#include "platform/afx/ui/AfxCtrl.h"

class CKapDoc;
class CDC;
class CRUserLineType;

// A sample of a user line type across the rectangle, through its middle,
// solid black of the pen width; the pattern is scaled so that the longest
// pattern of the project spans 25 device units.
void vDrawLineTypeSample(CDC* pDC, const CRUserLineType* pType, int nPatternMax, const RECT& rc, int nPenWidth);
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
