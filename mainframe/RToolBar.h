// The program's toolbars: the framework's toolbar, the base of the bars
// that carry controls of their own.
#pragma once

#include "platform/afx/ui/AfxBars.h"

class CRToolBar : public CToolBar
{
    DECLARE_DYNAMIC(CRToolBar)
public:
    CRToolBar() = default;
};
