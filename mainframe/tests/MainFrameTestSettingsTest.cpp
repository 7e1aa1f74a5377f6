// The main frame reads its test flags and trace settings when it is made,
// and owns the trace settings and the mail request from then on.
#include "mainframe/MainFrame.h"
#include "runtime/tests/RuntimeTestSupport.h"

namespace {

class MainFrameTestSettingsTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
    }
};

TEST_F(MainFrameTestSettingsTest, FlagsAndTraceSettingsComeFromSectionTest)
{
    WriteHostFile(DrivePath("c/kv/trace.txt"), "old lines\n");
    WriteHostFile(DrivePath("c/settings/KapViewer.ini"),
                  "[Test]\r\nFlag=3,7:5,12:-2\r\nFile2=C:\\kv\\trace.txt\r\nUnit=4\r\nLevel=2\r\n");
    CMainFrame frame;
    EXPECT_EQ(frame.m_TestFlags.nGet(3), 1);
    EXPECT_EQ(frame.m_TestFlags.nGet(7), 5);
    EXPECT_EQ(frame.m_TestFlags.nGet(12), -2);
    EXPECT_EQ(frame.m_TestFlags.nGet(4), 0);
    EXPECT_EQ(frame.m_traceSettings.m_nUnit, CRTraceSettings::UNIT_FILE);
    EXPECT_EQ(frame.m_traceSettings.m_nLevel, 2);
    EXPECT_EQ(frame.m_traceSettings.m_strFile, CString("C:\\kv\\trace.txt"));
    // With the file unit the trace starts empty.
    EXPECT_EQ(ReadHostFile(DrivePath("c/kv/trace.txt")), "");
    EXPECT_EQ(CRTestFlags::pOfWindow(&frame), &frame.m_TestFlags);
    EXPECT_EQ(frame.m_PendingMailJob.m_nState, CPendingMailJob::nNone);
}

TEST_F(MainFrameTestSettingsTest, WithoutSettingsNothingIsTracedOrFlagged)
{
    CMainFrame frame;
    EXPECT_EQ(frame.m_traceSettings.m_nUnit, CRTraceSettings::UNIT_NONE);
    EXPECT_EQ(frame.m_TestFlags.nGet(3), 0);
}

} // namespace
