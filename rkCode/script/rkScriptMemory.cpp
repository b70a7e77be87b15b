// Squirrel is built without an allocator of its own, and takes all its memory through these three, which keep the
// names that it calls.
// NOLINTBEGIN(readability-identifier-naming)

#include "platform/engine/resource/EngineModMgr.h"

#include <squirrel.h>

void* sq_vm_malloc(SQUnsignedInteger size) {
    return C4::EngineModMgr::GetSquirrelHeap().NewMemBlock(size);
}

void* sq_vm_realloc(void* block, SQUnsignedInteger /*oldSize*/, SQUnsignedInteger size) {
    return C4::EngineModMgr::GetSquirrelHeap().ResizeMemBlock(block, size);
}

void sq_vm_free(void* block, SQUnsignedInteger /*size*/) {
    C4::EngineModMgr::GetSquirrelHeap().ReleaseMemBlock(block);
}
// NOLINTEND(readability-identifier-naming)
