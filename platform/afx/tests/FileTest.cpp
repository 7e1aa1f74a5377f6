/*
 * Exercises the disk, text, memory and folder-search file classes, for the larger part against
 * real files. A fixture makes a host folder for each disk test; the class under test reaches it by
 * a program path, while the test prepares and checks the bytes through host streams and system
 * calls, so a result is not judged by the code that made it. A helper runs a lambda and turns the
 * exception it throws into a cause code, freeing the object on the way. Sharing between processes
 * and interrupted saves are tested with forked children, which the parent steers by pipes, signals
 * and exit codes.
 */
#include "platform/afx/AfxFile.h"

#include "platform/afx/AfxException.h"
#include "platform/win32/WinError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <csignal>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kv_filetest {

// A fresh host folder per test, reached by its program path "Z:\...".
class FileTestFolder : public ::testing::Test
{
protected:
    // A fatal assertion in here keeps the test body from running, so no test goes on without its
    // folder.
    void SetUp() override
    {
        // An array rather than a pointer to the literal, because mkdtemp writes the chosen name
        // over the six X characters.
        char szDir[] = "/tmp/kv_filetest_XXXXXX";
        ASSERT_NE(mkdtemp(szDir), nullptr);
        m_strHost = szDir;
    }
    void TearDown() override
    {
        // The quotes keep the folder one word for the shell. The result is negated before the cast
        // because some compilers warn about an ignored result even under a plain cast to void.
        std::string strCmd = "rm -rf '" + m_strHost + "'";
        (void)!system(strCmd.c_str());
    }
    CString Path(const char* pszName) const
    {
        // With the host folder /tmp/kv_filetest_ab12cd the name "nowhere\a.txt" becomes
        // "Z:\tmp\kv_filetest_ab12cd\nowhere\a.txt". The host part brings forward slashes with it,
        // hence the Replace over the whole text.
        CString str = CString("Z:") + m_strHost.c_str() + "\\" + pszName;
        str.Replace('/', '\\');
        return str;
    }
    // The counterpart of Path: the same entry under its host name, for system calls that bypass
    // the class under test.
    std::string Host(const char* pszName) const { return m_strHost + "/" + pszName; }
    void Put(const char* pszName, const std::string& strData) const
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the next line of a test finds the bytes on disk. Binary mode keeps CR and LF as given.
        std::ofstream(Host(pszName), std::ios::binary) << strData;
    }
    // A missing file reads as an empty text too, so a test that needs to know whether a file
    // exists asks access() or lists the folder instead.
    std::string Get(const char* pszName) const
    {
        std::ifstream in(Host(pszName), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Set once mkdtemp has succeeded, without a slash at the end; Path and Host add their own
    // separator.
    std::string m_strHost;
};

// The cause of the CFileException the call threw, or -1.
int FileCause(const std::function<void()>& fn, LONG* plOsError = nullptr, CString* pstrName = nullptr)
{
    // The outcomes stay apart: the cause for a CFileException, -2 for another framework exception,
    // -1 when fn returned normally. CFileException derives from CException, so its handler has to
    // come first or the general one would take it.
    try {
        fn();
    } catch (CFileException* e) {
        // Cause, system error and name are copied out before Delete, since the object must not be
        // read afterwards.
        int nCause = e->m_cause;
        if (plOsError)
            *plOsError = e->m_lOsError;
        if (pstrName)
            *pstrName = e->m_strFileName;
        e->Delete();
        return nCause;
    } catch (CException* e) {
        e->Delete();
        // Distinct from -1, so a failed expectation shows whether the wrong kind of exception came
        // or none at all.
        return -2;
    }
    return -1;
}

using CFileBasics = FileTestFolder;

// One file goes through its whole life here, and each step relies on the position and length the
// step before it left.
TEST_F(CFileBasics, WriteSeekReadAndLength)
{
    CFile file;
    ASSERT_TRUE(file.Open(Path("Data.Job.kqp"), CFile::modeCreate | CFile::modeReadWrite));
    // An open file's handle is neither the mark of a closed file nor a null handle.
    EXPECT_NE(file.m_hFile, CFile::hFileNull);
    EXPECT_NE(file.m_hFile, nullptr);
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetPosition(), 10u);
    EXPECT_EQ(file.GetLength(), 10u);
    // Four back from the end of 10 bytes is offset 6, so the next read gets bytes 6 to 9 although
    // 16 were asked for.
    EXPECT_EQ(file.Seek(-4, CFile::end), 6u);
    // The zeros supply the terminator for the text comparison, as Read delivers bare bytes.
    char buf[16] = {};
    EXPECT_EQ(file.Read(buf, sizeof buf), 4u);
    EXPECT_STREQ(buf, "6789");
    EXPECT_EQ(file.Read(buf, sizeof buf), 0u) << "reading at the end gives nothing, no error";
    file.SeekToBegin();
    EXPECT_EQ(file.Seek(2, CFile::current), 2u);
    file.SetLength(4);
    EXPECT_EQ(file.GetLength(), 4u);
    EXPECT_EQ(file.SeekToEnd(), 4u);
    // The position is 4 after SeekToEnd, so five back would land at -1, before the start of the
    // file.
    EXPECT_EQ(FileCause([&] { file.Seek(-5, CFile::current); }), CFileException::badSeek);

    EXPECT_STREQ(file.GetFileName(), "Data.Job.kqp");
    // The title loses the last extension and no more: "Data.Job.kqp" keeps its inner dot.
    EXPECT_STREQ(file.GetFileTitle(), "Data.Job");
    EXPECT_STREQ(file.GetFilePath(), Path("Data.Job.kqp"));
    file.Flush();
    file.Close();
    // Close puts the closed mark back, which is what makes the second Close below a no-op and the
    // Read after it an invalidFile error.
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    EXPECT_EQ(Get("Data.Job.kqp"), "0123");
    file.Close(); // closing twice is harmless
    EXPECT_EQ(FileCause([&] { char c; file.Read(&c, 1); }), CFileException::invalidFile);
}

