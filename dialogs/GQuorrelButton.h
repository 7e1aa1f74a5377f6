// The picture button on a wizard-step page that ends the wizard with Finish
// and starts the import of the outside wall-model tool, shown only while
// that tool is installed.
#pragma once

#include "dialogs/GPicture.h"

class CPropertyPage;
class CRPropPrefSheet;

// Whether the outside wall-model tool can be created and says it is ready.
bool bIsQuorrelAvailable();

class CGQuorrelButton : public CGPicture
{
public:
    CGQuorrelButton() = default;

    BOOL bAttach(UINT nID, CPropertyPage* pPage);

    CRPropPrefSheet* m_pSheet = nullptr;

protected:
    afx_msg void OnClicked();
    DECLARE_MESSAGE_MAP()
};
