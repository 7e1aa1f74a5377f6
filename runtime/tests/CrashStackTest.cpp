// The crash record's second stack excerpt follows the frame chain and ends
// where the framework's window procedure called into the program.
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinCrash.h"
#include "runtime/CrashLog.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// The drive fixture gives each test a C: drive in a host folder, so the log is written under a
// drive path and read back through DrivePath.
class CrashStackTest : public RuntimeDrivesTest
{
};

TEST_F(CrashStackTest, SecondExcerptStopsAtTheFrameworkWindowProcedure)
{
    // The address of the framework's window procedure is the mark at which the second excerpt has
    // to end, so the test takes it from the running program instead of fixing a number.
    const auto nWndProc = reinterpret_cast<uint64_t>(&AfxWndProc);
    // Frames of (next frame, return address), ascending as a stack is.
    alignas(16) uint64_t aFrames[8] = {};
    // Each pair links to the next one two elements on: 0 leads to 2, 2 to 4 and 4 to 6. The last
    // pair stays zero, so the chain has an end even for a walk that does not stop at the window
    // procedure.
    aFrames[0] = reinterpret_cast<uint64_t>(&aFrames[2]);
    aFrames[1] = 0x11110;
    aFrames[2] = reinterpret_cast<uint64_t>(&aFrames[4]);
    // A return address lies inside the calling function, not at its start, so the mark is placed
    // 20 bytes past the entry of the procedure.
    aFrames[3] = nWndProc + 20;
    aFrames[4] = reinterpret_cast<uint64_t>(&aFrames[6]);
    aFrames[5] = 0x33330;
    CONTEXT ctx {};
    ctx.Rip = 0x7770;
    // The walk begins at Rbp, which must point to the first pair. Rip is no part of the chain and
    // is expected as the top entry of the excerpt.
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
    // The framework address is known only at run time, so it is formatted with the same width of
    // 17 as the stack lines to make the search text match a whole field.
    std::snprintf(szFramework, sizeof(szFramework), "%17p", reinterpret_cast<void*>(nWndProc + 20));
    // The second excerpt holds 7770 from Rip and 11110 from the first pair. The entry inside the
    // window procedure is itself left out, and so is 33330, which lies beyond it.
    EXPECT_NE(strStack2.find("7770\n"), std::string::npos) << strStack2;
    EXPECT_NE(strStack2.find("11110\n"), std::string::npos) << strStack2;
    EXPECT_EQ(strStack2.find(szFramework), std::string::npos) << strStack2;
    EXPECT_EQ(strStack2.find("33330\n"), std::string::npos) << strStack2;
    // The first excerpt is not cut there.
    EXPECT_NE(strRecord.substr(0, nStack2).find("33330\n"), std::string::npos) << strRecord;
}


