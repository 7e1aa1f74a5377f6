/*
 * Gives the window tests their shared surroundings: one application object, a module of string,
 * dialog, menu and accelerator templates, and the fixture for tests whose dialogs a driver
 * answers. The templates are one script text, which the first call of TestResources parses and
 * installs as the framework's resource handle, so tests can load them by number. DriverTest::SetUp
 * asks for that module before it prepares the driver; TearDown fails the test on anything the
 * driver holds as unexpected and resets it, so that one test's leftovers don't reach the next.
 */
#include "TestApp.h"

#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinResource.h"

#include <gtest/gtest.h>

// Built during static initialisation, before main runs, because the framework expects its one
// application object to exist by then.
CTestApp theTestApp;

// The ping is a thread message, posted with no window, so it is dispatched through the application
// object's map and not through a window's.
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_THREAD_MESSAGE(WM_APP + 7, OnThreadPing)
END_MESSAGE_MAP()

void CTestApp::OnThreadPing(WPARAM wParam, LPARAM)
{
    // The count tells a ping delivered twice from one delivered once; the parameter tells which
    // came last.
    ++m_nThreadMessages;
    m_lastThreadParam = wParam;
}

namespace {
// A raw string: the loader gets the backslash and the t in "&Open...\tCtrl+O" as two characters,
// not as a tab. A closing parenthesis followed directly by a quote would end the literal, so a
// caption may end in "(mm):" but can't end in the parenthesis itself.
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

dialog 7403 "Ends" child
  row
    column
      group 1273 "&End detail"
        row
          label 1274 "Left:"
          button 2290 "" ownerdraw width 60 height 40 notabstop
          droplist 1861 chars 10
        end
        row
          label 1275 "Right:"
          button 2291 "" ownerdraw width 60 height 40 notabstop
          droplist 1863 chars 10
        end
        label 1279 "Number of end verticals:"
        droplist 1959 chars 10
        label 3186 "Horn Distance (mm"
        edit 3183 chars 6
      end
      group 1272 "&End detail"
        check 1847 "&Symmetry"
        label 3185 "Horn Distance (mm"
        edit 3184 chars 6
      end
      group 1283 "End cut angle for rafter"
        label 1281 "Left:"
        droplist 1974 chars 10
        label 1282 "Right:"
        droplist 1975 chars 10
      end
      label 1830 "Metal web type:"
      droplist 1829 chars 14
      label 1277 "Z-level (mm):"
      edit 1819 chars 8
      check 2123 "EC5 vibration"
      overlay
        column
          label 1280 "Deflection limit (mm):"
          edit 1973 chars 6
        end
        column
          label 1288 "Deflection limit (l/x):"
          edit 2124 chars 6
        end
      end
      text 1295 "Wnet,fin"
      group 3245 "Instantaneous limit"
        check 3246 "Active"
        label 3247 "Lumaris (mm"
        edit 3244 chars 6
        label 33397 "Solid Trimmers (mm"
        edit 33396 chars 6
        label 3254 "Deflection limit (l/x):"
        edit 3253 chars 6
      end
      label 1296 "Max. floor vibration (%"
      edit 3204 chars 6
      stretch
    end
    column
      group 1289 "Chip board"
        label 1290 "&Thickness (mm):"
        edit 3193 chars 6
        label 1286 "&E-modulus:"
        edit 3194 chars 6
        label 1287 "&Density:"
        edit 3195 chars 6
        check 2080 "&Glued to joist"
      end
      group 1291 "Plasterboard"
        check 2119 "Active"
        label 1292 "&Thickness (mm):"
        edit 3196 chars 6
        label 1293 "&E-modulus:"
        edit 3197 chars 6
        label 1294 "&Density:"
        edit 3198 chars 6
      end
      text 1276 "Maximum timber width (mm):"
      label 3224 "1-ply:"
      edit 1123 chars 6
      label 1278 "2-ply:"
      edit 1919 chars 6
      group 3213 "T/C Supported"
        label 1284 "B/c inset(mm):"
        edit 1993 chars 6
        label 3214 "End web option"
        droplist 2196 chars 14
      end
      stretch
    end
    column
      label 3221 "SB span limit (mm"
      edit 2172 chars 6
      label 3222 "2 SB span limit"
      edit 2289 chars 6
      label 3223 "Web strengthening"
      combo 2208 sort chars 12
      label 3227 "Min. block thickness"
      edit 3225 chars 6
      label 3252 "Girder Fixing"
      combo 2998 sort chars 12
      check 3226 "Single chase vertical (plated"
      check 3243 "Plate All Verticals"
      check 2194 "Use Lumaris webs"
      label 2292 "Internal Bearing:"
      droplist 2202 chars 14
      check 2195 "Webs from bottom"
      check 2198 "Alternate Web"
      stretch
    end
  end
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
    // Stays null when the script can't be parsed, so the next call tries again and reports the
    // error again.
    static HINSTANCE h = nullptr;
    if (!h) {
        // Zeroed so that the failure message prints as an empty text if the loader writes nothing
        // into it.
        char err[256] = {};
        h = KvLoadResourceScript("test", kScript, err, sizeof(err));
        EXPECT_NE(h, nullptr) << err;
        // Later calls return the stored handle without coming here, so a test that sets another
        // resource handle must put this one back itself.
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
    // Taken before Reset, while the driver still holds this test's record. The streamed u.front()
    // is evaluated when the expectation fails, that is with at least one entry, so an empty list
    // is not read.
    auto u = CKvTestDriver::Unexpected();
    EXPECT_TRUE(u.empty()) << u.front();
    CKvTestDriver::Reset();
}
