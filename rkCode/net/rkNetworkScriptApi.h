#pragma once

namespace C4 {

/// SpawnPoint, Mod, ModClient and ModManager.
void RegisterModScriptClasses();

/// ServerInfo, NetworkManager and MapInfo.
void RegisterNetworkScriptClasses();

} // namespace C4
