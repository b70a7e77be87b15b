#include "platform/engine/Engine.h"

#include "platform/engine/EngineOptions.h"
#include "platform/engine/base/File.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Math.h"
#include "platform/engine/base/Text.h"
#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/input/InputMgr.h"
#include "platform/engine/interface/InterfaceMgr.h"
#include "platform/engine/network/MessageMgr.h"
#include "platform/engine/network/NetworkMgr.h"
#include "platform/engine/network/Transport.h"
#include "platform/engine/render/DisplayMgr.h"
#include "platform/engine/render/GraphicsMgr.h"
#include "platform/engine/resource/EngineModMgr.h"
#include "platform/engine/scene/WorldMgr.h"
#include "platform/engine/scene/drawing/WorldRenderer.h"
#include "platform/engine/scene/effect/EffectMgr.h"
#include "platform/engine/sound/SoundMgr.h"
#include "platform/os/WakeSource.h"

#include <random>
#include <thread>

namespace C4 {

Engine* TheEngine = nullptr;
Application* TheApplication = nullptr;

namespace {

constexpr std::chrono::microseconds kServerFramePeriod(1'000'000 / 60);
constexpr std::chrono::microseconds kClientFramePeriod(1'000'000 / 144); // Characters need frames of 6 ms or more.
/// A server with nobody to serve runs few frames, but each within the clock's largest step, so that the game time
/// that passes is the real time.
constexpr std::chrono::milliseconds kIdleServerFramePeriod(90);
static_assert(kIdleServerFramePeriod < std::chrono::milliseconds(TimeMgr::kMaxDeltaTime));

constexpr std::string_view kPrintCommand = "printded ";

Array<String> SearchedFolders(const EngineOptions& options) {
    Array<String> folders{FileMgr::GetInstallFolder() + "/share/torvane/engine"};
    folders.insert(folders.end(), options.dataFolders.begin(), options.dataFolders.end());
    folders.push_back(options.homeFolder);
    return folders;
}

} // namespace

/// In the order of construction: each may use those above it.
struct Engine::Managers {
    Managers(const EngineOptions& options, bool dedicated)
        : resource(SearchedFolders(options)), mod(options.dataFolders, options.developer),
          server(dedicated, options.console), display(!dedicated) {
        time.SetFixedFrameTime(options.frameTime);
    }

