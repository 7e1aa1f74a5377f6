#include "platform/afx/AfxValid.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

namespace {

TEST(ValidAddress, ReadableAndWritableMemoryOnly)
{
    const size_t nPage = size_t(sysconf(_SC_PAGESIZE));
    void* pPages = mmap(nullptr, 3 * nPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pPages, MAP_FAILED);
    char* pWritable = static_cast<char*>(pPages);
    char* pReadOnly = pWritable + nPage;
    char* pGone = pWritable + 2 * nPage;
    ASSERT_EQ(mprotect(pReadOnly, nPage, PROT_READ), 0);
    ASSERT_EQ(munmap(pGone, nPage), 0);
    struct Case
    {
        const char* pszName;
        const void* lp;
        UINT_PTR nBytes;
        BOOL bReadable, bWritable;
    };
    const Case cases[] = {
        {"null", nullptr, 4, FALSE, FALSE},
        {"writable page", pWritable + 8, 64, TRUE, TRUE},
        {"read-only page", pReadOnly + 8, 64, TRUE, FALSE},
        {"writable into read-only", pReadOnly - 4, 8, TRUE, FALSE},
        {"unmapped page", pGone + 8, 4, FALSE, FALSE},
        {"read-only into unmapped", pGone - 2, 4, FALSE, FALSE},
        {"no bytes", pGone, 0, TRUE, TRUE},
        {"wrapping around", pWritable, ~UINT_PTR(0), FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(AfxIsValidAddress(c.lp, c.nBytes, FALSE), c.bReadable);
        EXPECT_EQ(AfxIsValidAddress(c.lp, c.nBytes, TRUE), c.bWritable);
    }
    // A table once found readable is known until code is unloaded.
    EXPECT_TRUE(KvIsValidCodeTable(pReadOnly, 4));
    EXPECT_FALSE(KvIsValidCodeTable(pGone, 4));
    munmap(pWritable, 2 * nPage);
}

} // namespace
