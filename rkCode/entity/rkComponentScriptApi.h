#pragma once

namespace C4 {

/// Gives scripts the players, definitions, entities and every kind of component; docs/reference/entities.md.
void RegisterComponentScriptApi();

} // namespace C4
