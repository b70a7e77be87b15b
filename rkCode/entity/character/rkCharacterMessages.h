#pragma once

#include "platform/engine/network/Message.h"
#include "rkCode/entity/character/rkCharacterMotor.h"

// The controller messages of a 2D character.

namespace C4 {

constexpr ControllerMessageType kCharacterMessageMove = 0;
constexpr ControllerMessageType kCharacterMessageState = 1;
constexpr ControllerMessageType kCharacterMessageKill = 2;

/// A character's body on the server at one moment. Depth does not travel: a receiver has y = 0.
struct CharacterSnapshot {
    void Fields(auto& stream) { stream(time, position.x, position.z, velocity.x, velocity.z); }

    uint32_t time = 0;      ///< By the synchronised clock.
    Point3D position{0.0f}; ///< Of the capsule's centre.
    Vector3D velocity{0.0f};
};

/// From the server, when the keys that a character holds have changed.
struct CharacterMoveMessage : StreamedMessage<CharacterMoveMessage, ControllerMessage> {
    explicit CharacterMoveMessage(int index) : StreamedMessage(kCharacterMessageMove, index) {}

    void Fields(auto& stream) {
        snapshot.Fields(stream);
        stream(movementFlags);
    }

    CharacterSnapshot snapshot;
    uint8_t movementFlags = 0;
};

/// From the server, regularly.
struct CharacterStateMessage : StreamedMessage<CharacterStateMessage, ControllerMessage> {
    explicit CharacterStateMessage(int index) : StreamedMessage(kCharacterMessageState, index, Delivery::kUnreliable) {}

    void Fields(auto& stream) {
        snapshot.Fields(stream);
        stream(lookAltitude, lookDirection, movementFlags, collisions);
    }

    CharacterSnapshot snapshot;
    float lookAltitude = 0.0f;
    uint8_t lookDirection = 0;
    uint8_t movementFlags = 0;
    CharacterMotor::Collisions collisions;
};

/// From the server, or from a client for its own player's character.
struct CharacterKillMessage : StreamedMessage<CharacterKillMessage, ControllerMessage> {
    explicit CharacterKillMessage(int index, int32_t killValue = 0)
        : StreamedMessage(kCharacterMessageKill, index), value(killValue) {}

    void Fields(auto& stream) { stream(value); }

    int32_t value;
};

} // namespace C4
