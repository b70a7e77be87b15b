#pragma once

#include "platform/matchmaking/Keys.h"

namespace C4::matchmaking {

/// Which servers a client wants listed: comparisons of keys with values, joined by "and".
///
///     numplayers > 0 and mapname != 'Test Level'
///
/// Two integers compare as numbers, anything else as text. A server that lacks the key fails the comparison.
class Filter {
public:
    static constexpr size_t kMaxLength = 255;

    /// None for a text that is malformed or too long. An empty one passes every server.
    static std::optional<Filter> Parse(std::string_view text);

    bool Passes(const Keys& keys) const;

private:
    struct Comparison {
        String key;
        bool (*holds)(std::partial_ordering order);
        String value;
    };

    /// Takes one comparison off the front of `text`.
    static std::optional<Comparison> TakeComparison(std::string_view& text);

    Array<Comparison> comparisons_;
};

} // namespace C4::matchmaking
