// The "Top hat" page: how a top hat is fixed on the truss below it (lapped
// or scabbed) and its dimensions. In the truss settings it edits the
// project's defaults; in the truss property sheet the selected pairs.
#pragma once

#include "dialogs/GPicture.h"
#include "dialogs/RPropPage.h"
#include "platform/afx/AfxColl.h"
#include "views/ParsedEdit.h"

class CRTrussTopHat : public CRPropPage
{
public:
    enum { IDD = 432, IDC_LAPPED = 1026, IDC_SCABBED = 1027, IDC_MAX_HEIGHT = 1000, IDC_LAP = 1001, IDC_SCAB = 1002,
           IDC_REDUCTION = 1003, IDC_RISE = 1321, IDC_OVERHANG = 2400, IDC_PICTURE = 1205, IDC_MAX_HEIGHT_LABEL = 1193 };
    CRTrussTopHat();

    BOOL OnInitDialog() override;
    void OnOK() override;
    // The picture of the fixing and the dimension that goes with it.
    void vOnFixingChange();

    // 1: the project's defaults; 0: the pairs of the truss sheet.
    int m_nMode = 0;
    // The truss sheet's top-hat pairs (not owned).
    CObArray m_aPairs;

protected:
    afx_msg void OnFixing();
    DECLARE_MESSAGE_MAP()

private:
    CGPicture m_picture;
    CParsedEdit m_aEdits[5];
};
