// The shell's start-up steps: version texts for the splash and About
// pictures, the places editor behind "&Customize...", and the end-user
// agreement that must be accepted before the program goes on.
#include "app/KapApp.h"
#include "dialogs/FileDialogEx.h"
#include "dialogs/SplashWnd.h"
#include "runtime/tests/DriverTestSupport.h"

namespace {

class StartShellTest : public RuntimeDriverTest
{
protected:
    CKapApp m_app;
};

TEST_F(StartShellTest, AcceptedAgreementLetsStartUpGoOnWithTheShellReady)
{
    CKvTestDriver::AnswerDialog(104, [](CKvDialogScript& s) { s.Click(6); });
    EXPECT_TRUE(m_app.bStartShell());
    EXPECT_EQ(strGetSplashVersion(), CString(" 25.231.3.0"));

    CKvTestDriver::AnswerDialog(969, [](CKvDialogScript& s) { s.Cancel(); });
    CFileDialogEx dlg(0, TRUE);
    dlg.OnCustomizePlaces();
    EXPECT_EQ(CKvTestDriver::DialogsShown().back(), 969u);

    // Once accepted the agreement is not asked again.
    EXPECT_TRUE(m_app.bStartShell());
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 2u);
}

TEST_F(StartShellTest, DecliningTheAgreementEndsStartUp)
{
    CKvTestDriver::AnswerDialog(104, [](CKvDialogScript& s) { s.Cancel(); });
    EXPECT_FALSE(m_app.bStartShell());
}

} // namespace
