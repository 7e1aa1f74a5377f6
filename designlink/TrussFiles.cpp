/*
 * Removes the design files of a truss, or splits a truss off from others that carry its mark. The
 * split takes the given trusses one by one: it checks whether the mark is shared, finds a free
 * one, renames the truss and then copies the files of the old name. Each rename shows in the
 * checks for the trusses after it, since they read the marks from the document's truss list.
 */
#include "designlink/TrussFiles.h"

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "designlink/MarkFiles.h"
#include "dialogs/RQuoteTracker.h"
#include "platform/win32/WinFile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussedit/MarkText.h"

// All paths are gathered in one list before anything is removed; the design link is dropped last,
// and only when the document has project data.
void vDeleteTrussFiles(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return;
    CStringArray aFiles;
    aFiles.Add(pTruss->GetDesignFilePath(pDoc));
    vGetZqiFilesOfMark(pDoc, pTruss, aFiles);
    vGetTmpFilesOfMark(pDoc, pTruss, aFiles);
    vRemoveFiles(aFiles);
    pDoc->pGetQuantityChanges()->vRecordTruss(pTruss);
    if (CRProjectData* pData = pDoc->pGetProjectData())
        pData->m_designLinks.vRemoveTruss(pTruss);
}

namespace kvtrussfilesunlink
{
// Case is ignored, so t1 blocks T1; a null pExcept leaves no truss out.
bool bMarkInUse(CKapDoc* pDoc, const CString& strMark, const CRTruss* pExcept)
{
    CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
        if (const CRTruss* pOther = pAll->pGetTruss(i);
            pOther != nullptr && pOther != pExcept && pOther->m_strMark.CompareNoCase(strMark) == 0)
            return true;
    return false;
}

// Without a member-type catalogue the mark steps on until it is free.
CString strFreeMark(CKapDoc* pDoc, const CRTruss* pTruss)
{
    if (CRFormats* pFormats = pDoc->pGetFormats())
        return pFormats->GetNextMarkIn(pTruss->nGetTypeIndex(pDoc), *pDoc->pGetAllTrussAr());
    CString strMark = pTruss->m_strMark;
    // The number of steps is bounded; an empty result tells the caller that no mark was found.
    for (int i = 0; i < 100000; ++i)
    {
        strMark = strOffsetMark(strMark, 1);
        if (strMark.IsEmpty() || !bMarkInUse(pDoc, strMark, nullptr))
            return strMark;
    }
    return CString();
}

// A file already there under the new name is kept as it is.
void vCopyIfPresent(const CString& strFrom, const CString& strTo)
{
    if (GetFileAttributes(strFrom) != INVALID_FILE_ATTRIBUTES)
        CopyFile(strFrom, strTo, TRUE);
}
} // namespace kvtrussfilesunlink

void vUnlinkMatchingTrusses(CKapDoc* pDoc, const CObArray& aTrusses)
{
    using namespace kvtrussfilesunlink;
    if (pDoc == nullptr)
        return;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[i]);
        // With three trusses of one mark in the array and no others in the project, the first two
        // get new marks and the third, by then alone, keeps the old one.
        if (pTruss == nullptr || pTruss->m_strMark.IsEmpty() || !bMarkInUse(pDoc, pTruss->m_strMark, pTruss))
            continue;
        const CString strMark = strFreeMark(pDoc, pTruss);
        // A mark that is still taken would only move the truss into another group, so the truss
        // stays as it is.
        if (strMark.IsEmpty() || bMarkInUse(pDoc, strMark, nullptr))
            continue;
        // Read before the renaming below, which overwrites the name the files are copied from.
        const CString strOldName = pTruss->m_strDesignName.IsEmpty() ? pTruss->m_strMark : pTruss->m_strDesignName;
        pTruss->vSetMark(strMark);
        pTruss->vSetDesignName(strMark);
        // The design file in the job folder and the design data of the name.
        const CString strJob = pDoc->strGetJobFolder();
        if (!strJob.IsEmpty())
            vCopyIfPresent(strJob + "\\" + strOldName + ".zqp", strJob + "\\" + strMark + ".zqp");
        vCopyIfPresent(pDoc->strGetZqiPath(strOldName), pDoc->strGetZqiPath(strMark));
    }
}
