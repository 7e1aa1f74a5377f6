#include "designlink/TrussFiles.h"

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "platform/win32/WinFile.h"
#include "truss/Truss.h"

void vDeleteTrussFiles(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return;
    CStringArray aFiles;
    const CString strMain = pTruss->GetDesignFileName(pDoc, &aFiles);
    if (aFiles.GetSize() == 0 && !strMain.IsEmpty())
        aFiles.Add(strMain);
    for (INT_PTR i = 0; i < aFiles.GetSize(); ++i)
        DeleteFile(aFiles[i]);
    if (CRProjectData* pData = pDoc->pGetProjectData())
        pData->m_designLinks.vRemoveTruss(pTruss);
}
