// The mail draft's MIME bytes, and the hand-over to the desktop's compose
// tool and opener through small stand-ins of our own on the PATH.
#include "RuntimeTestSupport.h"

#include "platform/afx/ui/AfxTestDriver.h"
#include "runtime/Mail.h"
#include "runtime/MailRequest.h"

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// A decoder of the test's own, so that the message is not checked with the code that wrote it. Six
// bits come in per character and a byte goes out once eight are held. For "YW", 24 and 22 make
// 1558; shifted right by the 4 bits left over, that is 97, the letter a.
std::string DecodeBase64(const std::string& strText)
{
    static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string strOut;
    unsigned nBits = 0;
    int nCount = 0;
    for (char ch : strText)
    {
        size_t n = kAlphabet.find(ch);
        // Line ends and the padding sign are not in the alphabet and are skipped, so a body can be
        // passed in with or without its line breaks. Bits left at the end that do not fill a byte
        // are dropped.
        if (n == std::string::npos)
            continue;
        nBits = (nBits << 6) | unsigned(n);
        nCount += 6;
        if (nCount >= 8)
        {
            nCount -= 8;
            strOut += char((nBits >> nCount) & 0xFF);
        }
    }
    return strOut;
}

// Splits at CRLF only, so a bare line feed stays inside its line. A text that ends with CRLF gives
// no empty last entry, which lets the draft test expect the closing boundary as the last line.
std::vector<std::string> Lines(const std::string& strText)
{
    std::vector<std::string> lines;
    size_t nStart = 0;
    for (size_t nAt; (nAt = strText.find("\r\n", nStart)) != std::string::npos; nStart = nAt + 2)
        lines.push_back(strText.substr(nStart, nAt - nStart));
    if (nStart < strText.size())
        lines.push_back(strText.substr(nStart));
    return lines;
}

class MailTest : public RuntimeDrivesTest
{
protected:
    std::string m_strSavedPath;
    std::filesystem::path m_bin;

    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        const char* psz = std::getenv("PATH");
        // The value is copied at once, because the setenv below may make the pointer from getenv
        // invalid.
        m_strSavedPath = psz ? psz : "";
        m_bin = m_root / "bin";
        std::filesystem::create_directories(m_bin);
        // The PATH is replaced, not extended, so a mail tool installed on the host cannot be
        // found. A test sees just the tools it adds itself.
        setenv("PATH", m_bin.c_str(), 1);
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
    }
    void TearDown() override
    {
        // The list is fetched before Reset. The front() in the message is evaluated only when the
        // expectation fails, so an empty list is not touched.
        std::vector<std::string> unexpected = CKvTestDriver::Unexpected();
        EXPECT_TRUE(unexpected.empty()) << unexpected.front();
        CKvTestDriver::Reset();
        setenv("PATH", m_strSavedPath.c_str(), 1);
        RuntimeDrivesTest::TearDown();
    }
    // A stand-in that writes its arguments, one a line, and ends with nExit.
    void AddTool(const char* pszName, int nExit)
    {
        // Adding a tool again under the same name replaces its script, which is how a test changes
        // the exit code. The .args file appears only when the tool has run, so its absence proves
        // that it was not called.
        std::filesystem::path path = m_bin / pszName;
        WriteHostFile(path, "#!/bin/sh\n" + KvShPrintsWholeTo("printf '%s\\n' \"$@\"", m_root / (std::string(pszName) + ".args"))
                                + "exit " + std::to_string(nExit) + "\n");
        ::chmod(path.c_str(), 0755);
    }
    std::vector<std::string> ToolArgs(const char* pszName)
    {
        // Arguments are told apart by line feeds, so one that contains a line feed would come back
        // as two.
        std::string strText = ReadHostFile(m_root / (std::string(pszName) + ".args"));
        std::vector<std::string> args;
        for (size_t nStart = 0, nAt; (nAt = strText.find('\n', nStart)) != std::string::npos; nStart = nAt + 1)
            args.push_back(strText.substr(nStart, nAt - nStart));
        return args;
    }
    // Files returns a reference to this member, so the list outlives the call. The next call
    // empties and refills it, so a test can use just one list at a time.
    CMailAttachmentArray m_files;
    const CMailAttachmentArray& Files(std::initializer_list<std::pair<const char*, const char*>> files)
    {
        m_files.RemoveAll();
        for (auto [pszName, pszPath] : files)
            m_files.Add(CMailAttachment {pszName, pszPath});
        return m_files;
    }
};

