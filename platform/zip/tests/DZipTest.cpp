/*
 * Packs and unpacks real files through dzip and dunzip, and uses libzip directly both to look
 * inside the results and to build archives that dzip is not asked to make. Each test gets its own
 * temporary folder holding the same small job tree, which is removed again afterwards. Packing
 * goes through a record whose strings live in the fixture, unpacking through a helper that fills
 * and runs its record in one call. The program's own functions are given "Z:\..." paths, while
 * libzip and the file helpers take host paths.
 */
#include "platform/zip/DZip.h"
#include "platform/win32/WinProfile.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

namespace {

// "/tmp/x/job" becomes "Z:\tmp\x\job". Convert just what goes to the program's functions; the
// result is no use to libzip or stat.
std::string programPath(const std::string& host)
{
    std::string s = "Z:" + host;
    for (char& c : s)
        if (c == '/')
            c = '\\';
    return s;
}

void writeFile(const std::string& path, const std::string& text)
{
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the next call reads it. Binary mode keeps "\r\n" as given.
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An archive that cannot be opened gives the same empty set as one without entries. Being a set,
// the result ignores entry order and hides duplicates.
std::set<std::string> entryNames(const std::string& hostZip)
{
    std::set<std::string> names;
    int err = 0;
    zip_t* za = zip_open(hostZip.c_str(), ZIP_RDONLY, &err);
    if (!za)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        names.insert(zip_get_name(za, (zip_uint64_t)i, ZIP_FL_ENC_RAW));
    // The names belong to the open archive; they were copied into strings above, so they survive
    // this.
    zip_discard(za);
    return names;
}

class DZipTest : public ::testing::Test
{
protected:
    // The tree carries what the tests select on: an upper-case extension, a lock file, a wanted
    // sub-folder and an unwanted one.
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // literal.
        char tmpl[] = "/tmp/kvzipXXXXXX";
        m_root = mkdtemp(tmpl);
        mkdir((m_root + "/job").c_str(), 0777);
        mkdir((m_root + "/job/sub").c_str(), 0777);
        mkdir((m_root + "/job/tmp").c_str(), 0777);
        mkdir((m_root + "/out").c_str(), 0777);
        writeFile(m_root + "/job/house.kqp", "project");
        writeFile(m_root + "/job/T1.ZQP", "truss one");
        writeFile(m_root + "/job/general.zqi", "common");
        writeFile(m_root + "/job/house.__#", "lock");
        writeFile(m_root + "/job/sub/notes.txt", "notes");
        writeFile(m_root + "/job/tmp/scratch.txt", "scratch");
    }
    void TearDown() override
    {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    // The record points into m_zip and m_items, so a second call invalidates the first record's
    // paths. Options not set here stay zero or null, and each test switches on just what it needs.
    ZIPCMDSTRUCT packRecord(const std::string& zip, const std::string& items)
    {
        ZIPCMDSTRUCT z{};
        z.nStructSize = sizeof(z);
        z.nFunction = ZIP_FUNCTION_ADD;
        m_zip = programPath(zip);
        m_items = items;
        z.lpszZipFile = m_zip.c_str();
        z.lpszItemList = m_items.c_str();
        z.nCompressionLevel = 5;
        z.wFlags = 1;
        return z;
    }

    // z and d need to live only until dunzip returns. Overwriting is on, so a test may unpack over
    // files it already has.
    int unpack(const std::string& zip, const std::string& dest)
    {
        UNZIPCMDSTRUCT u{};
        u.nStructSize = sizeof(u);
        u.nFunction = UNZIP_FUNCTION_EXTRACT;
        std::string z = programPath(zip), d = programPath(dest);
        u.lpszZipFile = z.c_str();
        u.lpszFileSpec = "*";
        u.nIndex = -1;
        u.lpszDestination = d.c_str();
        u.bQuiet = 1;
        u.bOverwrite = 1;
        u.bKeepFolders = 1;
        return dunzip(&u);
    }

    std::string m_root, m_zip, m_items;
};

TEST_F(DZipTest, FolderWithRecursionAndExcludes)
{
    std::string items = "\"" + programPath(m_root + "/job") + "\\*\"";
    ZIPCMDSTRUCT z = packRecord(m_root + "/a.kqz", items);
    z.bRecurse = 1;
    z.bExclude = 1;
    z.lpszExcludeList = "\"*.__#\" \"*.__#2\" \"tmp\" \"tmp\\*\"";
    ASSERT_EQ(dzip(&z), ZIP_ERR_OK);
    EXPECT_EQ(entryNames(m_root + "/a.kqz"),
              (std::set<std::string>{"house.kqp", "T1.ZQP", "general.zqi", "sub/notes.txt"}));

    ASSERT_EQ(unpack(m_root + "/a.kqz", m_root + "/out"), ZIP_ERR_OK);
    EXPECT_EQ(readFile(m_root + "/out/T1.ZQP"), "truss one");
    EXPECT_EQ(readFile(m_root + "/out/sub/notes.txt"), "notes");
}

// Unpacking is a change of this program's: a settings file read in a burst
// of reads answers from the unpacked bytes afterwards.
TEST_F(DZipTest, UnpackedFilesAreReadAfreshInsideAReadBurst)
{
    writeFile(m_root + "/job/general.zqi", "[S]\r\nK=packed\r\n");
    ZIPCMDSTRUCT z = packRecord(m_root + "/g.zip", "\"" + programPath(m_root + "/job/general.zqi") + "\"");
    ASSERT_EQ(dzip(&z), ZIP_ERR_OK);
    writeFile(m_root + "/out/general.zqi", "[S]\r\nK=before\r\n");
    const std::string strIni = programPath(m_root + "/out/general.zqi");
    // The burst lasts to the end of the test, so both reads fall inside it. The first read
    // matters: it makes the burst see the old bytes before unpacking replaces them.
    KvProfileReadBurst burst;
    char sz[32] = {};
    GetPrivateProfileString("S", "K", "", sz, sizeof sz, strIni.c_str());
    EXPECT_STREQ(sz, "before");
    ASSERT_EQ(unpack(m_root + "/g.zip", m_root + "/out"), ZIP_ERR_OK);
    GetPrivateProfileString("S", "K", "", sz, sizeof sz, strIni.c_str());
    EXPECT_STREQ(sz, "packed");
}

TEST_F(DZipTest, BaseFolderTakesMatchingNamesOnly)
{
    std::string items = "\"" + programPath(m_root + "/job") + "\\*.*\"";
    ZIPCMDSTRUCT z = packRecord(m_root + "/m.zip", items);
    z.bUseBaseFolder = 1;
    // The patterns are lower case while the file is T1.ZQP, so this also checks that matching
    // ignores case.
    z.lpszBasePatterns = "\"*.zqp\" \"*.zqi\"";
    ASSERT_EQ(dzip(&z), ZIP_ERR_OK);
    EXPECT_EQ(entryNames(m_root + "/m.zip"), (std::set<std::string>{"T1.ZQP", "general.zqi"}));
}

TEST_F(DZipTest, PasswordProtectsTheEntries)
{
    std::string items = "\"" + programPath(m_root + "/job/house.kqp") + "\"";
    ZIPCMDSTRUCT z = packRecord(m_root + "/c.zip", items);
    z.bEncrypt = 1;
    z.lpszPassword = "secret";
    ASSERT_EQ(dzip(&z), ZIP_ERR_OK);
    int err = 0;
    zip_t* za = zip_open((m_root + "/c.zip").c_str(), ZIP_RDONLY, &err);
    ASSERT_NE(za, nullptr);
    // Without a password libzip must refuse to open the entry; with the right one it yields the 7
    // bytes of "project".
    EXPECT_EQ(zip_fopen_index(za, 0, 0), nullptr);
    zip_file_t* zf = zip_fopen_index_encrypted(za, 0, 0, "secret");
    ASSERT_NE(zf, nullptr);
    char buf[16] = {};
    EXPECT_EQ(zip_fread(zf, buf, sizeof buf), 7);
    EXPECT_STREQ(buf, "project");
    zip_fclose(zf);
    zip_discard(za);
}

// Entries that would land outside the destination are refused before
// anything is written.
TEST_F(DZipTest, HostileArchiveWritesNothing)
{
    // The last name goes down one folder and up two, so it ends above the destination although it
    // starts inside it.
    const char* hostile[] = {"../escape.txt", "/abs.txt", "c:\\drive.txt", "ok/../../up.txt"};
    for (const char* name : hostile) {
        std::string zip = m_root + "/bad.zip";
        // ZIP_CREATE would open the previous round's archive, where fine.txt already exists and
        // could not be added again.
        unlink(zip.c_str());
        int err = 0;
        zip_t* za = zip_open(zip.c_str(), ZIP_CREATE, &err);
        ASSERT_NE(za, nullptr);
        // The harmless entry comes first, so finding it unwritten shows that names are checked
        // before any extraction. The final 0 leaves the buffer with the caller, and it must stay
        // valid until zip_close.
        zip_source_t* first = zip_source_buffer(za, "fine", 4, 0);
        zip_file_add(za, "fine.txt", first, ZIP_FL_ENC_CP437);
        zip_source_t* src = zip_source_buffer(za, "x", 1, 0);
        ASSERT_GE(zip_file_add(za, name, src, ZIP_FL_ENC_CP437), 0) << name;
        ASSERT_EQ(zip_close(za), 0);
        EXPECT_EQ(unpack(zip, m_root + "/out"), ZIP_ERR_UNSAFE_ENTRY) << name;
        EXPECT_NE(access((m_root + "/out/fine.txt").c_str(), F_OK), 0) << name;
        EXPECT_NE(access((m_root + "/escape.txt").c_str(), F_OK), 0) << name;
    }
}

TEST_F(DZipTest, SymlinkEntryIsRefused)
{
    std::string zip = m_root + "/link.zip";
    int err = 0;
    zip_t* za = zip_open(zip.c_str(), ZIP_CREATE, &err);
    ASSERT_NE(za, nullptr);
    zip_source_t* src = zip_source_buffer(za, "/etc", 4, 0);
    zip_int64_t idx = zip_file_add(za, "evil", src, 0);
    // The upper 16 bits of the attributes hold the Unix mode, which makes this entry a link; its
    // four bytes of data are the link's target.
    zip_file_set_external_attributes(za, (zip_uint64_t)idx, 0, ZIP_OPSYS_UNIX,
                                     (zip_uint32_t)(S_IFLNK | 0777) << 16);
    ASSERT_EQ(zip_close(za), 0);
    EXPECT_EQ(unpack(zip, m_root + "/out"), ZIP_ERR_UNSAFE_ENTRY);
}

// A small archive that claims, or really holds, more than the limit stops
// unpacking there; nothing of the entry that crossed it is left.
TEST_F(DZipTest, UnpackingStopsAtTheSizeLimit)
{
    // 3 MiB of zeros. libzip reads this buffer at zip_close, so it must outlive that call.
    const std::string zeros(3 << 20, '\0');
    std::string zip = m_root + "/bomb.zip";
    int err = 0;
    zip_t* za = zip_open(zip.c_str(), ZIP_CREATE, &err);
    ASSERT_NE(za, nullptr);
    zip_file_add(za, "small.txt", zip_source_buffer(za, "fine", 4, 0), 0);
    zip_file_add(za, "zeros.bin", zip_source_buffer(za, zeros.data(), zeros.size(), 0), 0);
    ASSERT_EQ(zip_close(za), 0);
    struct stat st;
    ASSERT_EQ(stat(zip.c_str(), &st), 0);
    EXPECT_LT(st.st_size, 64 << 10) << "zeros pack small";

    // The limit outlasts a single unpack, so it is saved here and put back after each lowered run.
    // The checks in between are EXPECTs, which do not leave the test before the restore.
    const unsigned long long nDefault = KvGetUnzipLimit();
    EXPECT_EQ(nDefault, KV_UNZIP_DEFAULT_LIMIT);
    // With 1 MiB allowed, the 4 bytes of small.txt fit and the 3 MiB of zeros.bin do not.
    KvSetUnzipLimit(1 << 20);
    EXPECT_EQ(unpack(zip, m_root + "/out"), ZIP_ERR_TOO_LARGE);
    EXPECT_NE(access((m_root + "/out/zeros.bin").c_str(), F_OK), 0);
    KvSetUnzipLimit(nDefault);
    EXPECT_EQ(unpack(zip, m_root + "/out"), ZIP_ERR_OK);
    EXPECT_EQ(readFile(m_root + "/out/zeros.bin").size(), zeros.size());

    // The same archive whose headers say the big entry holds 4 bytes: what
    // it really lets out is counted.
    std::string bytes = readFile(zip);
    // The size is stored twice, in the entry's local header and in the central directory, at
    // different offsets, so both are patched. Comparing the name leaves small.txt alone. The
    // explicit lengths keep the zero bytes in the strings.
    for (const auto& [signature, nSizeAt, nNameAt] :
         {std::tuple<std::string, size_t, size_t>{std::string("PK\x03\x04", 4), 22, 30},
          std::tuple<std::string, size_t, size_t>{std::string("PK\x01\x02", 4), 24, 46}})
        for (size_t i = bytes.find(signature); i != std::string::npos; i = bytes.find(signature, i + 4))
            if (bytes.compare(i + nNameAt, 9, "zeros.bin") == 0)
                bytes.replace(i + nSizeAt, 4, std::string("\x04\0\0\0", 4));
    const std::string lying = m_root + "/lying.zip";
    writeFile(lying, bytes);
    // A new folder is needed because out already holds zeros.bin from the full unpack, which would
    // defeat the check below.
    mkdir((m_root + "/lying").c_str(), 0777);
    KvSetUnzipLimit(1 << 20);
    EXPECT_EQ(unpack(lying, m_root + "/lying"), ZIP_ERR_TOO_LARGE);
    EXPECT_NE(access((m_root + "/lying/zeros.bin").c_str(), F_OK), 0);
    KvSetUnzipLimit(nDefault);
}

TEST_F(DZipTest, MissingArchiveIsAnError)
{
    EXPECT_EQ(unpack(m_root + "/none.zip", m_root + "/out"), ZIP_ERR_OPEN);
}

} // namespace
