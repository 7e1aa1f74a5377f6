/*
 * Has the application's macro manager create the truss macros for one index and ties each new one
 * to this plane macro as its source.
 */
#include "roofgen/RPlaneMacroBas.h"

#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "platform/afx/AfxColl.h"
#include "roof/RMacroManager.h"
#include "trussedit/RTrussMacroBas.h"

void CRPlaneMacroBas::vGetTrussMacros(int nIndex, CObArray& aMacros)
{
    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    CRProgramData* pData = pApp != nullptr ? pApp->pGetMacroManager() : nullptr;
    if (pData == nullptr)
        return;
    // Entries below nBefore were in the caller's array already, so only macros appended after them
    // get their source set.
    const INT_PTR nBefore = aMacros.GetSize();
    pData->macroManager.vCreateMacros(m_pDoc, 100, nIndex, aMacros);
    // The macros fill this plane macro's element.
    for (INT_PTR i = nBefore; i < aMacros.GetSize(); ++i)
        if (auto* p = dynamic_cast<CRTrussMacroBas*>(aMacros[i]))
            p->vSetSource(nIndex, this);
}
