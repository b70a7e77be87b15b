#include "tests/support/Machine.h"

#include "platform/engine/base/File.h"
#include "tests/support/Matchmaking.h"
#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>

#include <csignal>

namespace C4::test {

using testing::HasSubstr;
using testing::Not;

Machine::Machine(const TempFolder& data, const Array<String>& variables) : process_(MakeArguments(data, variables)) {}

String Machine::Log() const {
    return ReadLog(home_);
}

std::optional<Image> Machine::GetScreenshot() const {
    return Image::Decode(AsBytes(home_.Read("Screenshot_0001.tga")));
}

testing::AssertionResult Machine::Reports(std::string_view text) {
    const auto deadline = std::chrono::steady_clock::now() + ChildProcess::kPatience;
    while (Log().find(text) == String::npos) {
        const bool ended = process_.Wait(std::chrono::milliseconds(50)) >= 0;
        if (ended || std::chrono::steady_clock::now() > deadline) {
            return testing::AssertionFailure() << "not in the log:\n" << Log() << process_.Output();
        }
    }
    return testing::AssertionSuccess();
}

void Machine::QuitCleanly() {
    process_.Signal(SIGTERM);
    EXPECT_EQ(process_.Wait(), 0) << process_.Output();
    EXPECT_THAT(Log(), testing::AllOf(Not(HasSubstr("Error ")), Not(HasSubstr("Warning ")), Not(HasSubstr("missing"))));
}

Array<String> Machine::MakeArguments(const TempFolder& data, Array<String> variables) const {
    variables.insert(variables.end(), {"QueryLoopbackOnly=1", "QueryBasePort=" + std::to_string(ChooseQueryBasePort()),
                                       "displayWidth=640", "displayHeight=480"});
    Array<String> arguments{ProgramPath("rk3d"), "--data", SampleFolder(), "--data",
                            data.Path(),         "--home", home_.Path()};
    for (const String& variable : variables) {
        arguments.insert(arguments.end(), {"--set", variable});
    }
    return arguments;
}

} // namespace C4::test
