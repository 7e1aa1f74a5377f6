#include "runtime/InfoOnce.h"

#include "app/KapDoc.h"
#include "dialogs/DontShowAgainMsg.h"

void vShowInfoOnce(CKapDoc* pDoc, int nSetting, const CString& strMessage)
{
    if (pDoc == nullptr || pDoc->nGetCommonInt(nSetting) != 0)
        return;
    // The box's own flag; the project keeps the answer in its setting.
    CDontShowAgainMsg dlg(nullptr, 0, strMessage);
    dlg.DoModal();
    if (dlg.m_nOwnFlag != 0)
        pDoc->vSetCommonInt(nSetting, 1);
}
