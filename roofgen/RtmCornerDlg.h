// The left and right corner of the truss macro dialog's four corner
// options. An option box of the macro dialog in its third state means the
// option is used at one corner only; this dialog says which, and writes the
// choice back into the boxes.
#pragma once

#include "platform/afx/ui/AfxDialog.h"

class CRtmCornerDlg : public CDialog
{
public:
    enum { IDD = 547 };
    // Mono hip in corner, loose corner infill, use diagonal truss, eaves beam.
    enum { OPTION_COUNT = 4 };
    // Side codes of an option used at one corner.
    enum { SIDE_LEFT = 2, SIDE_RIGHT = 3 };

    CRtmCornerDlg();

    // The owning truss macro dialog; the side codes come from the project.
    void vAttach(CWnd* pOwner);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CWnd* m_pOwner = nullptr;
    short m_anSide[OPTION_COUNT] = {0, 0, 0, 0};

protected:
    afx_msg void OnLeftInfill();
    afx_msg void OnRightInfill();
    DECLARE_MESSAGE_MAP()

private:
    void vEnableSides();
    // The owner's box of the option from the two side boxes.
    void vWriteOption(int nOption);
};
