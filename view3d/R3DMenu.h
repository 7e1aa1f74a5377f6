// The 3D view's context menu: image output, the animated day, the bookmark
// commands and a "Go to" submenu that lists the document's bookmarks.
#pragma once

#include "dialogs/GContextMenu.h"

class CR3DMenu : public CGContextMenu
{
public:
    enum { ID_MENU = 346 };
    CR3DMenu() : CGContextMenu(ID_MENU) {}

    // Without bookmarks there is no "Go to", with fewer than two no
    // "Animate"; false when the resource is missing.
    bool bBuild() override;
};
