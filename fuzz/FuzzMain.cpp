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

// Allocation stacks four frames deep, as the fuzz test runs them (the
// environment's ASAN_OPTIONS still decide): recording thirty frames of every
// allocation was about a tenth of a project read's time.
extern "C" const char* __asan_default_options() { return "malloc_context_size=4"; }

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
