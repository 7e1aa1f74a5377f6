// The Infill Section page: spacing, directions, binder level and the attic
// members of the infill sections between trusses.
#pragma once

#include "dialogs/RPropPage.h"
#include "platform/afx/AfxTempl.h"
#include "views/ParsedEdit.h"

class CRInfillSection;

class CRSectionPage : public CRPropPage
{
public:
    CRSectionPage();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void vSetSections(const CArray<CRInfillSection*, CRInfillSection*>& aSections);

protected:
    afx_msg void vOnDirectionChange();
    DECLARE_MESSAGE_MAP()

private:
    CParsedEdit m_editSpacing;
    CParsedEdit m_editAtticSpacing;
    CArray<CRInfillSection*, CRInfillSection*> m_aSections;
};
