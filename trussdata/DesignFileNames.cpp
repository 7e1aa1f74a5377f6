// The names of a truss's files in the project's folders: its design file,
// the design file named after its mark, the truss design program's own file
// and that program's temporary data files. Names are built, never stored,
// so every command that copies, renames or deletes them agrees on the path.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "designlink/ZolConfigFiles.h"
#include "platform/afx/AfxColl.h"
#include "printing/PathHelpers.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RDesignState.h"
#include "trussedit/RDesignLinks.h"

#include <cstring>
#include <mutex>

namespace kvdesignfiles
{
CKapDoc* pDocOrActive(CKapDoc* pDoc) { return pDoc != nullptr ? pDoc : pGetActiveDoc(); }

// The last main design file's path, by the job folder and the name it was
// made of: a truss's open and rewrite ask for it many times in a row. Only
// the folder and the name are the key, since a truss may be renamed and a
// project moved between two asks. Never destroyed: the program's static
// destructors may still ask for a name.
struct SMadePath
{
    std::mutex lock;
    CString strFolder;
    CString strName;
    CString strPath;
};
SMadePath& rMadePath()
{
    static SMadePath& made = *new SMadePath;
    return made;
}
} // namespace kvdesignfiles

CString CRTruss::GetDesignFileName(CKapDoc* pDoc, CStringArray* paFiles) const
{
    CString strMainName;
    const CString strMain = strMainDesignFileOf(*this, pDoc, strMainName);
    pDoc = kvdesignfiles::pDocOrActive(pDoc);
    if (paFiles != nullptr && pDoc != nullptr)
        vGetDesignFilesOf(*this, *pDoc, strMainName, strMain, *paFiles);
    return strMain;
}

CString strMainDesignFileOf(const CRTruss& truss, CKapDoc* pDoc, CString& strMainName)
{
    pDoc = kvdesignfiles::pDocOrActive(pDoc);
    strMainName.Empty();
    if (pDoc == nullptr)
        return CString();
    strMainName = pDoc->pGetDesignLinks()->strGetDesignName(truss);
    // A project that has a job folder keeps its design files there, under
    // their own names and the design file's extension.
    const CString& strFolder = pDoc->m_strJobFolder;
    if (strFolder.IsEmpty())
        return pDoc->strGetZqiPath(strMainName);
    kvdesignfiles::SMadePath& made = kvdesignfiles::rMadePath();
    std::lock_guard<std::mutex> guard(made.lock);
    if (made.strPath.IsEmpty() || made.strName != strMainName || made.strFolder != strFolder)
    {
        made.strPath = pDoc->strGetZqiPath(strMainName);
        made.strFolder = strFolder;
        made.strName = strMainName;
    }
    return made.strPath;
}

void vGetDesignFilesOf(const CRTruss& truss, CKapDoc& doc, const CString& strMainName, const CString& strMain,
                       CStringArray& aFiles)
{
    aFiles.RemoveAll();
    CStringArray aNames;
    truss.vGetDesignNames(aNames);
    // A member's first name is mostly the main name again: its path is
    // not put together a second time.
    const auto bIsMainName = [&](const CString& strName) {
        return strName.GetLength() == strMainName.GetLength() &&
               std::memcmp(strName.GetString(), strMainName.GetString(), size_t(strName.GetLength())) == 0;
    };
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
        aFiles.Add(bIsMainName(aNames[i]) ? strMain : doc.strGetZqiPath(aNames[i]));
    if (aNames.GetSize() == 0)
        aFiles.Add(strMain);
}

CString CRTruss::GetMarkDesignFileName(CKapDoc* pDoc) const
{
    pDoc = kvdesignfiles::pDocOrActive(pDoc);
    return pDoc != nullptr ? pDoc->strGetZqiPath(m_strMark) : CString();
}

CString CRTruss::GetDesignFilePath(CKapDoc* pDoc) const
{
    pDoc = kvdesignfiles::pDocOrActive(pDoc);
    if (pDoc == nullptr)
        return CString();
    const CString strPathName = pDoc->GetPathName();
    const int nSlash = strPathName.ReverseFind('\\');
    if (nSlash < 0)
        return CString();
    return strPathName.Left(nSlash) + "\\" + m_strMark + ".ZQP";
}

void CRTruss::vGetTempDataFiles(CKapDoc* pDoc, CStringArray& aFiles) const
{
    aFiles.RemoveAll();
    pDoc = kvdesignfiles::pDocOrActive(pDoc);
    if (pDoc == nullptr)
        return;
    const CString strFolder = strGetDirWithSlash(pDoc->GetPathName());
    CStringArray aNames;
    vGetDesignNames(aNames);
    // The first of several shared design names is the group's own file,
    // for which the design program keeps no data of its own.
    for (INT_PTR i = aNames.GetSize() >= 2 ? 1 : 0; i < aNames.GetSize(); ++i)
        aFiles.Add(strGetTmpDatPath(strFolder, aNames[i]));
}

CString CRTruss::GetTypeCode() const
{
    CString strCode;
    strCode = strDesignFormat("%d,%d", m_Type.m_nFamily, m_Type.m_nVariant);
    return strCode;
}
