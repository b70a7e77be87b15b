#pragma once

namespace C4::test {

/// A sanitizer's build runs the game several times slower. On a busy machine its servers read a flood at a fraction of
/// the rate that a release build reads whole, and what they cannot read waits in the socket.
#ifdef __has_feature
#if __has_feature(address_sanitizer)
#define TORVANE_SANITIZED_BUILD
#endif
#endif
#ifdef TORVANE_SANITIZED_BUILD
inline constexpr bool kSlowBuild = true;
#else
inline constexpr bool kSlowBuild = false;
#endif

} // namespace C4::test
