#include "designlink/MarkFiles.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "designlink/TrussMarks.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxFile.h"
#include "platform/win32/WinFile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/RMsgBox.h"

namespace kvmarkfiles
{
constexpr UINT nIdsExistingFiles = 64492;
constexpr UINT nIdsNone = 64493;
constexpr int nIconQuestion = 32;
constexpr int nAnswerYes = 6;
constexpr int nAnswerAll = 1268;

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// A file that cannot go (missing, locked) is no reason to stop.
void vRemoveQuietly(const CString& strPath)
{
    if (strPath.IsEmpty() || !PathFileExists(strPath))
        return;
    try
    {
        CFile::Remove(strPath);
    }
    catch (CException* e)
    {
        e->Delete();
    }
}
} // namespace kvmarkfiles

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

void vAskRemoveMarkFiles(const CObArray& aTrusses)
{
    using namespace kvmarkfiles;
    CKapDoc* pDoc = pGetActiveDoc();
    CStringArray aMarks;
    vGetTrussMarks(aTrusses, aMarks);
    bool bAsk = true, bDelete = false;
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
    {
        CObArray aGiven, aOthers;
        vGetTrussesByMark(aTrusses, aMarks[m], aGiven);
        if (pDoc != nullptr && pDoc->pGetTrussAr() != nullptr)
        {
            CObArray aInProject;
            vGetTrussesByMark(*pDoc->pGetTrussAr(), aMarks[m], aInProject);
            for (INT_PTR k = 0; k < aInProject.GetSize(); ++k)
                if (iFindInArray(aGiven, aInProject[k]) < 0)
                    aOthers.Add(aInProject[k]);
        }
        auto* pFirst = aGiven.GetSize() > 0 ? dynamic_cast<CRTruss*>(aGiven[0]) : nullptr;
        if (aOthers.GetSize() > 0 || pFirst == nullptr || !pFirst->bDesignFileExists(pDoc))
            continue;
        if (bAsk)
        {
            CString strText;
            strText.Format(strLoad(nIdsExistingFiles), (LPCTSTR)aMarks[m]);
            CRMsgBox box(strText, "Halvaro", nIconQuestion);
            box.vSetControlText(IDCANCEL, strLoad(nIdsNone));
            const int nAnswer = (int)box.DoModal();
            bDelete = nAnswer == nAnswerYes || nAnswer == nAnswerAll;
            // All and None hold for every later mark.
            if (nAnswer != nAnswerYes && nAnswer != IDNO)
                bAsk = false;
        }
        if (!bDelete)
            continue;
        vRemoveQuietly(pFirst->GetDesignFileName(pDoc));
        vRemoveQuietly(pFirst->GetDesignFilePath(pDoc));
    }
}

void vAskRemoveMarkFilesOfTruss(CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return;
    CObArray aTrusses;
    aTrusses.Add(pTruss);
    vAskRemoveMarkFiles(aTrusses);
}
