/*
 * Hands files to the desktop's mail program, by one of two ways. The compose tool is started with
 * the files as arguments when the setting asks for it; if that does not succeed, the files are
 * packed into a MIME draft in the temporary folder and that draft is opened. Composing reads each
 * attachment whole and builds the message in memory, so the draft is written only after all files
 * were read. Whether mail is possible is kept for the process after the first question.
 */
#include "runtime/Mail.h"

#include "app/KapApp.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinSearchPath.h"
#include "platform/win32/WinSync.h"
#include "runtime/Profile.h"

#include <atomic>
#include <chrono>
#include <string>

namespace kvmail {

// The framework's standard prompts of a failed mail hand-over.
const UINT nIdMailNotLoaded = 61840;
const UINT nIdMailInvalid = 61841;
const UINT nIdMailFailed = 61842;

// How long the compose tool gets to say it found no mail program; one that
// keeps running has handed the message over.
const DWORD nComposeWaitMs = 3000;

// Minus one means not worked out yet; 0 and 1 are answers.
std::atomic<int> g_nMailAvailable {-1};

int nAdvancedMethod()
{
    return iGetProfileInt("Mail", "AdvancedMethod", 1, CKapApp::strGetIniPath(TRUE));
}

CString strFindProgram(LPCTSTR lpszName)
{
    char szPath[MAX_PATH] = {};
    // When the buffer is too small, SearchPath returns the size it needs, so a result that does
    // not fit is treated as not found.
    DWORD n = SearchPath(nullptr, lpszName, nullptr, sizeof(szPath), szPath, nullptr);
    return n > 0 && n < sizeof(szPath) ? CString(szPath) : CString();
}

// The draft goes to the desktop's opener, the stand-in of the system's mail
// library.
CString strGetOpenerPath() { return strFindProgram("xdg-open"); }

// One argument of a Windows command line, quoted so that the platform splits
// it back into the same text.
CString strQuoteArgument(const CString& strArg)
{
    CString strOut = "\"";
    // Backslashes are held back until the next character is known, because they are special only
    // before a quote. The text a\"b has one before its quote, which becomes 1 * 2 + 1 = 3, giving
    // a\\\"b.
    int nBackslashes = 0;
    for (int i = 0; i < strArg.GetLength(); ++i)
    {
        char ch = strArg[i];
        if (ch == '\\')
        {
            ++nBackslashes;
            continue;
        }
        if (ch == '"')
            nBackslashes = nBackslashes * 2 + 1;
        for (; nBackslashes > 0; --nBackslashes)
            strOut += '\\';
        strOut += ch;
    }
    // Backslashes at the end stand before the closing quote and are doubled, so that this quote
    // still ends the argument.
    for (nBackslashes *= 2; nBackslashes > 0; --nBackslashes)
        strOut += '\\';
    strOut += '"';
    return strOut;
}

// Quotes and backslashes would upset the quoted name and filename values the result is put into,
// and "=" and "?" could look like an encoded word. An empty text is plain.
bool bIsPlainHeaderText(const CString& strText)
{
    for (int i = 0; i < strText.GetLength(); ++i)
    {
        unsigned char ch = (unsigned char)strText[i];
        if (ch < 0x20 || ch > 0x7E || ch == '"' || ch == '\\' || ch == '=' || ch == '?')
            return false;
    }
    return true;
}

bool bReadWholeFile(const CString& strPath, std::string& strBytes)
{
    CFile file;
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return false;
    try
    {
        ULONGLONG nLength = file.GetLength();
        strBytes.resize(size_t(nLength));
        size_t nDone = 0;
        while (nDone < strBytes.size())
        {
            // Read in pieces of at most 1 MB, since the count passed to Read is a UINT while the
            // length may be larger.
            UINT nChunk = UINT(std::min<size_t>(strBytes.size() - nDone, 1u << 20));
            UINT nRead = file.Read(&strBytes[nDone], nChunk);
            if (nRead == 0)
                break;
            nDone += nRead;
        }
        // A file that ended sooner than its length said is cut to the bytes really read.
        strBytes.resize(nDone);
    }
    catch (CException* pException)
    {
        // Framework exceptions caught by pointer are freed with Delete, here and in the draft's
        // writer.
        pException->Delete();
        return false;
    }
    file.Close();
    return true;
}

CString strNewBoundary()
{
    // "=_" never occurs in base64, so no part can hold the boundary.
    static std::atomic<unsigned> s_nSerial {0};
    unsigned long long nTick =
        (unsigned long long)std::chrono::steady_clock::now().time_since_epoch().count();
    CString strBoundary;
    strBoundary.Format("----=_KapViewer_%llx_%u", nTick, ++s_nSerial);
    return strBoundary;
}

// Where the draft goes: a fresh file in the temporary folder, so that
// sending twice never opens an older draft.
CString strDraftPath()
{
    char szTemp[MAX_PATH] = {};
    GetTempPath(sizeof(szTemp), szTemp);
    char szFile[MAX_PATH] = {};
    if (!GetTempFileName(szTemp, "kvm", 0, szFile))
        return CString();
    // GetTempFileName with 0 creates the file it names. Only the name is wanted, so the empty file
    // is removed before the extension is changed.
    DeleteFile(szFile);
    CString strPath = szFile;
    int nDot = strPath.ReverseFind('.');
    int nSlash = strPath.ReverseFind('\\');
    if (nDot > nSlash)
        strPath = strPath.Left(nDot);
    // The extension decides which program ShellExecute opens the draft with.
    return strPath + ".eml";
}

bool bWriteDraft(const CString& strPath, const CString& strMessage)
{
    CFile file;
    if (!file.Open(strPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return false;
    try
    {
        file.Write((LPCTSTR)strMessage, UINT(strMessage.GetLength()));
        // Closed inside the try, as a failure to finish writing may surface only here and must
        // count as a failed draft.
        file.Close();
    }
    catch (CException* pException)
    {
        pException->Delete();
        return false;
    }
    return true;
}

} // namespace kvmail

using namespace kvmail;

CArchive& operator<<(CArchive& ar, const CMailAttachment& file) { return ar << file.m_strName << file.m_strPath; }
// Must read in the order the operator above writes, or names and paths change places.
CArchive& operator>>(CArchive& ar, CMailAttachment& file) { return ar >> file.m_strName >> file.m_strPath; }

CString strBase64Lines(const char* pData, size_t nSize)
{
    static const char s_szAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string strOut;
    // 57 bytes fill one line of 76 characters; each such line adds two for its CRLF.
    strOut.reserve(nSize / 3 * 4 + nSize / 57 * 2 + 8);
    int nColumn = 0;
    for (size_t i = 0; i < nSize; i += 3)
    {
        // Three bytes make one 24-bit number, cut into four 6-bit indexes. A lone "A" is 65 << 16:
        // its first two indexes are both 16, and the two missing bytes become "=", giving "QQ==".
        // The casts keep bytes above 127 from turning negative.
        unsigned n = (unsigned char)pData[i] << 16;
        if (i + 1 < nSize)
            n |= (unsigned char)pData[i + 1] << 8;
        if (i + 2 < nSize)
            n |= (unsigned char)pData[i + 2];
        strOut += s_szAlphabet[(n >> 18) & 63];
        strOut += s_szAlphabet[(n >> 12) & 63];
        strOut += i + 1 < nSize ? s_szAlphabet[(n >> 6) & 63] : '=';
        strOut += i + 2 < nSize ? s_szAlphabet[n & 63] : '=';
        nColumn += 4;
        if (nColumn == 76)
        {
            strOut += "\r\n";
            nColumn = 0;
        }
    }
    // The last short line gets its CRLF too; a line of exactly 76 has had it already, and empty
    // input gives empty text.
    if (nColumn > 0)
        strOut += "\r\n";
    return CString(strOut.c_str(), int(strOut.size()));
}

CString strMimeHeaderWord(const CString& strText)
{
    if (bIsPlainHeaderText(strText))
        return strText;
    // Encoded words stay within 75 characters: 42 bytes make 56 of base64
    // beside the 19 of the frame.
    CString strOut;
    // 42 is a multiple of 3, so only the last word can carry padding, and one byte per character
    // lets the text be cut anywhere.
    for (int nAt = 0; nAt < strText.GetLength(); nAt += 42)
    {
        CString strChunk = strText.Mid(nAt, 42);
        CString strCode = strBase64Lines(strChunk, size_t(strChunk.GetLength()));
        strCode.Remove('\r');
        strCode.Remove('\n');
        // A line break followed by a blank continues the header; readers drop that white space
        // between neighbouring encoded words.
        if (!strOut.IsEmpty())
            strOut += "\r\n ";
        strOut += "=?windows-1252?B?" + strCode + "?=";
    }
    return strOut;
}

bool bComposeMailMessage(const CMailAttachmentArray& arFiles, LPCTSTR lpszBody, const CString& strSubject,
                         const CString& strBoundary, CString& strMessage, CString& strError)
{
    strError.Empty();
    CString strOut;
    // Mail programs open a message marked unsent as a draft to complete.
    strOut += "X-Unsent: 1\r\n";
    strOut += "MIME-Version: 1.0\r\n";
    if (!strSubject.IsEmpty())
        strOut += "Subject: " + strMimeHeaderWord(strSubject) + "\r\n";
    strOut += "Content-Type: multipart/mixed; boundary=\"" + strBoundary + "\"\r\n";
    strOut += "\r\n";
    strOut += "This is a multi-part message in MIME format.\r\n";
    // A null body leaves the text part out, while an empty one still makes an empty part.
    if (lpszBody)
    {
        CString strBody = lpszBody;
        strOut += "--" + strBoundary + "\r\n";
        strOut += "Content-Type: text/plain; charset=windows-1252\r\n";
        strOut += "Content-Transfer-Encoding: base64\r\n";
        strOut += "\r\n";
        strOut += strBase64Lines(strBody, size_t(strBody.GetLength()));
    }
    for (INT_PTR i = 0; i < arFiles.GetSize(); ++i)
    {
        const CMailAttachment& file = arFiles[i];
        std::string strBytes;
        if (!bReadWholeFile(file.m_strPath, strBytes))
        {
            strError = file.m_strPath;
            return false;
        }
        CString strName = strMimeHeaderWord(file.m_strName);
        strOut += "--" + strBoundary + "\r\n";
        strOut += "Content-Type: application/octet-stream; name=\"" + strName + "\"\r\n";
        strOut += "Content-Transfer-Encoding: base64\r\n";
        strOut += "Content-Disposition: attachment; filename=\"" + strName + "\"\r\n";
        strOut += "\r\n";
        strOut += strBase64Lines(strBytes.data(), strBytes.size());
    }
    strOut += "--" + strBoundary + "--\r\n";
    // Set only when all files were read: on failure the caller's message stays as it was.
    strMessage = strOut;
    return true;
}

int nWorkOutMailAvailability()
{
    if (!strGetOpenerPath().IsEmpty())
        return 1;
    // The compose tool counts only with an application object present and the setting above 0.
    if (AfxGetApp() && nAdvancedMethod() > 0)
        return strGetOutlookPath().IsEmpty() ? 0 : 1;
    return 0;
}

int bIsMailAvailable()
{
    int nAvailable = g_nMailAvailable.load();
    if (nAvailable < 0)
    {
        nAvailable = nWorkOutMailAvailability();
        g_nMailAvailable.store(nAvailable);
    }
    return nAvailable;
}

CString strGetOutlookPath() { return strFindProgram("xdg-email"); }

bool bSendMailOutlook(const CMailAttachmentArray& arFiles, LPCTSTR lpszBody)
{
    CString strTool = strGetOutlookPath();
    if (strTool.IsEmpty())
        return false;
    // The tool is a host program: it gets host paths, never a shell line.
    CString strCommand = "xdg-email --utf8";
    if (lpszBody)
        strCommand += " --body " + strQuoteArgument(lpszBody);
    for (INT_PTR i = 0; i < arFiles.GetSize(); ++i)
    {
        std::string strHost = KvHostTextToAnsi(KvToHostPath(arFiles[i].m_strPath));
        strCommand += " --attach " + strQuoteArgument(CString(strHost.c_str()));
    }
    STARTUPINFO si {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi {};
    // CreateProcess may write into the command line, so it gets the string's own writable buffer.
    if (!CreateProcess(strTool, strCommand.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    strCommand.ReleaseBuffer();
    bool bTaken = true;
    // A tool that ends within the wait is judged by its exit code, and one whose code cannot be
    // read has failed. A tool still running after 3000 ms counts as having taken the message.
    if (WaitForSingleObject(pi.hProcess, nComposeWaitMs) == WAIT_OBJECT_0)
    {
        DWORD nExit = 1;
        bTaken = GetExitCodeProcess(pi.hProcess, &nExit) && nExit == 0;
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return bTaken;
}

void vEndWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->EndWaitCursor();
}

void vSendMail(const CMailAttachmentArray& arFiles, LPCTSTR lpszBody)
{
    // A compose tool that is missing or reports failure does not end the job: the draft is tried
    // next.
    if (nAdvancedMethod() == 1 && bSendMailOutlook(arFiles, lpszBody))
        return;
    if (!bIsMailAvailable())
        return;
    if (CWinApp* pApp = AfxGetApp())
        pApp->BeginWaitCursor();
    // The destructor ends the wait cursor on each return below, including those after a message
    // box.
    struct CEndWait
    {
        ~CEndWait() { vEndWaitCursor(); }
    } endWait;

    // The availability answer may rest on the compose tool alone, so the opener is looked for
    // again.
    if (strGetOpenerPath().IsEmpty())
    {
        AfxMessageBox(nIdMailNotLoaded);
        return;
    }
    CString strDraft = strDraftPath();
    CString strMessage, strError;
    if (!bComposeMailMessage(arFiles, lpszBody, CString(), strNewBoundary(), strMessage, strError))
    {
        AfxMessageBox(nIdMailFailed);
        return;
    }
    if (strDraft.IsEmpty() || !bWriteDraft(strDraft, strMessage))
    {
        AfxMessageBox(nIdMailInvalid);
        return;
    }
    // ShellExecute reports success by a value above 32; smaller ones are error codes.
    if (INT_PTR(ShellExecute(nullptr, "open", strDraft, nullptr, nullptr, SW_SHOWNORMAL)) <= 32)
        AfxMessageBox(nIdMailFailed);
}

void vSendFileByMail(LPCTSTR lpszName, LPCTSTR lpszPath, LPCTSTR lpszBody)
{
    CMailAttachmentArray arFiles;
    CMailAttachment file;
    file.m_strName = lpszName;
    file.m_strPath = lpszPath;
    arFiles.Add(file);
    vSendMail(arFiles, lpszBody);
}
