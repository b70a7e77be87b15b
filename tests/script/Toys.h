#pragma once

#include "platform/engine/base/Math.h"
#include "rkCode/script/rkScriptObject.h"
#include "tests/support/ScriptTest.h"

namespace C4::test {

/// Comes first among a toy's bases, so that a pointer that is not converted shows.
struct Ballast {
    virtual ~Ballast() = default;
    int64_t weight = -1;
};

/// Owned by native code.
struct Shape : LinkTarget {
    virtual ~Shape() = default;
    virtual const char* GetKind() const { return "shape"; }
    int GetId() const noexcept { return id; }

    int id = 0;
    Vector3D position;
};

struct Box : Ballast, Shape {
    const char* GetKind() const override { return "box"; }
};

struct Ball : Shape {};

/// Owned by its script instance.
class Actor : public Ballast, public ScriptObject {
public:
    Actor(std::string_view name, int score) : ScriptObject(name), score(score) { ++living; }
    ~Actor() override { --living; }

    void BindEvents() override { FindScriptCallback(*this, tick, "Tick"); }
    void UnbindEvents() override { tick.Reset(); }

    static inline int living = 0;

    int score;
    ScriptCallback tick;
    SquirrelObject data;
};

/// A bare host with the toys bound, and the globals `box` (id 7) and `ball`.
class ToyTest : public ScriptTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static Actor& FindActor(std::string_view expression) { return *EvalObject(expression).GetInstance<Actor>(); }

    std::unique_ptr<Box> box = std::make_unique<Box>();
    Ball ball;
};

struct ScriptCase {
    const char* text;
    const char* expected;
};

void ExpectValues(std::initializer_list<ScriptCase> cases);
void ExpectErrors(std::initializer_list<ScriptCase> cases);

} // namespace C4::test
