// "Overhang": the overhang of the selected roof surfaces and an amount to
// add to it. The command fills the overhang text (empty when the surfaces
// differ) and applies both texts after OK.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "views/ParsedEdit.h"

class CROverhangDlg : public CRDialog
{
public:
    enum { IDD = 599, IDC_OVERHANG = 1694, IDC_ADJUST = 1093 };
    // The command whose menu text titles the dialog, and the menu holding it.
    enum { ID_OVERHANG_COMMAND = 33160, IDR_OVERHANG_MENU = 288 };

    explicit CROverhangDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // A surface's overhang after OK: the typed overhang, or its own when the
    // field was left empty, plus the adjustment (empty reads as 0).
    double dGetNewOverhang(double dOwnOverhang) const;

    CString m_strOverhang;
    CString m_strAdjust;

private:
    CParsedEdit m_editOverhang;
    CParsedEdit m_editAdjust;
};
