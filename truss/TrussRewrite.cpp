// Bringing a truss's design file up to date after the truss changed.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "platform/win32/WinFile.h"
#include "runtime/AppUtils.h"

void CRTruss::vRewriteDesignFile(CKapDoc* pDoc, int bOnlyIfExists, int nPassThrough)
{
    CKapDoc* pActive = pGetActiveDoc();
    if (bOnlyIfExists && !bDesignFileExists(pActive))
        return;
    const bool bOwnLoads = m_DeadLoad.bHasItem(0);
    if (!bOwnLoads && !bHasDesignFile())
    {
        vClearRecords();
        return;
    }
    if (bHasDesignFile() && bOwnLoads)
        vClearRecords();
    const CString strFile = GetDesignFileName(pActive);
    if (!strFile.IsEmpty() && PathFileExists(strFile))
        vWriteDesignFile(pDoc, 0, 0, nPassThrough);
}
