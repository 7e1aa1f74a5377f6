// Tests that put design-code files into the program's system folder on the
// test drives and make their own document current.
#pragma once

#include "runtime/tests/RuntimeTestSupport.h"

#include "app/KapDoc.h"

#include <string>

class SystemFolderTest : public RuntimeDrivesTest
{
protected:
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    void vWriteSystemFile(const std::string& strName, const std::string& strText)
    {
        WriteHostFile(DrivePath("c/kap/sys/" + strName), strText);
    }
};
