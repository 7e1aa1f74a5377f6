/*
 * Renames marks in two passes, from the old mark to an underscore name and from there to the new
 * mark, so that swaps and chains of marks never meet halfway. bRenameMarks asks the user first,
 * and vRenamePass then moves the version key, the trusses and their files for each pair. Old file
 * names are gathered before a truss takes its new mark, because the truss answers with names for
 * the mark it has at that moment. Pairs and new marks are parallel lists throughout: entry i of
 * one belongs to entry i of the other.
 */
#include "trussedit/MarkRename.h"

#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "app/RProjectData.h"
#include "loads/RTrussAuxData.h"
#include "designlink/MarkFiles.h"
#include "designlink/TrussLists.h"
#include "dialogs/RQuoteTracker.h"
#include "loads/RSupportRecord.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussedit/RDesignLinks.h"

namespace kvmarkrename
{
enum
{
    IDS_CANNOT_UNDO = 64537,
    IDS_OVERWRITE_FILES = 64538,
    IDS_DELETE_UNUSED = 64624,
};

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

constexpr const char* pszVersion = "VERSION";

// Marks are compared without regard to case, so "t1" also finds trusses marked "T1". Matches are
// appended to what aResult already holds.
void vTrussesWithMark(CKapDoc* pDoc, const CString& strMark, CObArray& aResult)
{
    const CRTrussAr& aAll = *pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        if (CRTruss* pTruss = aAll.pGetTruss(i); pTruss != nullptr && pTruss->m_strMark.CompareNoCase(strMark) == 0)
            aResult.Add(pTruss);
}

// The names a truss's files had before its mark changes; nothing for a
// truss the design program never saw.
struct CRTrussFiles
{
    CStringArray aNames;
    CString strPath;
    CStringArray aDataFiles;
};

// Adds one entry per truss in the same order, so aFiles[t] always describes aTrusses[t]; a truss
// without a design file gets an empty entry. It has to run before vSetMark. The caller deletes the
// entries.
void vCollectDesignFiles(CKapDoc* pDoc, const CObArray& aTrusses, CArray<CRTrussFiles*, CRTrussFiles*>& aFiles)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pFiles = new CRTrussFiles;
        auto* pTruss = static_cast<CRTruss*>(aTrusses[i]);
        if (pTruss->bDesignFileExists(pDoc))
        {
            pTruss->GetDesignFileName(pDoc, &pFiles->aNames);
            pFiles->strPath = pTruss->GetDesignFilePath(pDoc);
            pTruss->vGetTempDataFiles(pDoc, pFiles->aDataFiles);
        }
        aFiles.Add(pFiles);
    }
}

// The truss's pending design-file update follows it to its new name.
void vReplacePendingName(CStringArray& aPending, const CRTruss* pTruss, const CString& strNewName)
{
    // The entry is found by the mark the truss still has, so this must run before vSetMark.
    for (INT_PTR i = 0; i < aPending.GetSize(); ++i)
        if (aPending[i] == pTruss->m_strMark)
        {
            bool bListed = false;
            for (INT_PTR j = 0; j < aPending.GetSize() && !bListed; ++j)
                bListed = aPending[j] == strNewName;
            // The new name must not be listed twice. With "A1" and "B1" pending, renaming A1 to B1
            // drops the A1 entry and leaves just "B1".
            if (bListed)
                aPending.RemoveAt(i);
            else
                aPending[i] = strNewName;
            return;
        }
}

// An empty name or a missing source means there is nothing to move and is no error. When several
// trusses of one mark share a path, the first one moves the file and the others end here.
void vMoveFile(const CString& strFrom, const CString& strTo)
{
    if (strFrom.IsEmpty() || strTo.IsEmpty() || !PathFileExists(strFrom))
        return;
    // A file cannot make way for itself.
    if (strFrom.CompareNoCase(strTo) == 0)
        return;
    // CFile::Rename fails when the target exists, so the target is deleted first and its contents
    // are lost.
    if (PathFileExists(strTo))
        CFile::Remove(strTo);
    CFile::Rename(strFrom, strTo);
}