// Each case runs twice, once through Open, which returns FALSE and fills the caller's exception,
// and once through the constructor, which throws. Both roads must agree on the cause and on the
// file name.
TEST_F(CFileBasics, OpenFailuresNameCauseAndFile)
{
    Put("exists.txt", "x");
    ASSERT_EQ(mkdir(Host("folder").c_str(), 0777), 0);
    Put("locked.txt", "x");
    ASSERT_EQ(chmod(Host("locked.txt").c_str(), 0444), 0);
    struct Case
    {
        const char* pszName;
        CString strPath;
        UINT nFlags;
        int nCause;
        LONG lOsError;
    };
    // A missing last part and a missing folder are told apart: the first is fileNotFound, the
    // second badPath. The third row shows that modeCreate does not make the folder on the way.
    const Case cases[] = {
        {"missing file", Path("missing.txt"), CFile::modeRead, CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
        {"missing folder", Path("nowhere\\a.txt"), CFile::modeRead, CFileException::badPath, ERROR_PATH_NOT_FOUND},
        {"missing folder on create", Path("nowhere\\a.txt"), CFile::modeCreate | CFile::modeWrite,
         CFileException::badPath, ERROR_PATH_NOT_FOUND},
        {"a folder", Path("folder"), CFile::modeRead, CFileException::accessDenied, ERROR_ACCESS_DENIED},
        {"read-only file for writing", Path("locked.txt"), CFile::modeWrite, CFileException::accessDenied,
         ERROR_ACCESS_DENIED},
        {"empty name", CString(), CFile::modeRead, CFileException::badPath, ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        // Both objects are new for each row, so nothing left by an earlier failure can satisfy a
        // later check.
        CFile file;
        CFileException e;
        EXPECT_FALSE(file.Open(c.strPath, c.nFlags, &e)) << c.pszName;
        EXPECT_EQ(e.m_cause, c.nCause) << c.pszName;
        EXPECT_EQ(e.m_lOsError, c.lOsError) << c.pszName;
        // The exception names the program path as it was passed in, not the host path behind it.
        EXPECT_STREQ(e.m_strFileName, c.strPath) << c.pszName;
        // A refused Open leaves the object closed.
        EXPECT_EQ(file.m_hFile, CFile::hFileNull);

        CString strName;
        EXPECT_EQ(FileCause([&] { CFile thrown(c.strPath, c.nFlags); }, nullptr, &strName), c.nCause) << c.pszName;
        EXPECT_STREQ(strName, c.strPath);
    }
    // Here the open succeeds and the call that goes against the access mode fails: a write on a
    // file opened for reading, then a read on one opened for writing.
    CFile file(Path("exists.txt"), CFile::modeRead);
    EXPECT_EQ(FileCause([&] { file.Write("y", 1); }), CFileException::accessDenied);
    CFile writeOnly(Path("w.txt"), CFile::modeCreate | CFile::modeWrite);
    EXPECT_EQ(FileCause([&] { char c; writeOnly.Read(&c, 1); }), CFileException::accessDenied);
}

TEST_F(CFileBasics, CreateTruncatesUnlessToldNot)
{
    Put("a.txt", "old content");
    {
        // Without truncation the old bytes stay and writing starts at offset 0, so "NEW" covers
        // "old" and " content" remains. The inner block ends the file's life before the host reads
        // it back.
        CFile file(Path("a.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        file.Write("NEW", 3);
    }
    EXPECT_EQ(Get("a.txt"), "NEW content");
    {
        // Nothing is written, yet opening for creation and closing is enough to leave an empty
        // file.
        CFile file(Path("a.txt"), CFile::modeCreate | CFile::modeWrite);
    }
    EXPECT_EQ(Get("a.txt"), "");
}

// Two opens get along when each one's access is allowed by the other's share mode, so the check
// runs both ways. A writer that shares everything is still in the way of a second opener that
// denies writers.
TEST_F(CFileBasics, ShareModesBetweenOpenFiles)
{
    Put("s.txt", "keep");
    struct Case
    {
        const char* pszName;
        UINT nFirst;
        UINT nSecond;
        bool bSecondOpens;
    };
    // A row that names no share flag asks for the compatibility mode, so its file is held
    // exclusively.
    const UINT r = CFile::modeRead, w = CFile::modeWrite, rw = CFile::modeReadWrite;
    const Case cases[] = {
        {"two readers denying writers", r | CFile::shareDenyWrite, r | CFile::shareDenyWrite, true},
        {"writer after a reader denying writers", r | CFile::shareDenyWrite, rw | CFile::shareDenyNone, false},
        {"reader after an exclusive writer", rw | CFile::shareExclusive, r | CFile::shareDenyNone, false},
        {"compatibility mode is exclusive", r, r, false},
        {"writer beside a sharing reader", r | CFile::shareDenyNone, rw | CFile::shareDenyNone, true},
        {"denying writers beside a reader", r | CFile::shareDenyNone, r | CFile::shareDenyWrite, true},
        {"denying writers beside a writer", w | CFile::shareDenyNone, r | CFile::shareDenyWrite, false},
        {"reader after one denying readers", w | CFile::shareDenyRead, r | CFile::shareDenyNone, false},
        {"writer after one denying readers", w | CFile::shareDenyRead, w | CFile::shareDenyNone, true},
        {"truncating a file held by a reader", r | CFile::shareDenyWrite, CFile::modeCreate | w, false},
    };
    for (const Case& c : cases) {
        // Both files live for one pass of the loop, so a row's holds are gone before the next row
        // starts.
        CFile first(Path("s.txt"), c.nFirst);
        CFile second;
        CFileException e;
        EXPECT_EQ(second.Open(Path("s.txt"), c.nSecond, &e) != FALSE, c.bSecondOpens) << c.pszName;
        if (!c.bSecondOpens) {
            EXPECT_EQ(e.m_cause, CFileException::sharingViolation) << c.pszName;
            // Once the first file is closed the same second object opens. That shows the refusal
            // came from the first file's hold and that the failed Open left the object usable.
            first.Close();
            EXPECT_TRUE(second.Open(Path("s.txt"), r | CFile::shareDenyNone)) << "free again: " << c.pszName;
        }
    }
    // No row writes anything, so a change could come only from the refused modeCreate open cutting
    // the file before it looked at the holds.
    EXPECT_EQ(Get("s.txt"), "keep") << "a refused create leaves the file as it was";
}

// The child takes the file exclusively, reports through one pipe and waits on the other. The
// parent tries the file meanwhile, then lets the child go and tries again.
TEST_F(CFileBasics, ShareModesAcrossProcesses)
{
    Put("p.txt", "x");
    int toParent[2], toChild[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(toChild), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child reports by a byte instead of an assertion, since a failure recorded in its
        // copy of the test state would never reach the parent.
        CFile held;
        char c = held.Open(Path("p.txt"), CFile::modeReadWrite | CFile::shareExclusive) ? 'y' : 'n';
        (void)!write(toParent[1], &c, 1);
        (void)!read(toChild[0], &c, 1);
        // _exit runs no destructors, so CFile gets no chance to give the file up; the end of the
        // process has to do it.
        _exit(0); // dies holding the file
    }
    char c = 0;
    // This read blocks until the child has answered, so the attempts below cannot come before the
    // hold.
    ASSERT_EQ(read(toParent[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    CFile file;
    CFileException e;
    EXPECT_FALSE(file.Open(Path("p.txt"), CFile::modeRead | CFile::shareDenyNone, &e));
    EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
    // Removing respects a hold of another process just as opening does.
    EXPECT_EQ(FileCause([&] { CFile::Remove(Path("p.txt")); }), CFileException::sharingViolation);
    (void)!write(toChild[1], &c, 1);
    int nStatus = 0;
    // The wait must come before the next Open, because the hold lasts until the child has really
    // ended.
    waitpid(pid, &nStatus, 0);
    EXPECT_TRUE(file.Open(Path("p.txt"), CFile::modeRead | CFile::shareDenyNone))
        << "a process that died holds nothing";
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]})
        close(fd);
}

TEST_F(CFileBasics, RemoveAndRename)
{
    Put("a.txt", "a");
    Put("b.txt", "b");
    CString strName;
    // Rename does not overwrite. The exception carries the source name, as the next check shows,
    // and both files keep their contents.
    EXPECT_EQ(FileCause([&] { CFile::Rename(Path("a.txt"), Path("b.txt")); }, nullptr, &strName),
              CFileException::accessDenied)
        << "an existing target stays";
    EXPECT_STREQ(strName, Path("a.txt"));
    EXPECT_EQ(Get("b.txt"), "b");

    CFile::Rename(Path("a.txt"), Path("c.txt"));
    EXPECT_EQ(Get("c.txt"), "a");
    // The file on disk is "c.txt", and "C.TXT" finds it without regard to case. The target differs
    // from the old name in case alone, and must not be refused as an existing file.
    CFile::Rename(Path("C.TXT"), Path("C.txt"));
    EXPECT_EQ(Get("C.txt"), "a") << "another spelling of the same name";
    // Host names are case sensitive here, so the old spelling has to be gone.
    EXPECT_EQ(access(Host("c.txt").c_str(), F_OK), -1);

    CFile::Remove(Path("b.txt"));
    EXPECT_EQ(access(Host("b.txt").c_str(), F_OK), -1);
    LONG lOsError = 0;
    EXPECT_EQ(FileCause([&] { CFile::Remove(Path("b.txt")); }, &lOsError, &strName), CFileException::fileNotFound);
    EXPECT_EQ(lOsError, ERROR_FILE_NOT_FOUND);
    EXPECT_STREQ(strName, Path("b.txt"));
    EXPECT_EQ(FileCause([&] { CFile::Rename(Path("b.txt"), Path("d.txt")); }), CFileException::fileNotFound);
}

// The status is asked by path and, at the end, from an open file; a missing file gives FALSE
// instead of an exception.
TEST_F(CFileBasics, Status)
{
    Put("st.txt", "12345");
    time_t tBefore = time(nullptr);
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(Path("st.txt"), status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_EQ(status.m_attribute & CFile::directory, 0);
    EXPECT_EQ(status.m_attribute & CFile::readOnly, 0);
    // Five seconds either way leave room for a slow run and for a file clock that is rounded
    // differently from time().
    EXPECT_LE(std::abs((long)(status.m_mtime.GetTime() - tBefore)), 5L);
    EXPECT_STREQ(status.m_szFullName, Path("st.txt"));

    chmod(Host("st.txt").c_str(), 0444);
    ASSERT_TRUE(CFile::GetStatus(Path("st.txt"), status));
    // With its write bits taken away on the host, the file shows the readOnly attribute.
    EXPECT_NE(status.m_attribute & CFile::readOnly, 0);
    EXPECT_FALSE(CFile::GetStatus(Path("none.txt"), status));

    CFile file(Path("st.txt"), CFile::modeRead | CFile::shareDenyNone);
    ASSERT_TRUE(file.GetStatus(status));
    EXPECT_EQ(status.m_size, 5u);
}

// Names in the test folder, to see that a replacement leaves nothing behind.
std::set<std::string> FolderNames(const std::string& strHost)
{
    // A set, because readdir gives names in no promised order while the tests compare the whole
    // folder at once. A folder that cannot be opened gives an empty set.
    std::set<std::string> names;
    if (DIR* d = opendir(strHost.c_str())) {
        while (dirent* e = readdir(d))
            if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0)
                names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

// Until it is closed, a file opened with modeCreate leaves what others see under the name alone.
// The blocks below end the writing in different ways, by Close, exception, Abort and plain scope
// end, and check the name after each.
TEST_F(CFileBasics, AFileWrittenAnewReplacesTheOldOneOnlyWhenClosed)
{
    Put("p.kqp", "old project");
    {
        CFile file(Path("p.kqp"), CFile::modeCreate | CFile::modeWrite);
        file.Write("new", 3);
        // The length already tells of the new content, while the host still reads the old file
        // under the same name.
        EXPECT_EQ(file.GetLength(), 3u);
        EXPECT_EQ(Get("p.kqp"), "old project") << "while it is written";
        file.Close();
    }
    EXPECT_EQ(Get("p.kqp"), "new");
    // Just the one name is left, so whatever held the new bytes during the writing is gone.
    EXPECT_EQ(FolderNames(m_strHost), std::set<std::string>{"p.kqp"});

    // Thrown out of the writing: the old bytes stay.
    try {
        // The throw leaves the block with the file still open. Its destructor runs while the stack
        // unwinds and has to drop "half", whereas the plain end of scope further down puts the new
        // file in place.
        CFile file(Path("p.kqp"), CFile::modeCreate | CFile::modeWrite);
        file.Write("half", 4);
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, Path("p.kqp"));
    } catch (CException* e) {
        e->Delete();
    }
    EXPECT_EQ(Get("p.kqp"), "new");
    {
        CFile file(Path("p.kqp"), CFile::modeCreate | CFile::modeWrite);
        file.Write("dropped", 7);
        // Abort gives the written bytes up, and the destructor that follows must not bring them
        // back.
        file.Abort();
    }
    EXPECT_EQ(Get("p.kqp"), "new");
    EXPECT_EQ(FolderNames(m_strHost), std::set<std::string>{"p.kqp"});

    // A file that did not exist appears only when complete, too.
    {
        CFile file(Path("q.kqp"), CFile::modeCreate | CFile::modeWrite);
        file.Write("q", 1);
        // Still missing although a byte was written: the name turns up at the end of the block,
        // without a call of Close.
        EXPECT_EQ(access(Host("q.kqp").c_str(), F_OK), -1);
    }
    EXPECT_EQ(Get("q.kqp"), "q");

    // The old file's permissions stay, a link keeps naming the file.
    chmod(Host("q.kqp").c_str(), 0640);
    // The link's target is the file whose permissions were just set, so the save below is checked
    // for both: the link must stay a link and the file must keep its mode.
    ASSERT_EQ(symlink(Host("q.kqp").c_str(), Host("link.kqp").c_str()), 0);
    {
        CFile file(Path("link.kqp"), CFile::modeCreate | CFile::modeWrite);
        file.Write("via link", 8);
    }
    struct stat st;
    // lstat looks at the link itself; stat would follow it and hide that it had been replaced by a
    // file.
    ASSERT_EQ(lstat(Host("link.kqp").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(Get("q.kqp"), "via link");
    ASSERT_EQ(stat(Host("q.kqp").c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // A reader that lets others write but not replace the file gets the new
    // bytes in the file it holds.
    {
        // The old content starts with "v" and the new one with "q", so the byte read shows which
        // of them the open reader sees. The writer closes first, as that is when its bytes arrive.
        CFile reader(Path("q.kqp"), CFile::modeRead | CFile::shareDenyNone);
        CFile file(Path("q.kqp"), CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone);
        file.Write("q", 1);
        file.Close();
        char c = 0;
        EXPECT_EQ(reader.Read(&c, 1), 1u);
        EXPECT_EQ(c, 'q');
    }
    EXPECT_EQ(Get("q.kqp"), "q");
    unlink(Host("link.kqp").c_str());

    // A read-only old file refuses as it would if written in place.
    chmod(Host("q.kqp").c_str(), 0444);
    // Root is not held back by permission bits, so the refusal is checked for ordinary users
    // alone.
    if (geteuid() != 0) {
        CFile file;
        CFileException e;
        EXPECT_FALSE(file.Open(Path("q.kqp"), CFile::modeCreate | CFile::modeWrite, &e));
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
    }
    EXPECT_EQ(Get("q.kqp"), "q");
}

// A program killed at any moment of a save, or stopped by a full disk,
// leaves the old file or the new one, never a part of either.
TEST_F(CFileBasics, AKillOrAFullDiskDuringASaveLeavesTheOldFileWhole)
{
    // Old and new differ in letter and in size, 1 MiB against 4 MiB, so a cut or mixed file equals
    // neither of them.
    const std::string strOld(1 << 20, 'o');
    const std::string strNew(4 << 20, 'n');
    Put("big.kqv", strOld);
    // The save goes out in 1024 writes of 4096 bytes, which gives a kill many places to fall
    // between.
    auto save = [&] {
        CFile file(Path("big.kqv"), CFile::modeCreate | CFile::modeWrite);
        for (size_t n = 0; n < strNew.size(); n += 4096)
            file.Write(strNew.data() + n, 4096);
        file.Close();
    };
    bool bSawNew = false;
    // The delays run from none to a fifth of a second, to catch a save before, during and after
    // its work on machines of different speed.
    for (int nDelayUs : {0, 200, 1000, 3000, 8000, 20000, 60000, 200000}) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            save();
            _exit(0);
        }
        usleep(nDelayUs);
        // If the child has already finished, the signal changes nothing, since its process number
        // stays taken until waitpid. The wait also makes sure nobody is writing when the file is
        // read.
        kill(pid, SIGKILL);
        int nStatus = 0;
        waitpid(pid, &nStatus, 0);
        const std::string strNow = Get("big.kqv");
        EXPECT_TRUE(strNow == strOld || strNow == strNew) << "killed after " << nDelayUs << " us: " << strNow.size();
        bSawNew = bSawNew || strNow == strNew;
        // A save that got through is undone, so that each round starts from the old file.
        if (strNow == strNew)
            Put("big.kqv", strOld);
    }
    (void)bSawNew; // how far a save gets before the kill depends on the machine

    // The file-size limit stands in for a full disk: the write fails, the
    // failure is an error, and the old file stays.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // By default this signal ends the process. Ignored, the write beyond the limit fails with
        // an error instead, which is the road under test.
        signal(SIGXFSZ, SIG_IGN);
        // Two MiB lie below the 4 MiB to be written, so the save fails half way. The limit is set
        // in the child and does not touch the parent.
        rlimit limit{2 << 20, 2 << 20};
        setrlimit(RLIMIT_FSIZE, &limit);
        const int nCause = FileCause(save);
        // The exit code carries the outcome: 0 for diskFull, otherwise 10 plus the result of
        // FileCause. A save that threw nothing would give 10 - 1 = 9.
        _exit(nCause == CFileException::diskFull ? 0 : 10 + nCause);
    }
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    // A child ended by a signal has no exit code to look at.
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0) << "the full disk is reported as such";
    EXPECT_EQ(Get("big.kqv"), strOld);
}

// ---------------------------------------------------------------------------

using CStdioFileText = FileTestFolder;

// Text mode writes each line feed as CR LF, binary mode leaves it alone. WriteString adds no line
// end of its own, so "three" stays open.
TEST_F(CStdioFileText, TextModeWritesCrLf)
{
    {
        CStdioFile file(Path("t.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString("one\ntwo\n");
        file.WriteString("three");
    }
    EXPECT_EQ(Get("t.txt"), "one\r\ntwo\r\nthree");
    {
        CStdioFile file(Path("b.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.WriteString("one\ntwo\n");
    }
    EXPECT_EQ(Get("b.txt"), "one\ntwo\n");
}

TEST_F(CStdioFileText, ReadingLines)
{
    struct Case
    {
        const char* pszName;
        std::string strData;
        UINT nFlags;
        std::vector<std::string> lines;
    };
    // No type flag is given here, so rows with the bare r show that text mode is the default.
    const UINT r = CFile::modeRead | CFile::shareDenyWrite;
    // The long rows exceed the 64 KiB read block: 70000 bytes spill into a second one, 150000 into
    // a third. The literals are split after \x1A because a following "b" or "c" would be read as
    // another hex digit.
    const Case cases[] = {
        {"CR LF and LF", "l1\r\nl2\nl3", r, {"l1", "l2", "l3"}},
        {"final line end", "a\r\n", r, {"a"}},
        {"empty lines", "\r\n\n\r\nx", r, {"", "", "", "x"}},
        {"lone CR stays", "a\rb\r\n", r, {"a\rb"}},
        {"CR before the end", "a\r", r, {"a\r"}},
        {"Ctrl-Z ends the text", "a\r\nb\x1A" "c\r\nd", r, {"a", "b"}},
        {"binary keeps CR", "a\r\nb", r | CFile::typeBinary, {"a\r", "b"}},
        {"binary reads Ctrl-Z", "a\x1A" "b", r | CFile::typeBinary, {"a\x1A" "b"}},
        {"empty file", "", r, {}},
        {"a line over several read blocks", std::string(150000, 'y') + "\r\nz", r, {std::string(150000, 'y'), "z"}},
        {"binary over several read blocks", "a\r" + std::string(70000, '\x1A') + "\nb", r | CFile::typeBinary,
         {"a\r" + std::string(70000, '\x1A'), "b"}},
        {"Ctrl-Z after a long line", std::string(70000, 'w') + "\x1A" "rest", r, {std::string(70000, 'w')}},
    };
    for (const Case& c : cases) {
        Put("r.txt", c.strData);
        CStdioFile file(Path("r.txt"), c.nFlags);
        std::vector<std::string> lines;
        CString str;
        // Built with the length and not up to the first NUL, so the comparison covers every
        // character of the line.
        while (file.ReadString(str))
            lines.push_back(std::string(str.GetString(), (size_t)str.GetLength()));
        EXPECT_EQ(lines, c.lines) << c.pszName;
    }
}

// Line after line into one text, as the script and list readers read: the
// lines are the text's pieces between line feeds (in text mode a Ctrl-Z ends
// the text and CR LF is one line feed), whatever the lines before held.
TEST_F(CStdioFileText, LinesReadIntoOneTextAreTheTextsPieces)
{
    // The fixed seed gives the same texts on every run, so a failing case number can be looked at
    // again.
    std::mt19937 random(61);
    const auto expectedLines = [](std::string strData, bool bBinary) {
        if (!bBinary) {
            // Without a Ctrl-Z find gives npos, and substr then keeps the whole text.
            strData = strData.substr(0, strData.find('\x1A'));
            std::string strPlain;
            for (size_t i = 0; i < strData.size(); ++i) {
                // A CR is dropped just when a line feed follows it: "a\r\r\nb" becomes "a\r" and
                // "b", and a CR at the very end stays.
                if (strData[i] == '\r' && i + 1 < strData.size() && strData[i + 1] == '\n')
                    continue;
                strPlain += strData[i];
            }
            strData = strPlain;
        }
        std::vector<std::string> lines;
        size_t nStart = 0;
        for (size_t nEnd; (nEnd = strData.find('\n', nStart)) != std::string::npos; nStart = nEnd + 1)
            lines.push_back(strData.substr(nStart, nEnd - nStart));
        // What follows the last line feed is a line only if there is something, so "a\n" is one
        // line and "a\nb" two.
        if (nStart < strData.size())
            lines.push_back(strData.substr(nStart));
        return lines;
    };
    for (int nCase = 0; nCase < 80; ++nCase) {
        std::string strData;
        const int nPieces = int(random() % 30);
        for (int i = 0; i < nPieces; ++i) {
            // Line ends get cases of their own because random bytes would rarely make them. Ctrl-Z
            // is thinned out further, as text mode reads nothing after it.
            switch (random() % 9) {
            case 0: strData += std::string(random() % 300, 'L'); break;
            case 1: strData += "\r\n"; break;
            case 2: strData += '\n'; break;
            case 3: strData += '\r'; break;
            case 4: if (random() % 4 == 0) strData += '\x1A'; break;
            case 5: strData += std::string(random() % 20, char('a' + random() % 26)); break;
            default: strData += char(random() % 256); break;
            }
        }
        // Now and then a line longer than a read block.
        if (nCase % 20 == 7)
            strData.insert(strData.size() / 2, std::string(70000, 'B'));
        // The same bytes are read in both modes, each against the model for that mode.
        for (const bool bBinary : {false, true}) {
            SCOPED_TRACE(testing::Message() << "case " << nCase << (bBinary ? " binary" : " text"));
            Put("r.txt", strData);
            CStdioFile file(Path("r.txt"), CFile::modeRead | (bBinary ? CFile::typeBinary : 0));
            std::vector<std::string> lines;
            // Starting with a text in it shows that a line replaces what was there, even when the
            // file has no line at all.
            CString str = "what the text held before";
            while (file.ReadString(str))
                lines.push_back(std::string(str.GetString(), (size_t)str.GetLength()));
            EXPECT_EQ(str.GetLength(), 0) << "the end of the text leaves the text empty";
            EXPECT_EQ(lines, expectedLines(strData, bBinary));
        }
    }
}

TEST_F(CStdioFileText, CrLfAcrossTheReadBuffer)
{
    // The CR ends the first 64 KiB block, its LF starts the next.
    std::string strLong(65535, 'x');
    Put("big.txt", strLong + "\r\nnext\r\n");
    CStdioFile file(Path("big.txt"), CFile::modeRead);
    CString str;
    ASSERT_TRUE(file.ReadString(str));
    EXPECT_EQ(str.GetLength(), 65535);
    // 65535 letters, the CR and the LF: the position stands after the whole line end, not between
    // its halves.
    EXPECT_EQ(file.GetPosition(), 65537u);
    ASSERT_TRUE(file.ReadString(str));
    EXPECT_STREQ(str, "next");
    EXPECT_FALSE(file.ReadString(str));
}

// This form of ReadString fills the caller's buffer and keeps the line end as one "\n", although
// the file holds CR LF. A line longer than the room goes on in the next call, and the end of the
// file gives a null pointer.
TEST_F(CStdioFileText, BufferReadsKeepTheLineFeed)
{
    Put("f.txt", "abcdef\r\ngh\r\n");
    CStdioFile file(Path("f.txt"), CFile::modeRead);
    char buf[8];
    EXPECT_STREQ(file.ReadString(buf, 4), "abc") << "at most nMax - 1 characters";
    EXPECT_STREQ(file.ReadString(buf, 8), "def\n");
    EXPECT_STREQ(file.ReadString(buf, 8), "gh\n");
    EXPECT_EQ(file.ReadString(buf, 8), nullptr);
}

TEST_F(CStdioFileText, MixedReadWriteAndPositions)
{
    CStdioFile file(Path("m.txt"), CFile::modeCreate | CFile::modeReadWrite);
    file.WriteString("line1\nline2\n");
    // Twelve characters were written, but each of the two line feeds took a CR along, which makes
    // 14 bytes.
    EXPECT_EQ(file.GetPosition(), 14u);
    EXPECT_EQ(file.GetLength(), 14u);
    file.SeekToBegin();
    CString str;
    ASSERT_TRUE(file.ReadString(str));
    EXPECT_STREQ(str, "line1");
    EXPECT_EQ(file.GetPosition(), 7u) << "the position counts the bytes on disk";
    // The write lands at byte 7, where the reading stopped. "LINE2\n" takes 7 bytes on disk, just
    // as many as "line2\r\n" there, so the length stays 14.
    file.WriteString("LINE2\n");
    file.Seek(0, CFile::begin);
    char buf[32] = {};
    // Read translates as well: the 14 bytes come back as 12 characters.
    UINT n = file.Read(buf, sizeof buf - 1);
    EXPECT_EQ(std::string(buf, n), "line1\nLINE2\n");
    file.Close();
    EXPECT_EQ(Get("m.txt"), "line1\r\nLINE2\r\n");
}

// ---------------------------------------------------------------------------

TEST(CMemFileTest, GrowsSeeksAndHandsOverItsBuffer)
{
    // The buffer grows in steps of 16, so a write of 100 bytes needs several steps at once.
    CMemFile file(16);
    std::string strData(100, 'a');
    file.Write(strData.data(), (UINT)strData.size());
    EXPECT_EQ(file.GetLength(), 100u);
    // Seeking past the end is allowed. One byte written at 110 makes the length 111, with bytes
    // 100 to 109 as the gap.
    EXPECT_EQ(file.Seek(10, CFile::end), 110u);
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 111u);
    file.SeekToBegin();
    char buf[128];
    ASSERT_EQ(file.Read(buf, sizeof buf), 111u);
    EXPECT_EQ(buf[105], 0) << "the gap after a seek past the end reads as zeros";
    EXPECT_EQ(buf[110], 'z');
    EXPECT_EQ(FileCause([&] { file.Seek(-1, CFile::begin); }), CFileException::badSeek);
    file.SetLength(3);
    // The position stood beyond the new end and is pulled back to it.
    EXPECT_EQ(file.GetPosition(), 3u);
    // Detach hands the block to the caller, who frees it, and leaves the file empty.
    BYTE* p = file.Detach();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 'a');
    free(p);
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(CMemFileTest, AttachedBuffers)
{
    BYTE fixed[4] = {1, 2, 3, 4};
    // Without a growth step the array is taken as finished content of its full size, and writes go
    // straight into it.
    CMemFile file(fixed, sizeof fixed);
    EXPECT_EQ(file.GetLength(), 4u) << "a fixed buffer is the content";
    file.Seek(2, CFile::begin);
    file.Write("\x09", 1);
    EXPECT_EQ(fixed[2], 9);
    try {
        // The position is 3, so two bytes would need a fifth place in an array of four.
        file.Write("xy", 2);
        ADD_FAILURE() << "a fixed buffer grew";
    } catch (CException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CMemoryException)));
        e->Delete();
    }
    // The same array comes back; it lives on the stack, so nobody frees it.
    EXPECT_EQ(file.Detach(), fixed);

    BYTE* pGrowing = (BYTE*)malloc(2);
    // With a growth step the two bytes are room and not content.
    file.Attach(pGrowing, 2, 8);
    EXPECT_EQ(file.GetLength(), 0u) << "a growing buffer starts empty";
    file.Write("abcdefghij", 10);
    EXPECT_EQ(file.GetLength(), 10u);
    free(pGrowing);
    file.Close();
    EXPECT_EQ(file.GetLength(), 0u);
}

// ---------------------------------------------------------------------------

using CFileFindTest = FileTestFolder;

TEST_F(CFileFindTest, WildcardsAndCase)
{
    for (const char* psz : {"Alpha.TXT", "beta.txt", "gamma.txt.bak", "noext", ".hidden"})
        Put(psz, "123");
    ASSERT_EQ(mkdir(Host("Sub").c_str(), 0777), 0);
    struct Case
    {
        const char* pszPattern;
        std::set<std::string> names;
    };
    // "*.*" finds names without a dot too, and the folder's own two dot entries, just as "*" does.
    // A pattern has to fit the whole name, so "gamma.txt" does not find "gamma.txt.bak".
    const Case cases[] = {
        {"*.txt", {"Alpha.TXT", "beta.txt"}},
        {"*.TXT", {"Alpha.TXT", "beta.txt"}},
        {"*.*", {".", "..", "Alpha.TXT", "beta.txt", "gamma.txt.bak", "noext", ".hidden", "Sub"}},
        {"*", {".", "..", "Alpha.TXT", "beta.txt", "gamma.txt.bak", "noext", ".hidden", "Sub"}},
        {"BETA.TXT", {"beta.txt"}},
        {"?eta.txt", {"beta.txt"}},
        {"b*", {"beta.txt"}},
        {"gamma.txt", {}},
        {"*.bak", {"gamma.txt.bak"}},
        {"sub", {"Sub"}},
    };
    for (const Case& c : cases) {
        CFileFind ff;
        std::set<std::string> names;
        // FindFile tells whether there is a match, but an entry can be read only after
        // FindNextFile. That call returns whether more follow, so the last entry is read after a
        // FALSE.
        BOOL bMore = ff.FindFile(Path(c.pszPattern));
        EXPECT_EQ(bMore != FALSE, !c.names.empty()) << c.pszPattern;
        while (bMore) {
            bMore = ff.FindNextFile();
            names.insert(ff.GetFileName().GetString());
        }
        EXPECT_EQ(names, c.names) << c.pszPattern;
    }
}

TEST_F(CFileFindTest, WhatAFoundEntryTells)
{
    Put("Report.Final.txt", "12345");
    ASSERT_EQ(mkdir(Host("Sub").c_str(), 0777), 0);
    Put("locked.txt", "");
    chmod(Host("locked.txt").c_str(), 0444);
    Put(".hidden", "");

    CFileFind ff;
    BOOL bMore = ff.FindFile(Path("*.*"));
    int nSeen = 0;
    while (bMore) {
        bMore = ff.FindNextFile();
        nSeen++;
        CString strName = ff.GetFileName();
        // Path("") ends in a backslash, which the root does not have, so the last character is cut
        // off.
        EXPECT_STREQ(ff.GetRoot(), Path("").Left(Path("").GetLength() - 1));
        EXPECT_STREQ(ff.GetFilePath(), Path(strName));
        if (strName == "." || strName == "..") {
            EXPECT_TRUE(ff.IsDots());
            EXPECT_TRUE(ff.IsDirectory());
        } else if (strName == "Sub") {
            EXPECT_TRUE(ff.IsDirectory());
            EXPECT_FALSE(ff.IsDots());
        } else if (strName == "Report.Final.txt") {
            EXPECT_FALSE(ff.IsDirectory());
            EXPECT_EQ(ff.GetLength(), 5u);
            EXPECT_STREQ(ff.GetFileTitle(), "Report.Final");
            CTime t;
            EXPECT_TRUE(ff.GetLastWriteTime(t));
            EXPECT_LE(std::abs((long)(t.GetTime() - time(nullptr))), 5L);
            EXPECT_FALSE(ff.IsReadOnly());
            EXPECT_FALSE(ff.IsHidden());
        } else if (strName == "locked.txt") {
            EXPECT_TRUE(ff.IsReadOnly());
        } else if (strName == ".hidden") {
            EXPECT_TRUE(ff.IsHidden());
        } else {
            ADD_FAILURE() << strName.GetString();
        }
    }
    // The four entries made above and the two dot entries.
    EXPECT_EQ(nSeen, 6);
    EXPECT_FALSE(ff.FindNextFile()) << "nothing after the last one";

    // A missing folder and a pattern without a match give the same plain FALSE.
    EXPECT_FALSE(ff.FindFile(Path("nowhere\\*.*")));
    EXPECT_FALSE(ff.FindFile(Path("*.none")));
}

} // namespace kv_filetest
