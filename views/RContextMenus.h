// The plan view's context menus. The empty-area menu offers the view's own
// settings, without the background and time-case commands a project that
// has neither could not use.
#pragma once

#include "dialogs/GContextMenu.h"
#include "platform/afx/ui/AfxGeom.h"

class CKapDoc;

class CRWhitespaceMenu : public CGContextMenu
{
public:
    CRWhitespaceMenu(int nMenuId, CKapDoc* pDoc);
    bool bBuild() override;

    CKapDoc* pDoc = nullptr;
};

// Builds the menu on the resource and tracks it at the cursor, centred on
// it, owned by the main window.
void vShowWhitespaceMenu(int nMenuId);

// The logical point of the last right click that opened the object menu:
// commands that work at the clicked place take it from here.
extern CPoint ptMenuClick;
