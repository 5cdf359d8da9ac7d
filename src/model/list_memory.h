// Storage for the records and names of a listing, which reach megabytes in a large folder.
//
// Memory fresh from the kernel is filled a page at a time, each page a trap into the
// kernel that costs more than writing the page itself: thousands of them for a folder of
// a hundred thousand items. Blocks from kMappedFrom on are therefore mappings in whole
// kHugeBlocks, aligned so that the kernel may back them with huge pages (one trap per
// 2 MiB), and grown by moving their pages, never by copying them. Smaller blocks come from
// malloc, so that the many small folders stay small.
#pragma once

#include <cstddef>

inline constexpr std::size_t kHugeBlock = std::size_t{2} << 20;
inline constexpr std::size_t kMappedFrom = std::size_t{256} << 10;

// Grows `block` (nullptr for none) to hold at least `bytes`, keeping its first `keep`
// bytes, and sets `capacity` (in: the block's, out: the new block's) to what the block
// really holds. Throws std::bad_alloc when the memory cannot be had; `block` then stays.
void* ResizeListBlock(void* block, std::size_t& capacity, std::size_t keep, std::size_t bytes);

// Frees a block of `capacity` bytes from ResizeListBlock.
void FreeListBlock(void* block, std::size_t capacity);
