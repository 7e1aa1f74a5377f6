#include "roofgen/RPlaneMacroRoles.h"

#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "platform/afx/AfxColl.h"

// The truss macro lists the roles are asked for carry no entry flags in this
// program yet: every list reads as open and unmarked.
bool bAllEntriesOpen(CObject*) { return true; }

bool bAnyEntryMarked(CObject*) { return false; }

void vRunPlaneRoleMacro(CKapDoc* pDoc, int nCode, int nArg)
{
    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    if (CRProgramData* pData = pApp != nullptr ? pApp->pGetMacroManager() : nullptr)
        pData->macroManager.vRunMacro(pDoc, nCode, 1, nArg);
}
