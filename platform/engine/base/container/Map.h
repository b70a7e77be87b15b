#pragma once

#include <iterator>
#include <map>

namespace C4 {

template <typename Key, typename T>
class Map;

/// Base of a `T` that can be in one `Map<Key, T>`. Destroying it takes it out; a copy starts in no map.
template <typename Key, typename T>
class MapElement {
public:
    /// Leaves the map, if it is in one.
    void Detach() {
        if (map_) {
            map_->elements_.erase(entry_);
            map_ = nullptr;
        }
    }

    MapElement& operator=(const MapElement&) = delete;

protected:
    MapElement() = default;
    MapElement(const MapElement&) {}
    ~MapElement() { Detach(); }

private:
    friend class Map<Key, T>;
    using Index = std::map<Key, MapElement*, std::less<>>;

    Map<Key, T>* map_ = nullptr;
    typename Index::iterator entry_;
};

/// An intrusive map, ascending by key, that does not own its elements.
/// The body of `for (T& element : map)` may insert, remove or delete any element.
template <typename Key, typename T>
class Map {
    using Element = MapElement<Key, T>;
    using Entry = typename Element::Index::const_iterator;

public:
    /// Remembers its key rather than its element, which may be gone by the next step.
    class Walk {
    public:
        explicit Walk(const Map& map) : map_(&map) { MoveTo(map.elements_.begin()); }

        T& operator*() const { return *current_; }
        bool operator==(std::default_sentinel_t) const { return !current_; }
        void operator++() { MoveTo(map_->elements_.upper_bound(key_)); }

    private:
        void MoveTo(Entry entry) {
            current_ = map_->ElementAt(entry);
            if (current_) {
                key_ = entry->first;
            }
        }

        const Map* map_;
        Key key_{};
        T* current_ = nullptr;
    };

    Map() = default;
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;
    ~Map() { RemoveAll(); }

    /// False, and nothing changes, when the key is taken. Otherwise the element leaves the map it was in.
    bool Insert(const Key& key, Element* element) {
        const auto [entry, inserted] = elements_.try_emplace(key, element);
        if (inserted) {
            element->Detach();
            element->map_ = this;
            element->entry_ = entry;
        }
        return inserted;
    }

    T* Find(const auto& key) const { return ElementAt(elements_.find(key)); }
    T* First() const { return ElementAt(elements_.begin()); }

    bool Empty() const { return elements_.empty(); }
    int GetElementCount() const { return static_cast<int>(elements_.size()); }

    Walk begin() const { return Walk(*this); }
    std::default_sentinel_t end() const { return {}; }

    void RemoveAll() {
        while (!Empty()) {
            elements_.begin()->second->Detach();
        }
    }

private:
    friend class MapElement<Key, T>;

    T* ElementAt(Entry entry) const { return entry == elements_.end() ? nullptr : static_cast<T*>(entry->second); }

    typename Element::Index elements_;
};

} // namespace C4
