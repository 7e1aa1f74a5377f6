// The utility library's file and folder services.
#include "platform/brelutils/BrelUtilsFiles.h"

#include "platform/afx/AfxColl.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

TEST(BrelUtilsFiles, JobAndHashedFolderNames)
{
    const std::pair<const char*, const char*> aJobs[] = {
        {"C:\\jobs\\Barn\\Barn.kqp", "Barn"}, {"Barn\\Barn.kqp", "Barn"}, {"C:\\Barn.kqp", ""}, {"Barn.kqp", ""}};
    for (const auto& c : aJobs)
        EXPECT_EQ(GetJobFolderName(c.first), CString(c.second)) << c.first;

    const CString strHash = GetHashedFolderName("C:\\Jobs\\Barn");
    EXPECT_EQ(strHash.GetLength(), 16);
    EXPECT_EQ(strHash.SpanIncluding("0123456789abcdef"), strHash);
    EXPECT_EQ(GetHashedFolderName("c:\\jobs\\barn\\"), strHash);  // one folder, one name
    EXPECT_NE(GetHashedFolderName("C:\\Jobs\\Shed"), strHash);
}

TEST(BrelUtilsFiles, FileSizeTexts)
{
    const std::pair<uint64_t, const char*> aCases[] = {{0, "0 Bytes"},          {1023, "1023 Bytes"},
                                                       {1536, "1.5 KB"},        {2u << 20, "2.0 MB"},
                                                       {3435973837ull, "3.2 GB"}};
    for (const auto& c : aCases)
        EXPECT_EQ(GetFormattedFileSize(c.first), CString(c.second)) << c.first;
}

TEST(BrelUtilsFiles, NewTempFoldersAreFreshAndListingsFilterByExtension)
{
    const CString strA = NewTempFolder();
    const CString strB = NewTempFolder();
    EXPECT_NE(strA, strB);
    EXPECT_FALSE(CRFileStatus::bExists(strA));

    const std::filesystem::path host = KvToHostPath(strA);
    std::filesystem::create_directories(host / "sub.kqp");
    for (const char* psz : {"b.KQP", "a.kqp", "a.kqv", "kqp"})
        std::ofstream(host / psz) << "x";
    CStringArray arNames;
    arNames.Add("kept");
    GetFilesFromFolder(strA, ".kqp", arNames);
    ASSERT_EQ(arNames.GetSize(), 4);
    EXPECT_EQ(arNames[0], CString("kept"));
    EXPECT_EQ(arNames[1], CString("a.kqp"));
    EXPECT_EQ(arNames[2], CString("b.KQP"));
    EXPECT_EQ(arNames[3], CString("sub.kqp"));
    std::filesystem::remove_all(host);
}

TEST(BrelUtilsFiles, BitFlags)
{
    CRBitFlags flags;
    flags.SetFlag(3, true);
    flags.SetFlag(700, true);
    flags.SetFlag(3, false);
    EXPECT_FALSE(flags.IsFlagSet(3));
    EXPECT_TRUE(flags.IsFlagSet(700));
    EXPECT_FALSE(flags.IsFlagSet(0));
}

} // namespace
