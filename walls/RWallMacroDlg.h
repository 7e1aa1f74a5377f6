// Dialog 245 "Wall macro": the four parametric wall shapes offered one at a
// time with their picture and dimensions, the wall type, the reference side
// and the upper edge of the walls they build. It also keeps the macros'
// dimensions in the project file and puts back their defaults.
#pragma once

#include "dialogs/GPicture.h"
#include "dialogs/GSpread.h"
#include "dialogs/GuideDlg.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxCtrl.h"

#include <memory>

class CArchive;
class CKapDoc;
class CRWallMacroBas;

class CRWallMacroDlg : public CGGuideDlg
{
public:
    enum { IDD = 245 };
    enum {
        IDC_GRID = 1037, IDC_PICTURE = 1063, IDC_SPIN = 1071, IDC_TYPE = 1064, IDC_EDIT_TYPES = 1571,
        IDC_TYPE_PICTURE = 1222, IDC_LEVEL = 1000, IDC_REMOVE_WALL = 1382,
        IDC_REF_INSIDE = 1067, IDC_REF_BEARING_INNER = 1068, IDC_REF_CENTRE = 1066, IDC_REF_BEARING_OUTER = 1069,
        IDC_REF_OUTSIDE = 1070,
    };

    explicit CRWallMacroDlg(CWnd* pParentWnd = nullptr);
    ~CRWallMacroDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // The macros' records of the project file.
    void Serialize(CArchive& ar) override;
    static void vResetDefaults(CKapDoc* pDoc);

    // After OK the shown macro, which the caller then owns; else null.
    CRWallMacroBas* pTakeMacro();
    void vCreateMacros(CKapDoc* pDoc);
    void vStepMacro(bool bForward);
    int nOnGridKey(UINT nKey);
    int nOnGridCheck();
    void vEnableFinish(bool bOn);
    void vFillTypeList(int nSelect);
    void vOnTypeChange();
    void vOnEditTypes();
    void vShowRemoveWall();
    CRWallMacroBas* pGetMacro(int i) const;

    int m_nMaxHouses = 0;
    short m_nMacroNr = 0;
    // The reference radio in tab order (0 to 4), -1 when none is ticked.
    int m_nRefIndex = -1;
    int m_nTypeIndex = -1;
    bool m_bBackAllowed = false;

protected:
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT lOnGridKey(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT lOnGridChange(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTypeChange();
    afx_msg void OnEditTypes();
    DECLARE_MESSAGE_MAP()

private:
    void vFillGrid();
    // The typed values, -1 for an empty cell.
    void vReadGrid(CArray<double, double>& aValues) const;
    bool bGridComplete() const;
    void vDeleteMacros(int nKeep);

    CGSpread m_grid;
    CSpinButtonCtrl m_spin;
    CGPicture m_picture;
    // The bitmaps the edit-types button and the type's section show.
    std::unique_ptr<CBitmap> m_pEditTypesBitmap;
    std::unique_ptr<CBitmap> m_pTypeBitmap;
    CObArray m_aMacros;
    CRWallMacroBas* m_pChosen = nullptr;
};
