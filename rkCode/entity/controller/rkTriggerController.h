#pragma once

#include "platform/engine/scene/controller/Controller.h"

namespace C4 {

/// Calls a root function of the scripts when a trigger activates it, with the entity that entered or with null.
class TriggerController : public Controller {
public:
    static constexpr Type kType = FourCC("trig");

    TriggerController() : Controller(kType) {}

    std::unique_ptr<Controller> Replicate() const override;
    void Preprocess() override;
    void Activate(Node* trigger, Node* initiator) override;

    void Pack(Packer& packer) const override;
    void Unpack(Unpacker& unpacker) override;

    int GetSettingCount() const override { return 1; }
    std::unique_ptr<Setting> GetSetting(int index) const override;
    void SetSetting(const Setting& setting) override;

private:
    String functionName_;
};

} // namespace C4
