#pragma once

#include "platform/engine/base/Types.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace C4::gltf {

/// Writes a JSON file anew with as few changes as the values allow, so that version control shows only what changed.
/// What is unchanged is copied as the file has it, whatever tool laid it out; a changed list or object keeps the
/// breaks, indentation and spacing of its original, and a new one takes those of its neighbours.
class JsonText {
public:
    using Json = nlohmann::ordered_json;

    /// `text` is valid JSON, and `original` is what it parses to. Both must outlive this.
    JsonText(std::string_view text, const Json& original);
    ~JsonText();
    JsonText(const JsonText&) = delete;
    JsonText& operator=(const JsonText&) = delete;

    /// The text of `json`.
    String Write(const Json& json) const;
    /// What followed the original's last bracket, such as a line break.
    const String& GetEnding() const { return ending_; }

private:
    struct Span;
    struct Style;
    class Writer;

    std::string_view text_;
    std::unique_ptr<Span> root_;
    String ending_;
};

} // namespace C4::gltf
