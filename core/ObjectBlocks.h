// Objects of one class taken from large blocks and handed back to a chain of
// free places. A project holds hundreds of thousands of lines, and a heap
// request for each one, on every read of the file, was a good part of the
// time to open it.
#pragma once

#include <cstddef>

class CRObjectBlocks;

// Blocks of places of nSize bytes, nPerBlock to a block. They live as long as
// the program (objects are still deleted while it ends).
CRObjectBlocks* pMakeObjectBlocks(std::size_t nSize, std::size_t nPerBlock);
// A request of another size (a class derived from the one served, with
// members of its own) goes to the heap, and so does its release.
void* pTakeObjectPlace(CRObjectBlocks& blocks, std::size_t nSize);
void vGiveObjectPlace(CRObjectBlocks& blocks, void* p, std::size_t nSize) noexcept;

// In a class: its objects come from blocks of their own.
#define KV_DECLARE_BLOCK_ALLOC()                                                                                       \
    static void* operator new(std::size_t nSize);                                                                      \
    static void operator delete(void* p, std::size_t nSize) noexcept;

// In the class's source.
#define KV_IMPLEMENT_BLOCK_ALLOC(class_name, per_block)                                                                \
    static CRObjectBlocks& kvBlocksOf##class_name()                                                                    \
    {                                                                                                                  \
        static CRObjectBlocks* s_pBlocks = pMakeObjectBlocks(sizeof(class_name), per_block);                           \
        return *s_pBlocks;                                                                                             \
    }                                                                                                                  \
    void* class_name::operator new(std::size_t nSize) { return pTakeObjectPlace(kvBlocksOf##class_name(), nSize); }    \
    void class_name::operator delete(void* p, std::size_t nSize) noexcept                                              \
    {                                                                                                                  \
        vGiveObjectPlace(kvBlocksOf##class_name(), p, nSize);                                                          \
    }
