// The 3D view's context menu: image output, the animated day, the bookmark
// commands and a "Go to" submenu that lists the document's bookmarks.
#pragma once

#include "dialogs/GContextMenu.h"

class CR3DMenu : public CGContextMenu
{
public:
    enum { ID_MENU = 346 };
    // The tenth bookmark's item: its place in the go-to range (33073) is
    // the "Animate" command's id, so the menu gives it an id of its own,
    // which the view turns back into the tenth bookmark.
    enum { ID_TENTH_BOOKMARK = 3088 };
    CR3DMenu() : CGContextMenu(ID_MENU) {}

    // Without bookmarks there is no "Go to", with fewer than two no
    // "Animate"; false when the resource is missing.
    bool bBuild() override;
};
