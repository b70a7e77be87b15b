#pragma once

#include "rkCode/script/rkScriptCallback.h"

namespace C4 {

/// A native object with a twin in script: the instance that scripts store under the object's name, whose methods are
/// the object's events. It is a `LinkTarget` already, and need not be the first base.
///
/// The instance that constructed the object owns it, and is usually the twin. Whichever it is, a bound object lives
/// until `ScriptCleanup`, which can destroy it. Code that goes on after that, or after an event that can unbind the
/// object, starts with `const SquirrelObject self = HoldOwner();`.
/// Destructors run while the machine closes, in no fixed order: they call no script and count on no other twin.
class ScriptObject : public LinkTarget {
public:
    static constexpr std::size_t kMaxNameLength = 63;

    explicit ScriptObject(std::string_view name);
    ScriptObject(const ScriptObject&) = delete;
    ScriptObject& operator=(const ScriptObject&) = delete;
    virtual ~ScriptObject();

    /// Binds to the instance found under the name, then looks its events up (`BindEvents`). Without one there, it
    /// reports so and changes no event.
    bool ScriptInit();
    /// Lets go of the events (`UnbindEvents`), then of the instance, which can destroy the object.
    void ScriptCleanup();

    /// The table in which `ScriptInit` looks the name up; at first the root table.
    void SetObjectRoot(SquirrelObject table) { lookupTable_ = std::move(table); }

    const String& GetObjectName() const { return name_; }
    SquirrelObject GetScriptInstance() const { return instance_; }
    bool IsBound() const { return bound_; }

    /// Keeps the object alive for as long as the result is kept; null for an object that native code owns.
    SquirrelObject HoldOwner() const { return weakOwner_.GetReferent(); }

protected:
    /// Look up the instance's events with `FindScriptCallback`, and let go of them. Where a base class has events of
    /// its own, an override calls the base's version first in `BindEvents` and last in `UnbindEvents`.
    virtual void BindEvents() {}
    virtual void UnbindEvents() {}

private:
    friend class NativeInstance;

    String name_;
    SquirrelObject instance_;
    SquirrelObject lookupTable_;
    SquirrelObject weakOwner_;
    SquirrelObject heldOwner_; ///< While bound: scripts can put another instance under the name at any time.
    bool bound_ = false;
};

/// The instance that `object` is bound to; null for no object.
inline SquirrelObject ScriptInstanceOf(const ScriptObject* object) {
    return object ? object->GetScriptInstance() : SquirrelObject();
}

/// Fills `callback` with the function `name` of the object's instance, and tells whether there is one. An unbound
/// object is an error and leaves the record alone; a missing function is an info report, if `report` asks for it.
bool FindScriptCallback(const ScriptObject& object, ScriptCallback& callback, std::string_view name,
                        bool report = true);

/// The script functions "SetObjectRoot" and "GetObjectName", for `SQClassDef::Static`. For a value that stands for
/// no `ScriptObject`, the first does nothing and the second gives null.
void SetScriptObjectRoot(const SquirrelObject& instance, const SquirrelObject& table);
const char* GetScriptObjectName(const SquirrelObject& instance);

} // namespace C4
