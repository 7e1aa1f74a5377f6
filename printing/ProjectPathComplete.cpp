#include "printing/ProjectPathComplete.h"

#include "printing/PathHelpers.h"
#include "project/SettingsResolver.h"

namespace kvpathcomplete
{
const short nKeyTemplateFolder = 4;

CString strWithSlash(const CString& strFolder)
{
    if (strFolder.IsEmpty() || strFolder[strFolder.GetLength() - 1] == '\\')
        return strFolder;
    return strFolder + "\\";
}
} // namespace kvpathcomplete

CString strCompleteProjectPath(const CString& strPath, bool bTemplate)
{
    using namespace kvpathcomplete;
    CString strResult = strPath;
    strResult.Trim();
    if (strResult.IsEmpty())
        return strResult;
    if (strGetExtension(strResult).IsEmpty())
    {
        while (!strResult.IsEmpty() && strResult[strResult.GetLength() - 1] == '.')
            strResult = strResult.Left(strResult.GetLength() - 1);
        strResult += bTemplate ? ".kqt" : ".kqv";
    }
    if (strResult.FindOneOf("\\:") >= 0)
        return strResult;
    if (bTemplate)
        return strWithSlash(strGetSetting(SETTING_SECTION_DIRECTORIES, nKeyTemplateFolder)) + strResult;
    const int nDot = strResult.ReverseFind('.');
    const CString strTitle = strResult.Left(nDot);
    return strWithSlash(strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_PROJECT)) + strTitle + "\\" + strResult;
}
