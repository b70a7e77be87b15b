#include "platform/matchmaking/Filter.h"

#include "platform/engine/base/Text.h"

#include <algorithm>

namespace C4::matchmaking {

namespace {

struct Operator {
    std::string_view sign;
    bool (*holds)(std::partial_ordering);
};

/// Longer signs come before those that they start with.
constexpr Operator kOperators[] = {
    {"==", [](std::partial_ordering order) { return order == 0; }},
    {"!=", [](std::partial_ordering order) { return order != 0; }},
    {"<=", [](std::partial_ordering order) { return order <= 0; }},
    {">=", [](std::partial_ordering order) { return order >= 0; }},
    {"=", [](std::partial_ordering order) { return order == 0; }},
    {"<", [](std::partial_ordering order) { return order < 0; }},
    {">", [](std::partial_ordering order) { return order > 0; }},
};

constexpr std::string_view kWordEnds = " \t\r\n=!<>'\"()";

/// Takes `length` characters, and the spaces after them, off the front of `text`.
std::string_view Take(std::string_view& text, size_t length) {
    const std::string_view taken = text.substr(0, length);
    text = Text::Trim(text.substr(taken.size()));
    return taken;
}

std::string_view TakeWord(std::string_view& text) {
    return Take(text, text.find_first_of(kWordEnds));
}

std::optional<std::string_view> TakeValue(std::string_view& text) {
    if (text.starts_with('\'') || text.starts_with('"')) {
        const size_t end = text.find(text.front(), 1);
        return end == std::string_view::npos ? std::nullopt : std::optional(Take(text, end + 1).substr(1, end - 1));
    }
    const std::string_view word = TakeWord(text);
    return word.empty() ? std::nullopt : std::optional(word);
}

std::partial_ordering Compare(std::string_view left, std::string_view right) {
    const std::optional<int64_t> leftNumber = Text::ParseInteger(left);
    const std::optional<int64_t> rightNumber = Text::ParseInteger(right);
    return leftNumber && rightNumber ? *leftNumber <=> *rightNumber : left <=> right;
}

} // namespace

std::optional<Filter> Filter::Parse(std::string_view text) {
    if (text.size() > kMaxLength) {
        return std::nullopt;
    }
    Filter filter;
    for (text = Text::Trim(text); !text.empty();) {
        const bool joined = filter.comparisons_.empty() || Text::ToLower(TakeWord(text)) == "and";
        std::optional<Comparison> comparison = TakeComparison(text);
        if (!joined || !comparison) {
            return std::nullopt;
        }
        filter.comparisons_.push_back(std::move(*comparison));
    }
    return filter;
}

std::optional<Filter::Comparison> Filter::TakeComparison(std::string_view& text) {
    const std::string_view key = TakeWord(text);
    const auto* found = std::ranges::find_if(kOperators, [&](const Operator& o) { return text.starts_with(o.sign); });
    if (key.empty() || found == std::end(kOperators)) {
        return std::nullopt;
    }
    Take(text, found->sign.size());
    const std::optional<std::string_view> value = TakeValue(text);
    return value ? std::optional(Comparison{String(key), found->holds, String(*value)}) : std::nullopt;
}

bool Filter::Passes(const Keys& keys) const {
    return std::ranges::all_of(comparisons_, [&](const Comparison& comparison) {
        const std::optional<std::string_view> value = FindValue(keys, comparison.key);
        return value && comparison.holds(Compare(*value, comparison.value));
    });
}

} // namespace C4::matchmaking
