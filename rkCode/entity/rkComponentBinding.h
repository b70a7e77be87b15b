#pragma once

#include "rkCode/entity/rkEntityMgr.h"
#include "rkCode/script/binding/rkSQClassDef.h"

namespace C4 {

/// The script static "New": a prototype `T(params...)`, which waits for a definition to take it.
template <class T, class... Params>
T* NewPrototype(Params... params) {
    return static_cast<T*>(TheEntityMgr->KeepPrototype(std::make_unique<T>(params...)));
}

/// The script static "Cast".
template <class T>
T* CastComponent(Component* component) {
    return component ? component->As<T>() : nullptr;
}

/// The script class of a component with its "New", which takes `Params`, and its "Cast". The chain goes on:
///
///     DefineComponentClass<RotatorComponent>("Rotator").Method<&RotatorComponent::EnableRotation>("EnableRotation");
template <class T, class... Params>
SQClassDef<T, Component> DefineComponentClass(const char* name) {
    return SQClassDef<T, Component>(name)
        .template Static<&NewPrototype<T, Params...>>("New")
        .template Static<&CastComponent<T>>("Cast");
}

} // namespace C4
