#include "platform/engine/scene/gltf/JsonText.h"

#include <gtest/gtest.h>

namespace C4::test {
namespace {

using Json = gltf::JsonText::Json;

/// Each text is written back as it stands, and with "b" changed and a member added it reads as the changed value, with
/// the rest of the text as it was.
TEST(JsonText, OddTextsAreCopiedAsTheyStandAndChangesReadBackAsMade) {
    const struct {
        std::string_view text;
        std::string_view kept; ///< The text of what did not change.
    } cases[] = {
        {R"({"a": 1, "a": 2, "b": 3})", R"("a": 2)"},
        {R"({"a": [1, {"x": "]"}], "b": 3, "a": {"y": [2, "}"]}})", R"("a": {"y": [2, "}"]})"},
        {R"({"k\"ey": "v\\\"", "n\u0061me": "\ud83d\ude00", "b": [1.0, 1e2, -0, 1E+2]})",
         R"("n\u0061me": "\ud83d\ude00")"},
        {"{\"a\":\"caf\xC3\xA9\",\"b\":{}}", "\"a\":\"caf\xC3\xA9\""},
        {"{\r\n\t\"a\" : [ ],\r\n\t\"b\" : true\r\n}", "\"a\" : [ ]"},
    };
    for (const auto& [text, kept] : cases) {
        const Json original = Json::parse(text);
        const gltf::JsonText layout(text, original);
        EXPECT_EQ(layout.Write(original), text);

        Json changed = original;
        changed["b"] = Json::array({5, 6});
        changed["new"] = Json::object({{"x", 1}});
        const String written = layout.Write(changed);
        EXPECT_EQ(Json::parse(written), changed) << written;
        EXPECT_NE(written.find(kept), String::npos) << written;
    }
}

} // namespace
} // namespace C4::test
