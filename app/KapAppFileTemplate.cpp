// A project made from a template: the document's half.
#include "app/KapDoc.h"

#include "app/KapAppOpen.h"
#include "app/ProjectFolders.h"
#include "project/DesignCodeTests.h"

namespace kvappfiletemplate
{
const int nJobNumberText = 4;
const int nSettingFromTemplate = 191;
const int nSettingCodeVariant = 212;
} // namespace kvappfiletemplate

bool CKapDoc::bNewFromTemplate(const CString& strProjectPath, const CString& strTemplatePath)
{
    using namespace kvappfiletemplate;
    const int nLast = strProjectPath.ReverseFind('\\');
    if (nLast > 0)
        vCreateFolder(strProjectPath.Left(nLast));
    if (!CDocument::OnNewDocument())
        return false;
    SetPathName(strProjectPath, FALSE);
    if (!strTemplatePath.IsEmpty())
    {
        CForcedDocScope forced(this);
        // A template that cannot be read makes no project: the person who
        // asked is told why, a run nobody watches goes on without a word.
        try
        {
            vLoadSaveTemplate(strTemplatePath, 0);
        }
        catch (CException* pException)
        {
            DeleteContents();
            if (!bNobodyToAnswer())
                ReportSaveLoadException(strTemplatePath, pException, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
            pException->Delete();
            return false;
        }
    }
    CString strTitle = strProjectPath.Mid(nLast + 1);
    const int nDot = strTitle.ReverseFind('.');
    if (nDot >= 0)
        strTitle = strTitle.Left(nDot);
    while (m_asString.GetSize() <= nJobNumberText)
        m_asString.Add(CString());
    m_asString[nJobNumberText] = strTitle;
    // The design program may already keep its project file in the job's
    // folder: the new project starts with the job texts it links.
    vReadTextLinks();
    m_common.vSetInt(nSettingFromTemplate, 1);
    if (bIsEurocodeGBOrIS(eDesignCode))
        m_common.vSetInt(nSettingCodeVariant, 4);
    // A project named as a viewer package is saved as one and opens again
    // as one; the user draws in it from the start.
    if (strProjectPath.Right(4).CompareNoCase(".kqv") == 0)
        bViewerFile = 1;
    vSetModified(true);
    vLockProjectFile(GetPathName());
    return true;
}
