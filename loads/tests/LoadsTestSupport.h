// A fixture for the load pages: fresh settings folders, the program's
// resources, the test driver and an active document.
#pragma once

#include <memory>

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/tests/RuntimeTestSupport.h"

class LoadsPageTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        m_doc = std::make_unique<CKapDoc>();
        vSetForcedDoc(m_doc.get());
    }
    void TearDown() override
    {
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Reset();
        vSetForcedDoc(nullptr);
        m_doc.reset();
        RuntimeDrivesTest::TearDown();
    }
    // The check state of a box on the running sheet's page.
    static UINT nCheck(CKvDialogScript& s, int nID)
    {
        CWnd* pBox = s.GetDialog()->GetDescendantWindow(nID);
        return pBox != nullptr ? (UINT)pBox->SendMessage(BM_GETCHECK) : (UINT)-1;
    }
    std::unique_ptr<CKapDoc> m_doc;
};
