/*
 * Finds, copies and deletes the files kept under a trussmark or design name: .zqp and .zqi in the
 * folder and .dat in its tmp folder. Shared helpers walk a file pattern, build lists without
 * duplicates and delete quietly. Functions that ask first look whether there is anything to
 * delete, so no question appears for nothing. Paths are collected before deletion where a whole
 * folder is searched. Giving trusses their own marks is the longest path: it records old names,
 * clears marks, copies files and only then drops results that are no longer used.
 */
#include "designlink/MarkFiles.h"

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussPredicates.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinLink.h"
#include "printing/PathHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "views/RMsgBox.h"

#include <functional>
#include <vector>

namespace kvmarkfiles
{
enum : UINT
{
    IDS_ASK_REMOVE = 64492,
    IDS_NONE = 64493,
};
// "Do you want to delete all truss files in the current folder?"
constexpr UINT nIdsDeleteAllTrussFiles = 65133;
constexpr const char* pszCaption = "Halvaro";

CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return static_cast<CRTruss*>(a.GetAt(i)); }

CString strLoadText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

CString strAskText(const CString& strMark)
{
    CString str;
    str.Format(strLoadText(IDS_ASK_REMOVE), (LPCTSTR)strMark);
    return str;
}

// The comparison minds case, so two spellings of one path that differ only in case are both kept.
void vAddOnce(CStringArray& a, const CString& str)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] == str)
            return;
    a.Add(str);
}

// The folder of the document's project file, with its backslash; empty for
// a document that was never saved.
CString strProjectFolder(CKapDoc* pDoc)
{
    const CString strPath = pDoc->GetPathName();
    const int nSlash = strPath.ReverseFind('\\');
    return nSlash < 0 ? CString() : strPath.Left(nSlash + 1);
}

// Folders that match the pattern are passed on as well, so callers that want files must test for
// that. With no match the callback is not called.
void vForEachFile(const CString& strPattern, const std::function<void(const WIN32_FIND_DATA&)>& fn)
{
    WIN32_FIND_DATA data{};
    HANDLE h = FindFirstFile(strPattern, &data);
    if (h == INVALID_HANDLE_VALUE)
        return;
    // The first match is already in data when the search opens, so it is handled before the next
    // one is fetched.
    do
        fn(data);
    while (FindNextFile(h, &data));
    FindClose(h);
}

bool bIsFolder(const WIN32_FIND_DATA& data) { return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

// Only the last dot counts: "T1.a.zqi" gives "T1.a".
CString strTitleOf(const CString& strFile)
{
    const int nDot = strFile.ReverseFind('.');
    return nDot < 0 ? strFile : strFile.Left(nDot);
}

// Whether the trusses of the document's combined list still use the name
// as their design file.
bool bNameInUse(CKapDoc* pDoc, const CString& strName) { return bContainsZqpName(*pDoc->pGetAllTrussAr(), strName); }

// The outcome is ignored, so a file that is missing or locked does not stop the caller.
void vDeleteIfThere(const CString& strPath)
{
    if (!strPath.IsEmpty())
        DeleteFile(strPath);
}
} // namespace kvmarkfiles

// Missing files are passed over, but a failed removal is not caught here and reaches the caller,
// unlike in vRemoveFiles.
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

void vRemoveFiles(const CStringArray& aPaths)
{
    for (INT_PTR i = 0; i < aPaths.GetSize(); ++i)
    {
        // Caught per file, so one that fails does not keep the rest of the list from being
        // removed. The exception arrives as a pointer and has to be released with Delete.
        try
        {
            CFile::Remove(aPaths[i]);
        }
        catch (CFileException* e)
        {
            e->Delete();
        }
    }
}

