// The File menu's list of recent projects: each entry shown by its project
// folder relative to the project folder setting, numbered 1 to 9 and 0,
// and entries whose file is gone dropped when the menu is next shown.
#pragma once

#include "platform/afx/ui/AfxDocTemplate.h"

class CRRecentFileList : public CRecentFileList
{
public:
    CRRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize, int nMaxDispLen = 30);
    ~CRRecentFileList() override;

    void UpdateMenu(CCmdUI* pCmdUI) override;
    // The text of entry i; false for an empty entry. The project folder
    // ends with one "\".
    bool bGetDisplayName(int nIndex, const CString& strProjectFolder, CString& strDisplay) const;
};
