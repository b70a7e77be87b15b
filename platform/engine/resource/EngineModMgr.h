#pragma once

#include "platform/engine/base/Heap.h"
#include "platform/engine/resource/ResourceMgr.h"

namespace C4 {

/// Tells the game's own packs from the players' custom maps, and keeps the developer flag.
class EngineModMgr : public Singleton<EngineModMgr> {
public:
    EngineModMgr(Array<String> dataFolders, bool developer);

    bool IsDeveloper() const { return developer_; }

    /// The last data folder.
    const String& GetBaseFolder() const { return dataFolders_.back(); }

    /// Whether the file CertifiedPacks.txt of a data folder lists the pack, as `sha256sum` prints it. A list in a
    /// pack or in the home folder counts for nothing.
    bool CertifyPackFile(const PackFile& pack) const;

    /// Outlives the engine, and so every virtual machine.
    static Heap& GetSquirrelHeap();

private:
    Array<String> dataFolders_;
    bool developer_;
};

extern EngineModMgr* TheEngineModMgr;

} // namespace C4
