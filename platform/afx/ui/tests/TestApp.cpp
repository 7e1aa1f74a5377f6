#include "TestApp.h"

#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinResource.h"

#include <gtest/gtest.h>

CTestApp theTestApp;

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_THREAD_MESSAGE(WM_APP + 7, OnThreadPing)
END_MESSAGE_MAP()

void CTestApp::OnThreadPing(WPARAM wParam, LPARAM)
{
    ++m_nThreadMessages;
    m_lastThreadParam = wParam;
}

namespace {
const char* kScript = R"(
string 5001 "Enter a name."
string 5002 "Test text with %1 and %2"

dialog 7001 "Person"
  label 1001 "&Name:"
  edit 1002
  label 1003 "&Age:"
  edit 1004 number
  label 1013 "&Height:"
  edit 1014
  check 1005 "&Active"
  check 1006 "&Maybe" 3state
  group "Kind"
    radio 1007 "&Roof"
    radio 1008 "&Floor"
    radio 1009 "&Wall"
  end
  label 1010 "&Colour:"
  droplist 1011
  list 1012 lines 3
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end

dialog 7002 "Inner"
  text 1101 "Nested"
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end

dialog 7004 "Page" resizable width 300 height 200
  stretch
  buttons
    button 2 "&Close"
  end
end

dialog 7003 "Outer"
  button 1201 "&Open inner..."
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end

dialog 7301 "General" child
  label 1301 "&Title:"
  edit 1302
end

dialog 7302 "Details" child width 260 height 120
  check 1303 "&Detailed"
end

dialog 7401 "Controls"
  listctrl 1401 lines 5
  tree 1402 lines 5
  row
    edit 1403 chars 6
    spin 1404
  end
  combo 1405 sort
  slider 1406
  progress 1407
  tab 1408
end

dialog 7402 "Mail"
  check 1501 "&Viewer file"
  overlay
    column
      check 1502 "&Roof layout"
      check 1503 "&Truss files"
      check 1504 "&Design results"
    end
    column
      check 1505 "&Background objects"
    end
  end
  check 1506 "&Lock printing"
end

menu 7100
  popup "&File"
    item 7101 "&Open...\tCtrl+O"
    separator
    popup "&Recent"
      item 7102 "One" grayed
    end
  end
  item 7103 "&Help" checked
end

accelerators 7200
  Ctrl+O 7101
  Shift+F5 7104
  "x" 7105
end
)";
} // namespace

HINSTANCE TestResources()
{
    static HINSTANCE h = nullptr;
    if (!h) {
        char err[256] = {};
        h = KvLoadResourceScript("test", kScript, err, sizeof(err));
        EXPECT_NE(h, nullptr) << err;
        AfxSetResourceHandle(h);
    }
    return h;
}

void DriverTest::SetUp()
{
    TestResources();
    CKvTestDriver::Install();
    CKvTestDriver::Reset();
}

void DriverTest::TearDown()
{
    auto u = CKvTestDriver::Unexpected();
    EXPECT_TRUE(u.empty()) << u.front();
    CKvTestDriver::Reset();
}
