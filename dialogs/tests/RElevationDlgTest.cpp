// The elevation dialog hands its whole-degree angle in and out.
#include "ControlTestSupport.h"

#include "dialogs/RElevationDlg.h"
#include "platform/afx/ui/AfxTestDriver.h"

namespace {

// The dialog number 347 and the edit id 1309 are the ones the test answers with, so a change here
// must be made there too.
const char* kElevationScript = R"kvr(
dialog 347 "Elevation"
  text -1 "Specify angle for elevation:"
  edit 1309
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end
)kvr";

class ElevationDlgTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("elevation", kElevationScript);
    }
};

// One dialog object runs twice: 330 is shown and 90 comes back on OK, then 45 is typed and
// cancelled. The second run must leave 90, the value from the first.
TEST_F(ElevationDlgTest, TheAngleIsShownAndTakenBackOnlyOnOk)
{
    CRElevationDlg dlg;
    dlg.m_nAngle = 330;
    CKvTestDriver::AnswerDialog(347, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1309), CString("330"));
        s.SetText(1309, "90");
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nAngle, 90);

    CKvTestDriver::AnswerDialog(347, [&](CKvDialogScript& s) {
        s.SetText(1309, "45");
        s.Cancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_nAngle, 90);
}

} // namespace
