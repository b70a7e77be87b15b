#include "tests/support/PlayingClient.h"

#include "platform/engine/network/EngineMessages.h"
#include "rkCode/net/rkMessages.h"

namespace C4::test {

namespace {

uint32_t MillisecondsNow() {
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(PlayingClient::Clock::now().time_since_epoch());
    return static_cast<uint32_t>(now.count());
}

} // namespace

PlayingClient::PlayingClient(uint16_t port, uint32_t protocol, std::string_view name)
    : transport_(Transport::Open({.protocol = protocol})), server_{NetworkAddress::kLoopback, port} {
    ByteWriter buffer;
    transport_->Connect(server_, EncodeMessage(PlayerMessage(kMessageHello, kPlayerNone, name), buffer));
}

void PlayingClient::Run() {
    using enum Transport::Event::Kind;
    transport_->Poll();
    while (const std::optional<Transport::Event> event = transport_->TakeEvent()) {
        if (event->kind == kPacket || event->kind == kDatagram) { // A pong may come either way.
            Receive(event->data);
        }
        ended_ = ended_ || event->kind == kClosed || event->kind == kTimedOut || event->kind == kConnectFailed;
    }
    SendWhenDue();
    transport_->Flush();
}

void PlayingClient::Receive(ByteSpan packet) {
    ByteReader reader(packet);
    const auto type = reader.Get<MessageType>();
    if (type == kMessageGreeted) {
        Send(PlayerMessage(kMessageReady));
    } else if (type == kMessageSynchronized) {
        Send(Message(kMessageClientSpawn));
        playing_ = true;
        nextInput_ = nextPing_ = Clock::now();
    } else if (type == kMessageTimerPong) {
        reader.Get<uint32_t>();
        Send(TimerMessage(kMessageTimerPingPong, reader.Get<uint32_t>(), MillisecondsNow()));
    }
}

void PlayingClient::Send(const Message& message) {
    ByteWriter buffer;
    transport_->Send(server_, EncodeMessage(message, buffer), message.GetDelivery() == Delivery::kReliable);
}

void PlayingClient::SendWhenDue() {
    const Clock::time_point now = Clock::now();
    if (!playing_) {
        return;
    }
    if (now >= nextInput_) {
        nextInput_ += kInputInterval;
        Send(ClientOrientation2DMessage());
    }
    if (now >= nextPing_) {
        nextPing_ += kPingInterval;
        ByteWriter buffer;
        transport_->SendDatagram(server_, EncodeMessage(TimerMessage(kMessageTimerPing, MillisecondsNow()), buffer));
    }
}

} // namespace C4::test
