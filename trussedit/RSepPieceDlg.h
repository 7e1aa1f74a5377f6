// The loose timber dialog: one grid row per piece that is not drawn but
// belongs on the batched cutting and picking bills.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "dialogs/GSpread.h"
#include "platform/afx/AfxTempl.h"

class CRPieceAr;

// The place of the value in the list; -1 when it is not there.
int iFindShort(const CArray<short, short>& aValues, short nValue);

class CRSepPieceDlg : public CRDialog
{
public:
    enum
    {
        IDD = 325,
        IDC_GRID = 1033,
        IDC_TIMES_ROOFS = 1555,
        IDC_DELETE = 1013,
    };
    CRSepPieceDlg(CRPieceAr* pPieces, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    afx_msg void OnDelete();
    afx_msg LRESULT lDataChange(WPARAM wParam, LPARAM lParam);

    CGSpread m_grid;
    // The member kinds of the timber series list, after "(none)".
    CArray<short, short> m_aKinds;

private:
    CRPieceAr* m_pPieces;
    DECLARE_MESSAGE_MAP()
};