CString strResultPath(CString strPath)
{
    strPath.Replace(".ZQP", ".ZQI");
    return strPath;
}

void vMoveVersionKey(const CString& strIni, const CString& strFrom, const CString& strTo)
{
    if (strIni.IsEmpty())
        return;
    // A mark without a version gives its new name none either: a version
    // left there by a design of that name no mark carries any more must not
    // pass for this design's.
    if (!bProfileKeyExists(pszVersion, strFrom, strIni))
    {
        bWriteProfileString(pszVersion, strTo, nullptr, strIni);
        return;
    }
    char szVersion[33] = {};
    nGetProfileString(pszVersion, strFrom, "", szVersion, sizeof szVersion, strIni);
    bWriteProfileString(pszVersion, strTo, szVersion, strIni);
    // The old key goes last, once its value stands under the new name. strFrom and strTo must
    // differ, or this write would remove the value just stored.
    bWriteProfileString(pszVersion, strFrom, nullptr, strIni);
}

// One pass of the renaming: every pair's trusses and files move from the
// From names to the To names.
void vRenamePass(CKapDoc* pDoc, const CString& strIni, const CStringArray& aFrom, const CStringArray& aTo, bool bFinal)
{
    for (INT_PTR i = 0; i < aFrom.GetSize(); ++i)
    {
        CObArray aTrusses;
        vTrussesWithMark(pDoc, aFrom[i], aTrusses);
        // The version key moves before the test for trusses, so a mark that no truss carries still
        // has its key moved.
        vMoveVersionKey(strIni, aFrom[i], aTo[i]);
        if (aTrusses.GetSize() == 0)
            continue;
        CArray<CRTrussFiles*, CRTrussFiles*> aFiles;
        // File names and the pending entry are both looked up through the old mark, so these two
        // calls have to stay above vSetMark.
        vCollectDesignFiles(pDoc, aTrusses, aFiles);
        vReplacePendingName(*pDoc->pGetPendingTrussUpdates(), static_cast<CRTruss*>(aTrusses[0]), aTo[i]);
        for (INT_PTR t = 0; t < aTrusses.GetSize(); ++t)
            static_cast<CRTruss*>(aTrusses[t])->vSetMark(aTo[i]);
        // This waits until the whole group carries the new mark and runs once per mark, not once
        // per truss.
        pDoc->pGetDesignLinks()->vRebuildMark(pDoc, aTo[i]);
        for (INT_PTR t = 0; t < aTrusses.GetSize(); ++t)
        {
            auto* pTruss = static_cast<CRTruss*>(aTrusses[t]);
            // The truss now gives its new path, while aFiles[t] still holds the old one; together
            // they are the two ends of the move.
            vMoveDesignFile(pDoc, pTruss, aFiles[t]->strPath);
            vMoveResultFile(pDoc, pTruss, aFiles[t]->strPath);
            vMoveDesignFiles(pDoc, pTruss, aFiles[t]->aNames, aFiles[t]->aDataFiles);
            // The underscore names last for one pass only, so the design state is read and the
            // design file rewritten just once, under the final name.
            if (bFinal)
            {
                pTruss->vReadDesignState(pDoc);
                pTruss->vRewriteDesignFile(pDoc, 1, 0);
            }
        }
        for (INT_PTR t = 0; t < aFiles.GetSize(); ++t)
            delete aFiles[t];
    }
}
} // namespace kvmarkrename

// Looks in the active document, whichever document the caller is working on. Without an active
// document every mark counts as free.
bool bIsMarkInUse(const CString& strMark)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    const CRTrussAr& aAll = *pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        if (const CRTruss* pTruss = aAll.pGetTruss(i); pTruss != nullptr && pTruss->m_strMark.CompareNoCase(strMark) == 0)
            return true;
    return false;
}

