// The result of one listing: owned by one party at a time, passed with the hand-over.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "file_detail.h"

class FileList {
public:
    FileList() = default;
    FileList(const FileList&) = delete;
    FileList& operator=(const FileList&) = delete;
    virtual ~FileList();

    int GetSize() const { return size_; }
    FileDetail& operator[](int index) { return items_[index]; }
    const FileDetail& operator[](int index) const { return items_[index]; }
    FileDetail* begin() { return items_; }
    FileDetail* end() { return items_ + size_; }
    const FileDetail* begin() const { return items_; }
    const FileDetail* end() const { return items_ + size_; }

    // Grows by an eighth of the current size, at least 4 and at most 1024 elements.
    int Add(const FileDetail& item);
    void InsertAt(int index, const FileDetail& item);
    void RemoveAt(int index, int count = 1);
    void SetSize(int size);

    // Keeps `name`, cut to MAX_PATH - 1 characters as a found name is, for as long as the
    // list lives, and points `item.name` at the copy. The record may lie in this list or be
    // on its way into it. A renamed record takes a new copy; the old one stays until the
    // list goes, which costs little next to listing again.
    void SetName(FileDetail& item, std::u16string_view name);

    // 0, or the system error code of the failed enumeration.
    int error = 0;

    // The labels of the drives of a Computer listing, by drive letter, as the listing
    // found them (a drive without one has none here): renaming a drive starts from it.
    std::map<WCHAR, std::u16string> driveLabels;

private:
    void reserveFor(int size);

    // Records are plain bytes, so their storage grows by moving pages, not records.
    static_assert(std::is_trivially_copyable_v<FileDetail>);
    FileDetail* items_ = nullptr;
    int size_ = 0;
    int capacity_ = 0;
    // What the storage really holds: large blocks come in whole huge pages.
    std::size_t itemBytes_ = 0;

    // The names, back to back in blocks that never move once made, so that the pointers
    // handed out stay valid while the list grows.
    struct NameBlock {
        WCHAR* text;
        std::size_t bytes;
    };
    std::vector<NameBlock> nameBlocks_;
    WCHAR* nameSpace_ = nullptr;
    std::size_t nameRoom_ = 0;
    std::size_t nameKept_ = 0;
};
