// The recent-action list behind every log record, and the developer trace
// by unit and level.
#include "runtime/tests/RuntimeTestSupport.h"

#include <cstdio>
#include <unistd.h>

#include "core/GPoint.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinResource.h"
#include "runtime/CrashLog.h"
#include "runtime/DebugTrace.h"
#include "runtime/RecentActions.h"

namespace {

TEST(RecentActions, KeepsTheLastThirtyLinesOldestFirst)
{
    // With a limit of three, the fourth entry pushes out the oldest, "a".
    CGLimitList<CString> list(3);
    for (const char* psz : {"a", "b", "c", "d"})
        list.vAppend(psz);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetHead(), CString("b"));
    EXPECT_EQ(list.GetTail(), CString("d"));

    // The list is global to the program, so it is emptied before and after to keep other tests'
    // lines out.
    g_lstRecentActions.RemoveAll();
    // The low word of wParam is the command id and the high word the notification code; they are
    // written in that order, followed by lParam and the text.
    vAddRecentCommand("c", MAKEWPARAM(57601, 1), 7);
    vAddRecentChar('x');
    vAddRecentMessage("vCheckPlyChange, vStealFocus");
    // GetNext returns the entry and moves the position on, so these checks also fix the order.
    // Each entry carries its own line end, which the log record relies on when it joins them.
    POSITION pos = g_lstRecentActions.GetHeadPosition();
    EXPECT_EQ(g_lstRecentActions.GetNext(pos), CString("WM_COMMAND: 57601, 1;  7. c\n"));
    EXPECT_EQ(g_lstRecentActions.GetNext(pos), CString("x (120)\n"));
    EXPECT_EQ(g_lstRecentActions.GetNext(pos), CString("vCheckPlyChange, vStealFocus\n"));
    g_lstRecentActions.RemoveAll();
}

class RecordTest : public RuntimeDrivesTest
{
};

TEST_F(RecordTest, EveryRecordEndsWithTheRecentActions)
{
    g_lstRecentActions.RemoveAll();
    // One more line than the list keeps, so "step 1" is dropped and the record starts its list at
    // "step 2".
    for (int i = 1; i <= 31; ++i)
        vAddRecentMessage(CString("step ") + CString(std::to_string(i).c_str()));
    std::filesystem::create_directories(DrivePath("c/kv"));
    vSetLogFilePath("C:\\kv\\kapviewer.log", "1.0");
    CFileException error(CFileException::fileNotFound, -1, "C:\\x.kqp");
    vLogException(&error, "extra\n");
    g_lstRecentActions.RemoveAll();

    const std::string strLog = ReadHostFile(DrivePath("c/kv/kapviewer.log"));
    std::string strExpected = "extra\n";
    for (int i = 2; i <= 31; ++i)
        strExpected += "step " + std::to_string(i) + "\n";
    // Guards the subtraction below, which would wrap round on a log shorter than the expected
    // text. Only the tail is compared: the extra text followed directly by the thirty kept lines.
    ASSERT_GE(strLog.size(), strExpected.size());
    EXPECT_EQ(strLog.substr(strLog.size() - strExpected.size()), strExpected);

    // A log held open elsewhere gets nothing rather than a mixed record.
    CFile held;
    ASSERT_TRUE(held.Open("C:\\kv\\kapviewer.log", CFile::modeRead | CFile::shareExclusive));
    vLogException(&error, "lost\n");
    held.Close();
    EXPECT_EQ(ReadHostFile(DrivePath("c/kv/kapviewer.log")), strLog);
}

// Makes the fixture's window the main window, which tracing requires, and starts and ends each
// test with an empty trace buffer.
class TraceTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        m_app.m_pMainWnd = &m_frame;
        rGetTraceBuffer().RemoveAll();
    }
    void TearDown() override
    {
        // The trace keeps pointers to the frame and the settings, which belong to one test, so
        // they are detached before the next one runs.
        vAttachTraceFrame(nullptr, nullptr);
        vSetTraceBuffering(false);
        rGetTraceBuffer().RemoveAll();
        RuntimeDrivesTest::TearDown();
    }

    CWinApp m_app {"trace test"};
    CWnd m_frame;
};

