#pragma once

// Replaces the program's `new` and `delete`, so only one file of a program may include it.

#include <cstdlib>

namespace C4::test {

/// How often this thread has used `new`.
inline thread_local size_t allocationCount = 0;

} // namespace C4::test

// NOLINTBEGIN(misc-definitions-in-headers): a replacement may not be inline.
[[gnu::noinline]] void* operator new(size_t size) {
    ++C4::test::allocationCount;
    return std::malloc(size);
}

[[gnu::noinline]] void operator delete(void* block) noexcept {
    std::free(block);
}

[[gnu::noinline]] void operator delete(void* block, size_t /*size*/) noexcept {
    std::free(block);
}
// NOLINTEND(misc-definitions-in-headers)
