// The list-box form of the line-type picker: one item per user line type of
// the project, each drawn as its number and a sample of its pattern.
#pragma once

#include "platform/afx/ui/AfxCtrl.h"

class CKapDoc;

class CRLineTypeList : public CListBox
{
public:
    int iGetSel() const { return GetCurSel(); }
    void vSetSel(int nIndex) { SetCurSel(nIndex); }
    // Keeps the selection index over the refill.
    void vFill(CKapDoc* pDoc);
    void MeasureItem(LPMEASUREITEMSTRUCT lpMis) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDis) override;
    // The item height follows the window's DPI, once per change.
    void vFitToDpi();

    // The longest dash + gap + dot of the project's line types.
    int nPatternMax = 0;
    UINT nDpi = 96;

protected:
    void PreSubclassWindow() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CKapDoc* m_pDoc = nullptr;
};
