#pragma once

#include "platform/engine/base/Types.h"

#include <string_view>

namespace C4 {

/// Why the bytes are not one whole Detour tile, without off-mesh connections, that is safe to query, in words that
/// follow "refused:", such as "it is cut short". Empty when they are sound. Detour itself looks at the magic number and
/// the version only, and trusts every count and index.
std::string_view FindNavMeshDataFault(const ByteArray& data);

inline bool IsSoundNavMeshData(const ByteArray& data) {
    return FindNavMeshDataFault(data).empty();
}

} // namespace C4
