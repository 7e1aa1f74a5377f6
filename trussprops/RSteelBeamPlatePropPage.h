// The "Steel beam wall plate" page: whether a timber wall plate sits on the
// steel beams, its size, the edge of the beam it is placed at and its
// sideways adjustment. It edits a list of plate records at once: those of
// the chosen steel beams in the truss sheet, or the project's default plate.
#pragma once

#include "dialogs/GPicture.h"
#include "dialogs/RPropPage.h"
#include "loads/RSteelBeamPlate.h"
#include "mainframe/PObBaseAr.h"
#include "views/ParsedEdit.h"

class CRSteelBeamPlatePropPage : public CRPropPage
{
public:
    enum { IDD = 3067, IDC_ACTIVE = 1151, IDC_REFERENCE = 1132, IDC_ADJUST = 1093, IDC_HEIGHT = 1203,
           IDC_WIDTH = 1477, IDC_PICTURE = 1048 };
    // The records are added to the page's list; the page does not own them.
    explicit CRSteelBeamPlatePropPage(const CPBaseAr<CRSteelBeamPlate*>& aPlates);

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Every record of the list takes the value through the setter.
    void vApplyToAll(double dValue, void (CRSteelBeamPlate::*pfnSet)(double));

    CPBaseAr<CRSteelBeamPlate*> m_aPlates;

protected:
    // The other controls are of use unless the plate is switched off.
    afx_msg void vOnActive();
    afx_msg void vOnReference();
    DECLARE_MESSAGE_MAP()

private:
    CParsedEdit m_editAdjust;
    CParsedEdit m_editWidth;
    CParsedEdit m_editHeight;
    CGPicture m_picture;
};
