#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/base/container/Link.h"
#include "platform/engine/network/Message.h"
#include "platform/engine/network/NetworkAddress.h"
#include "platform/engine/network/NetworkEvents.h"

#include <memory>

namespace C4 {

class Application;
class Player;

/// Set while the application is being constructed and destroyed too, since scripts run, and send messages, in both.
extern Application* TheApplication;

/// The game, as the engine sees it. The engine owns it, and deletes it before any manager.
class Application : public LinkTarget, public Singleton<Application> {
public:
    Application() : Singleton(TheApplication) {}
    virtual ~Application() = default;

    /// Once a frame: after input and messages have arrived, before the world moves.
    virtual void FrameTask() {}

    /// Once a frame on a client: after the world is drawn, before the engine's own interface.
    virtual void RenderTask() {}

    // From the message manager. Any of the handlers may end the game.

    /// The failure means something for `kAttemptFailed` only.
    virtual void HandleConnectionEvent(ConnectionEvent, const NetworkAddress&, ConnectFailure) {}
    virtual void HandlePlayerEvent(PlayerEvent, Player*, std::string_view /*text*/) {}
    virtual void HandleGameEvent(GameEvent) {}
    /// Server: a client's chat line or rename came faster than a person types, and was not passed on.
    virtual void HandleTextHeldBack(const Player& /*sender*/) {}

    /// An empty message of one of the application's types, to decompress into; null drops what has arrived.
    virtual std::unique_ptr<Message> ConstructMessage(MessageType, Decompressor&) const { return nullptr; }

    /// Asked once of every message from another machine; without a connection the sender is null. The verdict decides
    /// whether the message is relayed and whether a controller receives it, and goes with it to `ReceiveMessage`.
    virtual MessageVerdict JudgeMessage(const Player* /*sender*/, const NetworkAddress&, const Message&) const {
        return MessageVerdict::kAccept;
    }

    /// A message of one of the application's types, whatever its verdict. Without a connection the sender is null. A
    /// machine's message to itself is accepted unasked.
    virtual void ReceiveMessage(Player* /*sender*/, const NetworkAddress&, const Message&, MessageVerdict) {}
};

/// The type of a game module's one exported function, `ConstructApplication`. Null means failure.
using ApplicationConstructor = Application* (*)();

} // namespace C4
