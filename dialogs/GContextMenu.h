// The program's menu class and the base of every context menu: a popup
// built from a menu resource of the resource library and shown at a given
// point or at the mouse cursor.
#pragma once

#include "platform/bcmenu/BCMenu.h"

class CGMenu : public BCMenu
{
public:
    CGMenu() = default;
    ~CGMenu() override;

    // Clean-ups for menus from which the program removed commands; an item
    // with a submenu never counts as a separator.
    void vRemoveDoubleSeparators();
    void vRemoveLeadingSeparators();
    // From position count - n backwards.
    void vRemoveTrailingSeparators(int n);
    bool bIsSeparatorAt(int nPos) const;
};

class CGContextMenu : public CGMenu
{
public:
    explicit CGContextMenu(int nMenuId);
    ~CGContextMenu() override;

    // Without a point the menu opens at the cursor.
    void vSetPoint(int x, int y);
    // The choice with TPM_RETURNCMD, else non-zero when the menu was shown;
    // 0 without showing anything when the resource is missing.
    virtual int nTrack(CWnd* pOwner, UINT nFlags);
    // Fills the (empty) popup from the first submenu of the resource.
    virtual bool bBuild();
    // The resource's popup before it is copied: menus that leave items out
    // or rename them do it here.
    virtual void vPrepare(CMenu& popup) { (void)popup; }

    // Where the next nTrack opens the menu, in screen coordinates.
    CPoint ptGetTrackPoint() const;

    int m_nMenuId;
    bool m_bShowAtPoint = false;
    int m_x = 0;
    int m_y = 0;
    // The command items of the shown popup with their states, ids and texts,
    // for the usage counts.
    CGMenu m_scratch;

private:
    void vCopyCommandsToScratch();
};

// The main frame's current popup: the menu being tracked, none when none is;
// the frame hands it the item measuring and menu characters of its popup.
void vSetTrackedMenu(CMenu* pMenu);
CMenu* pGetTrackedMenu();

// Usage counts of menu commands in section "IntelligentMenus" of the
// application INI ("MenuID_<id>", 0 when absent), read once per id and
// process.
int nGetMenuUsageCount(UINT nCommandId);
// Whether the section holds any entry: enables "Reset object menus".
bool bHasIntelligentMenus();
// The reset command: the whole section goes, and the counts read so far.
void vResetContextMenuUsage();
