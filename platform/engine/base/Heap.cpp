#include "platform/engine/base/Heap.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>

namespace C4 {

static_assert(alignof(std::max_align_t) >= 16, "blocks are promised to be aligned to 16 bytes");

void* Heap::NewMemBlock(size_t size) {
    return ResizeMemBlock(nullptr, size);
}

void* Heap::ResizeMemBlock(void* block, size_t size) {
    const size_t oldSize = malloc_usable_size(block);
    void* resized = std::realloc(block, std::max<size_t>(size, 1));
    if (resized) {
        totalSize_ += malloc_usable_size(resized) - oldSize;
        ++allocationCount_;
    }
    return resized;
}

void Heap::ReleaseMemBlock(void* block) {
    totalSize_ -= malloc_usable_size(block);
    std::free(block);
}

} // namespace C4
