// The output colour of the selected objects, from the object context menu.
#pragma once

#include "printing/RPrintColorDlg.h"

class CRChooseColorDlg : public CRPrintColorDlg
{
public:
    enum { IDD = 901, ID_COMMAND = 33191, IDR_OBJECT_MENU = 338 };

    explicit CRChooseColorDlg(const CRPrintColorPtrAr& aColors, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
};
