#include "rkCode/script/rkHostScriptApi.h"

#include "platform/engine/base/Math.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/script/binding/rkSQClassDef.h"
#include "rkCode/script/rkSqBase.h"

namespace C4 {

namespace {

constexpr int kTripleSize = 3;

// What the setters answer.
constexpr int kAccepted = 0;
constexpr int kRefused = -1;

Vector3D GetTriple(const ScriptArguments& args, int first = 0) {
    return {args.GetFloat(first), args.GetFloat(first + 1), args.GetFloat(first + 2)};
}

void SetVector(Vector3D& vector, const Vector3D& value) {
    vector = value;
}

void SetPosition(Transform4D& transform, const Vector3D& position) {
    transform.SetTranslation(position);
}

void SetRotation(Transform4D& transform, const Vector3D& degrees) {
    const Vector3D angles = degrees * K::radians;
    transform.SetEulerAngles(angles.x, angles.y, angles.z);
}

/// A setter that takes three numbers of either kind, and that answers a bad call instead of raising an error.
template <class T, void (*set)(T&, const Vector3D&)>
int TripleSetter(const ScriptArguments& args) {
    T* self = args.GetThis<T>();
    if (!self || args.GetCount() != kTripleSize) {
        return kRefused;
    }
    set(*self, GetTriple(args));
    return kAccepted;
}

std::unique_ptr<Transform4D> NewTransform(const ScriptArguments& args) {
    const int count = args.GetCount();
    if (count != 0 && count != kTripleSize && count != 2 * kTripleSize) {
        return nullptr;
    }
    auto transform = std::make_unique<Transform4D>();
    SetPosition(*transform, GetTriple(args));
    if (count > kTripleSize) {
        SetRotation(*transform, GetTriple(args, kTripleSize));
    }
    return transform;
}

std::unique_ptr<Vector3D> NewVector(const ScriptArguments& args) {
    const int count = args.GetCount();
    return count == 0 || count == kTripleSize ? std::make_unique<Vector3D>(GetTriple(args)) : nullptr;
}

SquirrelObject GetVector(const ScriptArguments& args) {
    const Vector3D* self = args.GetThis<Vector3D>();
    return self ? SquirrelObject::ArrayOf(self->x, self->y, self->z) : SquirrelObject();
}

} // namespace

void RegisterHostScriptApi() {
    SQClassDef<SqBase>("Sq")
        .Static("Null", [](const SquirrelObject& value) { return !value.HasNativeObject(); })
        .Static("NotNull", [](const SquirrelObject& value) { return value.HasNativeObject(); })
        .Static("Info", [](std::string_view text) { LogScriptInfo{text}; })
        .Static("Warning", [](std::string_view text) { LogScriptWarning{text}; })
        .Static("Error", [](std::string_view text) { LogScriptError{text}; })
        .Static("Compile", [](std::string_view name) { LoadScript(name); });

    SQClassDef<ScriptObject>("SqBase"); // NOLINT(bugprone-unused-raii): a class without members is bound at once.

    SQClassDef<Transform4D>("Transform")
        .Constructor(NewTransform, "Invalid Transform Constructor arguments")
        .Static<TripleSetter<Transform4D, SetPosition>>("SetPosition")
        .Static<TripleSetter<Transform4D, SetRotation>>("SetRotation");

    SQClassDef<Vector3D>("Vector")
        .Constructor(NewVector, "Invalid Vector Constructor arguments")
        .Static<TripleSetter<Vector3D, SetVector>>("Set")
        .Static<GetVector>("Get");
}

} // namespace C4
