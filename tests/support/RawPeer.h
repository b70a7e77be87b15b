#pragma once

#include "platform/engine/network/EngineMessages.h"
#include "platform/engine/network/Transport.h"
#include "tests/support/TestEngine.h"

#include <functional>

namespace C4::test {

inline constexpr uint32_t kTestProtocol = 7;

/// "1E 61 00" as bytes, and back. Spaces are optional; a text in single quotes stands for its characters and a zero.
ByteArray Bytes(std::string_view hex);
String Hex(ByteSpan bytes);

/// A message as it travels: its type, then its body.
ByteArray Encode(const Message& message);

/// Runs frames until `done`. False when that takes more than a generous span of real time.
bool RunUntil(TestEngine& engine, const std::function<bool()>& done);

/// The far end of a real loopback connection to the test's engine, with no game behind it: it sends any bytes and keeps
/// what arrives. Whenever it waits, it runs the engine's frames.
class RawPeer {
public:
    uint16_t GetPort() const { return transport_->GetPort(); }

    // These queue or send; `Sync` waits for the effect.
    void Send(ByteSpan packet) { transport_->Send(remote_, packet, true); }
    void Send(std::string_view hex) { Send(Bytes(hex)); }
    void Send(const Message& message) { Send(Encode(message)); }
    void SendDatagram(ByteSpan datagram) { transport_->SendDatagram(remote_, datagram); }

    /// Waits until the engine has acted on all that was sent, and all that it has sent so far has arrived; or until
    /// the connection has ended. It takes a frame or more.
    void Sync();
    /// Runs frames, keeping the connection alive, until `done`.
    bool RunUntil(const std::function<bool()>& done);
    void Poll();

    /// Syncs, then takes the packets of that type that have arrived, type and all, in hex. Those of a controller have
    /// the type 0, followed by the controller's message type and its 16-bit index.
    Array<String> Take(MessageType type);

    bool IsConnected() const { return connected_; }
    Transport::Traffic GetReceived() const { return transport_->GetReceived(); }
    /// Closes the socket in good order.
    void Close() { transport_.reset(); }

    Array<ByteArray> packets;   ///< In their order of arrival, without the answers to `Sync`.
    Array<ByteArray> datagrams; ///< Those that came without a connection.
    std::optional<ConnectFailure> failure;

protected:
    RawPeer(TestEngine& engine, bool server, uint32_t protocol);

    std::unique_ptr<Transport> transport_;
    NetworkAddress remote_;

private:
    TestEngine& engine_;
    bool server_;
    bool connected_ = false;
    bool answered_ = false;
};

/// A client of the game that the test's engine hosts, or a stranger to it.
///
///     RawClient client(engine);
///     client.Join();
///     client.Send("1E 'name' 'data'");
///     EXPECT_THAT(client.Take(kMessageModServer), ElementsAre(Hex(Bytes("1F 'a' 'b'"))));
class RawClient : public RawPeer {
public:
    /// Not connected yet, so it can send datagrams only. Port 0 is that of the engine.
    explicit RawClient(TestEngine& engine, uint32_t protocol = kTestProtocol, uint16_t port = 0);

    /// Only begins the handshake.
    void StartConnecting(std::string_view name);
    /// Gets as far as a client that is about to load the map. False when it is refused.
    bool Connect(std::string_view name = "raw");
    /// Connects, and asks for the state of the game, which is in `packets` afterwards.
    bool Join(std::string_view name = "raw");

    /// Sends as a client's `SendMessageAll` does.
    void SendToAll(ByteSpan packet);

    PlayerKey GetKey() const { return key_; }

private:
    PlayerKey key_ = kPlayerNone;
};

/// A server for the test's engine to join.
class RawServer : public RawPeer {
public:
    explicit RawServer(TestEngine& engine, uint32_t protocol = kTestProtocol) : RawPeer(engine, true, protocol) {}

    /// Has the game connect to this server, and welcomes it as player 1.
    void Accept();
    /// Accepts it, and takes it through the join of a dedicated server on "TestLevel" with mod 0.
    void Admit();
};

/// Holds `count` ports of this machine in a row, the first that it finds free.
Array<std::unique_ptr<Transport>> TakePorts(int count);

/// Makes the game's network manager connect to a port of this machine.
void ConnectTo(uint16_t port);

} // namespace C4::test
