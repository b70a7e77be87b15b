#include "platform/engine/scene/gltf/JsonText.h"

#include <algorithm>
#include <ranges>

namespace C4::gltf {
namespace {

constexpr std::string_view kSpace = " \t\r\n";

size_t SkipSpace(std::string_view text, size_t at) {
    return std::min(text.find_first_not_of(kSpace, at), text.size());
}

/// From a string's opening quote to just past its closing one.
size_t SkipString(std::string_view text, size_t at) {
    for (++at; at < text.size() && text[at] != '"'; ++at) {
        at += text[at] == '\\';
    }
    return std::min(at + 1, text.size());
}

/// A number, true, false or null.
size_t SkipWord(std::string_view text, size_t at) {
    return std::min(text.find_first_of(",]}" + String(kSpace), at), text.size());
}

bool IsSameKind(const JsonText::Json& a, const JsonText::Json& b) {
    return a.type() == b.type();
}

} // namespace

/// Where a value lies in the original text and, for a list or an object, where each of its members does.
struct JsonText::Span {
    const Json* value = nullptr;
    size_t start = 0;     ///< Of the key, for a member of an object; else of the value.
    std::string_view key; ///< As the text has it, with its quotes; empty in a list.
    String name;          ///< The key, as it reads.
    size_t begin = 0;
    size_t end = 0;
    Array<Span> members;

    /// What a member that the parsed value lacks stands for.
    static inline const Json kNone;

    /// `text` is valid JSON from `at` on, and parses to `json`. The text's own brackets and quotes tell its shape, so
    /// that a key given twice, of which the value is the last one's, is passed over whatever the first one holds.
    static Span Scan(std::string_view text, size_t at, const Json& json) {
        Span span{.value = &json, .start = at, .begin = at};
        const char first = at < text.size() ? text[at] : '\0';
        if (first == '"') {
            span.end = SkipString(text, at);
        } else if (first != '{' && first != '[') {
            span.end = SkipWord(text, at);
        } else {
            at = SkipSpace(text, at + 1);
            for (size_t index = 0; at < text.size() && text[at] != '}' && text[at] != ']'; ++index) {
                span.members.push_back(first == '{' ? ScanMember(text, at, json) : ScanItem(text, at, json, index));
                at = SkipSpace(text, span.members.back().end);
                at = at < text.size() && text[at] == ',' ? SkipSpace(text, at + 1) : at;
            }
            span.end = std::min(at + 1, text.size());
        }
        return span;
    }

    static Span ScanItem(std::string_view text, size_t at, const Json& json, size_t index) {
        return Scan(text, at, json.is_array() && index < json.size() ? json[index] : kNone);
    }

    static Span ScanMember(std::string_view text, size_t at, const Json& json) {
        const size_t keyEnd = SkipString(text, at);
        const std::string_view key = text.substr(at, keyEnd - at);
        String name = Json::parse(key).get<String>();
        const auto member = json.find(name);
        Span span = Scan(text, SkipSpace(text, SkipSpace(text, keyEnd) + 1), member != json.end() ? *member : kNone);
        span.start = at;
        span.key = key;
        span.name = std::move(name);
        return span;
    }

    const Span* Find(const Json& container, std::string_view key, size_t index) const {
        if (container.is_array()) {
            return index < members.size() ? &members[index] : nullptr;
        }
        // Of a key given twice, the last one holds.
        const auto named = std::ranges::find(members | std::views::reverse, key, &Span::name);
        return named != members.rend() ? &*named : nullptr;
    }
};

/// What lies between the brackets and the members of a list or an object.
struct JsonText::Style {
    String open;  ///< After the opening bracket.
    String comma; ///< Between two members, the comma included.
    String close; ///< Before the closing bracket.
    String colon; ///< Between a key and its value.

    bool IsOnOneLine() const { return open.find('\n') == String::npos; }
};

class JsonText::Writer {
public:
    Writer(std::string_view text, const Span& root) : text_(text) {
        ascii_ = std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        general_ = Style{"", FindOneLineComma(root).value_or(","), "", FindColon(root).value_or(":")};
        oneLineComma_ = general_.comma;
        general_ = StyleOf(root).value_or(general_);
        const size_t lineEnd = general_.open.rfind('\n');
        newline_ = lineEnd != String::npos && lineEnd > 0 && general_.open[lineEnd - 1] == '\r' ? "\r\n" : "\n";
        indent_ = lineEnd != String::npos ? general_.open.substr(lineEnd + 1) : "";
    }

