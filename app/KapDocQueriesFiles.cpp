#include "app/KapDoc.h"

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/win32/WinProfile.h"
#include "truss/Truss.h"

bool CKapDoc::bDepthSet(const CString& strFile)
{
    char szDepth[81] = {};
    GetPrivateProfileString("General", "Depth", "", szDepth, sizeof szDepth, strFile);
    return szDepth[0] != '\0';
}

namespace kvqueries
{
bool bReadLines(const CString& strFile, CStringArray& aLines)
{
    CStdioFile file;
    if (!file.Open(strFile, CFile::modeRead | CFile::shareDenyNone | CFile::typeText))
        return false;
    try
    {
        CString strLine;
        while (file.ReadString(strLine))
            aLines.Add(strLine);
    }
    catch (CException* e)
    {
        e->Delete();
        return false;
    }
    return true;
}
}

bool CKapDoc::bSameTextFiles(const CString& strFileA, const CString& strFileB)
{
    CStringArray aLinesA, aLinesB;
    if (!kvqueries::bReadLines(strFileA, aLinesA) || !kvqueries::bReadLines(strFileB, aLinesB))
        return false;
    if (aLinesA.GetSize() != aLinesB.GetSize())
        return false;
    for (INT_PTR i = 0; i < aLinesA.GetSize(); ++i)
        if (aLinesA[i] != aLinesB[i])
            return false;
    return true;
}

bool CKapDoc::bTempDataFilesPresent(const CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return false;
    CStringArray aFiles;
    pTruss->vGetTempDataFiles(this, aFiles);
    for (INT_PTR i = 0; i < aFiles.GetSize(); ++i)
    {
        CFileStatus status;
        if (!CFile::GetStatus(aFiles[i], status) || (status.m_attribute & CFile::directory) != 0 || status.m_size == 0)
            return false;
    }
    return true;
}
