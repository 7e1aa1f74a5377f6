#include "runtime/FolderCleanup.h"

#include "runtime/FileHelpers.h"
#include "runtime/FindFile.h"

#include <vector>

void vActivateWithPath(const CString& strFolder)
{
    CString strPattern = strFolder;
    if (strPattern.Right(1) != "\\")
        strPattern += "\\";
    strPattern += "*";
    std::vector<CString> aDelete;
    {
        CGFindFile find;
        find.vFindFirst(strPattern);
        CString strName, strPath;
        while (find.bFindNext(strName, &strPath)) {
            const int nDot = strName.ReverseFind('.');
            const CString strType = nDot >= 0 ? strName.Mid(nDot) : CString();
            if (strType != ".kqz" && strType != ".__#" && strType != ".__#2")
                aDelete.push_back(strPath);
        }
    }
    for (const CString& strPath : aDelete)
        vDeleteStorageFile(strPath);
}