TEST_F(MailTest, DraftIsMultipartWithBase64PartsAndCrlfLines)
{
    // The bytes step by 7 and wrap at 256. As 7 and 256 share no factor, the first 256 of them
    // cover all byte values, among them zero, CR and LF, which would show a file read as text.
    std::string strBinary;
    for (int i = 0; i < 300; ++i)
        strBinary += char(i * 7);
    WriteHostFile(DrivePath("c/job/roof.kqp"), strBinary);
    WriteHostFile(DrivePath("c/job/empty.txt"), "");
    CString strMessage, strError;
    ASSERT_TRUE(bComposeMailMessage(Files({{"roof.kqp", "C:\\job\\roof.kqp"}, {"empty.txt", "C:\\job\\empty.txt"}}),
                                    "Hello\r\nsupport", "", "b0und", strMessage, strError));
    // The length is passed along, so a zero byte in the message would not cut the copy short and
    // hide what follows it.
    const std::string strText(strMessage, size_t(strMessage.GetLength()));

    // Every line ends with CRLF, and none is longer than 76 characters.
    EXPECT_EQ(strText.substr(strText.size() - 2), "\r\n");
    for (size_t i = 0; i < strText.size(); ++i)
    {
        if (strText[i] == '\n')
        {
            ASSERT_EQ(strText[i - 1], '\r') << "bare line feed at " << i;
        }
    }
    const std::vector<std::string> lines = Lines(strText);
    for (const std::string& strLine : lines)
        EXPECT_LE(strLine.size(), 76u) << strLine;

    // The subject is empty here and no Subject line is written. The blank fourth line ends the
    // headers, and the sentence after it belongs to no part.
    const std::vector<std::string> head(lines.begin(), lines.begin() + 5);
    EXPECT_EQ(head, (std::vector<std::string> {"X-Unsent: 1", "MIME-Version: 1.0",
                                               "Content-Type: multipart/mixed; boundary=\"b0und\"", "",
                                               "This is a multi-part message in MIME format."}));
    // The closing line --b0und-- begins like the others and is counted too, so the text and two
    // files give four entries.
    std::vector<size_t> boundaries;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("--b0und", 0) == 0)
            boundaries.push_back(i);
    ASSERT_EQ(boundaries.size(), 4u);
    EXPECT_EQ(lines[boundaries[3]], "--b0und--");
    EXPECT_EQ(boundaries[3], lines.size() - 1);

    // Skips the part's headers up to the first blank line and joins the rest up to the next
    // boundary. It needs that next boundary, so nPart may be 0 to 2 here.
    auto PartBody = [&](int nPart) {
        std::string strBody;
        size_t i = boundaries[size_t(nPart)] + 1;
        while (!lines[i].empty())
            ++i;
        for (++i; i < boundaries[size_t(nPart) + 1]; ++i)
            strBody += lines[i];
        return strBody;
    };
    EXPECT_EQ(lines[boundaries[0] + 1], "Content-Type: text/plain; charset=windows-1252");
    EXPECT_EQ(DecodeBase64(PartBody(0)), "Hello\r\nsupport");
    EXPECT_EQ(lines[boundaries[1] + 1], "Content-Type: application/octet-stream; name=\"roof.kqp\"");
    EXPECT_EQ(lines[boundaries[1] + 2], "Content-Transfer-Encoding: base64");
    EXPECT_EQ(lines[boundaries[1] + 3], "Content-Disposition: attachment; filename=\"roof.kqp\"");
    EXPECT_EQ(DecodeBase64(PartBody(1)), strBinary);
    // 300 bytes make five full lines of 76 and one of 20 characters.
    EXPECT_EQ(boundaries[2] - (boundaries[1] + 5), 6u);
    // Three header lines and a blank one follow the boundary, so the body begins five lines below
    // it. 300 bytes make 400 characters, which is 5 times 76 and 20 more.
    EXPECT_EQ(lines[boundaries[1] + 5].size(), 76u);
    EXPECT_EQ(lines[boundaries[2] - 1].size(), 20u);
    // An empty file still gets a part with its headers; only the body is empty.
    EXPECT_EQ(PartBody(2), "");
}

