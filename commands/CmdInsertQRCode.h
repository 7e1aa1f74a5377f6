// "Insert QR Code": each clicked point gets a QR-code picture of 250 by
// 250 world units hanging from it to the right, until Escape.
#pragma once

#include "commands/RCommand.h"

class CCmdInsertQRCode : public CRCommand
{
    DECLARE_DYNAMIC(CCmdInsertQRCode)
public:
    explicit CCmdInsertQRCode(UINT nId);

    void vOnEscape() override;
    void vOnExecute() override { vDo(); }
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
};
