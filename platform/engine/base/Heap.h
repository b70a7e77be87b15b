#pragma once

#include <cstddef>

namespace C4 {

/// Counts what one client takes from the process's allocator. Blocks are aligned to 16 bytes and may be empty.
class Heap {
public:
    void* NewMemBlock(size_t size);

    /// Keeps the contents. A null `block` is a new one.
    void* ResizeMemBlock(void* block, size_t size);
    void ReleaseMemBlock(void* block);

    size_t GetTotalSize() const { return totalSize_; }

    /// How often a block has been made or resized.
    size_t GetAllocationCount() const { return allocationCount_; }

private:
    size_t totalSize_ = 0;
    size_t allocationCount_ = 0;
};

} // namespace C4
