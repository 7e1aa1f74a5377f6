// A static control drawn as an etched separator line with its caption,
// heading a group of controls; a control taller than wide is a vertical
// line without caption.
#pragma once

#include "platform/afx/ui/AfxCtrl.h"

class CDC;

class CSeparator : public CStatic
{
public:
    // Draws the separator as its window's style, size and caption say.
    void vPaint(CDC* pDC);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
