#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace C4 {

/// The quotient, or 0 for a divisor of 0: sizes and maxima come from scripts.
inline float DivideOrZero(float dividend, float divisor) {
    return divisor != 0.0f ? dividend / divisor : 0.0f;
}

/// Keeps a value within 0 to `maximum`; 0 when the maximum is negative.
inline int ClampToRange(int64_t value, int maximum) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, std::max(maximum, 0)));
}

/// Cuts off the fraction and keeps the result within 0 to `maximum`, however large the value.
inline int TruncateToRange(float value, int maximum) {
    if (!(value > 0.0f)) {
        return 0;
    }
    return value < static_cast<float>(maximum) ? static_cast<int>(value) : std::max(maximum, 0);
}

/// The nearest value that an int can hold.
inline int Saturate(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// Cuts off the fraction, however large the value; 0 for one that is not finite.
inline int TruncateToInt(float value) {
    constexpr float kLimit = 0x1p32f;
    return std::isfinite(value) ? Saturate(static_cast<int64_t>(std::clamp(value, -kLimit, kLimit))) : 0;
}

/// The first row that a list shows, kept so that it neither starts early nor runs past its end.
inline int ClampFirstRow(int64_t first, int rowCount, int visibleRows) {
    return ClampToRange(first, rowCount - std::max(visibleRows, 0));
}

} // namespace C4
