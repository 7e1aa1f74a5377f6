// The two values of the overhang calculation: a cantilever and a top chord
// depth, in millimetres.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "views/ParsedEdit.h"

class CREqualCantDlg : public CRDialog
{
public:
    explicit CREqualCantDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strCantilever;
    double m_dTopChordDepth = 0.0;

    // Digits, a point and a minus sign.
    static constexpr WORD nValueKind = 161;
    static constexpr int nShownDecimals = 2;
    CParsedEdit m_editCantilever;
    CParsedEdit m_editDepth;
};
