#pragma once

// Read-only integers that look like ordinary slots. Each is kept as a record under "_v" and its name; the plain name
// misses, so the machine asks the owner's `_get` and `_set`, which serve the one and refuse the other.

#include "rkCode/script/rkSquirrelObject.h"

namespace C4::binding {

/// The constant is read through instances of the class and of its subclasses.
void BindClassConstant(const SquirrelObject& scriptClass, std::string_view name, SQInteger value);

/// Takes over the table's delegate.
void BindTableConstant(const SquirrelObject& table, std::string_view name, SQInteger value);

} // namespace C4::binding
