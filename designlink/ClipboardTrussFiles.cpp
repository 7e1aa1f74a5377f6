// The design files and trussmarks of trusses pasted from another project.
#include "core/RClipboard.h"

#include <cctype>
#include <cstdlib>

#include "app/KapDoc.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "printing/PathHelpers.h"
#include "truss/Truss.h"

namespace kvclipboardfiles
{
constexpr UINT ID_MARK_EXISTS = 65236;

bool bHasMark(const CStringArray& aMarks, const CString& strMark)
{
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        if (aMarks[i].CompareNoCase(strMark) == 0)
            return true;
    return false;
}

// The mark's text before its trailing number, numbered on from that number
// until the mark is free.
CString strNextFreeMark(const CString& strMark, const CStringArray& aUsed)
{
    int nDigits = 0;
    while (nDigits < strMark.GetLength() && std::isdigit((unsigned char)strMark[strMark.GetLength() - 1 - nDigits]))
        ++nDigits;
    const CString strPrefix = strMark.Left(strMark.GetLength() - nDigits);
    long nNumber = nDigits > 0 ? std::atol(strMark.Right(nDigits)) : 0;
    CString strCandidate;
    do
    {
        ++nNumber;
        strCandidate.Format("%s%ld", (LPCTSTR)strPrefix, nNumber);
    } while (bHasMark(aUsed, strCandidate));
    return strCandidate;
}
} // namespace kvclipboardfiles

int CRClipboard::nPasteTrussFiles(CStringArray& aDesignNames, CObArray& aRefused, bool bKeepMarks)
{
    using namespace kvclipboardfiles;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 0;
    CObArray aTrusses;
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i) != nullptr && GetAt(i)->IsKindOf(RUNTIME_CLASS(CRTruss)))
            aTrusses.Add(GetAt(i));
    CStringArray aUsed;
    if (CRTrussAr* pLayout = pDoc->pGetAllTrussAr())
        for (INT_PTR i = 0; i < pLayout->GetSize(); ++i)
            if (auto* pTruss = static_cast<CRTruss*>(pLayout->GetAt(i)); pTruss != nullptr && !pTruss->m_strMark.IsEmpty())
                aUsed.Add(pTruss->m_strMark);
    // One decision per mark: every truss of the mark follows it.
    CStringArray aOldMarks, aNewMarks;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = static_cast<CRTruss*>(aTrusses[i]);
        const CString strMark = pTruss->m_strMark;
        if (strMark.IsEmpty() || bHasMark(aOldMarks, strMark))
            continue;
        CString strNew = strMark;
        if (!bKeepMarks)
            strNew = strNextFreeMark(strMark, aUsed);
        else if (bHasMark(aUsed, strMark))
        {
            CString strFormat, strText;
            strFormat.LoadString(ID_MARK_EXISTS);
            strText.Format(strFormat, (LPCTSTR)strMark);
            const int nAnswer = AfxMessageBox(strText, MB_YESNOCANCEL | MB_ICONQUESTION);
            if (nAnswer == IDCANCEL)
                return 0;
            strNew = nAnswer == IDYES ? strNextFreeMark(strMark, aUsed) : CString();
        }
        aOldMarks.Add(strMark);
        aNewMarks.Add(strNew);
        if (!strNew.IsEmpty())
            aUsed.Add(strNew);
    }
    const CString strSourceFolder = strGetDir(m_strSourcePath);
    const CString strTargetFolder = pDoc->strGetDesignFolder();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = static_cast<CRTruss*>(aTrusses[i]);
        for (INT_PTR j = 0; j < aOldMarks.GetSize(); ++j)
        {
            if (aOldMarks[j].CompareNoCase(pTruss->m_strMark) != 0)
                continue;
            if (aNewMarks[j].IsEmpty())
                aRefused.Add(pTruss);
            else if (aNewMarks[j] != pTruss->m_strMark)
                pTruss->vSetMark(aNewMarks[j]);
            break;
        }
        if (iFindInArray(aRefused, pTruss) >= 0 || strSourceFolder.CompareNoCase(strTargetFolder) == 0)
            continue;
        CStringArray aNames;
        pTruss->vGetDesignNames(aNames);
        for (INT_PTR j = 0; j < aNames.GetSize(); ++j)
        {
            bool bCopied = false;
            for (const char* pszExt : {".zqp", ".zqi"})
            {
                const CString strFrom = strCombinePath(strSourceFolder, aNames[j] + pszExt);
                const CString strTo = strCombinePath(strTargetFolder, aNames[j] + pszExt);
                if (GetFileAttributes(strFrom) == INVALID_FILE_ATTRIBUTES || GetFileAttributes(strTo) != INVALID_FILE_ATTRIBUTES)
                    continue;
                bCopied = CopyFile(strFrom, strTo, TRUE) != FALSE || bCopied;
            }
            bool bListed = false;
            for (INT_PTR k = 0; k < aDesignNames.GetSize() && !bListed; ++k)
                bListed = aDesignNames[k].CompareNoCase(aNames[j]) == 0;
            if (bCopied && !bListed)
                aDesignNames.Add(aNames[j]);
        }
    }
    return 1;
}
