#include "runtime/FindFile.h"

#include <cstring>

CGFindFile::CGFindFile(LPCTSTR lpszPattern) { vStart(lpszPattern); }

CGFindFile::CGFindFile() {}

CGFindFile::~CGFindFile() { vClose(); }

void CGFindFile::vClose()
{
    if (m_hFind != INVALID_HANDLE_VALUE)
        FindClose(m_hFind);
    m_hFind = INVALID_HANDLE_VALUE;
}

void CGFindFile::vStart(LPCTSTR lpszPattern) { m_hFind = FindFirstFile(lpszPattern, &m_data); }

void CGFindFile::vFindFirst(LPCTSTR lpszPattern)
{
    vClose();
    CString strPattern = lpszPattern;
    int nSlash = strPattern.ReverseFind('\\');
    m_strFolder = nSlash >= 0 ? strPattern.Left(nSlash) : CString();
    vStart(lpszPattern);
}

bool CGFindFile::bIsDotEntry() const
{
    return bIsOpen() && (std::strcmp(m_data.cFileName, ".") == 0 || std::strcmp(m_data.cFileName, "..") == 0);
}

bool CGFindFile::bSkip() const
{
    return !bIsOpen() || bIsDotEntry() || (m_bSkipDirs && bIsDirectory());
}

bool CGFindDir::bSkip() const { return !bIsOpen() || bIsDotEntry() || !bIsDirectory(); }

bool CGFindFile::bFindNext(CString& strName, CString* pstrPath)
{
    if (!bIsOpen())
        return false;
    while (bSkip())
    {
        if (!FindNextFile(m_hFind, &m_data))
        {
            vClose();
            return false;
        }
    }
    strName = m_data.cFileName;
    if (pstrPath)
        *pstrPath = m_strFolder + "\\" + strName;
    // Looking ahead now lets bIsOpen tell whether another entry waits.
    if (!FindNextFile(m_hFind, &m_data))
        vClose();
    return true;
}

bool bIsFolderEmpty(LPCTSTR lpszFolder)
{
    CGFindFile find;
    find.vSetSkipDirs(0);
    find.vFindFirst(CString(lpszFolder) + "\\*");
    CString strName;
    return !find.bFindNext(strName);
}
