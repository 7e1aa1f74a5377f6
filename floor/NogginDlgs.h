// The two noggin dialogs: distances, spacing and chord level of noggins
// between trusses or along load lines, and offset, level and type of the
// noggins along the walls. Both keep their last values in the project.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "views/ParsedEdit.h"

class CRNogginDlg : public CRDialog
{
public:
    enum { IDD = 977, IDC_FIRST = 1000, IDC_LAST = 1001, IDC_SPACING = 1002, IDC_LEVEL = 1022,
           IDC_LEVEL_LABEL = 1193 };
    // Without the level choice the level stays the project's.
    CRNogginDlg(CWnd* pParent, BOOL bChooseLevel);

    BOOL OnInitDialog() override;
    void OnOK() override;

    double m_dFirst = 0.0;
    double m_dLast = 0.0;
    double m_dSpacing = 600.0;
    short m_nLevel = 0;
    BYTE m_bChooseLevel = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CParsedEdit m_editFirst, m_editLast, m_editSpacing;
    CComboBox m_cbLevel;
};

class CRPerimeterNogginDlg : public CDialog
{
public:
    enum { IDD = 2078, IDC_OFFSET = 1000, IDC_LEVEL = 1022, IDC_TYPE = 1094 };
    explicit CRPerimeterNogginDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    double m_dOffset = 100.0;
    int m_nLevel = 0;
    // 0 noggins, 1 infill noggins next to metal-web joists.
    int m_nType = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CParsedEdit m_editOffset;
    CComboBox m_cbLevel, m_cbType;
};
