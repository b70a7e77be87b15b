#include "platform/engine/Engine.h"
#include "platform/engine/render/GraphicsMgr.h"
#include "platform/engine/resource/EngineModMgr.h"
#include "platform/engine/scene/WorldMgr.h"
#include "platform/os/Shell.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/base/rkRandom.h"
#include "rkCode/base/rkReportLimiter.h"
#include "rkCode/core/gamebase/rkBrowser.h"
#include "rkCode/core/gamebase/rkGameBase.h"
#include "rkCode/core/gamebase/rkScreenshot.h"
#include "rkCode/core/rkGameSettings.h"
#include "rkCode/entity/rkComponent.h"
#include "rkCode/script/binding/rkSQClassDef.h"

namespace C4 {

namespace {

enum class Platform { kWindows, kOsx, k360 };

/// A report that another machine's arrival, departure, chat or new name brought about is limited like the reports
/// about that machine, which chooses how often those come.
template <class ReportClass>
void ScriptReport(std::string_view text) {
    const LimitedReport<ReportClass> report(TheReportLimiter ? TheReportLimiter->GetEventSource() : std::nullopt, text);
}

String GetVariable(std::string_view name) {
    const Variable* variable = TheEngine->GetVariable(name);
    return variable ? variable->GetValue() : "";
}

void SetVariable(std::string_view name, std::string_view value) {
    if (Variable* variable = TheEngine->GetVariable(name)) {
        variable->SetValue(value);
    }
}

String RegisterVariable(std::string_view name, std::string_view value) {
    return TheEngine->InitVariable(name, value)->GetValue();
}

void SaveVariables() {
    if (!TheEngineModMgr->IsDeveloper()) {
        TheEngine->WriteVariables();
    }
}

} // namespace

void RegisterGameBaseScriptApi() {
    BindGlobalConstant("PLATFORM_WINDOWS", Platform::kWindows);
    BindGlobalConstant("PLATFORM_OSX", Platform::kOsx);
    BindGlobalConstant("PLATFORM_360", Platform::k360);

    SQClassDef<GameBase> definition("GameBase");
    definition.Constructor<std::string_view, std::string_view>()
        .Static<&GetVariable>("GetVariable")
        .Static<&SetVariable>("SetVariable")
        .Static<&RegisterVariable>("RegisterVariable")
        .Static<&SaveVariables>("SaveVariables")
        .Static("PlayMusic", [] { TheGameSettings->GetSounds().PlayIntroMusic(); })
        .Static("StopMusic", [] { TheGameSettings->GetSounds().FadeOutIntroMusic(); })
        .Static("Quit", [] { TheGameSettings->RequestQuit(); })
        .Static("InGame", [] { return TheWorldMgr->GetWorld() != nullptr; })
        .Static("Debug", [] { return false; })
        .Static("DevMode", [] { return TheEngineModMgr->IsDeveloper(); })
        .Static("UseGameSpy", [] { return true; })
        .Static("GetPlatform", [] { return Platform::kWindows; })
        .Static("Execute", [](std::string_view file) { os::OpenDocument(file); })
        .Static<&OpenUrlInBrowser>("OpenUrl")
        .Static<&NextRandomInt>("RandomInt")
        .Static<&NextRandomFloat>("RandomFloat")
        .Static("Info", [](std::string_view text) { ScriptReport<LogGameInfo>(text); })
        .Static("Warning", [](std::string_view text) { ScriptReport<LogGameWarning>(text); })
        .Static("Error", [](std::string_view text) { ScriptReport<LogGameError>(text); })
        .Static<&Component::Initialize>("InitComponents")
        .Static<&SaveScreenshotTga>("SaveScreenshot")
        .Method<&GameBase::ScriptInit>("ScriptInit")
        .Method<&GameBase::GetSetting>("GetSetting")
        .Method<&GameBase::SetSetting>("SetSetting")
        .Method("SaveSettings", [](GameBase&) { TheEngine->WriteVariables(); })
        .Method<&GameBase::GetDisplayModes>("GetDisplayModes")
        .Method<&GameBase::ExecuteFolderScripts>("ExecuteFolderScripts")
        .Method("ApplyInputSettings", [](GameBase&) {}) // Input and sound settings act as soon as they are set.
        .Method("ApplySoundSettings", [](GameBase&) {})
        .Method("ApplyGraphicsSettings", [](GameBase&) { TheGraphicsMgr->Recreate(); })
        .Method<&GameBase::ApplyDisplaySettings>("ApplyDisplaySettings")
        .Method<&GameBase::GetDate>("GetDate")
        .Method<&GameBase::LoadMaps>("LoadMaps")
        .Method<&GameBase::PlayNotification>("PlayNotification");

    for (int index = 0; index < SettingsEditor::kSettingCount; ++index) {
        definition.Constant(SettingsEditor::GetSettingName(index), index);
    }
}

} // namespace C4
