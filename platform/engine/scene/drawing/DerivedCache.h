#pragma once

#include <map>
#include <memory>

namespace C4 {

/// Keeps what has been made from a shared object, such as the device's copy of a mesh, while that object lives.
template <class Source, class Product>
class DerivedCache {
public:
    /// `make()` returns a smart pointer that is not null.
    template <class Maker>
    Product& Get(const std::shared_ptr<const Source>& source, Maker make) {
        auto entry = products_.find(source);
        if (entry == products_.end()) {
            entry = products_.emplace(source, make()).first;
        }
        return *entry->second;
    }

    void DropOrphans() {
        std::erase_if(products_, [](const auto& entry) { return entry.first.expired(); });
    }

private:
    std::map<std::weak_ptr<const Source>, std::shared_ptr<Product>, std::owner_less<>> products_;
};

} // namespace C4