TEST_F(MailTest, NoBodyNoFilesAndUnreadableFile)
{
    CString strMessage, strError;
    // A null text leaves out the text part altogether, and without files just the closing boundary
    // remains.
    ASSERT_TRUE(bComposeMailMessage(CMailAttachmentArray(), nullptr, "", "b", strMessage, strError));
    EXPECT_EQ(strMessage.Find("text/plain"), -1);
    EXPECT_EQ(strMessage.Right(7), "--b--\r\n");

    EXPECT_FALSE(bComposeMailMessage(Files({{"gone.kqp", "C:\\job\\gone.kqp"}}), nullptr, "", "b", strMessage,
                                     strError));
    // On failure the error string holds the program path of the file that could not be read, and
    // nothing else.
    EXPECT_EQ(strError, "C:\\job\\gone.kqp");
}

TEST_F(MailTest, HeaderWordsAreEncodedOnlyWhenNeeded)
{
    EXPECT_EQ(strMimeHeaderWord("roof plan.kqp"), "roof plan.kqp");
    // "Prüfung" in the program's code page.
    EXPECT_EQ(strMimeHeaderWord("Pr\xFC" "fung"), "=?windows-1252?B?UHL8ZnVuZw==?=");
    // A quote forces the encoding although it is plain ASCII, since these words also stand between
    // quotes in the name and filename fields.
    EXPECT_EQ(strMimeHeaderWord("a\"b"), "=?windows-1252?B?YSJi?=");
    // The frame of an encoded word takes 19 of its 75 characters. The 56 left hold 42 bytes, so
    // 100 bytes need at least three words.
    CString strLong = strMimeHeaderWord(CString('\xE9', 100));
    std::vector<std::string> words = Lines(std::string(strLong));
    ASSERT_EQ(words.size(), 3u);
    for (size_t i = 0; i < words.size(); ++i)
    {
        // Folded lines go on after one blank; each encoded word fits 75.
        std::string strWord = i == 0 ? words[i] : words[i].substr(1);
        EXPECT_LE(strWord.size(), 75u);
        EXPECT_EQ(strWord.rfind("=?windows-1252?B?", 0), 0u);
    }
    CString strSubject;
    ASSERT_TRUE(bComposeMailMessage(CMailAttachmentArray(), nullptr, "Pr\xFC" "fung", "b", strSubject, strLong));
    EXPECT_NE(strSubject.Find("\r\nSubject: =?windows-1252?B?UHL8ZnVuZw==?=\r\n"), -1);
}

