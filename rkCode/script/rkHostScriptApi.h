#pragma once

namespace C4 {

/// Registers the script classes "Sq", "SqBase", "Transform" and "Vector".
void RegisterHostScriptApi();

} // namespace C4
