/*
 * Supplies the application object, the shared dialog templates and the fixture behind the dialog
 * tests. SetUp loads the templates on first use, makes them the current resources again for each
 * test, then installs and resets the test driver. TearDown fails a test whose driver met something
 * unexpected. The INI helpers work on one settings file under the fixture's root folder.
 */
#include "DialogsTestSupport.h"

#include "app/KapApp.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/ui/WinResource.h"

CKapApp theDialogsTestApp;

namespace {
const char* kDialogsScript = R"(
dialog 9101 "Anchors" resizable width 300 height 200
  list 9111 lines 6
  separator 9112
  row
    check 9113 "&Keep"
    stretch
    button 9114 "&Apply"
  end
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end

dialog 9131 "Options" child
  check 9141 "&Colour"
  check 9142 "&Dimensions" 3state
  edit 9144 hidden
end

dialog 9132 "More" child
  check 9143 "&Centre line"
end

dialog 9133 "Last" child
  edit 9145
end

strings
  62208 "Cancel"
  62941 "Apply"
  63115 "&Next >"
  63116 "< &Back"
  63117 "&Finish"
end

dialog 9102 "Fixed"
  text 9121 "Plain"
  edit 9122 hidden
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end
)";
} // namespace

HINSTANCE DialogsTestResources()
{
    static HINSTANCE h = nullptr;
    // A failed load leaves the handle null, so the next call tries again.
    if (!h)
    {
        char err[512] = {};
        h = KvLoadResourceScript("dialogstest", kDialogsScript, err, sizeof(err));
        EXPECT_NE(h, nullptr) << err;
    }
    // Other tests of this program switch to templates of their own.
    AfxSetResourceHandle(h);
    return h;
}

void DialogsTest::SetUp()
{
    RuntimeDrivesTest::SetUp();
    DialogsTestResources();
    CKvTestDriver::Install();
    CKvTestDriver::Reset();
}

void DialogsTest::TearDown()
{
    std::vector<std::string> unexpected = CKvTestDriver::Unexpected();
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(unexpected.empty()) << unexpected.front();
    CKvTestDriver::Reset();
    RuntimeDrivesTest::TearDown();
}

std::string DialogsTest::AppIniText() const
{
    return ReadHostFile(m_root / "drives" / "c" / "settings" / "KapViewer.ini");
}

void DialogsTest::WriteAppIni(const std::string& strText) const
{
    WriteHostFile(m_root / "drives" / "c" / "settings" / "KapViewer.ini", strText);
}
