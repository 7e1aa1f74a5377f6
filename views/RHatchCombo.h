// The fill picker of the style pages: "None" and thirteen hatch samples,
// the item index being the hatch index (from 8 on the line fillings, red).
#pragma once

#include "dialogs/LineTypeCombo.h"

class CRHatchCombo : public CROwnerDrawnComboBox
{
public:
    void vFill();
    void MeasureItem(LPMEASUREITEMSTRUCT lpMis) override;

protected:
    void vDrawSample(CDC* pDC, const RECT& rc, DWORD_PTR dwData) override;
};
