#include "list_memory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace {

std::size_t RoundUpToHugeBlocks(std::size_t bytes)
{
    return (bytes + kHugeBlock - 1) / kHugeBlock * kHugeBlock;
}

// `bytes` of address space (a multiple of kHugeBlock) starting on a kHugeBlock boundary,
// not yet backed by memory. mmap promises only page alignment, so one block more is asked
// for and the ends around the aligned part are given back.
void* MapAligned(std::size_t bytes)
{
    const std::size_t asked = bytes + kHugeBlock;
    void* const mapped = ::mmap(nullptr, asked, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugeBlock - 1) & ~std::uintptr_t{kHugeBlock - 1};
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (const std::size_t tail = start + asked - (aligned + bytes); tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    void* const block = reinterpret_cast<void*>(aligned);
    // Only a hint: where huge pages are off, the block is an ordinary mapping.
    ::madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}

} // namespace

void* ResizeListBlock(void* block, std::size_t& capacity, std::size_t keep, std::size_t bytes)
{
    // A block's capacity tells where it came from: mappings hold whole huge blocks, and
    // malloc is asked for less than kMappedFrom.
    if (bytes < kMappedFrom && capacity < kHugeBlock) {
        void* const moved = std::realloc(block, bytes);
        if (!moved)
            throw std::bad_alloc();
        capacity = bytes;
        return moved;
    }
    const std::size_t grown = RoundUpToHugeBlocks(bytes);
    void* const target = MapAligned(grown);
    if (capacity < kHugeBlock) {
        if (keep > 0)
            std::memcpy(target, block, keep);
        std::free(block);
    } else {
        // The pages move into the aligned place, replacing the reservation made for them.
        if (::mremap(block, capacity, grown, MREMAP_MAYMOVE | MREMAP_FIXED, target) == MAP_FAILED) {
            ::munmap(target, grown);
            throw std::bad_alloc();
        }
    }
    capacity = grown;
    return target;
}

void FreeListBlock(void* block, std::size_t capacity)
{
    if (capacity >= kHugeBlock)
        ::munmap(block, capacity);
    else
        std::free(block);
}
