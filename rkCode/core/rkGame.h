#pragma once

#include "platform/engine/Application.h"
#include "rkCode/base/rkReportLimiter.h"
#include "rkCode/core/rkGameSettings.h"
#include "rkCode/core/rkIntroSequence.h"
#include "rkCode/core/rkScriptManager.h"

namespace C4 {

/// The application object, through which the engine drives the whole game.
class Game : public Application, public Singleton<Game> {
public:
    Game();
    ~Game() override;

    void FrameTask() override;
    void RenderTask() override;

    // In rkGameEvents.cpp.
    void HandleConnectionEvent(ConnectionEvent event, const NetworkAddress& address, ConnectFailure failure) override;
    void HandlePlayerEvent(PlayerEvent event, Player* player, std::string_view text) override;
    void HandleGameEvent(GameEvent event) override;
    void HandleTextHeldBack(const Player& sender) override;

    // In rkCode/net/rkMessages.cpp.
    std::unique_ptr<Message> ConstructMessage(MessageType type, Decompressor& data) const override;
    MessageVerdict JudgeMessage(const Player* sender, const NetworkAddress& address,
                                const Message& message) const override;
    void ReceiveMessage(Player* sender, const NetworkAddress& address, const Message& message,
                        MessageVerdict verdict) override;

    /// Scripting stops and starts anew at the end of the next frame task.
    void RequestReload() { reloadRequested_ = true; }

private:
    void CreateScriptManager();
    void DestroyScriptManager();
    void IntroFrame();
    void ScriptFrame();
    void WriteReportSummaries(bool all = false);

    GameSettings settings_;
    std::optional<IntroSequence> intro_;           ///< On a client, until the scripts have taken over.
    std::unique_ptr<ScriptManager> scriptManager_; ///< Null while scripting is stopped.
    bool reloadRequested_ = false;
    ReportLimiter reportLimiter_; ///< Its counts are written once a frame.
};

extern Game* TheGame;

} // namespace C4

/// The module's one exported function. The engine owns the result.
extern "C" [[gnu::visibility("default")]] C4::Application* ConstructApplication();
