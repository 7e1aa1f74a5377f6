// The attic property page: the chipboard and plasterboard of an attic floor
// and the instantaneous deflection limit. A page built without a member
// holds the project's default board values.
#pragma once

#include "dialogs/RPropPage.h"
#include "views/ParsedEdit.h"

class CRTruss;
class CRTrussSheet;

class CRTrussAttic : public CRPropPage
{
public:
    CRTrussAttic();

    BOOL OnInitDialog() override;
    void OnOK() override;
    // What the page shows goes to the members: in settings mode, after the
    // user agrees, to every member of the project.
    void vAllocate();

    // Settings 146 to 148 are the chipboard's thickness, E-modulus and
    // density, 149 to 151 the plasterboard's; any other setting has no
    // valid value.
    static bool bIsValidAtticValue(short nValue, int nSetting);
    static int nGetDefault(int nSetting);

    // 1: the page edits the project's settings.
    int m_nMode = 0;
    int m_bChanged = 0;

protected:
    afx_msg void vOnPlasterActive();
    afx_msg void vOnLimitActive();
    afx_msg void vOnEditChange();
    afx_msg void OnApplyCommand();
    DECLARE_MESSAGE_MAP()

private:
    CRTrussSheet* pGetSheet() const;
    void vEnableApply(bool bEnable);
    int nGetEditShort(int nID);

    CParsedEdit m_aEdits[8];
};
