#pragma once

// Rules that the code relies on and that no type can say ("call it once at most", "never null") are checked where
// they hold:
//
//     C4_ASSERT(slots_.empty(), "a weapon inventory is filled once");
//
// The check is live in the sanitize build, which the tests run, and costs nothing in a release build: there the
// condition is not evaluated, so it must have no effect of its own.

#if defined(TORVANE_ASSERTS)

namespace C4 {

/// Writes the broken rule and where it broke on standard error, and aborts.
[[noreturn]] void FailAssertion(const char* condition, const char* rule, const char* file, int line);

} // namespace C4

#define C4_ASSERT(condition, rule)                                                                                     \
    ((condition) ? static_cast<void>(0) : ::C4::FailAssertion(#condition, rule, __FILE__, __LINE__))

#else

#define C4_ASSERT(condition, rule) static_cast<void>(sizeof(!(condition)))

#endif
