#pragma once

#include "platform/engine/base/container/Link.h"

#include <squirrel.h>

#include <memory>

namespace C4 {

class ScriptObject;

/// What the binding knows of a bound native class. `SQClassDef` fills it; its address is the script class's type tag.
struct ClassTypeBase {
    const char* name = nullptr;                       ///< The script class's name in the root table.
    ClassTypeBase* base = nullptr;                    ///< The script base class, if there is one.
    void* (*toBase)(void*) = nullptr;                 ///< Converts an object to `base`'s class.
    ScriptObject* (*toScriptObject)(void*) = nullptr; ///< Null unless the class derives from `ScriptObject`.
};

/// The one descriptor of `T`.
template <class T>
class ClassType {
public:
    static ClassTypeBase& Get() { return descriptor_; }

private:
    static inline ClassTypeBase descriptor_;
};

namespace binding {

/// The member of every bound class that lists its family.
inline constexpr const char* kFamilyMember = "__ca";

} // namespace binding

/// What a script instance of a bound class carries: its native object, owned or merely referred to.
class NativeInstance {
public:
    /// Refers to `object` for as long as `owner` lives; for ever when `owner` is null.
    NativeInstance(ClassTypeBase& type, void* object, LinkTarget* owner)
        : type_(type), object_(object), owner_(owner), watched_(owner != nullptr) {}

    /// Owns `object`.
    template <class T>
    explicit NativeInstance(std::unique_ptr<T> object)
        : type_(ClassType<T>::Get()), object_(object.release()),
          destroy_([](void* owned) { delete static_cast<T*>(owned); }) {}

    NativeInstance(const NativeInstance&) = delete;
    NativeInstance& operator=(const NativeInstance&) = delete;
    ~NativeInstance();

    /// The record of the value at `position` of the stack; null for anything that the binding has not filled.
    static NativeInstance* At(HSQUIRRELVM vm, SQInteger position) {
        // The hook is the proof: any library may store a pointer in an instance, but only with a hook of its own.
        SQUserPointer pointer = nullptr;
        if (sq_getreleasehook(vm, position) == &ReleaseHook) {
            sq_getinstanceup(vm, position, &pointer, nullptr);
        }
        return static_cast<NativeInstance*>(pointer);
    }

    /// The record of an instance of `type`'s class or of a subclass, found in one look; null for anything else. The
    /// class is proof enough, since only the binding fills the instances of bound classes.
    static NativeInstance* OfClass(HSQUIRRELVM vm, SQInteger position, ClassTypeBase& type) {
        SQUserPointer pointer = nullptr;
        return SQ_SUCCEEDED(sq_getinstanceup(vm, position, &pointer, &type)) ? static_cast<NativeInstance*>(pointer)
                                                                             : nullptr;
    }

    /// Whether the value at `position` is an instance of a bound class, or of a script subclass of one.
    static bool IsOfBoundClass(HSQUIRRELVM vm, SQInteger position);

    /// Whether the value at `position` is an instance of `type`, or of a subclass, that carries nothing yet.
    static bool IsVacant(HSQUIRRELVM vm, SQInteger position, ClassTypeBase& type);
    /// Gives `record` to the vacant instance at `position`.
    static void Attach(HSQUIRRELVM vm, SQInteger position, std::unique_ptr<NativeInstance> record);
    /// Pushes a new instance of the record's script class. Throws `SquirrelError` if a script took the class away.
    static void Push(HSQUIRRELVM vm, std::unique_ptr<NativeInstance> record);

    bool IsAlive() const { return !watched_ || owner_; }

    /// Whether the object is, or was while it lived, of class `wanted`.
    bool Is(const ClassTypeBase& wanted) const;

    /// The object as a `T`; null if it has died or is none.
    template <class T>
    T* As() const {
        return static_cast<T*>(As(ClassType<T>::Get()));
    }

    ScriptObject* AsScriptObject() const;

private:
    static SQInteger ReleaseHook(SQUserPointer record, SQInteger size);

    void* As(const ClassTypeBase& wanted) const {
        // Calls on one instance mostly want one class, so the last conversion is kept and a base class's method
        // does not walk the chain of bases at every call.
        if (&wanted == convertedType_ && IsAlive()) [[likely]] {
            return converted_;
        }
        return Reconvert(wanted);
    }

    /// As `As`, for a class other than the last one asked for, or for an object that has died.
    void* Reconvert(const ClassTypeBase& wanted) const;

    /// The object as a `wanted`, through the chain of bases; null if `wanted` is not on it.
    void* Convert(const ClassTypeBase& wanted) const;

    ClassTypeBase& type_;
    void* object_;
    mutable const ClassTypeBase* convertedType_ = nullptr;
    mutable void* converted_ = nullptr;
    void (*destroy_)(void*) = nullptr;
    Link<LinkTarget> owner_;
    bool watched_ = false;
};

} // namespace C4
