// The frame of a project's plan window, made by the plan-window template.
#pragma once

#include "app/KapMDIChildFrame.h"

class CChildFrame : public CKapMDIChildFrame
{
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame() = default;
};
