// The second base of every view of the program (plan view, 3D view, truss
// list): what code that holds "some view" may ask without knowing its kind.
#pragma once

#include "core/GRect.h"
#include "platform/win32/WinTypes.h"

class CRListForm;

class CRBaseView
{
public:
    virtual ~CRBaseView() = default;

    virtual CRListForm* pGetListForm() { return nullptr; }
    virtual void vSetScaleY(double) {}
    virtual void vShowStatusFields() = 0;
    virtual void vCopySettingsFrom(CRBaseView* pOther) = 0;
    // A device rectangle of the view in world units; views without a mapping
    // answer an empty rectangle.
    virtual CGRect rcDeviceToWorld(const RECT&) { return CGRect(); }
};
