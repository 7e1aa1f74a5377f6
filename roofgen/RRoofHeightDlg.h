// The two small dialogs that compute a roof surface's z-level from its
// slope and the measures at the wall: relative (dialog 370, also the
// "adjust" form) and absolute (dialog 384).
#pragma once

#include "dialogs/GDlgHelp.h"
#include "dialogs/GPicture.h"

// The z-level of a surface of slope a whose heel b is measured square to the
// slope, c horizontally in from the wall whose top is d.
double dComputeZLevel(double a, double b, double c, double d);

class CRRoofHeightDlg : public CRDialog
{
public:
    enum { IDD = 370, MODE_RELATIVE = 0, MODE_ADJUST = 1 };
    CRRoofHeightDlg(short nDimId, int nMode, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    double m_dSlope = 0.0;
    double m_dDistance = 0.0;
    double m_dHeel = 0.0;
    double m_dLevel = 0.0;
    CString m_strResult;
    CGPicture m_picture;
    short m_nDimId = 0;
    int m_nMode = MODE_RELATIVE;

protected:
    CRRoofHeightDlg(UINT nTemplate, CWnd* pParent);
    afx_msg void OnChangeValue();
    // The result for the four edits' values, the distance taken with the
    // sign given, shown selected.
    void vShowLevel(double dDistanceSign);
    DECLARE_MESSAGE_MAP()
};

class CRRoofHeightAbsDlg : public CRRoofHeightDlg
{
public:
    enum { IDD = 384 };
    explicit CRRoofHeightAbsDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    // The distance is measured out from the wall.
    afx_msg void OnChangeValue();
    DECLARE_MESSAGE_MAP()
};
