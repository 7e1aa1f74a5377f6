/*
 * Lists the files that fit a one-star pattern and cuts the fixed head and tail off each name.
 */
#include "runtime/WildcardMatches.h"

#include "platform/afx/AfxColl.h"
#include "project/SettingsResolver.h"
#include "runtime/FindFile.h"

void vListWildcardMatchesIn(const CString& strFolder, const CString& strPattern, CStringArray& aMatches)
{
    const int nStar = strPattern.Find('*');
    if (nStar < 0)
        return;
    const int nHead = nStar;
    const int nTail = strPattern.GetLength() - nStar - 1;
    CString strPath = strFolder;
    if (!strPath.IsEmpty() && strPath[strPath.GetLength() - 1] != '\\')
        strPath += '\\';
    CGFindFile find(strPath + strPattern);
    CString strName;
    while (find.bFindNext(strName))
    {
        // Keeps the length given to Mid from going negative. With "a*.txt" the head is 1 and the
        // tail 4, so "abc.txt" yields "bc".
        if (strName.GetLength() < nHead + nTail)
            continue;
        aMatches.Add(strName.Mid(nHead, strName.GetLength() - nHead - nTail));
    }
}

void vListWildcardMatches(const CString& strPattern, CStringArray& aMatches)
{
    vListWildcardMatchesIn(strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_SYSTEM), strPattern, aMatches);
}
