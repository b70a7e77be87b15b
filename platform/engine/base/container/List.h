#pragma once

#include <cstddef>
#include <iterator>

namespace C4 {

template <typename T>
class List;

/// Base of a `T` that can be in one `List<T>`. Destroying it takes it out; a copy starts in no list.
template <typename T>
class ListElement {
public:
    List<T>* GetOwningList() const { return list_; }
    T* Previous() const { return static_cast<T*>(previous_); }
    T* Next() const { return static_cast<T*>(next_); }

    /// Leaves the list, if it is in one.
    void Detach() {
        if (list_) {
            list_->Unlink(this);
        }
    }

    ListElement& operator=(const ListElement&) = delete;

protected:
    ListElement() = default;
    ListElement(const ListElement&) {}
    ~ListElement() { Detach(); }

private:
    friend class List<T>;

    List<T>* list_ = nullptr;
    ListElement* previous_ = nullptr;
    ListElement* next_ = nullptr;
};

/// An intrusive list that does not own its elements. Adding an element takes it out of the list it was in.
///
/// The body of `for (T& element : list)` may remove or delete any element, and even the list. The walk visits
/// what is inserted ahead of it, so a body that appends the element in hand meets it again.
template <typename T>
class List {
    using Element = ListElement<T>;

public:
    /// A walk in progress. The list knows its walks, and steps them back when their element leaves.
    class Walk {
    public:
        explicit Walk(const List& list) : list_(&list), outer_(list.walks_), current_(list.first_) {
            // The destructor takes this address out of the list again, which the compiler does not see.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
            list.walks_ = this;
#pragma GCC diagnostic pop
            finished_ = !current_;
        }

        ~Walk() {
            if (list_) {
                list_->walks_ = outer_;
            }
        }

        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        T& operator*() const { return *static_cast<T*>(current_); }
        bool operator==(std::default_sentinel_t) const { return finished_; }

        void operator++() {
            if (list_) {
                current_ = current_ ? current_->next_ : list_->first_;
            }
            finished_ = !current_;
        }

    private:
        friend class List;

        const List* list_;
        Walk* outer_;
        Element* current_; ///< Null, while not finished: before the first element.
        bool finished_;
    };

    List() = default;
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    ~List() {
        RemoveAll();
        for (Walk* walk = walks_; walk; walk = walk->outer_) {
            walk->list_ = nullptr;
        }
    }

    T* First() const { return static_cast<T*>(first_); }
    T* Last() const { return static_cast<T*>(last_); }
    bool Empty() const { return !first_; }
    int GetElementCount() const { return count_; }
    bool Member(const Element* element) const { return element->list_ == this; }

    Walk begin() const { return Walk(*this); }
    std::default_sentinel_t end() const { return {}; }

    void Append(Element* element) { InsertBefore(element, nullptr); }
    void Prepend(Element* element) { InsertBefore(element, first_); }
    void InsertAfter(Element* element, Element* member) { InsertBefore(element, member->next_); }

    /// A null `member` stands for the end.
    void InsertBefore(Element* element, Element* member) {
        if (element == member) {
            return;
        }
        element->Detach();
        element->list_ = this;
        element->next_ = member;
        element->previous_ = member ? member->previous_ : last_;
        (element->previous_ ? element->previous_->next_ : first_) = element;
        (member ? member->previous_ : last_) = element;
        ++count_;
    }

    /// Does nothing to an element of another list.
    void Remove(Element* element) {
        if (Member(element)) {
            Unlink(element);
        }
    }

    void RemoveAll() {
        while (first_) {
            Unlink(first_);
        }
    }

private:
    friend class ListElement<T>;

    void Unlink(Element* element) {
        for (Walk* walk = walks_; walk; walk = walk->outer_) {
            if (walk->current_ == element) {
                walk->current_ = element->previous_;
            }
        }
        (element->previous_ ? element->previous_->next_ : first_) = element->next_;
        (element->next_ ? element->next_->previous_ : last_) = element->previous_;
        element->list_ = nullptr;
        element->previous_ = element->next_ = nullptr;
        --count_;
    }

    Element* first_ = nullptr;
    Element* last_ = nullptr;
    int count_ = 0;
    mutable Walk* walks_ = nullptr; ///< The innermost walk.
};

} // namespace C4
