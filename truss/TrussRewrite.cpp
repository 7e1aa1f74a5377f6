// Bringing a truss's design file up to date after the truss changed.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "runtime/AppUtils.h"
#include "runtime/Profile.h"

void CRTruss::vRewriteDesignFile(CKapDoc* pDoc, int bOnlyIfExists, int nPassThrough)
{
    vRewriteDesignFileOf(pDoc, GetDesignFileName(pGetActiveDoc()), -1, bOnlyIfExists, nPassThrough);
}

void CRTruss::vRewriteDesignFileOf(CKapDoc* pDoc, const CString& strFile, int nOnDisk, int bOnlyIfExists,
                                   int nPassThrough)
{
    // One look at the file answers both whether it is there to be brought
    // up to date and whether it is written: nothing between makes or
    // removes it. A house asks this of every truss.
    int nThere = nOnDisk;
    auto bThere = [&] {
        if (nThere < 0)
            nThere = bIsDesignFileOnDisk(strFile) ? 1 : 0;
        return nThere == 1;
    };
    if (bOnlyIfExists && !bThere())
        return;
    const bool bOwnLoads = m_DeadLoad.bHasItem(0);
    if (!bOwnLoads && !bHasDesignFile())
    {
        vClearRecords();
        return;
    }
    if (bHasDesignFile() && bOwnLoads)
        vClearRecords();
    if (bThere())
    {
        // The read-back asks the settings files and the project's common
        // design file for a score of keys, and the house's write has just
        // written the common file: too young to be trusted by its times,
        // each key would open and read it again. The read-back writes only
        // through the file layer, whose changes the burst sees.
        const KvProfileReadBurst reads;
        vWriteDesignFile(pDoc, 0, 0, nPassThrough);
    }
}

void CRTruss::vCheckVariantFiles(CKapDoc* pDoc)
{
    CStringArray aFiles;
    const CString strOwn = GetDesignFileName(pDoc, &aFiles);
    // The design's own file comes first, its variants' files after it.
    if (aFiles.GetSize() < 3 || strOwn.IsEmpty() || !PathFileExists(strOwn))
        return;
    if (iGetProfileInt("Link", "Base2019Active", 0, strOwn) == 0)
        return;
    for (INT_PTR i = 1; i < aFiles.GetSize(); ++i)
        if (!PathFileExists(aFiles[i]))
        {
            bWriteProfileString("Link", "Base2019Active", "0", strOwn);
            return;
        }
}
