// A project of the given path as the active document, the program's own
// resources and the test driver answering its dialogs and message boxes;
// anything left unanswered fails the test.
#pragma once

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "runtime/tests/RuntimeTestSupport.h"

class ForcedDocTest : public RuntimeDrivesTest
{
protected:
    explicit ForcedDocTest(const char* pszPathName) : m_pszPathName(pszPathName) {}
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        m_doc.SetPathName(m_pszPathName, FALSE);
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Reset();
        CKvTestDriver::Uninstall();
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    const char* m_pszPathName;
    CKapDoc m_doc;
};
