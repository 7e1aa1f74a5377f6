// The dialog with which the manual load transfer lets the user pick one
// support of a truss.
#pragma once

#include "core/GPoint.h"
#include "dialogs/GDlgHelp.h"
#include "platform/afx/AfxTempl.h"

class CRTruss;

// One support that a click of the manual load transfer offers.
struct CRSupportDlgData
{
    CRTruss* m_pSource = nullptr;
    CGPoint m_Pnt;
    int m_nIndex = 0;
    double m_dWidth = 0.0;
    // Null when no member takes the load now.
    CRTruss* m_pCarrier = nullptr;
    // The current transfer lives in the carrier's automatic list, not in the
    // source's manual one.
    BYTE m_bAutomatic = 0;
};
using CRSupportDlgDataAr = CArray<CRSupportDlgData, const CRSupportDlgData&>;

class CRSelectSupportDlg : public CRDialog
{
public:
    enum { IDD = 568, IDC_SUPPORTS = 1022 };
    CRSelectSupportDlg(const CRSupportDlgDataAr& aSupports, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Into the array; -1 when nothing was chosen.
    int m_nResult = -1;

private:
    const CRSupportDlgDataAr& m_aSupports;
};
