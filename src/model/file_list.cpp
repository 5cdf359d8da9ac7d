#include "file_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

FileList::~FileList()
{
    std::free(items_);
}

void FileList::reserveFor(int size)
{
    if (size <= capacity_)
        return;
    const int grown = capacity_ + std::clamp(capacity_ / 8, 4, 1024);
    const int capacity = std::max(size, grown);
    void* moved = std::realloc(items_, sizeof(FileDetail) * static_cast<std::size_t>(capacity));
    if (!moved)
        throw std::bad_alloc();
    items_ = static_cast<FileDetail*>(moved);
    capacity_ = capacity;
}

int FileList::Add(const FileDetail& item)
{
    reserveFor(size_ + 1);
    items_[size_] = item;
    return size_++;
}

void FileList::InsertAt(int index, const FileDetail& item)
{
    reserveFor(size_ + 1);
    std::memmove(items_ + index + 1, items_ + index, sizeof(FileDetail) * static_cast<std::size_t>(size_ - index));
    items_[index] = item;
    ++size_;
}

void FileList::RemoveAt(int index, int count)
{
    std::memmove(items_ + index, items_ + index + count,
                 sizeof(FileDetail) * static_cast<std::size_t>(size_ - index - count));
    size_ -= count;
}

void FileList::SetSize(int size)
{
    reserveFor(size);
    if (size > size_)
        std::fill(items_ + size_, items_ + size, FileDetail{});
    size_ = size;
}

void FileList::SetName(FileDetail& item, std::u16string_view name)
{
    const std::size_t length = std::min<std::size_t>(name.size(), MAX_PATH - 1);
    if (nameRoom_ <= length) {
        // Each block is as large as all the names before it, so that a small listing
        // stays small and a large one takes few allocations.
        const std::size_t capacity = std::clamp<std::size_t>(nameKept_, 2 * MAX_PATH, 32 * 1024);
        nameBlocks_.push_back(std::make_unique_for_overwrite<WCHAR[]>(capacity));
        nameSpace_ = nameBlocks_.back().get();
        nameRoom_ = capacity;
    }
    std::copy_n(name.data(), length, nameSpace_);
    nameSpace_[length] = 0;
    item.name = nameSpace_;
    nameSpace_ += length + 1;
    nameRoom_ -= length + 1;
    nameKept_ += length + 1;
}
