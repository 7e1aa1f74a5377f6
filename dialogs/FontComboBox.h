// An owner-drawn drop-down list of the installed TrueType fonts, each entry
// drawn in its own typeface; text and line-style dialogs choose drawing
// fonts with it. Every entry's item data is a copy of the face's LOGFONT,
// owned by the control.
#pragma once

#include "dialogs/LineTypeCombo.h"

class CDC;

class CFontComboBox : public CROwnerDrawnComboBox
{
public:
    // Posted to itself once the window exists, to fill the list.
    static constexpr UINT kMsgFill = WM_USER + 123;

    CFontComboBox();
    void vFillFonts();
    bool bIsFilled() const { return bFilled != FALSE; }
    int nGetBaseDpi() const { return nBaseDpi; }

    void MeasureItem(LPMEASUREITEMSTRUCT lpMis) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDis) override;

    BOOL bNoFonts = FALSE;

protected:
    void PreSubclassWindow() override;
    void vDrawSample(CDC* pDC, const RECT& rc, DWORD_PTR dwData) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnFill(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void vFill();
    void vFreeFonts();
    static int nItemHeight(int nAtDpi);

    COLORREF crHighlight;
    COLORREF crText;
    COLORREF crHighlightText;
    COLORREF crWindow;
    BOOL bFilled = FALSE;
    int nBaseDpi = 96;
};
