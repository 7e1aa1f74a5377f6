// Walks the entries of a folder that match a pattern, without "." and "..";
// files only unless asked for folders too.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/win32/WinFile.h"

class CGFindFile
{
public:
    // Starts at once; the folder stays empty, so a path asked for is "\" and
    // the name.
    explicit CGFindFile(LPCTSTR lpszPattern);
    CGFindFile();
    virtual ~CGFindFile();
    CGFindFile(const CGFindFile&) = delete;
    CGFindFile& operator=(const CGFindFile&) = delete;

    void vFindFirst(LPCTSTR lpszPattern);
    bool bFindNext(CString& strName, CString* pstrPath = nullptr);
    bool bIsOpen() const { return m_hFind != INVALID_HANDLE_VALUE; }
    void vSetSkipDirs(BYTE bSkip) { m_bSkipDirs = bSkip; }
    bool bIsDotEntry() const;
    virtual bool bSkip() const;

protected:
    bool bIsDirectory() const { return (m_data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    void vClose();
    void vStart(LPCTSTR lpszPattern);

    WIN32_FIND_DATA m_data {};
    HANDLE m_hFind = INVALID_HANDLE_VALUE;
    BYTE m_bSkipDirs = 1;
    CString m_strFolder;
};

class CGFindDir : public CGFindFile
{
public:
    explicit CGFindDir(LPCTSTR lpszPattern) : CGFindFile(lpszPattern) {}
    CGFindDir() = default;
    bool bSkip() const override;
};

bool bIsFolderEmpty(LPCTSTR lpszFolder);