TEST_F(MailTest, ComposeToolGetsHostPathsAndBody)
{
    WriteHostFile(DrivePath("c/job/roof plan.kqp"), "x");
    // The tool folder is still empty, so there is nothing to hand the mail to and the call gives
    // false.
    EXPECT_FALSE(bSendMailOutlook(Files({{"roof plan.kqp", "C:\\job\\roof plan.kqp"}}), nullptr));
    AddTool("xdg-email", 0);
    // The tool is found on the host but reported as a program path: drive Z: stands for the host's
    // root, and the slashes are turned round.
    CString strExpected = ("Z:" + (m_bin / "xdg-email").string()).c_str();
    strExpected.Replace('/', '\\');
    EXPECT_EQ(strGetOutlookPath(), strExpected);
    ASSERT_TRUE(bSendMailOutlook(Files({{"roof plan.kqp", "C:\\job\\roof plan.kqp"}}), "see \"attached\""));
    EXPECT_EQ(ToolArgs("xdg-email"),
              (std::vector<std::string> {"--utf8", "--body", "see \"attached\"", "--attach",
                                         DrivePath("c/job/roof plan.kqp").string()}));
    // A tool that finds no mail program lets the draft way take over.
    AddTool("xdg-email", 3);
    EXPECT_FALSE(bSendMailOutlook(Files({{"roof plan.kqp", "C:\\job\\roof plan.kqp"}}), nullptr));
}

TEST_F(MailTest, AvailabilityFollowsToolsAndSetting)
{
    EXPECT_EQ(nWorkOutMailAvailability(), 0);
    AddTool("xdg-open", 0);
    EXPECT_EQ(nWorkOutMailAvailability(), 1);
    // The opener is removed so that it cannot be what makes mail available in the next check.
    std::filesystem::remove(m_bin / "xdg-open");
    AddTool("xdg-email", 0);
    // The compose tool counts only for a running application that allows it.
    EXPECT_EQ(nWorkOutMailAvailability(), AfxGetApp() ? 1 : 0);
}

TEST_F(MailTest, DraftWayWritesTheMessageAndOpensIt)
{
    WriteHostFile(DrivePath("c/settings/KapViewer.ini"), "[Mail]\r\nAdvancedMethod=0\r\n");
    WriteHostFile(DrivePath("c/job/a.txt"), "abc");
    AddTool("xdg-email", 0);
    AddTool("xdg-open", 0);
    // Both tools are in place, so it is the setting that decides which one runs.
    vSendFileByMail("a.txt", "C:\\job\\a.txt", nullptr);
    // The compose tool is not tried with the setting 0.
    EXPECT_FALSE(std::filesystem::exists(m_root / "xdg-email.args"));
    // The opener may still be running when the call returns, so the test waits for its output, for
    // at most 1000 times 20 ms, or 20 seconds, and goes on as soon as the file is there.
    for (int i = 0; i < 1000 && !std::filesystem::exists(m_root / "xdg-open.args"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::vector<std::string> args = ToolArgs("xdg-open");
    ASSERT_EQ(args.size(), 1u);
    EXPECT_EQ(std::filesystem::path(args[0]).extension(), ".eml");
    std::string strDraft = ReadHostFile(args[0]);
    EXPECT_EQ(strDraft.rfind("X-Unsent: 1\r\n", 0), 0u);
    // YWJj is "abc" in base64. The pattern also fixes the blank line between the last header and
    // the body, without which a mail program would not see where the content begins.
    EXPECT_NE(strDraft.find("filename=\"a.txt\"\r\n\r\nYWJj\r\n"), std::string::npos);
    // The draft still exists after the opener has ended, so the test deletes it itself.
    std::filesystem::remove(args[0]);
}

TEST(MailRequestTest, RequestKeepsTheDisplayFlagsOfTheMomentItWasMade)
{
    CPendingMailJob request;
    request.vSetMailRequestPending();
    EXPECT_EQ(request.m_nState, CPendingMailJob::nPrinting);
    CRShowMode showMode;
    showMode.vSetFlag(3, 1);
    request.vSetMailRequest(CPendingMailJob::nOptionLockTimberAndPlates, showMode, nullptr);
    // The caller's flag is cleared after the request was made. The request still answers 1 below,
    // so it holds its own copy of the display flags and not a reference to the caller's.
    showMode.vSetFlag(3, 0);
    EXPECT_EQ(request.m_nState, CPendingMailJob::nWaiting);
    EXPECT_EQ(request.m_nOptions, 64u);
    EXPECT_EQ(request.m_showMode.nGetFlag(3), 1);
}

} // namespace