void vGetZqiFilesOfMark(CKapDoc* pDoc, const CRTruss* pTruss, CStringArray& aFiles)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return;
    // The mark's own path goes in even when no truss of that mark is designed under the mark's
    // name.
    aFiles.Add(pDoc->strGetZqiPath(pTruss->m_strMark));
    CObArray aOfMark;
    vGetTrussesByMark(*pDoc->pGetAllTrussAr(), pTruss->m_strMark, aOfMark);
    // Several trusses of a mark often share a design name, so the names are made distinct before
    // they are turned into paths.
    CStringArray aNames;
    for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i)
        kvmarkfiles::vAddOnce(aNames, kvmarkfiles::pTrussAt(aOfMark, i)->m_strDesignName);
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
        aFiles.Add(pDoc->strGetZqiPath(aNames[i]));
    for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i)
    {
        CStringArray aOwn;
        kvmarkfiles::pTrussAt(aOfMark, i)->GetDesignFileName(pDoc, &aOwn);
        for (INT_PTR k = 0; k < aOwn.GetSize(); ++k)
            kvmarkfiles::vAddOnce(aFiles, aOwn[k]);
    }
}

void vGetTmpFilesOfMark(CKapDoc* pDoc, const CRTruss* pTruss, CStringArray& aFiles)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return;
    CObArray aOfMark;
    vGetTrussesByMark(*pDoc->pGetAllTrussAr(), pTruss->m_strMark, aOfMark);
    for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i)
    {
        // Each truss fills its own list, which is then merged so that data shared between trusses
        // appears once.
        CStringArray aOwn;
        kvmarkfiles::pTrussAt(aOfMark, i)->vGetTempDataFiles(pDoc, aOwn);
        for (INT_PTR k = 0; k < aOwn.GetSize(); ++k)
            kvmarkfiles::vAddOnce(aFiles, aOwn[k]);
    }
}

void vDeleteUnusedDesignFiles(CKapDoc* pDoc, const CString& strName)
{
    using namespace kvmarkfiles;
    if (pDoc == nullptr || strName.IsEmpty())
        return;
    // An unsaved document has no folder. Stopping here keeps the patterns below from being
    // searched relative to the current directory.
    const CString strFolder = strProjectFolder(pDoc);
    if (strFolder.IsEmpty())
        return;
    CStringArray aDelete;
    auto vCollectUnused = [&](const CString& strSub, const CString& strExt) {
        // The pattern also catches longer names: for "T1" it finds T1.zqi and T10.zqi. Each title
        // is therefore checked against the trusses by itself, and T10.zqi stays while a truss uses
        // T10.
        vForEachFile(strFolder + strSub + strName + "*" + strExt, [&](const WIN32_FIND_DATA& data) {
            if (!bIsFolder(data) && !bNameInUse(pDoc, strTitleOf(data.cFileName)))
                aDelete.Add(strFolder + strSub + data.cFileName);
        });
    };
    vCollectUnused("", ".zqi");
    aDelete.Add(strFolder + strName + ".zqp");
    vCollectUnused("tmp\\", ".dat");
    // Deleting waits until both searches are finished, so no folder changes while it is being
    // listed.
    vRemoveFiles(aDelete);
}

