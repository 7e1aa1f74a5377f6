/*
 * Runs the archive class and the unpacker against real files on the fixture's drives and looks at
 * what is on disk afterwards. A test fills in a CGZipFile (archive path, items, excludes, flags),
 * calls bZip() and then unpacks the result or has an independent reader list it. Two more helpers
 * serve cases the packer cannot produce itself: a child process with a file-size limit makes a
 * pack fail halfway, and a byte-level builder writes archives with names that point outside the
 * destination.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/ZipFile.h"
#include "runtime/tests/RuntimeTestSupport.h"

namespace
{
class ZipFileTest : public RuntimeDrivesTest
{
};

TEST_F(ZipFileTest, ItemListsQuoteOnlyWhatIsNotQuoted)
{
    // An item that already has quotes gets no second pair, and an empty one is left out. The
    // joined list has a blank after each item, while the exclude list below ends without one.
    CStringArray ar;
    ar.Add("c:\\a b\\x.kqp");
    ar.Add("\"c:\\y.zqi\"");
    ar.Add("");
    EXPECT_EQ(strJoinQuoted(ar), CString("\"c:\\a b\\x.kqp\" \"c:\\y.zqi\" "));
    CGZipFile zip;
    zip.m_arExclude.Add("*.__#");
    EXPECT_EQ(zip.strGetExcludeList(), CString("\"*.__#\""));
    EXPECT_EQ(zip.strGetItemList(), CString());
}

TEST_F(ZipFileTest, NothingToPackDeletesTheOldArchiveOnly)
{
    WriteHostFile(DrivePath("c/out/old.zip"), "old");
    CGZipFile zip;
    // No item is added, so there is nothing to pack and only the delete flag has an effect.
    zip.m_strArchive = "C:\\out\\old.zip";
    zip.m_bDeleteFirst = 1;
    EXPECT_TRUE(zip.bZip());
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/out/old.zip")));
    // A missing archive with the delete flag is no error either.
    EXPECT_TRUE(zip.bZip());
}

TEST_F(ZipFileTest, AnArchiveMadeAnewReplacesTheOldOneOnlyWhenComplete)
{
    WriteHostFile(DrivePath("c/jobs/p1/old.kqp"), "old project");
    WriteHostFile(DrivePath("c/jobs/p2/new.kqp"), "new project");
    // Random bytes do not compress, so the 3 MB stay about that size in the archive and are sure
    // to pass the 1 MB limit set below.
    std::string strNoise(3 << 20, '\0');
    std::mt19937 random(7);
    for (char& ch : strNoise)
        ch = char(random());
    WriteHostFile(DrivePath("c/jobs/p3/big.bin"), strNoise);
    for (const char* pszFolder : {"c/out", "c/back"})
        std::filesystem::create_directories(DrivePath(pszFolder));
    // Each call uses a fresh object with the same archive path and the delete flag, so each pack
    // is a replacement of the one before.
    auto pack = [](const char* pszItem) {
        CGZipFile zip;
        zip.m_strArchive = "C:\\out\\house.kqv";
        zip.m_arAdd.Add(pszItem);
        zip.m_bDeleteFirst = 1;
        zip.m_bRecurse = 0;
        return zip.bZip() != FALSE;
    };
    ASSERT_TRUE(pack("C:\\jobs\\p1\\old.kqp"));
    // The archive's exact bytes are kept, to show later that the failed pack did not touch it.
    const std::string strOld = ReadHostFile(DrivePath("c/out/house.kqv"));

    // The file-size limit stands in for a full disk: the pack fails and the
    // old archive is left whole, with no half-written one beside it.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The limit is set in the child only; the test process goes on writing without one.
    if (pid == 0)
    {
        // By default this signal ends the process at the limit. Ignored, it lets the write fail
        // with an error, which the packer has to report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1 << 20, 1 << 20};
        setrlimit(RLIMIT_FSIZE, &limit);
        // _exit leaves without running the test framework's exit handlers a second time. The code
        // is 0 when the pack failed, as it should.
        _exit(pack("C:\\jobs\\p3\\big.bin") ? 1 : 0);
    }
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    // A child ended by a signal stops the test here, so that a crash does not pass for a reported
    // failure.
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0) << "the failed pack is reported";
    EXPECT_EQ(ReadHostFile(DrivePath("c/out/house.kqv")), strOld);
    // Listing the whole folder also finds a temporary file of any name.
    std::vector<std::string> aLeft;
    for (const auto& e : std::filesystem::directory_iterator(DrivePath("c/out")))
        aLeft.push_back(e.path().filename().string());
    EXPECT_EQ(aLeft, std::vector<std::string>{"house.kqv"});

    // A pack that succeeds holds the new entries only.
    ASSERT_TRUE(pack("C:\\jobs\\p2\\new.kqp"));
    ASSERT_EQ(nUnzipArchive("C:\\out\\house.kqv", "C:\\back", 1), 0);
    EXPECT_TRUE(std::filesystem::exists(DrivePath("c/back/new.kqp")));
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/back/old.kqp")));
}

TEST_F(ZipFileTest, RoundTripWithRecursionExcludesAndBaseFolder)
{
    WriteHostFile(DrivePath("c/jobs/p1/a.kqp"), "project");
    WriteHostFile(DrivePath("c/jobs/p1/b.zqi"), "design");
    WriteHostFile(DrivePath("c/jobs/p1/c.__#"), "lock");
    WriteHostFile(DrivePath("c/jobs/p1/tmp/t.txt"), "temp");
    WriteHostFile(DrivePath("c/jobs/p1/sub/d.zqp"), "deep");
    for (const char* pszFolder : {"c/out", "c/back", "c/mail"})
        std::filesystem::create_directories(DrivePath(pszFolder));

    // The items are given by a full path with a wildcard. "*.__#" drops the lock file, "tmp" the
    // folder itself and "tmp\*" what is in it, which leaves three files.
    CGZipFile zip;
    zip.m_strArchive = "C:\\out\\p1.kqz";
    zip.m_arAdd.Add("C:\\jobs\\p1\\*");
    zip.m_arExclude.Add("*.__#");
    zip.m_arExclude.Add("tmp");
    zip.m_arExclude.Add("tmp\\*");
    zip.m_bRecurse = 1;
    ASSERT_TRUE(zip.bZip());
    ASSERT_EQ(nUnzipArchive("C:\\out\\p1.kqz", "C:\\back", 1), 0);
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(DrivePath("c/back")))
        if (e.is_regular_file())
            found.push_back(e.path().filename().string());
    // The directory iterator promises no order, so the names are sorted before they are compared.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string> {"a.kqp", "b.zqi", "d.zqp"}));

    // A base folder takes its own files that match the name patterns.
    CGZipFile mail;
    mail.m_strArchive = "C:\\out\\mail.zip";
    mail.m_strBaseFolder = "C:\\jobs\\p1";
    // With a base folder set, the pattern carries no path of its own; a.kqp lies in the same
    // folder and must stay out.
    mail.m_arAdd.Add("*.zqi");
    mail.m_bRecurse = 0;
    ASSERT_TRUE(mail.bZip());
    ASSERT_EQ(nUnzipArchive("C:\\out\\mail.zip", "C:\\mail", 1), 0);
    EXPECT_TRUE(std::filesystem::exists(DrivePath("c/mail/b.zqi")));
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/mail/a.kqp")));
}

// What a reader nobody here wrote finds in an archive: each entry's name and
// whether it is encrypted (bit 0 of its general-purpose flags).
std::string strArchiveEntries(const std::filesystem::path& archive)
{
    // Error output is joined to the listing, so a missing interpreter or an unreadable archive
    // shows up as text in the failed comparison.
    const std::string cmd = "python3 -c \"import sys, zipfile\n"
                            "for i in zipfile.ZipFile(sys.argv[1]).infolist(): print(i.filename, i.flag_bits & 1)\" '" +
                            archive.string() + "' 2>&1";
    std::string strOut;
    if (FILE* f = popen(cmd.c_str(), "r"))
    {
        char sz[512];
        // A line longer than the buffer arrives in pieces, which are simply joined again.
        while (fgets(sz, sizeof sz, f) != nullptr)
            strOut += sz;
        pclose(f);
    }
    return strOut;
}

TEST_F(ZipFileTest, ABaseFolderWithOrWithoutItsBackslashAndAPasswordPackTheSameEntries)
{
    WriteHostFile(DrivePath("c/jobs/p2/a.zqi"), "design a");
    WriteHostFile(DrivePath("c/jobs/p2/b.kqp"), "project");
    std::filesystem::create_directories(DrivePath("c/out"));
    struct Case
    {
        const char* pszName;
        const char* pszBase;
        const char* pszPassword;
        const char* pszEntries;
    };
    // The entry name is relative to the base folder in all three cases, and only the flag after it
    // changes with the password.
    const Case aCases[] = {
        {"base folder without a backslash", "C:\\jobs\\p2", "", "a.zqi 0\n"},
        {"base folder with its backslash", "C:\\jobs\\p2\\", "", "a.zqi 0\n"},
        {"with a password every entry is encrypted", "C:\\jobs\\p2", "secret", "a.zqi 1\n"},
    };
    int n = 0;
    for (const Case& c : aCases)
    {
        // Each case gets an archive of its own, mail1.zip to mail3.zip, so none sees the entries
        // of another.
        const std::string strName = "mail" + std::to_string(++n) + ".zip";
        CGZipFile zip;
        zip.m_strArchive = CString("C:\\out\\") + strName.c_str();
        zip.m_strBaseFolder = c.pszBase;
        zip.m_strPassword = c.pszPassword;
        zip.m_arAdd.Add("*.zqi");
        ASSERT_TRUE(zip.bZip()) << c.pszName;
        EXPECT_EQ(strArchiveEntries(DrivePath("c/out/" + strName)), c.pszEntries) << c.pszName;
    }
}

// A stored zip archive built byte by byte, so that entry names the packer
// would never write can be tried.
std::string strStoredZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    // The CRC-32 that zip uses, taken bit by bit: it starts with all ones and is inverted at the
    // end. Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the polynomial
    // is applied only when that bit is set.
    auto crc32 = [](const std::string& s) {
        uint32_t c = 0xFFFFFFFFu;
        for (unsigned char ch : s)
        {
            c ^= ch;
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    // Writes the lowest byte first, as zip demands: 0x04034b50 becomes the bytes 50 4B 03 04.
    auto put = [](std::string& out, uint32_t v, int nBytes) {
        for (int i = 0; i < nBytes; ++i)
            out += char((v >> (8 * i)) & 0xFF);
    };
    std::string strOut, strCentral;
    for (const auto& [strName, strData] : entries)
    {
        // The offset has to be taken before the local header is written, as the central record
        // points to that header's first byte. After an entry "good.txt" with the data "ok" the
        // next one starts at 30 + 8 + 2 = 40.
        uint32_t nOffset = uint32_t(strOut.size());
        uint32_t nCrc = crc32(strData);
        // The local header is 30 bytes of fixed fields, followed directly by the name and the
        // data. Field order and widths are set by the format, so no line here can be moved or left
        // out.
        put(strOut, 0x04034b50, 4);
        put(strOut, 20, 2);
        put(strOut, 0, 2);
        put(strOut, 0, 2);
        put(strOut, 0, 4);
        put(strOut, nCrc, 4);
        // The method above is 0, stored, so the packed and the unpacked size are the same number.
        put(strOut, uint32_t(strData.size()), 4);
        put(strOut, uint32_t(strData.size()), 4);
        put(strOut, uint32_t(strName.size()), 2);
        put(strOut, 0, 2);
        strOut += strName + strData;
        // The central record repeats the fields of the local header and adds the entry's offset.
        // These records are gathered apart, because they come after the data of all entries.
        put(strCentral, 0x02014b50, 4);
        put(strCentral, 20, 2);
        put(strCentral, 20, 2);
        put(strCentral, 0, 2);
        put(strCentral, 0, 2);
        put(strCentral, 0, 4);
        put(strCentral, nCrc, 4);
        put(strCentral, uint32_t(strData.size()), 4);
        put(strCentral, uint32_t(strData.size()), 4);
        put(strCentral, uint32_t(strName.size()), 2);
        put(strCentral, 0, 2);
        put(strCentral, 0, 2);
        put(strCentral, 0, 2);
        put(strCentral, 0, 2);
        put(strCentral, 0, 4);
        put(strCentral, nOffset, 4);
        strCentral += strName;
    }
    // Taken before the central records are appended: the end record must give the place where they
    // start.
    uint32_t nCentralAt = uint32_t(strOut.size());
    strOut += strCentral;
    put(strOut, 0x06054b50, 4);
    put(strOut, 0, 2);
    put(strOut, 0, 2);
    put(strOut, uint32_t(entries.size()), 2);
    put(strOut, uint32_t(entries.size()), 2);
    put(strOut, uint32_t(strCentral.size()), 4);
    put(strOut, nCentralAt, 4);
    put(strOut, 0, 2);
    return strOut;
}

TEST_F(ZipFileTest, HostileEntriesAreRefusedAndNothingLeavesTheDestination)
{
    // Two levels deep, so that a name that climbs out would land in c/dest, still within the
    // test's own drive, where it can be looked for.
    std::filesystem::create_directories(DrivePath("c/dest/deep"));
    const char* apszNames[] = {"../escape.txt", "sub/../../escape.txt", "/tmp/absolute-escape.txt",
                               "..\\escape.txt", "C:\\escape.txt"};
    for (const char* pszName : apszNames)
    {
        SCOPED_TRACE(pszName);
        // The harmless entry comes first, so the refusal also has to work after a file has already
        // been unpacked. "sub/../../escape.txt" goes down one level and up two, which would end in
        // c/dest.
        WriteHostFile(DrivePath("c/in/bad.zip"), strStoredZip({{"good.txt", "ok"}, {pszName, "evil"}}));
        EXPECT_EQ(nUnzipArchive("C:\\in\\bad.zip", "C:\\dest\\deep", 1), 1);
        EXPECT_FALSE(std::filesystem::exists(DrivePath("c/dest/escape.txt")));
        EXPECT_FALSE(std::filesystem::exists(DrivePath("c/escape.txt")));
        EXPECT_FALSE(std::filesystem::exists("/tmp/absolute-escape.txt"));
    }
    // The counterpart: a name with a plain subfolder is accepted, and the subfolder is made on the
    // way.
    WriteHostFile(DrivePath("c/in/good.zip"), strStoredZip({{"dir/good.txt", "ok"}}));
    EXPECT_EQ(nUnzipArchive("C:\\in\\good.zip", "C:\\dest\\deep", 1), 0);
    EXPECT_EQ(ReadHostFile(DrivePath("c/dest/deep/dir/good.txt")), "ok");
}
}
