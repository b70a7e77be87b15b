#include "rkCode/core/gamebase/rkGameBase.h"

#include "platform/engine/Engine.h"
#include "platform/engine/base/File.h"
#include "platform/engine/base/Text.h"
#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/resource/EngineModMgr.h"
#include "platform/engine/sound/SoundMgr.h"
#include "rkCode/core/rkGameSettings.h"
#include "rkCode/script/rkSqBase.h"

namespace C4 {

GameBase* TheGameBase = nullptr;

namespace {

constexpr int kMinDisplayHeight = 600;
constexpr size_t kMaxFolderNameLength = 63;

void AllowCustomMaps() {
    if (Variable* variable = TheEngine->GetVariable("custommaps")) {
        variable->SetIntegerValue(1);
    }
}

void LoadOptionalScript(std::string_view name) {
    LoadScript(name, /*reportMissing=*/false);
}

void LoadPackScripts(bool certified) {
    for (const PackFile& pack : TheResourceMgr->GetPackFiles()) {
        if (TheEngineModMgr->CertifyPackFile(pack) == certified) {
            LoadOptionalScript(pack.name);
        }
    }
}

void LoadFolderScripts() {
    for (const FileEntry& entry : FileMgr::BuildFileList(TheEngineModMgr->GetBaseFolder())) {
        if (entry.isFolder && !entry.name.starts_with('.')) {
            const String name = Text::CopyText(entry.name, kMaxFolderNameLength);
            LoadOptionalScript(name.substr(0, Text::GetResourceNameLength(name)));
        }
    }
}

} // namespace

GameBase::GameBase(std::string_view name, std::string_view /*secondName*/)
    : ScriptObject(name), Singleton(TheGameBase) {
    AllowCustomMaps();
}

void GameBase::BindEvents() {
    FindScriptCallback(*this, events_.start, "Start");
    FindScriptCallback(*this, events_.stop, "Stop");
    FindScriptCallback(*this, events_.loop, "Loop");
    FindScriptCallback(*this, events_.command, "CommandEvent");
}

void GameBase::UnbindEvents() {
    events_ = {};
}

void GameBase::GetDisplayModes() const {
    ScriptCallback event;
    if (!FindScriptCallback(*this, event, "DisplayModeEvent")) {
        return;
    }
    for (const DisplayMode mode : Array<DisplayMode>(TheDisplayMgr->GetDisplayModes())) {
        if (mode.height >= kMinDisplayHeight) {
            event.Call(mode.width, mode.height);
        }
    }
}

void GameBase::ExecuteFolderScripts() const {
    LoadPackScripts(/*certified=*/true);
    if (TheGameSettings->IsDevMode()) {
        LoadFolderScripts();
    }
}

ScriptAlias<Vector3D> GameBase::LoadMaps() const {
    static struct : LinkTarget {
        Vector3D vector{0.5f, 1.25f, 0.75f};
    } shared;

    AllowCustomMaps();
    LoadPackScripts(/*certified=*/false);
    return {&shared.vector, &shared};
}

bool GameBase::PlayNotification(std::string_view soundName, int slot, float pitch, float volume) {
    if (slot < 0 || slot >= kNotificationSlotCount) {
        return false;
    }
    Sound& sound = notifications_[slot];
    if (sound.IsPlaying() || !sound.Load(soundName)) {
        return false;
    }
    sound.SetPitch(pitch);
    sound.SetVolume(volume);
    sound.SetSoundGroup(TheSoundMgr->FindSoundGroup(kSoundGroupNotifications));
    sound.Play();
    return true;
}

String GameBase::GetDate() const {
    const DateTimeStrings now = TimeMgr::GetDateTimeStrings();
    return now.date + " - " + now.time;
}

} // namespace C4
