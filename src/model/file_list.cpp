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
        std::memset(static_cast<void*>(items_ + size_), 0, sizeof(FileDetail) * static_cast<std::size_t>(size - size_));
    size_ = size;
}
