// One libFuzzer harness: the reader it drives is chosen when it is built.
#include "fuzz/FuzzReaders.h"

#include <cstdio>
#include <cstdlib>

#ifndef KV_FUZZ_READER
#error "KV_FUZZ_READER names the reader this harness drives"
#endif

namespace
{
const kvfuzz::Reader* g_pReader = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_pReader = kvfuzz::pFindReader(KV_FUZZ_READER);
    if (g_pReader == nullptr)
    {
        std::fprintf(stderr, "no reader named %s\n", KV_FUZZ_READER);
        std::abort();
    }
    kvfuzz::vPrepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    g_pReader->fnRead(pData, nSize);
    return 0;
}