// The record is made without the C library's formatting, which may
// allocate; it must still read exactly as that formatting would make it.
TEST_F(CrashStackTest, RecordFieldsReadAsTheLibrarysFormatsWouldWriteThem)
{
    // One set of register values and one fault address; the text names the case in the trace when
    // a comparison fails.
    struct Case
    {
        const char* pszWhat;
        CONTEXT ctx;
        uint64_t nAddress;
    };
    // The cases cover both sides of the minimum field widths. A zero register is padded to eight
    // digits, while FFFFFFFFFFFFFFFF must come out with all sixteen, because a width in these
    // formats pads but does not cut.
    const Case aCases[] = {
        {"zero registers, null address", CONTEXT{}, 0},
        {"small values", CONTEXT{1, 0x22, 0x333, 0x4444, 0x5, 0x66, 0, 0, 0x7, 0x202, 0x33, 0, 0x2b, 0, 0, 0}, 0x401000},
        {"full widths",
         CONTEXT{0xFFFFFFFFFFFFFFFFull, 0x123456789ABCDEF0ull, 0x8000000000000000ull, 0x00000000FFFFFFFFull,
                 0x100000000ull, 0xDEADBEEFull, 0x7FFC12345670ull, 0x7FFC12345600ull, 0x55555555A000ull, 0xFFFFFFFFu,
                 0xFFFF, 0x1, 0x10, 0x100, 0x1000, 0xABCD},
         0x7F0123456789ull},
    };
    std::filesystem::create_directories(DrivePath("c/kv"));
    const std::filesystem::path log = DrivePath("c/kv/fields.log");
    vSetLogFilePath("C:\\kv\\fields.log", "25.231.0");
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        // The comparisons below use fixed offsets from the start of the file, so the record of the
        // previous case has to be gone before the next one is written.
        std::filesystem::remove(log);
        EXCEPTION_RECORD rec {};
        rec.ExceptionCode = EXCEPTION_INT_DIVIDE_BY_ZERO;
        rec.ExceptionAddress = reinterpret_cast<void*>(c.nAddress);
        // The exception pointers need a context that can be written to, and the table is constant,
        // so each case works on a copy.
        CONTEXT ctx = c.ctx;
        EXCEPTION_POINTERS pointers {&rec, &ctx};
        MSG msg {};
        // The message fields are taken from the registers of the case, so they vary in width too.
        // The window handle is kept to its low 20 bits, which gives values of up to five digits
        // against a minimum of four.
        msg.hwnd = reinterpret_cast<HWND>(uintptr_t(c.ctx.Rcx & 0xFFFFF));
        msg.message = 0x111;
        msg.wParam = WPARAM(c.ctx.Rax);
        msg.lParam = LPARAM(c.ctx.Rdx);
        vLogCrash(&pointers, &msg);
        const std::string strRecord = ReadHostFile(log);

        char szExpected[1024];
        std::snprintf(szExpected, sizeof szExpected,
                      ";   Ver: 25.231.0;   Code: %x\n"
                      "HWND\t0x%04llx\nmsg\t0x%04x\twParam\t0x%08llx\tlParam\t0x%08llx\n"
                      "Address: %p\n"
                      "EAX=%08llX  EBX=%08llX  ECX=%08llX  EDX=%08llX  ESI=%08llX\n"
                      "EDI=%08llX  EBP=%08llX  ESP=%08llX  EIP=%08llX  FLG=%08X\n"
                      "CS=%04X   DS=%04X  SS=%04X  ES=%04X   FS=%04X  GS=%04X\n"
                      "Stack:\n%17p\n",
                      unsigned(rec.ExceptionCode), (unsigned long long)(uintptr_t)msg.hwnd, msg.message,
                      (unsigned long long)msg.wParam, (unsigned long long)msg.lParam, rec.ExceptionAddress,
                      (unsigned long long)ctx.Rax, (unsigned long long)ctx.Rbx, (unsigned long long)ctx.Rcx,
                      (unsigned long long)ctx.Rdx, (unsigned long long)ctx.Rsi, (unsigned long long)ctx.Rdi,
                      (unsigned long long)ctx.Rbp, (unsigned long long)ctx.Rsp, (unsigned long long)ctx.Rip,
                      unsigned(ctx.EFlags), unsigned(ctx.SegCs), unsigned(ctx.SegDs), unsigned(ctx.SegSs),
                      unsigned(ctx.SegEs), unsigned(ctx.SegFs), unsigned(ctx.SegGs),
                      reinterpret_cast<void*>(ctx.Rip));
        // The head is 17 characters long: the date with its comma and blank takes 12, and the
        // remaining five are not compared. The size check must come first, as substr throws when
        // the start lies past the end.
        ASSERT_GT(strRecord.size(), 17u) << strRecord;
        // The comparison ends with the first stack line, which is Rip; what follows in the record
        // is outside this test.
        EXPECT_EQ(strRecord.substr(17, std::strlen(szExpected)), szExpected);
        // The head is the local time as the log has always written it.
        const CString strNow = strFormatTime(int64_t(time(nullptr)), "%d/%m/%Y, ");
        EXPECT_EQ(strRecord.substr(0, 12), std::string(strNow)) << strRecord;
    }
}

} // namespace
