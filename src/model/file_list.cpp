/*
 * Keeps a listing's records in one growable block, and their names back to back in a chain of
 * blocks that never move. Both come from the list-memory allocator, and the destructor frees them.
 * Add grows the records through reserveFor; SetName appends each name after the last one in the
 * current name block.
 */
#include "file_list.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "list_memory.h"

FileList::~FileList()
{
    FreeListBlock(items_, itemBytes_);
    for (const NameBlock& block : nameBlocks_)
        FreeListBlock(block.text, block.bytes);
}

void FileList::reserveFor(int size)
{
    if (size <= capacity_)
        return;
    // A capacity of 80 grows to 90; a capacity of 0 grows to 4.
    const int grown = capacity_ + std::clamp(capacity_ / 8, 4, 1024);
    const int capacity = std::max(size, grown);
    const std::size_t bytes = sizeof(FileDetail) * static_cast<std::size_t>(capacity);
    // Rounding to whole huge blocks can leave room already, so the block is resized only when
    // needed, and only the live records are kept.
    if (bytes > itemBytes_)
        items_ = static_cast<FileDetail*>(
            ResizeListBlock(items_, itemBytes_, sizeof(FileDetail) * static_cast<std::size_t>(size_), bytes));
    capacity_ = capacity;
}

int FileList::Add(const FileDetail& item)
{
    reserveFor(size_ + 1);
    items_[size_] = item;
    return size_++;
}

void FileList::SetName(FileDetail& item, std::u16string_view name)
{
    const std::size_t length = std::min<std::size_t>(name.size(), MAX_PATH - 1);
    // The name also needs a terminator, so equal room is not enough.
    if (nameRoom_ <= length) {
        // Each block is as large as all the names before it, so that a small listing
        // stays small and a large one takes few allocations.
        const std::size_t wanted = std::clamp<std::size_t>(nameKept_, 2 * MAX_PATH, 2 * kHugeBlock / sizeof(WCHAR));
        nameBlocks_.reserve(nameBlocks_.size() + 1);
        std::size_t bytes = 0;
        auto* const text = static_cast<WCHAR*>(ResizeListBlock(nullptr, bytes, 0, wanted * sizeof(WCHAR)));
        nameBlocks_.push_back({text, bytes});
        nameSpace_ = text;
        nameRoom_ = bytes / sizeof(WCHAR);
    }
    std::copy_n(name.data(), length, nameSpace_);
    nameSpace_[length] = 0;
    item.name = nameSpace_;
    nameSpace_ += length + 1;
    nameRoom_ -= length + 1;
    nameKept_ += length + 1;
}
