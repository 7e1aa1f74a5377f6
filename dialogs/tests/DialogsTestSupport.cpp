#include "DialogsTestSupport.h"

#include "app/KapApp.h"
#include "platform/afx/ui/AfxTestDriver.h"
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
