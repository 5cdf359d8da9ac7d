// The Trash place: the items of every Trash, each shown by the full path it came from
// (so that its row says both what it is and where it goes back to) and dated by the time
// it was trashed.
#pragma once

#include <string>
#include <unordered_map>

#include "listing/listing_sink.h"
#include "model/file_list.h"

// A listing of the Trash, which knows for each record the item in its Trash. Records are
// told apart by their name's storage, which the list keeps wherever sorting moves them.
class TrashList : public FileList {
public:
    void NoteItem(const FileDetail& record, std::u16string item) { items_[record.name] = std::move(item); }
    // The item in its Trash that `record` (of this list) shows; empty for any other record.
    std::u16string ItemOf(const FileDetail& record) const
    {
        const auto found = items_.find(record.name);
        return found == items_.end() ? std::u16string() : found->second;
    }

private:
    std::unordered_map<const WCHAR*, std::u16string> items_;
};

// Lists the Trash on a worker thread and hands `sink` a TrashList.
void StartTrashListing(ListingSink sink);
