#pragma once

#include "platform/engine/network/Message.h"
#include "platform/engine/network/Transport.h"

#include <chrono>
#include <memory>

namespace C4::test {

/// A client of a server process on this machine, with no engine behind it, that sends what the game's client sends
/// while its player stands still: it joins, asks for its character, and then sends its input every 50 ms, a clock ping
/// every second and the answer to each pong. It keeps only the count of what arrives.
///
///     PlayingClient client(server.GetPort(), kProtocol);
///     while (!client.IsPlaying() && !client.HasEnded()) client.Run();
class PlayingClient {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr auto kInputInterval = std::chrono::milliseconds(50);
    static constexpr auto kPingInterval = std::chrono::seconds(1);

    /// Begins to join at once.
    PlayingClient(uint16_t port, uint32_t protocol, std::string_view name = "raw");

    /// Reads what has arrived and sends what is due. Call it every few milliseconds.
    void Run();

    /// It has the game's state and has asked for its character.
    bool IsPlaying() const { return playing_; }
    /// The server has refused it, closed its connection or stopped answering.
    bool HasEnded() const { return ended_; }
    Transport::Traffic GetReceived() const { return transport_->GetReceived(); }

private:
    void Receive(ByteSpan packet);
    void Send(const Message& message);
    void SendWhenDue();

    std::unique_ptr<Transport> transport_;
    NetworkAddress server_;
    bool playing_ = false;
    bool ended_ = false;
    Clock::time_point nextInput_;
    Clock::time_point nextPing_;
};

} // namespace C4::test
