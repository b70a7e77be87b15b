#include "rkCode/entity/controller/rkTriggerController.h"

#include "platform/engine/base/Packer.h"
#include "platform/engine/base/Text.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/entity/rkComponentEntity.h"

namespace C4 {

namespace {

constexpr Type kFunctionSetting = FourCC("FN");
constexpr size_t kMaxFunctionNameLength = 63;
constexpr uint32_t kPackVersion = 0;
/// A packed text is padded to a multiple of this, with at least one zero.
constexpr size_t kTextAlignment = 4;

} // namespace

std::unique_ptr<Controller> TriggerController::Replicate() const {
    auto copy = std::make_unique<TriggerController>();
    copy->functionName_ = functionName_;
    return copy;
}

void TriggerController::Preprocess() {
    SetControllerFlags(GetControllerFlags() | ControllerFlag::kLocal);
    Controller::Preprocess();
}

void TriggerController::Activate(Node*, Node* initiator) {
    const ScriptCallback function(ScriptVM::GetRootTable(), functionName_);
    if (function.IsSet()) {
        function.Fire(ScriptInstanceOf(ComponentEntity::FromNode(initiator)));
    } else {
        LogScriptError("Trigger callback ^ not found!") << functionName_;
    }
}

void TriggerController::Pack(Packer& packer) const {
    Controller::Pack(packer);
    String padded = functionName_;
    padded.resize((padded.size() / kTextAlignment + 1) * kTextAlignment);
    packer(kPackVersion, static_cast<uint32_t>(padded.size()));
    packer.WriteBytes(AsBytes(padded));
}

void TriggerController::Unpack(Unpacker& unpacker) {
    Controller::Unpack(unpacker);
    functionName_.clear();
    if (unpacker.Get<uint32_t>() == kPackVersion) {
        const std::string_view padded = AsText(unpacker.ReadBytes(unpacker.Get<uint32_t>()));
        functionName_ = Text::CopyText(padded.substr(0, padded.find('\0')), kMaxFunctionNameLength);
    }
}

std::unique_ptr<Setting> TriggerController::GetSetting(int index) const {
    if (index != 0) {
        return nullptr;
    }
    return std::make_unique<TextSetting>(kFunctionSetting, functionName_, "Function to call", kMaxFunctionNameLength);
}

void TriggerController::SetSetting(const Setting& setting) {
    if (const auto* text = setting.As<TextSetting>(); text && setting.GetIdentifier() == kFunctionSetting) {
        functionName_ = Text::CopyText(text->GetText(), kMaxFunctionNameLength);
    }
}

} // namespace C4
