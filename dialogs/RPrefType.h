// The wall types page of the roof settings: the project's wall types as the
// sheet's working copies, a new one or changes to one through "Define wall
// type", and the wall archive read into the list or saved from it. Nothing
// reaches the project before the sheet's OK.
#pragma once

#include "dialogs/RPropPage.h"
#include "platform/afx/AfxColl.h"

class CRPrefWallTypeAr;
class CRWallType;
class CRWallTypeAr;

class CRPrefType : public CRPropPage
{
    DECLARE_DYNAMIC(CRPrefType)
public:
    enum {
        IDD = 243,
        IDC_TYPES = 1073,
        IDC_NEW = 1007,
        IDC_EDIT = 1008,
        IDC_READ_ARCHIVE = 1009,
        IDC_SAVE_ARCHIVE = 1010,
    };
    enum { IDS_ASK_REPLACE = 62286 };

    CRPrefType();

    BOOL OnInitDialog() override;

    void vOnNew();
    void vOnEdit();
    void vOnReadArchive();
    void vOnSaveArchive();
    // Wall types read from the archive join the list; one whose name the
    // list already has (in any letter case) replaces that entry's values
    // only when it differs and the user agrees. Takes the types read.
    void vTakeArchiveTypes(CRWallTypeAr& aRead);

    // Set by the sheet before the run: its working list, and the project's
    // wall type to select first (or none).
    CRPrefWallTypeAr* m_pTypes = nullptr;
    const CRWallType* m_pPreselected = nullptr;

protected:
    afx_msg void OnNew();
    afx_msg void OnEdit();
    afx_msg void OnReadArchive();
    afx_msg void OnSaveArchive();
    afx_msg void OnSelChange();
    DECLARE_MESSAGE_MAP()

private:
    int nFindName(const CString& strName) const;
    void vGetNames(CStringArray& aNames, int nExcept) const;
    void vFillList(int nSelect);
    void vEnableButtons();
};
