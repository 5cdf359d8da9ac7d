// One holder's reference to a shared PathList, counted by the handle instead of by hand.
//
// The handle is moved, never copied: a second holder asks for its own reference with
// Share(). The reference goes with the handle, so a list can neither be released twice
// nor leak on an early return. Interfaces that keep a bare PathList* and release it
// themselves (a file operation's request) get the reference with HandOver().
#pragma once

#include <utility>

#include "model/path_list.h"

class PathListRef {
public:
    PathListRef() = default;
    // Takes over the one reference a new list carries.
    static PathListRef Adopt(PathList* list) { return PathListRef(list); }
    // A new, empty list.
    static PathListRef New() { return PathListRef(new PathList); }
    // A new list holding one path.
    static PathListRef Of(std::u16string path)
    {
        PathListRef list = New();
        list->Add(std::move(path));
        return list;
    }

    PathListRef(PathListRef&& other) noexcept : list_(std::exchange(other.list_, nullptr)) {}
    PathListRef& operator=(PathListRef&& other) noexcept
    {
        PathListRef old(std::move(*this));
        list_ = std::exchange(other.list_, nullptr);
        return *this;
    }
    PathListRef(const PathListRef&) = delete;
    PathListRef& operator=(const PathListRef&) = delete;
    ~PathListRef()
    {
        if (list_)
            list_->Release();
    }

    // A reference of its own for another holder; empty when this one is.
    PathListRef Share() const
    {
        if (list_)
            list_->AddRef();
        return PathListRef(list_);
    }
    // Hands this holder's reference to the caller, who must release it; leaves the
    // handle empty.
    [[nodiscard]] PathList* HandOver() { return std::exchange(list_, nullptr); }

    PathList* get() const { return list_; }
    PathList* operator->() const { return list_; }
    PathList& operator*() const { return *list_; }
    explicit operator bool() const { return list_ != nullptr; }

private:
    explicit PathListRef(PathList* list) : list_(list) {}

    PathList* list_ = nullptr;
};
