/*
 * Builds the empty-area menu and takes out the command groups for which the document has no data.
 * bBuild has the base class build the full menu first, then deletes by command id and tidies the
 * separators after each group.
 */
#include "views/RContextMenus.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"

CPoint ptMenuClick;

namespace whitespacemenu
{
void vRemoveCommands(CMenu& menu, const UINT* pIds, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        menu.DeleteMenu(pIds[i], MF_BYCOMMAND);
}
} // namespace whitespacemenu

CRWhitespaceMenu::CRWhitespaceMenu(int nMenuId, CKapDoc* pDocIn) : CGContextMenu(nMenuId), pDoc(pDocIn) {}

bool CRWhitespaceMenu::bBuild()
{
    if (!CGContextMenu::bBuild())
        return false;
    // Without a document there is nothing to judge by, so the menu stays whole.
    if (pDoc == nullptr)
        return true;
    if (pDoc->pGetBackgroundList()->IsEmpty() && pDoc->pGetBackgroundMLineAr()->GetSize() == 0)
    {
        static const UINT aBackground[] = {33233, 33234, 33258, 33235, 33240};
        // The count must match the array. Separators around a removed group stay behind and would
        // show as doubled or dangling lines, so they are cleaned up next.
        whitespacemenu::vRemoveCommands(*this, aBackground, 5);
        vRemoveDoubleSeparators();
        vRemoveLeadingSeparators();
        vRemoveTrailingSeparators(1);
    }
    if (pDoc->pGetTimeCaseAr()->GetSize() == 0)
    {
        // Stepping by a tenth of the time cases goes with the other steps.
        static const UINT aTimeCase[] = {33236, 33237, 33249, 33250, 33251, 33252};
        whitespacemenu::vRemoveCommands(*this, aTimeCase, 6);
        vRemoveDoubleSeparators();
        vRemoveLeadingSeparators();
        vRemoveTrailingSeparators(1);
    }
    return true;
}

void vShowWhitespaceMenu(int nMenuId)
{
    CRWhitespaceMenu menu(nMenuId, pGetActiveDoc());
    menu.nTrack(AfxGetMainWnd(), TPM_CENTERALIGN | TPM_LEFTBUTTON);
}
