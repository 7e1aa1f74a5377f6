// The mark of a project opened through the local project cache: its design
// project file names the source the cached copy came from.
#include "app/KapDoc.h"

#include "printing/DesignProjectFile.h"
#include "runtime/Profile.h"

CString CKapDoc::strGetCacheSourceFile() const
{
    const CString strFile = strGetDesignProjectFile(this);
    return strFile.IsEmpty() ? CString() : strGetProfileString("General", "CacheSourceFile", "", strFile);
}

void CKapDoc::vSetCacheSourceFile(const CString& strSourcePath)
{
    const CString strFile = strGetDesignProjectFile(this);
    if (!strFile.IsEmpty())
        bWriteProfileString("General", "CacheSourceFile", strSourcePath, strFile);
}
