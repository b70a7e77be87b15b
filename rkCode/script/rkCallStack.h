#pragma once

#include "platform/engine/base/Types.h"

#include <squirrel.h>

namespace C4 {

/// The script functions that are running on `vm` and their local variables, for an error report. Called from the
/// error handler, which is left out.
String DumpCallStack(HSQUIRRELVM vm);

/// One call as that report lists it: `[Boom()] Scripts\Main.nut line [3]`.
String DescribeCall(const SQStackInfos& frame);

} // namespace C4