void vAskDeleteFilesOfTruss(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pDoc == nullptr || pTruss == nullptr || !pTruss->bDesignFileExists(pDoc))
        return;
    if (AfxMessageBox(kvmarkfiles::strAskText(pTruss->m_strMark), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    kvmarkfiles::vDeleteIfThere(pTruss->GetDesignFileName(pDoc));
    kvmarkfiles::vDeleteIfThere(pTruss->GetDesignFilePath(pDoc));
}

void vAskRemoveMarkFiles(const CObArray& aTrusses)
{
    using namespace kvmarkfiles;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CStringArray aMarks;
    vGetTrussMarks(aTrusses, aMarks);
    // These two carry the answer from mark to mark. After Yes on the first mark and All on the
    // second, the third is removed without a question; after None the remaining marks are kept.
    bool bAsk = true;
    bool bDelete = false;
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
    {
        CObArray aGiven, aOthers;
        vGetTrussesByMark(aTrusses, aMarks[m], aGiven);
        vGetTrussesByMark(*pDoc->pGetTrussAr(), aMarks[m], aOthers);
        // Walked from the back because removing an entry shifts those behind it. What remains are
        // trusses outside the given ones that still carry the mark, and a single one is enough to
        // keep the files.
        for (INT_PTR i = aOthers.GetSize() - 1; i >= 0; --i)
            for (INT_PTR g = 0; g < aGiven.GetSize(); ++g)
                if (aOthers.GetAt(i) == aGiven.GetAt(g))
                {
                    aOthers.RemoveAt(i);
                    break;
                }
        CRTruss* pFirst = aGiven.GetSize() > 0 ? pTrussAt(aGiven, 0) : nullptr;
        if (aOthers.GetSize() > 0 || pFirst == nullptr || !pFirst->bDesignFileExists(pDoc))
            continue;
        if (bAsk)
        {
            CRMsgBox box(strAskText(aMarks[m]), pszCaption, 32);
            // The Cancel button is relabelled as None, so its result lands in the default branch
            // below.
            box.vSetControlText(IDCANCEL, strLoadText(IDS_NONE));
            switch (box.DoModal())
            {
            case IDYES: bDelete = true; break;
            case IDNO: bDelete = false; break;
            case CRMsgBox::IDC_ALL:
                bDelete = true;
                bAsk = false;
                break;
            // Every other result, None included, ends the questions and keeps the files of this
            // mark and the ones after it.
            default:
                bDelete = false;
                bAsk = false;
                break;
            }
        }
        if (bDelete)
        {
            vDeleteIfThere(pFirst->GetDesignFileName(pDoc));
            vDeleteIfThere(pFirst->GetDesignFilePath(pDoc));
        }
    }
}

void vAskRemoveMarkFilesOfTruss(CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return;
    // Passing a list of one keeps the check for other trusses with the same mark in a single
    // place.
    CObArray aOne;
    aOne.Add(pTruss);
    vAskRemoveMarkFiles(aOne);
}

void vCopyDesignFiles(const CString& strSource, const CString& strTarget)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const CString strFolder = pDoc->strGetJobFolder() + "\\";
    // Each pattern is filled in twice: copying T1 to T2 takes tmp\T1.dat to tmp\T2.dat. FALSE lets
    // the copy overwrite an existing target, and a part the source lacks is passed over.
    for (const char* pszPart : {"%s.zqp", "%s.zqi", "tmp\\%s.dat"})
    {
        CString strFrom, strTo;
        strFrom.Format(pszPart, (LPCTSTR)strSource);
        strTo.Format(pszPart, (LPCTSTR)strTarget);
        CopyFile(strFolder + strFrom, strFolder + strTo, FALSE);
    }
}

void vListDesignFiles(const CString& strFolder, CStringArray& aFiles)
{
    using namespace kvmarkfiles;
    // The folder must come without a closing backslash, since one is added here.
    vForEachFile(strFolder + "\\*.zqp", [&](const WIN32_FIND_DATA& data) {
        if (!bIsFolder(data))
            aFiles.Add(strFolder + "\\" + data.cFileName);
    });
    vForEachFile(strFolder + "\\*.zqi", [&](const WIN32_FIND_DATA& data) {
        // The common file has the same extension as the results, so it is left out by name,
        // whatever its case.
        if (!bIsFolder(data) && CString(data.cFileName).CompareNoCase("general.zqi") != 0)
            aFiles.Add(strFolder + "\\" + data.cFileName);
    });
}

void vAskDeleteTrussFiles(const CString& strFolder)
{
    CString strPlain = strFolder;
    // "C:\Jobs\" becomes "C:\Jobs", the form vListDesignFiles expects. A path of nothing but
    // backslashes ends up empty and stops here.
    strPlain.TrimRight('\\');
    if (strPlain.IsEmpty())
        return;
    CStringArray aFiles;
    vListDesignFiles(strPlain, aFiles);
    if (aFiles.GetSize() == 0 || AfxMessageBox(kvmarkfiles::nIdsDeleteAllTrussFiles, MB_YESNO) != IDYES)
        return;
    vRemoveFiles(aFiles);
}

