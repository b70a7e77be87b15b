#pragma once

namespace C4::StopSignal {

/// From now on SIGINT and SIGTERM only ask the program to stop, and a closed pipe or a terminal that belongs to
/// another job is an ordinary error.
void Install();

bool WasReceived();

} // namespace C4::StopSignal
