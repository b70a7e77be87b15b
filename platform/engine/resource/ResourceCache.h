#pragma once

#include "platform/engine/base/Log.h"

#include <map>
#include <memory>
#include <set>

namespace C4 {

/// Shares what was made from a resource among all who ask for its name.
template <typename T>
class ResourceCache {
public:
    /// `kind` starts the reports: "Texture".
    explicit ResourceCache(std::string_view kind) : kind_(kind) {}

    /// Calls `load(name)` unless the object is cached. A null result is not kept, so the resource may appear later.
    template <typename Loader>
    std::shared_ptr<T> Get(std::string_view name, Loader load) {
        if (const auto found = objects_.find(name); found != objects_.end()) {
            return found->second;
        }
        std::shared_ptr<T> object = load(name);
        if (object) {
            objects_.emplace(name, object);
        }
        return object;
    }

    /// Reports each name once, though it may be asked for in every frame.
    void ReportFailure(std::string_view name, std::string_view problem) {
        if (failures_.emplace(name).second) {
            ReportProblem(kind_ + " \"" + String(name) + "\" " + String(problem) + '.');
        }
    }

    /// Now and then drops the objects that nobody holds; not at once, as many are soon asked for again.
    void Age(Milliseconds elapsed) {
        sinceSweep_ += elapsed;
        if (sinceSweep_ >= kSweepInterval) {
            sinceSweep_ = 0;
            std::erase_if(objects_, [](const auto& entry) { return entry.second.use_count() == 1; });
        }
    }

private:
    static constexpr Milliseconds kSweepInterval = 60'000;

    String kind_;
    std::map<String, std::shared_ptr<T>, std::less<>> objects_;
    std::set<String> failures_;
    Milliseconds sinceSweep_ = 0;
};

} // namespace C4
