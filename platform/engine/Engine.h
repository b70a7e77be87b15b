#pragma once

#include "platform/engine/Application.h"
#include "platform/engine/base/Singleton.h"
#include "platform/engine/base/variable/Variable.h"

#include <map>
#include <memory>
#include <optional>

namespace C4 {

class HtmlLog;
struct EngineOptions;

/// Where the variables are saved, in the home folder.
constexpr std::string_view kVariablesFile = "Engine/variables";

/// Owns the managers, the variables and the application, and runs the frames.
class Engine : public Singleton<Engine> {
public:
    /// Throws a `StartupError` when it cannot start.
    explicit Engine(const EngineOptions& options);
    ~Engine();

    /// Makes the application, which the engine then owns. False when it cannot be made.
    bool StartApplication(ApplicationConstructor construct);

    void RunFrame();

    /// Sleeps away the rest of the frame, unless the frame time is fixed. A dedicated server with nobody to serve
    /// sleeps longer, until a peer or the console speaks to it.
    void WaitForNextFrame() const;

    /// Whether a peer is connected to the game socket or connecting, or a bot plays: then a server runs full frames,
    /// so that its game plays as it does while someone watches.
    bool HasPlayersToServe() const;

    void Quit() { quitting_ = true; }
    bool IsQuitting() const { return quitting_; }

    /// Until the application has done its job once, it may note why it cannot; the program then exits with that
    /// failure. A dedicated server's job is to host a game.
    void NoteFailure(std::string_view reason) {
        if (!succeeded_) {
            failure_ = reason;
        }
    }
    void NoteSuccess() {
        succeeded_ = true;
        failure_.reset();
    }
    const std::optional<String>& GetFailure() const { return failure_; }

    /// Whether the variable "dedicated" was not 0 at start. Then there is no window, graphics or sound device.
    bool IsDedicated() const { return dedicated_; }

    /// False while another program's window has the keyboard.
    bool IsActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }

    /// The variable `name`, made with `defaultValue` unless it was saved or set before. The observer hears its
    /// value at once, and then each change.
    Variable* InitVariable(std::string_view name, std::string_view defaultValue, VariableObserver* observer = nullptr);

    /// Null when there is none of that name.
    Variable* GetVariable(std::string_view name);

    /// Saves the variables in the home folder. A failure is reported, and leaves the old file.
    bool WriteVariables(std::string_view fileName = kVariablesFile) const;

    /// Runs one command: `set NAME VALUE`, `quit`, or `printded TEXT`, whose whole text is printed as it stands on
    /// the dedicated server's console. False when it is none of these.
    bool ExecuteCommand(std::string_view command);

    /// Runs a resource, or else a file, as one command a line. Empty lines and lines that start with '#' are
    /// skipped; a missing file and lines that are no commands are reported.
    bool ExecuteFile(std::string_view fileName);

    /// Appends markup to the HTML log.
    void Report(std::string_view markup);

    /// The path of `name` in the home folder, where everything is written.
    String GetHomePath(std::string_view name) const;

private:
    struct Managers;

    void LoadVariables(const EngineOptions& options);
    void RenderFrame();

    /// The number of the first line that is no command, if any. The other lines run all the same.
    std::optional<int> ExecuteLines(std::string_view text);

    String homeFolder_;
    bool dedicated_ = false;
    bool active_ = true;
    bool quitting_ = false;
    bool succeeded_ = false;
    std::optional<String> failure_;
    std::map<String, Variable, std::less<>> variables_;
    std::unique_ptr<HtmlLog> log_;
    std::unique_ptr<Managers> managers_;
    std::unique_ptr<Application> application_;
};

extern Engine* TheEngine;

} // namespace C4