    TimeMgr time;
    ResourceMgr resource;
    EngineModMgr mod;
    DedicatedServer server;
    NetworkMgr network;
    MessageMgr messages;
    DisplayMgr display;
    GraphicsMgr graphics;
    SoundMgr sound;
    InputMgr input;
    InterfaceMgr interface;
    eff::EffectMgr effects;
    WorldRenderer worldRenderer;
    WorldMgr world;
};

Engine::Engine(const EngineOptions& options)
    : Singleton(TheEngine), homeFolder_(options.homeFolder), log_(std::make_unique<HtmlLog>(homeFolder_)) {
    Math::SetRandomSeed(options.seed ? *options.seed : std::random_device()());
    LoadVariables(options);
    dedicated_ = InitVariable("dedicated", "0")->GetIntegerValue() != 0;
    managers_ = std::make_unique<Managers>(options, dedicated_);
}

Engine::~Engine() {
    application_.reset();
}

bool Engine::StartApplication(ApplicationConstructor construct) {
    application_.reset(construct());
    return application_ != nullptr;
}

void Engine::RunFrame() {
    managers_->time.TimeTask();
    managers_->server.ConsoleTask();
    managers_->input.InputTask();
    if (application_) {
        managers_->messages.ReceiveTask();
        application_->FrameTask();
    }
    managers_->world.Move();
    managers_->messages.SendTask();
    managers_->sound.SoundTask();
    if (!dedicated_) {
        RenderFrame();
    }
}

void Engine::RenderFrame() {
    managers_->graphics.BeginFrame();
    managers_->world.Render();
    if (application_) {
        application_->RenderTask();
    }
    managers_->interface.Render();
    managers_->graphics.EndFrame();
}

void Engine::WaitForNextFrame() const {
    if (managers_->time.HasFixedFrameTime()) {
        return;
    }
    const auto frameStart = managers_->time.GetRealFrameStart();
    if (!dedicated_) {
        std::this_thread::sleep_until(frameStart + kClientFramePeriod);
    } else if (HasPlayersToServe()) {
        std::this_thread::sleep_until(frameStart + kServerFramePeriod);
    } else {
        // A query or a joining player is answered at once, and a browser sees the true ping; but the frame is never
        // shorter than a character needs.
        std::this_thread::sleep_until(frameStart + kClientFramePeriod);
        WakeSource::WaitUntil(frameStart + kIdleServerFramePeriod);
    }
}

bool Engine::HasPlayersToServe() const {
    const Transport* transport = managers_->network.GetTransport();
    // Bots have the lowest keys, so that the first player is a bot if any plays.
    return (transport && transport->HasConnections()) || MessageMgr::IsBot(managers_->messages.GetFirstPlayer());
}

Variable* Engine::InitVariable(std::string_view name, std::string_view defaultValue, VariableObserver* observer) {
    const auto [entry, isNew] = variables_.try_emplace(String(name));
    Variable& variable = entry->second;
    if (isNew) {
        variable.SetValue(defaultValue);
    }
    if (observer) {
        variable.AddObserver(*observer);
    }
    return &variable;
}

Variable* Engine::GetVariable(std::string_view name) {
    const auto entry = variables_.find(name);
    return entry == variables_.end() ? nullptr : &entry->second;
}

void Engine::LoadVariables(const EngineOptions& options) {
    const String path = GetHomePath(kVariablesFile);
    const ByteArray saved = File::Read(path).value_or(ByteArray());
    if (const std::optional<int> line = ExecuteLines(AsText(saved))) {
        // The next save would drop what could not be read.
        File::Write(path + ".damaged", saved);
        ReportProblem(path + " is damaged at line " + Text::IntegerToString(*line) +
                      "; its sound lines are used, and a copy is kept as " + path + ".damaged.");
    }
    for (const auto& [name, value] : options.overrides) {
        const Variable* known = GetVariable(name);
        const std::optional<String> stored = known ? known->GetValueToSave() : std::nullopt;
        InitVariable(name, value)->Override(value, stored);
    }
}

bool Engine::WriteVariables(std::string_view fileName) const {
    String text;
    for (const auto& [name, variable] : variables_) {
        if (const std::optional<String> value = variable.GetValueToSave()) {
            text += Assignment{name, *value}.ToCommand() + '\n';
        }
    }
    const String path = GetHomePath(fileName);
    if (!File::Write(path, AsBytes(text))) {
        ReportProblem("Cannot save the variables to " + path + ".");
        return false;
    }
    return true;
}

bool Engine::ExecuteCommand(std::string_view command) {
    if (command.starts_with(kPrintCommand)) {
        if (TheDedicatedServer) {
            TheDedicatedServer->Print(command.substr(kPrintCommand.size()));
        }
    } else if (Text::Trim(command) == "quit") {
        Quit();
    } else if (const std::optional<Assignment> assignment = Assignment::Parse(command)) {
        InitVariable(assignment->name, assignment->value)->SetValue(assignment->value);
    } else {
        return false;
    }
    return true;
}

bool Engine::ExecuteFile(std::string_view fileName) {
    std::optional<ByteArray> text = TheResourceMgr->GetResource(fileName, "");
    if (!text) {
        text = File::Read(fileName);
    }
    if (!text) {
        ReportProblem("Cannot read the command file " + String(fileName) + ".");
        return false;
    }
    const std::optional<int> line = ExecuteLines(AsText(*text));
    if (line) {
        ReportProblem("Line " + Text::IntegerToString(*line) + " of " + String(fileName) + " is not a command.");
    }
    return !line;
}

std::optional<int> Engine::ExecuteLines(std::string_view text) {
    std::optional<int> firstBadLine;
    int number = 0;
    for (std::string_view line : Text::Split(text, '\n')) {
        ++number;
        line = Text::Trim(line);
        if (!line.empty() && !line.starts_with('#') && !ExecuteCommand(line) && !firstBadLine) {
            firstBadLine = number;
        }
    }
    return firstBadLine;
}

void Engine::Report(std::string_view markup) {
    log_->Append(markup);
}

String Engine::GetHomePath(std::string_view name) const {
    return homeFolder_ + '/' + File::WithForwardSlashes(name);
}

} // namespace C4
