#include "designlink/TrussFiles.h"

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "designlink/MarkFiles.h"
#include "dialogs/QuantityChanges.h"
#include "platform/win32/WinFile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

void vDeleteTrussFiles(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return;
    CStringArray aFiles;
    aFiles.Add(pTruss->GetDesignFilePath(pDoc));
    vGetZqiFilesOfMark(pDoc, pTruss, aFiles);
    vGetTmpFilesOfMark(pDoc, pTruss, aFiles);
    vRemoveFiles(aFiles);
    vNoteQuantityChange(pDoc->pGetQuantityChanges(), pTruss);
    if (CRProjectData* pData = pDoc->pGetProjectData())
        pData->m_designLinks.vRemoveTruss(pTruss);
}

void vSplitSharedDesigns(CKapDoc* pDoc, CRTrussAr& aTrusses)
{
    if (pDoc == nullptr)
        return;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        if (pTruss == nullptr || pTruss->m_strMark.IsEmpty())
            continue;
        const CString strName = pTruss->m_strDesignName;
        if (strName.IsEmpty() || strName.CompareNoCase(pTruss->m_strMark) == 0)
            continue;
        const CString strShared = pDoc->strGetZqiPath(strName);
        const CString strOwn = pDoc->strGetZqiPath(pTruss->m_strMark);
        // An own file already there is the mark's earlier design: kept.
        if (GetFileAttributes(strShared) != INVALID_FILE_ATTRIBUTES)
            CopyFile(strShared, strOwn, TRUE);
        pTruss->vSetDesignName(pTruss->m_strMark);
        pTruss->vInvalidateDesign(pDoc);
    }
}
