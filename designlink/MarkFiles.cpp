#include "designlink/MarkFiles.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxFile.h"
#include "platform/win32/WinFile.h"

void vDeleteMarkFiles(CKapDoc* pDoc, const CString& strMark)
{
    if (pDoc == nullptr || strMark.IsEmpty())
        return;
    const CString strFolder = pDoc->strGetJobFolder();
    if (strFolder.IsEmpty())
        return;
    for (const CString& strFile : {strFolder + "\\" + strMark + ".zqp", strFolder + "\\" + strMark + ".zqi",
                                   strFolder + "\\tmp\\" + strMark + ".dat"})
        if (PathFileExists(strFile))
            CFile::Remove(strFile);
}