int nCountMarkInPairs(const CString& strMark, const CRMarkPairs& aPairs)
{
    int nCount = 0;
    for (const auto& pair : aPairs)
        if (pair.first.CompareNoCase(strMark) == 0)
            ++nCount;
    return nCount;
}

int nCountMarkInList(const CString& strMark, const CStringArray& aList)
{
    int nCount = 0;
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
        if (aList[i].CompareNoCase(strMark) == 0)
            ++nCount;
    return nCount;
}

// Both lists are emptied first and filled again even when the answer is false, so the caller must
// check the result before renaming with them. Moving T3 and T4 by +1 gives T4 and T5: T4 is in use
// but is itself one of the moved marks, so it is allowed, while a T5 carried by a truss outside
// the list makes the result false. With nothing to move the result is true and the lists are
// empty.
bool bShiftMarksFrom(CKapDoc* pDoc, const CString& strMark, int nStep, CRMarkPairs& aPairs,
                     CStringArray& aNewMarks)
{
    aPairs.clear();
    aNewMarks.RemoveAll();
    if (pDoc == nullptr)
        return false;
    constexpr int nCollectFromStart = 2;
    CString strPrefix, strNumber, strSuffix;
    vSplitLittra(strMark, strPrefix, strNumber, strSuffix);
    CRMarkTrussAr aCollected;
    vCollectMarksFrom(*pDoc->pGetAllTrussAr(), strPrefix, aCollected, nCollectFromStart, strNumber);
    for (const CRMarkTruss& mark : aCollected)
        aPairs.emplace_back(mark.strMark, mark.pTruss);
    // The project's formats decide how marks step when there are any; otherwise the plain text
    // offset is used.
    if (CRFormats* pFormats = pDoc->pGetFormats())
        pFormats->vShiftMarks(aPairs, nStep, aNewMarks);
    else
        vOffsetMarks(aPairs, nStep, aNewMarks);
    // A new mark another truss still carries would merge two different
    // designs under one mark.
    return aPairs.empty() || bIsRenamingValid(aPairs, aNewMarks);
}

bool bIsRenamingValid(const CRMarkPairs& aPairs, const CStringArray& aNewMarks)
{
    if ((INT_PTR)aPairs.size() != aNewMarks.GetSize())
        return false;
    for (INT_PTR i = 0; i < aNewMarks.GetSize(); ++i)
    {
        // An old mark listed twice would ask for its trusses to be renamed to two different marks.
        if (nCountMarkInPairs(aPairs[i].first, aPairs) > 1)
            return false;
        const CString& strNew = aNewMarks[i];
        if (!bIsMarkInUse(strNew))
            continue;
        // A mark in use is acceptable only if its present trusses move away and just one pair
        // takes it. Swapping T1 and T2 passes, since both are old marks and each is given once.
        // Renaming only T1 to T2 fails, because T2 is not among the old marks.
        if (nCountMarkInPairs(strNew, aPairs) == 0 || nCountMarkInList(strNew, aNewMarks) > 1)
            return false;
    }
    return true;
}

// The load transfers kept under the marks trusses are about to take belong
// to other trusses: they go.
void vDropLoadTransfers(CKapDoc* pDoc, const CStringArray& aMarks)
{
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        vRemoveSupportList(pDoc->pGetLoadTransferMap(), aMarks[i]);
}

