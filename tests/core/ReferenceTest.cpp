// The script reference names everything that the game binds: every class, member, root function and constant.

#include "tests/support/ScriptTest.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace C4::test {
namespace {

using testing::IsEmpty;

/// What a script finds in the root table: "Name" for a function or a constant, "Name." for a class, and
/// "Class.Member" for each member that a class binds itself rather than inherits. A constructor is documented as the
/// class's own line, and a root constant is kept as "_vName", which the root table's delegate reads.
constexpr std::string_view kRootNames = R"(
    ::names <- [];
    foreach (name, value in getroottable()) {
        if (name == "names") continue;
        if (name.len() > 2 && name.slice(0, 2) == "_v") name = name.slice(2);
        if (typeof value != "class") { names.push(name); continue; }
        names.push(name + ".");
        local parent = value.getbase();
        foreach (member, what in value) {
            local inherited = parent != null && parent.rawin(member) && parent.rawget(member) == what;
            if (member.slice(0, 1) != "_" && member != "constructor" && !inherited) names.push(name + "." + member);
        }
    }
)";

std::set<String> RootNames() {
    Exec(kRootNames);
    std::set<String> names;
    for (int index = 0; index < EvalInt("names.len()"); ++index) {
        names.insert(Eval("names[" + std::to_string(index) + "]"));
    }
    return names;
}

String ReadReference() {
    String text;
    for (const auto& entry : std::filesystem::directory_iterator(TORVANE_SOURCE_DIR "/docs/reference")) {
        std::ostringstream file;
        file << std::ifstream(entry.path()).rdbuf();
        text += file.str();
    }
    return text;
}

/// Whether `word` occurs in `text` with a character other than a letter, digit or '_' after it, and also before
/// it unless `before` is given, which must then precede it.
bool Contains(std::string_view text, std::string_view word, std::optional<char> before = std::nullopt) {
    const auto isNamePart = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const bool starts = before ? at > 0 && text[at - 1] == *before : at == 0 || !isNamePart(text[at - 1]);
        const size_t end = at + word.size();
        if (starts && (end == text.size() || !isNamePart(text[end]))) {
            return true;
        }
    }
    return false;
}

/// A class is named by a heading or as the type of a value; anything else is written as code: `Name`, `Name(...)`.
bool Names(std::string_view reference, std::string_view name) {
    if (name.ends_with('.')) {
        return Contains(reference, name.substr(0, name.size() - 1));
    }
    return Contains(reference, name.substr(name.rfind('.') + 1), '`');
}

struct ReferenceTest : ScriptTest {};

TEST_F(ReferenceTest, NamesEveryBoundClassMemberAndConstant) {
    StartHost();
    const std::set<String> language = RootNames(); // the language's own and its standard library's
    StopHost();
    engine.Stop();
    engine.MakeClient();
    StartGame();
    const String reference = ReadReference();
    int bound = 0;
    std::vector<String> missing;
    for (const String& name : RootNames()) {
        if (!language.contains(name) && !language.contains(name.substr(0, name.find('.') + 1))) {
            ++bound;
            if (!Names(reference, name)) {
                missing.push_back(name);
            }
        }
    }
    EXPECT_GT(bound, 500) << "the walk finds what the game binds";
    EXPECT_THAT(missing, IsEmpty());
}

} // namespace
} // namespace C4::test