    void Write(const Json& now, const Span* before, const Style& around, const Style* sibling, size_t depth) {
        if (before && *before->value == now) {
            out_ += text_.substr(before->begin, before->end - before->begin);
            return;
        }
        if (!now.is_structured()) {
            out_ += Dump(now);
            return;
        }
        const Span* original = before && IsSameKind(*before->value, now) ? before : nullptr;
        const std::optional<Style> own = original ? StyleOf(*original) : std::nullopt;
        const Style style = own ? *own : sibling ? *sibling : Derive(around, depth);
        out_ += now.is_object() ? '{' : '[';
        size_t index = 0;
        for (const auto& [key, item] : now.items()) {
            out_ += index == 0 ? style.open : style.comma;
            const Span* member = original ? original->Find(now, key, index) : nullptr;
            if (now.is_object()) {
                out_ += member ? String(member->key) : Dump(Json(key));
                out_ += style.colon;
            }
            const std::optional<Style> neighbour = member ? std::nullopt : FindNeighbourStyle(original, item, index);
            Write(item, member, style, neighbour ? &*neighbour : nullptr, depth + 1);
            ++index;
        }
        out_ += now.empty() ? "" : style.close;
        out_ += now.is_object() ? '}' : ']';
    }

    const Style& GetGeneralStyle() const { return general_; }
    String& GetText() { return out_; }

private:
    String Dump(const Json& json) const { return json.dump(-1, ' ', ascii_, Json::error_handler_t::replace); }

    std::optional<Style> StyleOf(const Span& span) const {
        if (span.members.empty()) {
            return std::nullopt;
        }
        const Span& first = span.members.front();
        const Span& last = span.members.back();
        Style style{Between(span.begin + 1, first.start), "", Between(last.end, span.end - 1), general_.colon};
        style.comma = span.members.size() > 1 ? Between(first.end, span.members[1].start)
                      : style.IsOnOneLine()   ? oneLineComma_
                                              : "," + style.open;
        if (!first.key.empty()) {
            style.colon = Between(first.start + first.key.size(), first.begin);
        }
        return style;
    }

    /// The file's first, for the objects in new lists.
    std::optional<String> FindColon(const Span& span) const {
        if (!span.members.empty() && !span.members.front().key.empty()) {
            const Span& first = span.members.front();
            return Between(first.start + first.key.size(), first.begin);
        }
        for (const Span& member : span.members) {
            if (std::optional<String> colon = FindColon(member)) {
                return colon;
            }
        }
        return std::nullopt;
    }

    /// The file's first between two members on one line, for lists and objects of one member.
    std::optional<String> FindOneLineComma(const Span& span) const {
        if (span.members.size() > 1) {
            String comma = Between(span.members[0].end, span.members[1].start);
            if (comma.find('\n') == String::npos) {
                return comma;
            }
        }
        for (const Span& member : span.members) {
            if (std::optional<String> comma = FindOneLineComma(member)) {
                return comma;
            }
        }
        return std::nullopt;
    }

    /// A new member is laid out as the nearest one before it of its kind.
    std::optional<Style> FindNeighbourStyle(const Span* original, const Json& item, size_t index) const {
        if (!original) {
            return std::nullopt;
        }
        const auto& members = original->members;
        for (size_t i = std::min(index, members.size()); i-- > 0;) {
            if (IsSameKind(*members[i].value, item)) {
                if (std::optional<Style> style = StyleOf(members[i])) {
                    return style;
                }
            }
        }
        return std::nullopt;
    }

    /// Inside a list or an object on one line, the same again; else one more step of the file's indentation.
    Style Derive(const Style& around, size_t depth) const {
        if (around.IsOnOneLine()) {
            return around;
        }
        Style style{newline_, "", newline_, general_.colon};
        for (size_t level = 0; level < depth; ++level) {
            style.close += indent_;
        }
        style.open = style.close + indent_;
        style.comma = "," + style.open;
        return style;
    }

    String Between(size_t from, size_t to) const {
        return from < to ? String(text_.substr(from, to - from)) : String();
    }

    std::string_view text_;
    bool ascii_ = true;
    Style general_;
    String oneLineComma_ = ",";
    String newline_;
    String indent_;
    String out_;
};

JsonText::JsonText(std::string_view text, const Json& original) : text_(text) {
    const size_t begin = SkipSpace(text, 0);
    root_ = std::make_unique<Span>(Span::Scan(text, begin, original));
    ending_ = text.substr(std::min(root_->end, text.size()));
}

JsonText::~JsonText() = default;

String JsonText::Write(const Json& json) const {
    Writer writer(text_, *root_);
    writer.Write(json, root_.get(), writer.GetGeneralStyle(), nullptr, 0);
    return std::move(writer.GetText());
}

} // namespace C4::gltf