bool bRenameMarks(const CRMarkPairs& aPairs, const CStringArray& aNewMarks)
{
    using namespace kvmarkrename;
    CKapDoc* pDoc = pGetActiveDoc();
    // Two lists of different lengths would rename marks into nothing.
    if (pDoc == nullptr || (INT_PTR)aPairs.size() != aNewMarks.GetSize())
        return false;
    // A project never saved has no job folder and so no "general.zqi".
    const CString strJob = pDoc->strGetJobFolder();
    const CString strIni = strJob.IsEmpty() ? CString() : strJob + "\\general.zqi";
    CStringArray aOld, aTemp;
    for (const auto& pair : aPairs)
    {
        aOld.Add(pair.first);
        // In a swap of T1 and T2, renaming T1 directly would leave both groups marked T2, and the
        // second pair could no longer tell them apart. Going through "_T1" and "_T2" keeps the
        // groups separate.
        aTemp.Add("_" + pair.first);
    }

    vDropLoadTransfers(pDoc, aNewMarks);

    bool bConfirmed = false;
    // One mark with a design file is enough to ask, and one Yes covers them all. The answer is
    // kept because it also decides about the undo history at the end.
    for (INT_PTR i = 0; i < aOld.GetSize() && !bConfirmed; ++i)
    {
        CObArray aTrusses;
        vTrussesWithMark(pDoc, aOld[i], aTrusses);
        if (aTrusses.GetSize() == 0 || !static_cast<CRTruss*>(aTrusses[0])->bDesignFileExists(pDoc))
            continue;
        if (AfxMessageBox(strLoad(IDS_CANNOT_UNDO), MB_YESNO) != IDYES)
            return false;
        bConfirmed = true;
    }

    const CString strPath = pDoc->GetPathName();
    // The folder keeps its trailing backslash. For an unsaved document ReverseFind gives -1,
    // Left(0) gives an empty folder, and the check for overwritten files below is skipped.
    const CString strFolder = strPath.Left(strPath.ReverseFind('\\') + 1);
    CStringArray aOverwritten;
    // A file is reported only when no truss carries the new mark and no pair is moving away from
    // it. A file under one of the old marks is not reported, since the first pass moves it out of
    // the way.
    for (INT_PTR i = 0; i < aNewMarks.GetSize() && !strFolder.IsEmpty(); ++i)
        if (!bIsMarkInUse(aNewMarks[i]) && nCountMarkInList(aNewMarks[i], aOld) == 0 &&
            PathFileExists(strFolder + aNewMarks[i] + ".zqp"))
            aOverwritten.Add(aNewMarks[i]);
    if (aOverwritten.GetSize() > 0)
    {
        CString strList;
        for (INT_PTR i = 0; i < aOverwritten.GetSize(); ++i)
            strList += (i > 0 ? ", " : "") + aOverwritten[i];
        CString strText;
        strText.Format(strLoad(IDS_OVERWRITE_FILES), (LPCTSTR)strList);
        if (AfxMessageBox(strText, MB_YESNO) != IDYES)
            return false;
    }

    {
        // The final pass rewrites every renamed truss's design file, each
        // asking the settings and the code file; the passes move only the
        // marks' own files and keys, so one look at those serves them all.
        const CSystemFolderBurst systemFolder;
        // The first pass must finish for all pairs before the second starts: only then is every
        // old name free to be given out as a new one.
        vRenamePass(pDoc, strIni, aOld, aTemp, false);
        vRenamePass(pDoc, strIni, aTemp, aNewMarks, true);
    }
    vRenameQuantityChanges(pDoc, aPairs, aNewMarks);
    // When none of the marks had a design file, no question was asked and the undo history stays.
    if (bConfirmed)
        pDoc->vClearUndo();
    return true;
}

void vMoveDesignFile(CKapDoc* pDoc, CRTruss* pTruss, const CString& strOldPath)
{
    kvmarkrename::vMoveFile(strOldPath, pTruss->GetDesignFilePath(pDoc));
}

void vMoveResultFile(CKapDoc* pDoc, CRTruss* pTruss, const CString& strOldPath)
{
    if (strOldPath.IsEmpty())
        return;
    kvmarkrename::vMoveFile(kvmarkrename::strResultPath(strOldPath),
                            kvmarkrename::strResultPath(pTruss->GetDesignFilePath(pDoc)));
}

