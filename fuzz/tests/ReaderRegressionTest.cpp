// Every input that once crashed or hung a reader, read again: the folder
// fuzz/regressions/<reader>/ holds them, one file each, and each must be
// read to its end within a few seconds; the seeds of fuzz/seeds/<reader>/
// likewise. Under the sanitizers (the asan preset) this also catches a read
// of freed or foreign memory that the plain build lives through.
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
std::filesystem::path sourceFolder(const char* pszName)
{
    const char* pszSource = std::getenv("KV_SOURCE_DIR");
    return std::filesystem::path(pszSource != nullptr ? pszSource : ".") / "fuzz" / pszName;
}

std::vector<uint8_t> aBytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each file below folder/<reader>/ read by its reader, each within a few
// seconds.
void vReadEveryInput(const std::filesystem::path& root)
{
    kvfuzz::vPrepare();
    ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
    for (const std::filesystem::directory_entry& folder : std::filesystem::directory_iterator(root))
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
} // namespace

TEST(ReaderRegressionTest, EveryInputThatOnceFailedAReaderIsReadToItsEnd)
{
    vReadEveryInput(sourceFolder("regressions"));
}

// The fuzzers start from these; every reader, the one that only the fuzzers
// call included, takes them in the plain build as well.
TEST(ReaderRegressionTest, EverySeedOfEveryReaderIsReadToItsEnd)
{
    vReadEveryInput(sourceFolder("seeds"));
    for (const kvfuzz::Reader* p = kvfuzz::aReaders; p->pszName != nullptr; ++p)
        EXPECT_TRUE(std::filesystem::is_directory(sourceFolder("seeds") / p->pszName)) << p->pszName;
}

// The project reader reads every input into one document and resets it
// between inputs: an earlier build's project (one a fuzzer made),
// whose read adds nine types to the catalogue, leaves the next input the
// catalogue the document was made with, however often it is read.
TEST(ReaderRegressionTest, TheProjectReadersDocumentKeepsItsTypeCatalogueBetweenInputs)
{
    kvfuzz::vPrepare();
    const std::vector<uint8_t> aOld =
        aBytesOf(sourceFolder("regressions") / "project" / "types-upgraded-at-every-read-02e89b4a");
    ASSERT_FALSE(aOld.empty());
    const int nFresh = kvfuzz::nFreshProjectWorldTypes();
    ASSERT_GT(nFresh, 0);
    for (int i = 0; i < 3; ++i)
    {
        kvfuzz::vReadProject(aOld.data(), aOld.size());
        EXPECT_EQ(kvfuzz::nProjectWorldTypes(), nFresh) << "after read " << i + 1;
    }
}
