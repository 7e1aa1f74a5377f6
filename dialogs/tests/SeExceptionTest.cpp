// Processor faults described for the user, the translator's two courses
// (throw, or log and end) and the drawing pass's guard.
#include "DialogsTestSupport.h"

#include "dialogs/SeException.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "runtime/CrashLog.h"

#include <cstring>

namespace {

// Feeds hand-built fault records to CSeException and vSeTranslator; no processor fault is raised.
// Make fills the fixture's one record and hands the exception a pointer to it, so a later Make
// changes the record behind an earlier exception too. The tests then follow a fault from its
// description through the message buffer and message box to the translator's throw or exit. The
// last two cover the drawing exceptions and the guard around a drawing pass.
class SeExceptionTest : public DialogsTest
{
protected:
    EXCEPTION_RECORD m_record {};
    CONTEXT m_context {};
    // Points at the two members above, so an exception made from it must not be used after the
    // fixture is gone.
    EXCEPTION_POINTERS m_pointers {&m_record, &m_context};
    CSeException Make(UINT nCode, uintptr_t nAddress)
    {
        m_record.ExceptionCode = nCode;
        m_record.ExceptionAddress = reinterpret_cast<PVOID>(nAddress);
        return CSeException(nCode, &m_pointers);
    }
};

TEST_F(SeExceptionTest, DescriptionNamesTheCodeAndAddressInLowerCaseHex)
{
    struct Case
    {
        UINT nCode;
        uintptr_t nAddress;
        const char* pszText;
        int nResult;
    };
    // Addresses are padded to eight digits: 0x4A3F10 becomes 0x004a3f10. A code without a known
    // name returns 0 and gives a fixed text with neither code nor address.
    const Case cases[] = {
        {0xC0000005u, 0x4A3F10, "Exception ACCESS_VIOLATION (0xc0000005) at address 0x004a3f10.", 1},
        {0xC0000094u, 0xABCDEF12, "Exception INT_DIVIDE_BY_ZERO (0xc0000094) at address 0xabcdef12.", 1},
        {0x80000001u, 0, "Exception GUARD_PAGE (0x80000001) at address 0x00000000.", 1},
        {0xC00000FDu, 0x10, "Exception STACK_OVERFLOW (0xc00000fd) at address 0x00000010.", 1},
        {0xE06D7363u, 0x1234, "Unknown exception.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        CSeException e = Make(c.nCode, c.nAddress);
        CString str;
        EXPECT_EQ(e.strGetDescription(str), c.nResult);
        EXPECT_EQ(str, CString(c.pszText));
    }
}

TEST_F(SeExceptionTest, ErrorMessageNeedsRoomForTheTerminator)
{
    CSeException e = Make(0xC0000005u, 0x4A3F10);
    CString strDescription;
    e.strGetDescription(strDescription);
    const UINT nLength = UINT(strDescription.GetLength());
    char buffer[128];
    // A value other than 0, so that the 0 found later must have been written by the call.
    UINT nHelp = 77;

    memset(buffer, 'x', sizeof buffer);
    // nLength leaves out the terminating zero, so this buffer is one character short. The call
    // then fails and leaves an empty string, not a cut-off description.
    EXPECT_FALSE(e.GetErrorMessage(buffer, nLength, &nHelp));
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(nHelp, 0u);

    EXPECT_TRUE(e.GetErrorMessage(buffer, nLength + 1, nullptr));
    EXPECT_EQ(CString(buffer), strDescription);
    EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CException)));
}

TEST_F(SeExceptionTest, ReportErrorShowsTheDescription)
{
    // The answer is set up before ReportError opens the box, and IDCANCEL must come back as its
    // result.
    CKvTestDriver::AnswerMessageBox("ACCESS_VIOLATION", IDCANCEL);
    CSeException e = Make(0xC0000005u, 0x20);
    EXPECT_EQ(e.ReportError(MB_OKCANCEL, 0), IDCANCEL);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText,
              CString("Exception ACCESS_VIOLATION (0xc0000005) at address 0x00000020."));
}

TEST_F(SeExceptionTest, RecoverableFaultIsThrownAsFrameworkException)
{
    m_record.ExceptionCode = 0xC0000094u;
    try {
        vSeTranslator(0xC0000094u, &m_pointers);
        FAIL() << "nothing thrown";
    } catch (CException* e) {
        // The translator throws a pointer, as the framework's own exceptions are thrown, so the
        // handler owns the object and frees it with Delete.
        CSeException* pSe = dynamic_cast<CSeException*>(e);
        ASSERT_NE(pSe, nullptr);
        EXPECT_EQ(pSe->m_nSeCode, 0xC0000094u);
        EXPECT_EQ(pSe->m_pExcPointers, &m_pointers);
        e->Delete();
    }
}

TEST_F(SeExceptionTest, AccessViolationIsLoggedAndEndsTheProgram)
{
    // The program's C: drive is a directory below m_root, so the log written to C:\crash.log is
    // read back here by its host path.
    const std::string strLog = (m_root / "drives" / "c" / "crash.log").string();
    m_record.ExceptionCode = 0xC0000005u;
    // The block runs in a child process, so the exit does not end the test run. Each course has
    // its own code: 3 if something was thrown, 4 if the translator returned, 255 for the expected
    // end. The log file outlives the child and is read afterwards.
    EXPECT_EXIT(
        {
            vSetLogFilePath("C:\\crash.log", " 1.2.3.4");
            try {
                vSeTranslator(0xC0000005u, &m_pointers);
            } catch (...) {
                std::_Exit(3); // carried on from: the fault the program must not hide
            }
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(255), "");
    EXPECT_NE(ReadHostFile(strLog).find("Code: c0000005"), std::string::npos);
}

TEST_F(SeExceptionTest, TextDrawingExceptionCarriesItsRectangle)
{
    try {
        throw TextDrawingException(42, RECT {1, 2, 30, 40});
    } catch (const DrawingException& e) {
        const auto* pText = dynamic_cast<const TextDrawingException*>(&e);
        ASSERT_NE(pText, nullptr);
        EXPECT_EQ(pText->m_nSource, 42);
        EXPECT_EQ(pText->m_rcText.right, 30);
        EXPECT_EQ(pText->m_rcText.bottom, 40);
    }
}

TEST_F(SeExceptionTest, DrawPassGuardSetsAndClearsTheFlag)
{
    CRDrawPassContext context;
    {
        CRDrawPassGuard guard(&context);
        EXPECT_TRUE(context.m_bInPass);
        // pRelease hands the context back and clears the flag at once, without waiting for the end
        // of the scope.
        EXPECT_EQ(guard.pRelease(), &context);
        EXPECT_FALSE(context.m_bInPass);
        context.m_bInPass = true; // released: the guard no longer touches it
    }
    EXPECT_TRUE(context.m_bInPass);
    {
        // This guard is not released, so its destructor must clear the flag, which was still set
        // from the block before.
        CRDrawPassGuard guard(&context);
    }
    EXPECT_FALSE(context.m_bInPass);
}

} // namespace
