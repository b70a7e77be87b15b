#pragma once

#include "platform/engine/base/Types.h"

namespace C4 {

/// Whether the bytes are one whole Detour tile, without off-mesh connections, that is safe to query. Detour itself
/// looks at the magic number and the version only, and trusts every count and index.
bool IsSoundNavMeshData(const ByteArray& data);

} // namespace C4
