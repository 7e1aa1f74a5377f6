// The object menu of the plan view and of the truss list: built for the
// current selection from a menu resource, offering only the commands the
// selected kinds allow.
#pragma once

#include "dialogs/GContextMenu.h"
#include "platform/afx/AfxColl.h"

class CKapDoc;
class CMenu;
class CObArray;

class CKapMenu : public CGContextMenu
{
public:
    CKapMenu();

    bool bBuild() override;
    virtual bool bHasTruss();
    virtual void vAddTrussMenu(BCMenu& popup);
    virtual void vAddTypeMenu(const CWordArray& aTypes, BCMenu& popup);
    virtual bool bIsSubmenuCommand(UINT nCommandId);
    virtual bool bExpandSubmenu(BCMenu& target, const CMenu& source, int nItem);

    // Appends to the target the items the selection allows; the main frame
    // also fills the object part of its menu bar with it.
    void vFillItems(BCMenu& target);

    int nSourceMenu;
    int nTrussMenu = 290;
};

// The truss list's object menu.
class CRListMenu : public CKapMenu
{
public:
    CRListMenu();
};

// Whether the command is offered for a selection of that type number; the
// trusses are the selected ones, empty when none is selected.
bool bIsCommandAvailable(UINT nCommandId, WORD nType, CObArray& aTrusses);

// Tracks the first popup of a ready menu and gives the chosen command, 0
// when the menu has no popup.
int nTrackMenuResult(CMenu& menu, int x, int y, UINT nFlags);
// With a non-empty selection and nothing after the first item's popup,
// appends a separator and every item of the resource.
void vAppendMenuItems(BCMenu& menu, int nMenuId);
// Drops empty submenus and stray separators; the command array keeps one
// entry per item.
void vCleanMenu(BCMenu& menu, CUIntArray& aCmds);
// The selected trusses that have a design file.
int nCountFlaggedTrusses(const CObArray& aTrusses);
