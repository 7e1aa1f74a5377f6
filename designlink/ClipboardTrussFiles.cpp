// The trussmarks and design files of trusses about to be pasted.
#include "core/RClipboard.h"

#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "printing/PathHelpers.h"
#include "runtime/ClassNames.h"
#include "runtime/FileHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"

namespace kvclipboardfiles
{
constexpr UINT ID_MARK_EXISTS = 65236;
constexpr WORD TYPE_TRUSS = 4;

// Also true for a folder, since folders have attributes too.
bool bExists(const CString& strPath) { return GetFileAttributes(strPath) != INVALID_FILE_ATTRIBUTES; }
} // namespace kvclipboardfiles

// Appends to the result without emptying it, and hands out the clipboard's own pointers, not
// copies.
void CRClipboard::vGetObjectsOfType(int nType, CObArray& aResult) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (CObject* pObject = GetAt(i); pObject != nullptr && nGetObjectTypeID(pObject) == nType)
            aResult.Add(pObject);
}

// Without keeping marks no group is checked against the marks in use, so none can be refused, and
// both arrays can be dropped.
int CRClipboard::nPrepareTrussPasteRenumbered()
{
    CStringArray aCopiedMarks;
    CObArray aRefused;
    return nPrepareTrussPaste(aCopiedMarks, aRefused, false);
}

// Returns 0 without a document or on Cancel, 2 when there are no trussmarks to deal with, and 1
// when every group was handled. Cancel undoes nothing: groups handled before it keep their new
// marks and copied files. Groups answered with No go to aRefused, with marks and files untouched.
int CRClipboard::nPrepareTrussPaste(CStringArray& aCopiedMarks, CObArray& aRefused, bool bKeepMarks)
{
    using namespace kvclipboardfiles;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 0;
    CObArray aLeft;
    vGetObjectsOfType(TYPE_TRUSS, aLeft);
    CStringArray aMarks;
    vGetTrussMarks(aLeft, aMarks);
    if (aMarks.GetSize() == 0)
        return 2;
    const CString strSourceFolder = strGetDirWithSlash(m_strSourcePath);
    const CString strTargetFolder = strGetDirWithSlash(pDoc->GetPathName());
    // If either folder is empty, only the marks are dealt with and no file is copied.
    const bool bCopyFiles = !strSourceFolder.IsEmpty() && !strTargetFolder.IsEmpty();
    // A separate array, so that pasted trusses can be added below without entering the document's
    // own.
    CRTrussAr aInUse;
    if (CRTrussAr* pAll = pDoc->pGetAllTrussAr())
        aInUse.Append(*pAll);
    CRFormats* pFormats = pDoc->pGetFormats();
    // One group of trusses per mark, each group renamed and its design files
    // copied as one.
    while (aLeft.GetSize() > 0)
    {
        auto* pFirst = static_cast<CRTruss*>(aLeft[0]);
        const CString strOld = pFirst->m_strMark;
        CObArray aGroup;
        vGetTrussesByMark(aLeft, strOld, aGroup);
        // Backwards, so that a removal does not shift entries still to be visited. The group has
        // to include pFirst, or the outer loop would not end.
        for (INT_PTR i = aLeft.GetSize() - 1; i >= 0; --i)
            if (iFindInArray(aGroup, aLeft[i]) >= 0)
                aLeft.RemoveAt(i);
        bool bRenew = !bKeepMarks;
        bool bAskOverwrite = true;
        if (bKeepMarks && pFindTrussByName(strOld, aInUse, -1, false) != nullptr)
        {
            CString strFormat, strText;
            strFormat.LoadString(ID_MARK_EXISTS);
            strText.Format(strFormat, (LPCTSTR)strOld);
            const int nAnswer = AfxMessageBox(strText, MB_YESNOCANCEL | MB_ICONINFORMATION);
            if (nAnswer == IDCANCEL)
                return 0;
            if (nAnswer == IDNO)
            {
                aRefused.Append(aGroup);
                continue;
            }
            // Yes does not replace the truss in the model: the pasted group takes the next free
            // mark instead.
            bRenew = true;
        }
        else if (bKeepMarks && bCopyFiles)
            bAskOverwrite = !(bExists(strSourceFolder + strOld + ".zqp") && bExists(strTargetFolder + strOld + ".zqp"));
        CString strNew = strOld;
        if (bRenew && pFormats != nullptr)
            strNew = pFormats->GetNextMarkIn(pFirst->nGetTypeIndex(pDoc), aInUse);
        if (bCopyFiles)
        {
            const int nAsk = bAskOverwrite ? 1 : 0;
            // Only the .zqp copy decides whether the mark is reported as copied; the result of the
            // .zqi copy is not looked at.
            if (bCopyFileAsk(strSourceFolder + strOld + ".zqp", strTargetFolder + strNew + ".zqp", nAsk))
                aCopiedMarks.Add(strNew);
            bCopyFileAsk(strSourceFolder + strOld + ".zqi", strTargetFolder + strNew + ".zqi", nAsk);
        }
        for (INT_PTR i = 0; i < aGroup.GetSize(); ++i)
            static_cast<CRTruss*>(aGroup[i])->vSetMark(strNew);
        // Added after the renaming, so that the next group's search for a mark finds this one
        // taken. One truss is enough, as the whole group shares the mark.
        aInUse.Add(pFirst);
    }
    return 1;
}
