#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/base/container/Link.h"

#include <initializer_list>

namespace C4 {

/// The tunable numbers of a weapon or a projectile. Scripts can resize it, so any index may be missing: that reads as 0
/// and is not written.
class Definition : public LinkTarget {
public:
    static constexpr int kMaxSize = 1 << 16;

    Definition(std::initializer_list<int32_t> values) : values_(values) {}

    bool Valid(int index) const { return index >= 0 && static_cast<size_t>(index) < values_.size(); }
    /// New entries are 0. A size that is negative or above `kMaxSize` is ignored.
    void SetSize(int size);

    int32_t Get(int index) const { return Valid(index) ? values_[static_cast<size_t>(index)] : 0; }
    void Set(int index, int32_t value);
    /// The result wraps at 32 bits.
    void Add(int index, int64_t amount) { Set(index, static_cast<int32_t>(Get(index) + amount)); }

private:
    Array<int32_t> values_;
};

void RegisterDefinitionScriptClass();

} // namespace C4
