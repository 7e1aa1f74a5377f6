// The crash record's second stack excerpt follows the frame chain and ends
// where the framework's window procedure called into the program.
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinCrash.h"
#include "runtime/CrashLog.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <cstdint>

namespace {

class CrashStackTest : public RuntimeDrivesTest
{
};

TEST_F(CrashStackTest, SecondExcerptStopsAtTheFrameworkWindowProcedure)
{
    const auto nWndProc = reinterpret_cast<uint64_t>(&AfxWndProc);
    // Frames of (next frame, return address), ascending as a stack is.
    alignas(16) uint64_t aFrames[8] = {};
    aFrames[0] = reinterpret_cast<uint64_t>(&aFrames[2]);
    aFrames[1] = 0x11110;
    aFrames[2] = reinterpret_cast<uint64_t>(&aFrames[4]);
    aFrames[3] = nWndProc + 20;
    aFrames[4] = reinterpret_cast<uint64_t>(&aFrames[6]);
    aFrames[5] = 0x33330;
    CONTEXT ctx {};
    ctx.Rip = 0x7770;
    ctx.Rbp = reinterpret_cast<uint64_t>(&aFrames[0]);
    EXCEPTION_RECORD rec {};
    rec.ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
    EXCEPTION_POINTERS pointers {&rec, &ctx};

    std::filesystem::create_directories(DrivePath("c/kv"));
    const std::filesystem::path log = DrivePath("c/kv/kapviewer.log");
    vSetLogFilePath("C:\\kv\\kapviewer.log", "25.231.0");
    vLogCrash(&pointers, nullptr);
    const std::string strRecord = ReadHostFile(log);
    const size_t nStack2 = strRecord.find("Stack2:\n");
    ASSERT_NE(nStack2, std::string::npos) << strRecord;
    const std::string strStack2 = strRecord.substr(nStack2);
    char szFramework[32];
    std::snprintf(szFramework, sizeof(szFramework), "%17p", reinterpret_cast<void*>(nWndProc + 20));
    EXPECT_NE(strStack2.find("7770\n"), std::string::npos) << strStack2;
    EXPECT_NE(strStack2.find("11110\n"), std::string::npos) << strStack2;
    EXPECT_EQ(strStack2.find(szFramework), std::string::npos) << strStack2;
    EXPECT_EQ(strStack2.find("33330\n"), std::string::npos) << strStack2;
    // The first excerpt is not cut there.
    EXPECT_NE(strRecord.substr(0, nStack2).find("33330\n"), std::string::npos) << strRecord;
}

} // namespace