// Old and new names are matched by position, and names beyond the shorter list stay where they
// are. The truss must already carry its new mark, because the new names are asked from it here.
void vMoveDesignFiles(CKapDoc* pDoc, CRTruss* pTruss, const CStringArray& aOldNames, const CStringArray& aOldDataFiles)
{
    if (aOldNames.GetSize() == 0 && aOldDataFiles.GetSize() == 0)
        return;
    CStringArray aNewNames, aNewDataFiles;
    pTruss->GetDesignFileName(pDoc, &aNewNames);
    pTruss->vGetTempDataFiles(pDoc, aNewDataFiles);
    for (INT_PTR j = 0; j < aOldNames.GetSize() && j < aNewNames.GetSize(); ++j)
        kvmarkrename::vMoveFile(aOldNames[j], aNewNames[j]);
    for (INT_PTR j = 0; j < aOldDataFiles.GetSize() && j < aNewDataFiles.GetSize(); ++j)
        kvmarkrename::vMoveFile(aOldDataFiles[j], aNewDataFiles[j]);
}

void vRenameQuantityChanges(CKapDoc* pDoc, const CRMarkPairs& aPairs, const CStringArray& aNewMarks)
{
    if (pDoc == nullptr)
        return;
    CStringList lstOld, lstNew;
    for (INT_PTR i = 0; i < (INT_PTR)aPairs.size() && i < aNewMarks.GetSize(); ++i)
    {
        lstOld.AddTail(aPairs[i].first);
        lstNew.AddTail(aNewMarks[i]);
    }
    pDoc->pGetQuantityChanges()->vRenameMarks(lstOld, lstNew);
}

void vAskDeleteUnusedMarkFiles(CKapDoc* pDoc, const CStringArray& aReleased)
{
    if (pDoc == nullptr)
        return;
    const CString strJob = pDoc->strGetJobFolder();
    CStringArray aWithFiles;
    // Without a job folder the loop does not run, the list stays empty and no question is asked.
    for (INT_PTR i = 0; i < aReleased.GetSize() && !strJob.IsEmpty(); ++i)
        if (PathFileExists(strJob + "\\" + aReleased[i] + ".zqp"))
            aWithFiles.Add(aReleased[i]);
    if (aWithFiles.GetSize() == 0)
        return;
    // One question covers all marks found, and No keeps every file.
    if (AfxMessageBox(kvmarkrename::strLoad(kvmarkrename::IDS_DELETE_UNUSED), MB_YESNO) != IDYES)
        return;
    for (INT_PTR i = 0; i < aWithFiles.GetSize(); ++i)
        vDeleteMarkFiles(pDoc, aWithFiles[i]);
}

void vCloseMarkGaps(CKapDoc* pDoc, const CStringArray& aReleased)
{
    if (pDoc == nullptr)
        return;
    // Gaps are closed from the last to the first, so that closing one does not move the marks
    // behind a gap still to come. With T1, T3, T5 and T6 left after releasing T2 and T4, T5 and T6
    // first become T4 and T5, and then T3 to T5 become T2 to T4. Starting with T2 would already
    // turn T5 into T4, the mark the second gap counts on being free.
    for (INT_PTR i = aReleased.GetSize() - 1; i >= 0; --i)
    {
        CString strPrefix, strNumber, strSuffix;
        vSplitLittra(aReleased[i], strPrefix, strNumber, strSuffix);
        CRMarkTrussAr aCollected;
        // Collecting starts at the number after the released one, so the first mark found moves
        // down towards the gap.
        vCollectMarksFrom(*pDoc->pGetTrussAr(), strPrefix, aCollected, 2, strNextNumber(strNumber));
        CRMarkPairs aPairs;
        for (const CRMarkTruss& mark : aCollected)
            aPairs.emplace_back(mark.strMark, mark.pTruss);
        if (aPairs.empty())
            continue;
        CStringArray aNewMarks;
        if (CRFormats* pFormats = pDoc->pGetFormats())
            pFormats->vShiftMarks(aPairs, -1, aNewMarks);
        else
            vOffsetMarks(aPairs, -1, aNewMarks);
        // Each gap is a renaming of its own, with its own questions, and the loop goes on to the
        // next gap whatever the answer.
        bRenameMarks(aPairs, aNewMarks);
    }
}
