#pragma once
// The one shape every list of the system has: records on the heap, linked to predecessor and
// successor, and an owner holding cursor, head and tail. The owner is either module-level state
// or fields of a parent record, so a RecordList is a view on references to those three pointers;
// the per-tag routines (Crt_DSItem, Del_DSItem, ...) are thin wrappers over it.
//
//   struct TDefinitionSet { ...; TDefinitionSet* NachDS = nullptr; TDefinitionSet* VorDS = nullptr; };
//   using DefinitionList = core::RecordList<TDefinitionSet, &TDefinitionSet::NachDS, &TDefinitionSet::VorDS>;
//   DefinitionList(ActDS, FirstDS, LastDS).create(true);
//
// A record type must be default-constructible with every field cleared (numbers 0, texts
// empty, links empty) by its default member initialisers: that is what "clear" means here.
#include <cstddef>
#include <iterator>
#include <new>

namespace core {

template <typename T, T* T::*Nach, T* T::*Vor> class RecordList {
public:
    RecordList(T*& act, T*& first, T*& last) noexcept
        : act_(act)
        , first_(first)
        , last_(last)
    {
    }

    T* act() const noexcept { return act_; }
    T* first() const noexcept { return first_; }
    T* last() const noexcept { return last_; }
    bool empty() const noexcept { return first_ == nullptr; }
    // No current record is a valid state (after a failed Crt or deleting the last record).
    void setAct(T* rec) const noexcept { act_ = rec; }

    // Init_<tag>Item: clears every field of one record, its links included. It does not unlink
    // the record, so it is meant for records not (or no longer) in a list.
    static void initItem(T* rec)
    {
        if (rec)
            *rec = T{};
    }

    // Init_<list>: forgets the records without freeing them; only for a list that is empty or
    // has not been set up yet.
    void init() const noexcept { act_ = first_ = last_ = nullptr; }

    // Crt_<tag>Item: a new cleared record becomes the cursor, appended after the tail or put
    // before the head. When it cannot be allocated the list stays as it was, the cursor is
    // empty and the answer is false.
    bool create(bool addAtLast) const
    {
        T* rec = allocate();
        if (!rec) {
            act_ = nullptr;
            return false;
        }
        if (addAtLast || !first_) {
            link(rec);
        } else {
            rec->*Nach = first_;
            first_->*Vor = rec;
            first_ = rec;
        }
        act_ = rec;
        return true;
    }

    // Like create, but the new record goes right before `pos`, or after the tail when `pos` is
    // null: what a list kept in sort order needs. `pos` must belong to this list.
    bool createBefore(T* pos) const
    {
        if (!pos)
            return create(true);
        T* rec = allocate();
        if (!rec) {
            act_ = nullptr;
            return false;
        }
        T* prev = pos->*Vor;
        rec->*Nach = pos;
        rec->*Vor = prev;
        pos->*Vor = rec;
        if (prev)
            prev->*Nach = rec;
        else
            first_ = rec;
        act_ = rec;
        return true;
    }

    // Del_<tag>Item: unlinks and frees one record. Head and tail follow; a deleted cursor moves
    // to the successor, else to the predecessor. A null record changes nothing.
    void remove(T* rec) const noexcept
    {
        if (!rec)
            return;
        unlink(rec);
        delete rec;
    }

    // For a second chain through records another list owns: appends a record at the tail, and
    // takes one out without freeing it (a record not in this chain changes nothing).
    void link(T* rec) const noexcept
    {
        rec->*Nach = nullptr;
        rec->*Vor = last_;
        if (last_)
            last_->*Nach = rec;
        else
            first_ = rec;
        last_ = rec;
    }
    void unlink(T* rec) const noexcept
    {
        T* next = rec->*Nach;
        T* prev = rec->*Vor;
        if (first_ != rec && !prev && !next)
            return;
        if (first_ == rec)
            first_ = next;
        if (last_ == rec)
            last_ = prev;
        if (prev)
            prev->*Nach = next;
        if (next)
            next->*Vor = prev;
        if (act_ == rec)
            act_ = next ? next : prev;
        rec->*Nach = rec->*Vor = nullptr;
    }

    // Emptying a list: delete the head until there is none.
    void clear() const noexcept
    {
        while (first_)
            remove(first_);
    }

    std::size_t count() const noexcept
    {
        std::size_t n = 0;
        for (T* rec = first_; rec; rec = rec->*Nach)
            ++n;
        return n;
    }

    // Forward iteration from the head. Deleting the record in hand during the walk is not
    // supported; take its successor first and use remove().
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;

        iterator() = default;
        explicit iterator(T* rec)
            : rec_(rec)
        {
        }
        T& operator*() const { return *rec_; }
        T* operator->() const { return rec_; }
        iterator& operator++()
        {
            rec_ = rec_->*Nach;
            return *this;
        }
        iterator operator++(int)
        {
            iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const iterator& other) const { return rec_ == other.rec_; }

    private:
        T* rec_ = nullptr;
    };

    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(nullptr); }

private:
    // A record type may bring its own nothrow operator new; a null answer is the failed
    // allocation the pattern provides for.
    static T* allocate() { return new (std::nothrow) T{}; }

    T*& act_;
    T*& first_;
    T*& last_;
};

// The system's lookups: the cursor is tested first, then the list is walked from its head; the
// cursor ends on the record found, or empty when none matches.
template <typename List, typename Match> bool findFromCursor(const List& list, Match match)
{
    if (list.act() && match(*list.act()))
        return true;
    list.setAct(nullptr);
    for (auto& rec : list) {
        if (match(rec)) {
            list.setAct(&rec);
            return true;
        }
    }
    return false;
}

} // namespace core