void vFindTmpFolders(const CString& strFolder, CStringArray& aFolders)
{
    using namespace kvmarkfiles;
    vForEachFile(strFolder + "\\*.*", [&](const WIN32_FIND_DATA& data) {
        const CString strName = data.cFileName;
        // The entries "." and ".." lead to the folder itself and its parent, and following them
        // would recurse without end.
        if (!bIsFolder(data) || strName == "." || strName == "..")
            return;
        const CString strSub = strFolder + "\\" + strName;
        // A linked folder may lead back up the tree, and what lies behind it
        // belongs to no project here.
        if (KvIsLink(strSub))
            return;
        // Goes down before judging the folder itself, so tmp folders nested deeper come earlier in
        // the list.
        vFindTmpFolders(strSub, aFolders);
        CString strLower = strName;
        strLower.MakeLower();
        if (strLower != "tmp")
            return;
        // The name alone is not enough: a tmp folder without any .DAT file, or with only
        // subfolders of such a name, is not listed.
        bool bHasData = false;
        vForEachFile(strSub + "\\*.DAT", [&](const WIN32_FIND_DATA& file) { bHasData = bHasData || !bIsFolder(file); });
        if (bHasData)
        {
            CString strPath = strSub;
            strPath.MakeLower();
            aFolders.Add(strPath);
        }
    });
}

void vGiveTrussesOwnMarks(CKapDoc* pDoc, const CObArray& aTrusses)
{
    using namespace kvmarkfiles;
    if (pDoc == nullptr)
        return;
    const CString strFolder = strProjectFolder(pDoc);
    struct CRShared
    {
        CRTruss* pTruss;
        CString strOldMark, strZqpName, strResult, strDesign;
    };
    std::vector<CRShared> aShared;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = pTrussAt(aTrusses, i);
        // A truss whose mark equals its design name, ignoring case, already has files of its own
        // and is left alone.
        if (pTruss == nullptr || pTruss->m_strMark.CompareNoCase(pTruss->m_strDesignName) == 0)
            continue;
        // Mark, design name and both paths are recorded before the mark is cleared, because the
        // steps below still need the old values.
        aShared.push_back({pTruss, pTruss->m_strMark, pTruss->m_strDesignName, pTruss->GetDesignFileName(pDoc),
                     pTruss->GetDesignFilePath(pDoc)});
        pTruss->vSetMark(CString());
    }
    CRFormats* pFormats = pDoc->pGetFormats();
    while (!aShared.empty())
    {
        // Taken as a copy, since erasing the entry would leave a reference pointing at the wrong
        // element.
        const CRShared first = aShared[0];
        aShared.erase(aShared.begin());
        CObArray aGroup;
        aGroup.Add(first.pTruss);
        // Going backwards keeps the indexes valid while entries are erased, and inserting at 1
        // restores list order: from A, B, C, D the loop meets D, C, B and ends with A, B, C, D.
        for (INT_PTR i = INT_PTR(aShared.size()) - 1; i >= 0; --i)
            if (aShared[i].strZqpName.CompareNoCase(first.strZqpName) == 0)
            {
                aGroup.InsertAt(1, aShared[i].pTruss);
                aShared.erase(aShared.begin() + i);
            }
        // The listed trusses that move lost their marks above, so those found here are the ones
        // that keep the old mark.
        CObArray aStill;
        vGetTrussesByMark(*pDoc->pGetTrussAr(), first.strOldMark, aStill);
        for (INT_PTR i = 0; i < aStill.GetSize(); ++i)
            pTrussAt(aStill, i)->vInvalidateDesign(pDoc);
        const CString strNewMark =
            pFormats != nullptr ? pFormats->GetNextMark(first.pTruss->nGetTypeIndex(pDoc)) : CString();
        // Without a project folder only the marks change and no files are copied.
        if (!strFolder.IsEmpty())
        {
            CopyFile(first.strResult, strFolder + strNewMark + ".ZQI", FALSE);
            const CString strOwnDesign = strFolder + strNewMark + ".ZQP";
            // The design may already lie under the new mark's name, and a file is not copied onto
            // itself.
            if (first.strDesign.CompareNoCase(strOwnDesign) != 0)
                CopyFile(first.strDesign, strOwnDesign, FALSE);
        }
        for (INT_PTR i = 0; i < aGroup.GetSize(); ++i)
            pTrussAt(aGroup, i)->vSetMark(strNewMark);
        vSetCommonLoadSpacing(aGroup);
        // Comes last, after the copy was made and the group has its new mark; the old result goes
        // only when no truss in the combined list uses its design name.
        if (!bNameInUse(pDoc, first.strZqpName))
            vDeleteIfThere(first.strResult);
    }
}
