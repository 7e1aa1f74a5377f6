#include "roofgen/RPlaneMacroRoles.h"

#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "platform/afx/AfxColl.h"
#include "roof/RMacroManager.h"

// The caller's list is the one the macro manager keeps its truss macros in:
// its own tests of the marks answer for it.
bool bAllEntriesOpen(CObject* pList)
{
    const auto* pMacros = dynamic_cast<const CObArray*>(pList);
    return pMacros == nullptr || bAllMacrosComplete(*pMacros);
}

bool bAnyEntryMarked(CObject* pList)
{
    const auto* pMacros = dynamic_cast<const CObArray*>(pList);
    return pMacros != nullptr && bAnyMacroMarked(*pMacros);
}

void vRunPlaneRoleMacro(CKapDoc* pDoc, int nCode, int nArg)
{
    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    if (CRProgramData* pData = pApp != nullptr ? pApp->pGetMacroManager() : nullptr)
        pData->macroManager.vRunMacro(pDoc, nCode, 1, nArg);
}
