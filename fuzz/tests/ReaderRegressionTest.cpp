// Every input that once crashed or hung a reader, read again: the folder
// fuzz/regressions/<reader>/ holds them, one file each, and each must be
// read to its end within a few seconds. Under the sanitizers (the asan
// preset) this also catches a read of freed or foreign memory that the
// plain build lives through.
#include "fuzz/FuzzReaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
std::filesystem::path regressionFolder()
{
    const char* pszSource = std::getenv("KV_SOURCE_DIR");
    return std::filesystem::path(pszSource != nullptr ? pszSource : ".") / "fuzz" / "regressions";
}

std::vector<uint8_t> aBytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
} // namespace

TEST(ReaderRegressionTest, EveryInputThatOnceFailedAReaderIsReadToItsEnd)
{
    kvfuzz::vPrepare();
    ASSERT_TRUE(std::filesystem::is_directory(regressionFolder())) << regressionFolder();
    for (const std::filesystem::directory_entry& folder : std::filesystem::directory_iterator(regressionFolder()))
    {
        const std::string strReader = folder.path().filename().string();
        const kvfuzz::Reader* pReader = kvfuzz::pFindReader(strReader.c_str());
        ASSERT_NE(pReader, nullptr) << "a folder for no reader: " << strReader;
        std::vector<std::filesystem::path> aInputs;
        for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(folder.path()))
            aInputs.push_back(file.path());
        std::sort(aInputs.begin(), aInputs.end());
        EXPECT_FALSE(aInputs.empty()) << strReader;
        for (const std::filesystem::path& input : aInputs)
        {
            SCOPED_TRACE(strReader + "/" + input.filename().string());
            const std::vector<uint8_t> aBytes = aBytesOf(input);
            const auto start = std::chrono::steady_clock::now();
            pReader->fnRead(aBytes.data(), aBytes.size());
            // The hangs read the whole file once per item, or never ended;
            // a sound read of these few bytes takes milliseconds.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        }
    }
}
