#include "rkCode/entity/character/rkCharacterLook.h"
#include "rkCode/entity/character/rkCharacterMotor.h"
#include "rkCode/entity/character/rkPositionInterpolator.h"
#include "tests/support/Near.h"

#include <gtest/gtest.h>

#include <cmath>

namespace C4 {
namespace {

using physics::Collision;
using test::Near;
using Collisions = CharacterMotor::Collisions;
using Keys = Flags<Movement>;

constexpr float kFrame = 20;
constexpr Collisions kAir;

/// Holds keys for some frames, each of which ends with the same contacts.
struct Phase {
    Keys keys;
    int frames;
    Collisions contacts;
};

Vector3D VelocityAfter(const Array<Phase>& phases) {
    CharacterMotor motor;
    motor.Collide(Collision::kBelow);
    for (auto [keys, frames, contacts] : phases) {
        for (; frames > 0; --frames) {
            motor.Drive(keys, kFrame);
            motor.Advance(kFrame);
            motor.Collide(contacts);
        }
    }
    return motor.GetVelocity();
}

TEST(CharacterMotor, FollowsTheRulesOfMotion) {
    const Keys none, left = Movement::kLeft, right = Movement::kRight, up = Movement::kUp, fly = Movement::kFly;
    const Collisions ground = Collision::kBelow, wall = Collision::kSides, ceiling = Collision::kAbove;
    const Phase run{right, 1, ground};
    const struct {
        const char* name;
        Array<Phase> phases;
        Vector3D velocity;
    } cases[] = {
        {"runs", {run}, {7.5f, 0, -0.1f}},
        {"both keys cancel", {{left | right, 1, ground}}, {0, 0, -0.1f}},
        {"a wall does not bounce a walker", {{left, 1, ground | wall}}, {-7.5f, 0, -0.1f}},
        {"a jump peaks after 400 ms", {{up, 20, kAir}}, {0, 0, 4.25f}},
        {"then hangs a frame and falls", {{up, 31, kAir}}, {0, 0, 4.25f - 3.924f}},
        {"a jump keeps the run-up, and has no speed limit", {run, {right | up, 11, kAir}}, {8.4f, 0, 3.602f}},
        {"a request is one jump", {{up, 2, ground}}, {0, 0, -0.1f}},
        {"no jump in the air", {{none, 1, kAir}, {up, 1, kAir}}, {0, 0, -0.4924f}},
        {"no jump in flight", {{up | fly, 1, kAir}}, {0, 0, 0.2679f}},
        {"a ceiling ends a jump", {{up, 19, kAir}, {none, 1, ceiling}, {none, 1, kAir}}, {0, 0, -0.85f - 0.3924f}},
        {"a wall bounces a jumper", {run, {up, 19, kAir}, {none, 1, wall | ceiling}}, {-1.875f, 0, 2.125f}},
        {"flight is capped", {{fly | left, 50, kAir}}, {-10, 0, 10}},
        {"a wall bounces a flier", {{fly | right, 50, kAir}, {fly, 1, wall}}, {-5, 0, 2.5f}},
        {"a ceiling bounces a flier", {{fly, 50, kAir}, {fly, 1, ceiling}}, {0, 0, -5}},
        {"slow drift stops", {{none, 1, kAir}, {right, 2, kAir}, {fly, 50, kAir}}, {0, 0, 10}},
    };
    for (const auto& [name, phases, velocity] : cases) {
        EXPECT_TRUE(Near(VelocityAfter(phases), velocity)) << name;
    }
}

TEST(CharacterMotor, APushHalvesTheVelocityOnceAndATinyOneWaits) {
    CharacterMotor motor;
    motor.Push({0.008f, 0, 0});
    EXPECT_TRUE(Near(motor.Advance(1000), {0.008f, 0, 0}));
    EXPECT_EQ(motor.GetVelocity(), Vector3D(0));
    motor.Push({3.992f, 0, 0});
    EXPECT_TRUE(Near(motor.Advance(1000), {4, 0, 0}));
    motor.Push({0, 0, 3});
    motor.Advance(kFrame);
    EXPECT_TRUE(Near(motor.Advance(1000), {2, 0, 3}));
    motor.Settle(Collision::kSides);
    EXPECT_TRUE(Near(motor.GetVelocity(), {0, 0, 3}));
}

TEST(PositionInterpolator, RunsToThePredictionAtHalfSpeedAndDropsOldSnapshots) {
    PositionInterpolator interpolator;
    interpolator.Reset({0, 0, 0}, 1000);
    interpolator.Add({6.6f, 0, 0}, 1066, 1066);
    interpolator.Add({50, 0, 0}, 1066, 1070);
    interpolator.Add({50, 0, 0}, 1030, 1070);
    for (const auto& [time, x] : {std::pair{900, 0.0f}, {1066, 0.0f}, {1099, 4.95f}, {1132, 9.9f}, {5000, 9.9f}}) {
        EXPECT_TRUE(Near(interpolator.ValueAt(time), {x, 0, 0})) << time;
    }
}

TEST(PositionInterpolator, LearnsTheIntervalAndNeverJumps) {
    PositionInterpolator interpolator;
    interpolator.Reset({0, 0, 0}, 0);
    for (int sent = 66; sent < 2000; sent += 66) {
        const Point3D shown = interpolator.ValueAt(sent + 40);
        interpolator.Add({0.0075f * static_cast<float>(sent), 0, 0}, sent, sent + 40);
        EXPECT_TRUE(Near(interpolator.ValueAt(sent + 40), shown)) << sent;
    }
    EXPECT_NEAR(interpolator.GetWindow(), 66, 0.01);
}

TEST(BlendedLook, GlidesOnFromWhatIsShownAndIgnoresAltitudesThatAreNotFinite) {
    BlendedLook look;
    look.BlendTo({LookDirection::kRight, 1});
    look.Advance(25);
    EXPECT_FLOAT_EQ(look.GetShownAltitude(), 0.5f);
    look.BlendTo({LookDirection::kRight, -1});
    EXPECT_FLOAT_EQ(look.GetShownAltitude(), 0.5f);
    look.BlendTo({LookDirection::kLeft, NAN});
    look.SetTargetAltitude(INFINITY);
    look.Advance(60);
    EXPECT_EQ(look.GetShownAltitude(), -1);
    EXPECT_EQ(look.GetDirection(), LookDirection::kLeft);
}

TEST(Aim, FindsTheBorderCrossing) {
    const struct {
        Vector2D from, to;
        std::optional<Vector2D> crossing;
    } cases[] = {
        {{400, 300}, {1200, 300}, Vector2D(800, 300)}, {{400, 300}, {400, -300}, Vector2D(400, 0)},
        {{400, 300}, {0, 900}, Vector2D(200, 600)},    {{-100, 150}, {900, 150}, Vector2D(0, 150)},
        {{400, 300}, {500, 300}, std::nullopt},        {{400, 300}, {NAN, NAN}, std::nullopt},
    };
    for (const auto& [from, to, crossing] : cases) {
        EXPECT_EQ(FindBorderCrossing(from, to, {800, 600}), crossing) << to.x << ", " << to.y;
    }
}

} // namespace
} // namespace C4
