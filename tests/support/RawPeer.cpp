#include "tests/support/RawPeer.h"

#include "rkCode/net/rkMessages.h"
#include "rkCode/net/rkNetwork.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace C4::test {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr Milliseconds kNeverTimeOut = 3'600'000;

/// A time in the clock messages of `Sync`, so long ago that a client's clock takes no notice of them.
constexpr uint32_t kSyncMark = 0xF0000000;

bool IsSyncAnswer(ByteSpan packet) {
    ByteReader reader(packet);
    const auto type = reader.Get<MessageType>();
    return (type == kMessageTimerPong || type == kMessageTimerPingPong) && reader.Get<uint32_t>() == kSyncMark;
}

} // namespace

ByteArray Bytes(std::string_view hex) {
    ByteWriter bytes;
    while (!hex.empty()) {
        size_t used = 1;
        if (hex[0] == '\'') {
            const std::string_view text = hex.substr(1, hex.find('\'', 1) - 1);
            bytes.WriteText(text, text.size());
            used = text.size() + 2;
        } else if (hex[0] != ' ') {
            used = 2;
            bytes(static_cast<uint8_t>(std::stoi(String(hex.substr(0, used)), nullptr, 16)));
        }
        hex.remove_prefix(std::min(used, hex.size()));
    }
    return bytes.GetBytes();
}

String Hex(ByteSpan bytes) {
    String hex;
    for (uint8_t byte : bytes) {
        hex += hex.empty() ? "" : " ";
        hex += {kHexDigits[byte / 16], kHexDigits[byte % 16]};
    }
    return hex;
}

ByteArray Encode(const Message& message) {
    ByteWriter buffer;
    EncodeMessage(message, buffer);
    return buffer.GetBytes();
}

bool RunUntil(TestEngine& engine, const std::function<bool()>& done) {
    constexpr int kFramesWithoutRest = 4; // Enough for any exchange within this process.
    const auto deadline = std::chrono::steady_clock::now() + ChildProcess::kPatience;
    for (int frame = 0; !done(); ++frame) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        if (frame >= kFramesWithoutRest) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        engine.RunFrames();
    }
    return true;
}

void ConnectTo(uint16_t port) {
    TheNetworkManager->ConnectLan(TheNetworkManager->AddServer({NetworkAddress::kLoopback, port}, true, 0, "Test"));
}

RawPeer::RawPeer(TestEngine& engine, bool server, uint32_t protocol)
    : transport_(
          Transport::Open({.server = server, .protocol = protocol, .maxClientCount = 1, .timeout = kNeverTimeOut})),
      engine_(engine), server_(server) {}

void RawPeer::Poll() {
    using enum Transport::Event::Kind;
    transport_->Poll();
    while (std::optional<Transport::Event> event = transport_->TakeEvent()) {
        if (event->kind == kDatagram) {
            datagrams.push_back(event->data);
            continue;
        }
        connected_ = event->kind == kOpened || event->kind == kPacket;
        remote_ = event->address;
        if (event->kind == kConnectFailed) {
            failure = event->failure;
        } else if (IsSyncAnswer(event->data)) {
            answered_ = true;
        } else if (connected_) {
            packets.push_back(event->data);
        }
    }
    transport_->Flush();
}

bool RawPeer::RunUntil(const std::function<bool()>& done) {
    return test::RunUntil(engine_, [&] {
        Poll();
        return done();
    });
}

void RawPeer::Sync() {
    answered_ = false;
    Send(TimerMessage(server_ ? kMessageTimerPong : kMessageTimerPing, kSyncMark, kSyncMark));
    EXPECT_TRUE(RunUntil([&] { return answered_ || !connected_; })) << "the engine does not answer";
}

Array<String> RawPeer::Take(MessageType type) {
    Sync();
    Array<String> taken;
    std::erase_if(packets, [&](const ByteArray& packet) {
        const bool wanted = !packet.empty() && packet[0] == type;
        if (wanted) {
            taken.push_back(Hex(packet));
        }
        return wanted;
    });
    return taken;
}

RawClient::RawClient(TestEngine& engine, uint32_t protocol, uint16_t port) : RawPeer(engine, false, protocol) {
    remote_ = {NetworkAddress::kLoopback, port != 0 ? port : static_cast<uint16_t>(TheNetworkManager->GetPort())};
}

void RawClient::StartConnecting(std::string_view name) {
    transport_->Connect(remote_, Encode(PlayerMessage(kMessageHello, kPlayerNone, name)));
}

bool RawClient::Connect(std::string_view name) {
    StartConnecting(name);
    if (!RunUntil([&] { return !packets.empty() || failure; }) || failure) {
        return false;
    }
    key_ = DecodePlayerMessage(packets.front()).value().key;
    Sync();
    return true;
}

bool RawClient::Join(std::string_view name) {
    if (!Connect(name)) {
        return false;
    }
    Send(PlayerMessage(kMessageReady));
    Sync();
    return true;
}

void RawClient::SendToAll(ByteSpan packet) {
    ByteWriter relay;
    relay(kMessageRelay);
    relay.WriteBytes(packet);
    Send(relay.GetBytes());
}

void RawServer::Accept() {
    ConnectTo(GetPort());
    ASSERT_TRUE(RunUntil([&] { return IsConnected(); }));
    Send(PlayerMessage(kMessageWelcome, 1, "host"));
    Sync();
}

void RawServer::Admit() {
    Accept();
    GameInfoMessage info;
    info.map = "TestLevel";
    info.dedicated = true;
    info.majorVersion = MapInfo().GetMajorVersion();
    Send(info);
    Send(ModMessage(0));
    Send(PlayerMessage(kMessageGreeted));
    Send(PlayerMessage(kMessageSynchronized));
    Sync();
}

Array<std::unique_ptr<Transport>> TakePorts(int count) {
    constexpr uint16_t kFirstTried = 20000;
    Array<std::unique_ptr<Transport>> taken;
    for (uint16_t port = kFirstTried; std::ssize(taken) < count; ++port) {
        if (std::unique_ptr<Transport> squatter = Transport::Open({.port = port})) {
            taken.push_back(std::move(squatter));
        } else {
            taken.clear();
        }
    }
    return taken;
}

} // namespace C4::test
