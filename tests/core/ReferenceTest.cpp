// The script reference names everything that the game binds: every class, member, root function and constant.

#include "rkCode/core/rkGameSettings.h"
#include "rkCode/net/rkMessageTypes.h"
#include "tests/support/ScriptTest.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <span>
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

Array<String> ReadReference() {
    Array<String> files;
    for (const auto& entry : std::filesystem::directory_iterator(TORVANE_SOURCE_DIR "/docs/reference")) {
        std::ostringstream file;
        file << std::ifstream(entry.path()).rdbuf();
        files.push_back(file.str());
    }
    return files;
}

Array<std::string_view> LinesOf(std::string_view text) {
    Array<std::string_view> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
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

size_t HeadingLevel(std::string_view line) {
    const size_t level = line.find_first_not_of('#');
    return level != std::string_view::npos && level > 0 && line[level] == ' ' ? level : 0;
}

/// The first cell of a table's row.
std::string_view FirstCell(std::string_view line) {
    return line.starts_with('|') ? line.substr(1, line.find('|', 1) - 1) : std::string_view();
}

/// What the reference says under a class: the section of each heading that names it, each table whose first heading
/// cell is the class, and each row that starts with it.
String TextUnder(std::span<const String> files, std::string_view name) {
    String under;
    for (const String& file : files) {
        const Array<std::string_view> lines = LinesOf(file);
        for (size_t at = 0; at < lines.size(); ++at) {
            const size_t level = HeadingLevel(lines[at]);
            const bool startsTable = lines[at].starts_with('|') && (at == 0 || !lines[at - 1].starts_with('|'));
            size_t end = at + 1;
            if (level > 0 && Contains(lines[at].substr(level), name)) {
                while (end < lines.size() && (HeadingLevel(lines[end]) == 0 || HeadingLevel(lines[end]) > level)) {
                    ++end;
                }
            } else if (startsTable && Contains(FirstCell(lines[at]), name, '`')) {
                while (end < lines.size() && lines[end].starts_with('|')) {
                    ++end;
                }
            } else if (!Contains(FirstCell(lines[at]), name, '`')) {
                continue;
            }
            for (const std::string_view line : std::span(lines).subspan(at, end - at)) {
                under.append(line).append("\n");
            }
        }
    }
    return under;
}

/// A class is named by a heading or as the type of a value, and a member under its class, as code: `Name`,
/// `Name(...)`.
bool Names(std::span<const String> reference, std::string_view name) {
    const size_t dot = name.find('.');
    if (dot + 1 == name.size()) {
        return std::ranges::any_of(reference, [&](const String& file) { return Contains(file, name.substr(0, dot)); });
    }
    if (dot == std::string_view::npos) {
        return std::ranges::any_of(reference, [&](const String& file) { return Contains(file, name, '`'); });
    }
    return Contains(TextUnder(reference, name.substr(0, dot)), name.substr(dot + 1), '`');
}

struct ReferenceTest : ScriptTest {};

TEST_F(ReferenceTest, NamesEveryBoundClassMemberAndConstant) {
    StartHost();
    const std::set<String> language = RootNames(); // the language's own and its standard library's
    StopHost();
    engine.Stop();
    engine.MakeClient();
    StartGame();
    const Array<String> reference = ReadReference();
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

String ReadDoc(const char* path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

/// The cells of a table's row, without their padding.
Array<std::string_view> CellsOf(std::string_view line) {
    Array<std::string_view> cells;
    for (size_t start = 1; start < line.size();) {
        const size_t end = std::min(line.find('|', start), line.size());
        std::string_view cell = line.substr(start, end - start);
        cell.remove_prefix(std::min(cell.find_first_not_of(' '), cell.size()));
        cell.remove_suffix(cell.size() - std::min(cell.find_last_not_of(' ') + 1, cell.size()));
        cells.push_back(cell);
        start = end + 1;
    }
    return cells;
}

TEST_F(ReferenceTest, TheHostingPageGivesEachGameSettingTheDefaultThatTheGameHas) {
    StartGame();
    std::vector<String> wrong;
    int compared = 0;
    const String page = ReadDoc(TORVANE_SOURCE_DIR "/docs/hosting.md");
    for (const std::string_view line : LinesOf(page)) {
        const Array<std::string_view> cells = CellsOf(line);
        if (cells.size() < 2 || !cells[0].starts_with('`') || !cells[0].ends_with('`')) {
            continue;
        }
        const Variable* variable = TheEngine->GetVariable(cells[0].substr(1, cells[0].size() - 2));
        for (int setting = 0; setting < static_cast<int>(GameVariable::kCount); ++setting) {
            if (variable == &TheGameSettings->GetVariable(static_cast<GameVariable>(setting))) {
                ++compared;
                if (variable->GetValue() != cells[1]) {
                    wrong.push_back(String(cells[0]) + " is " + variable->GetValue());
                }
            }
        }
    }
    EXPECT_GE(compared, 9) << "the walk finds the server's settings";
    EXPECT_THAT(wrong, IsEmpty());
}

/// The numbers in the first cell of each row of the table under the heading.
std::set<int> TypesListedUnder(std::string_view text, std::string_view heading) {
    std::set<int> types;
    const Array<std::string_view> lines = LinesOf(text);
    auto line = std::ranges::find(lines, heading);
    for (++line; line < lines.end() && HeadingLevel(*line) == 0; ++line) {
        std::istringstream cell{String(FirstCell(*line))};
        for (int type = 0; cell >> type; cell.ignore(1)) {
            types.insert(type);
        }
    }
    return types;
}

TEST(ProtocolReference, HasARowForEveryTypeOfMessage) {
    const std::set<int> listed =
        TypesListedUnder(ReadDoc(TORVANE_SOURCE_DIR "/docs/protocol.md"), "## The game's messages");
    std::vector<int> missing;
    for (int type = 0; type <= std::numeric_limits<MessageType>::max(); ++type) {
        if (IsGameMessageType(static_cast<MessageType>(type)) && !listed.contains(type)) {
            missing.push_back(type);
        }
    }
    EXPECT_THAT(missing, IsEmpty());
    EXPECT_TRUE(listed.contains(kMessageComponent) && listed.contains(kMessageClientEndAttack2D)) << "the walk works";
}

} // namespace
} // namespace C4::test
