#include "platform/host/CommandLine.h"

#include "platform/engine/base/File.h"
#include "platform/engine/base/Text.h"

#include <cstdlib>
#include <limits>

namespace C4 {

const char* const CommandLine::kUsage = R"(usage: rk3d [options]
  --data DIR        a data folder; may repeat, a later one wins; without any, the sample
  --home DIR        where everything is written: Log.html, Engine/variables, screenshots, Data/
                    (default: $XDG_DATA_HOME/torvane); also searched for resources
  --set NAME=VALUE  an engine variable for this run, not saved; `--set dedicated=1` makes a server
  --developer       the engine's developer flag
  --frames N        quit in order after N frames
  --frame-time MS   every frame takes MS of game time, without sleeping
  --seed N          the engine's random seed
  --editor WORLD    the world editor in place of the game; WORLD names a world or a model in the
                    data folders, without extension: WorldFile/TestLevel, Model/Rifle
  --help            this text
)";

namespace {

constexpr Milliseconds kMaxFrameTime = 60'000;

/// Hands out the arguments in order, and the value of the option that was handed out last.
class Arguments {
public:
    explicit Arguments(std::span<char* const> arguments) : rest_(arguments) {}

    bool Empty() const { return rest_.empty(); }
    const String& TakeOption() { return option_ = Take(); }

    String TakeText() {
        if (Empty() || *rest_.front() == '\0') {
            throw UsageError(option_ + " needs a value");
        }
        return Take();
    }

    template <typename T>
    T TakeNumber(T min, T max = std::numeric_limits<T>::max()) {
        const std::optional<int64_t> number = Text::ParseInteger(TakeText());
        if (!number || *number < min || *number > max) {
            throw UsageError(option_ + " needs a whole number from " + Text::IntegerToString(min) + " to " +
                             Text::IntegerToString(max));
        }
        return static_cast<T>(*number);
    }

    Assignment TakeAssignment() {
        const String text = TakeText();
        const size_t equals = text.find('=');
        if (equals == 0 || equals == String::npos) {
            throw UsageError(option_ + " needs NAME=VALUE");
        }
        return {text.substr(0, equals), text.substr(equals + 1)};
    }

private:
    String Take() {
        String argument = rest_.front();
        rest_ = rest_.subspan(1);
        return argument;
    }

    std::span<char* const> rest_;
    String option_;
};

String DefaultHomeFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        return String(data) + "/torvane";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return String(home) + "/.local/share/torvane";
    }
    throw UsageError("--home is needed when neither XDG_DATA_HOME nor HOME is set");
}

void TakeOption(Arguments& arguments, CommandLine& result) {
    const String& option = arguments.TakeOption();
    if (option == "--data") {
        result.engine.dataFolders.push_back(arguments.TakeText());
    } else if (option == "--home") {
        result.engine.homeFolder = arguments.TakeText();
    } else if (option == "--set") {
        result.engine.overrides.push_back(arguments.TakeAssignment());
    } else if (option == "--developer") {
        result.engine.developer = true;
    } else if (option == "--frames") {
        result.frameCount = arguments.TakeNumber<int32_t>(0);
    } else if (option == "--frame-time") {
        result.engine.frameTime = arguments.TakeNumber<Milliseconds>(1, kMaxFrameTime);
    } else if (option == "--seed") {
        result.engine.seed = arguments.TakeNumber<uint32_t>(0);
    } else if (option == "--editor") {
        result.editedWorld = arguments.TakeText();
    } else if (option == "--help") {
        result.help = true;
    } else {
        throw UsageError("unknown option " + option);
    }
}

} // namespace

CommandLine CommandLine::Parse(std::span<char* const> arguments) {
    CommandLine result;
    for (Arguments rest(arguments); !rest.Empty();) {
        TakeOption(rest, result);
    }
    if (result.engine.dataFolders.empty()) {
        result.engine.dataFolders.push_back(FileMgr::GetInstallFolder() + "/share/torvane/sample");
    }
    if (result.engine.homeFolder.empty() && !result.help) {
        result.engine.homeFolder = DefaultHomeFolder();
    }
    return result;
}

} // namespace C4
