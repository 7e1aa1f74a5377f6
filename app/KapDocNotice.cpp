#include "app/KapDoc.h"

#include "dialogs/DontShowAgainMsg.h"

void CKapDoc::vShowProjectNotice(int nSetting, const CString& strText)
{
    if (nGetCommonInt(nSetting) != 0)
        return;
    // The dialog's own box is read back here: the project keeps the answer
    // in its setting, not in the four do-not-show flags.
    CDontShowAgainMsg notice(nullptr, 0, strText);
    notice.nDoModal();
    if (notice.m_nOwnFlag != 0)
        vSetCommonInt(nSetting, 1);
}