TEST_F(TraceTest, FileUnitWritesLinesUpToTheFramesLevel)
{
    WriteHostFile(DrivePath("c/settings/KapViewer.ini"),
                  "[Test]\r\nUnit=4\r\nLevel=1\r\nFile2=C:\\trace\\kv.uts\r\n");
    WriteHostFile(DrivePath("c/trace/kv.uts"), "old run\n");
    CRTraceSettings settings;
    // Reading the settings also empties the trace file, so the old run's text is gone before a
    // line is written.
    settings.vReadAtFrameCreation();
    EXPECT_EQ(settings.m_nUnit, 4);
    EXPECT_EQ(settings.m_nLevel, 1);
    EXPECT_EQ(ReadHostFile(DrivePath("c/trace/kv.uts")), "");

    // Without an attached frame there are no settings to go by, and the line is dropped even at
    // level 0.
    vTrace(0, "before the frame");
    EXPECT_FALSE(bTracing(0));
    vAttachTraceFrame(&m_frame, &settings);
    // A line passes when its level is at most the setting's: with level 1, 0 and 1 are written and
    // 2 is dropped.
    vTrace(2, "too detailed");
    vTrace(1, "level one");
    EXPECT_FALSE(bTracing(2));
    EXPECT_TRUE(bTracing(1));
    {
        // Raises the level only until the end of this block; the check after it shows the old
        // level back.
        CRTraceLevelScope raised(2);
        EXPECT_TRUE(bTracing(2));
    }
    EXPECT_FALSE(bTracing(2));
    // A null format gives the default text with the class name and six decimals. A format of one's
    // own receives x, y and z as three doubles, and the second argument is the trace level.
    CGPoint(1.5, -2, 0).vDebugPrint(nullptr, 0);
    CGPoint(1, 2, 3).vDebugPrint("%.1f|%.1f|%.1f", 1);
    EXPECT_EQ(ReadHostFile(DrivePath("c/trace/kv.uts")),
              "level one\nCGPoint,  x=1.500000,  y=-2.000000,  z=0.000000\n1.0|2.0|3.0\n");

    // The developer dump collects its lines instead.
    vSetTraceBuffering(true);
    vTrace(0, "dumped");
    vSetTraceBuffering(false);
    // Switching the buffering off keeps what was collected, so it can be read afterwards.
    ASSERT_EQ(rGetTraceBuffer().GetSize(), 1);
    EXPECT_EQ(rGetTraceBuffer()[0], CString("dumped\n"));

    // Only while the frame is the thread's main window.
    CWnd other;
    m_app.m_pMainWnd = &other;
    vTrace(0, "another main window");
    EXPECT_FALSE(bTracing(0));
    m_app.m_pMainWnd = &m_frame;
    // The attached settings are used through the pointer, so this change takes effect without
    // attaching again.
    settings.m_nUnit = 3;
    vTrace(0, "unknown unit");
    EXPECT_FALSE(bTracing(0));
    EXPECT_EQ(rGetTraceBuffer().GetSize(), 1);
    EXPECT_EQ(ReadHostFile(DrivePath("c/trace/kv.uts")).find("unit"), std::string::npos);
}

TEST_F(TraceTest, DebuggerUnitAddsTheLineEnd)
{
    CRTraceSettings settings;
    settings.m_nUnit = CRTraceSettings::UNIT_DEBUGGER;
    settings.m_nLevel = 2;
    vAttachTraceFrame(&m_frame, &settings);

    // A writable array, because mkstemp replaces the X characters in place.
    char szPath[] = "/tmp/kvtraceXXXXXX";
    int iFile = mkstemp(szPath);
    // Text still buffered must go out to the real stderr before descriptor 2 is turned to the
    // file; the second flush below likewise precedes turning it back.
    fflush(stderr);
    int iSaved = dup(2);
    dup2(iFile, 2);
    // Set just around the one call, so that debugger output reaches stderr, where the test can
    // catch it.
    setenv("KAPVIEWER_DEBUG_OUTPUT", "1", 1);
    vTrace(2, "to the debugger");
    unsetenv("KAPVIEWER_DEBUG_OUTPUT");
    fflush(stderr);
    dup2(iSaved, 2);
    close(iSaved);
    char szBuf[64] = {};
    // Read from offset 0 explicitly, since writing through the duplicated descriptor has moved the
    // shared file position to the end.
    ssize_t n = pread(iFile, szBuf, sizeof szBuf - 1, 0);
    close(iFile);
    unlink(szPath);
    EXPECT_EQ(std::string(szBuf, n > 0 ? size_t(n) : 0), "to the debugger\n");
}

} // namespace
