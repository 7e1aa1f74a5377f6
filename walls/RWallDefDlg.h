// "Define wall type": a new wall type or changes to one: name, kind, the
// bearing layer or a cavity wall with two, construction, support, texture,
// colour and wall plate depth.
#pragma once

#include "dialogs/IconComboBox.h"
#include "platform/afx/AfxColl.h"
#include "printing/RPrintColorDlg.h"
#include "views/ParsedEdit.h"
#include "walls/RDynamicWallPicture.h"

class CRWallType;
class CRWallTypeAr;

class CRWallDefDlg : public CRPrintColorDlg
{
public:
    enum { IDD = 231 };
    enum {
        IDC_NAME = 1000, IDC_KIND = 1111, IDC_CONSTRUCTION = 2380, IDC_MASONRY = 2381, IDC_CAVITY = 1323,
        IDC_CAVITY_CONSTRUCTION = 2382, IDC_CAVITY_MASONRY = 2383, IDC_WIDTH = 1001, IDC_GAP0 = 1003,
        IDC_THICKNESS0 = 1002, IDC_GAP1 = 1321, IDC_THICKNESS1 = 1322, IDC_SUPPORT = 1327, IDC_PLATE_DEPTH = 2386,
        IDC_TEXTURE = 1384, IDC_SCALE = 1145, IDC_PICTURE_BUTTON = 1057, IDC_OUTSIDE_ONE = 1272,
        IDC_OUTSIDE_CAVITY = 1273, IDC_PICTURE_FRAME = 1587,
    };
    enum { IDS_KINDS = 64324, IDS_CONSTRUCTIONS = 61010, IDS_DEFAULT_TEXTURE = 64292, IDS_DUPLICATE = 62272 };

    explicit CRWallDefDlg(CWnd* pParentWnd = nullptr);
    // A new type made by OK that the caller did not take.
    ~CRWallDefDlg() override;

    void vSetWallType(CRWallType* pType);
    CRWallType* pGetWallType() const { return m_pWallType; }
    // The caller owns the new type from now on.
    CRWallType* pTakeNewType();
    void vSetUsedNames(const CStringArray& aNames);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    void vOnCavityChange();
    void vOnTextureChange();
    void vOnTypeChange();
    // The section picture follows the kind, the cavity, the support and
    // the widths typed.
    afx_msg void vUpdatePicture();

    CString m_strName;
    CString m_strTexture;
    double m_dWidth = 0.0;
    double m_dGap0 = 0.0;
    double m_dThickness0 = 0.0;
    double m_dGap1 = 0.0;
    double m_dThickness1 = 0.0;
    double m_dPlateDepth;
    int m_nKind = 0;
    int m_bCavity = 0;
    int m_bSupport = 1;
    int m_nConstruction = 0;
    int m_nCavityConstruction = 0;
    int m_bMasonry = 0;
    int m_bCavityMasonry = 0;
    int m_nTextureFactor = 0;
    bool m_bNewType = true;

protected:
    afx_msg void OnCavity();
    afx_msg void OnTexture();
    afx_msg void OnKind();
    DECLARE_MESSAGE_MAP()

private:
    CRWallType* m_pWallType = nullptr;
    bool m_bOwnsType = false;
    CStringArray m_aUsedNames;
    CString m_strOpenName;
    CRImageCombo m_comboTexture;
    // Width, inside gap and first layer: lengths only, refused as typed.
    CParsedEdit m_aLengthEdits[3];
    CRDynamicWallPicture m_picture;
};

// The print colour records of the wall types, for a colour dialog.
void vCollectWallTypeColors(const CRWallTypeAr& aTypes, CRPrintColorPtrAr& aColors);
