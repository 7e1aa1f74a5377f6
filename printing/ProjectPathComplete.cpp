/*
 * Turns a typed name into a full path by splitting it, filling in what is missing and joining it
 * again. The folder comes from the directory settings and the extension from the file filter text,
 * each only where the name has none. A text without a title is returned trimmed and otherwise
 * unchanged.
 */
#include "printing/ProjectPathComplete.h"

#include "printing/PathHelpers.h"
#include "project/SettingsResolver.h"

namespace kvpathcomplete
{
const short nKeyTemplateFolder = 4;
const UINT nIdsProjectFilter = 62420;
const UINT nIdsTemplateFilter = 62425;

CString strWithSlash(const CString& strFolder)
{
    if (strFolder.IsEmpty() || strFolder[strFolder.GetLength() - 1] == '\\')
        return strFolder;
    return strFolder + "\\";
}
} // namespace kvpathcomplete

CString strCompleteProjectPath(int nMode, const CString& strPath)
{
    using namespace kvpathcomplete;
    CString strTrimmed = strPath;
    strTrimmed.Trim();
    CString strFolder, strTitle, strExtension;
    vSplitPath(strTrimmed, strFolder, strTitle, strExtension);
    if (strTitle.IsEmpty())
        return strTrimmed;
    const bool bKnownMode = nMode == PATH_COMPLETE_PROJECT || nMode == PATH_COMPLETE_TEMPLATE;
    if (strFolder.IsEmpty())
    {
        if (bKnownMode)
            strFolder = strWithSlash(strGetSetting(SETTING_SECTION_DIRECTORIES, nMode == PATH_COMPLETE_PROJECT
                                                                                   ? short(SETTING_KEY_PROJECT)
                                                                                   : nKeyTemplateFolder));
        // The sub-folder is added here or further down, not twice, as one place needs an extension
        // and the other needs none. With the project folder C:\Proj, "House1" becomes
        // C:\Proj\House1\House1.kqv.
        if (!strExtension.IsEmpty() && nMode != PATH_COMPLETE_TEMPLATE)
            strFolder += strTitle + "\\";
    }
    if (strExtension.IsEmpty())
    {
        if (bKnownMode)
        {
            CString strFilter;
            strFilter.LoadString(nMode == PATH_COMPLETE_PROJECT ? nIdsProjectFilter : nIdsTemplateFilter);
            // The filter text must end with the three letters of the extension.
            strExtension = strFilter.Right(3);
        }
        if (nMode != PATH_COMPLETE_TEMPLATE)
            strFolder += strTitle + "\\";
    }
    return strFolder + strTitle + "." + strExtension;
}
