#include "platform/physics/PhysicsSystem.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Scene.h"

#include <csignal>

namespace C4::physics {

namespace {

/// The file's name without its folders, which belong to the machine that built the program.
std::string_view FileName(const std::source_location& where) {
    const std::string_view path = where.file_name();
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

std::unique_ptr<System> System::Create(Allocator& allocator, ErrorStream& errors) {
    const Variable* disable = TheEngine ? TheEngine->GetVariable(kDisableVariable) : nullptr;
    if (disable && disable->GetIntegerValue() != 0) {
        return nullptr;
    }
    return std::unique_ptr<System>(new System(allocator, errors));
}

std::unique_ptr<Scene> System::CreateScene() {
    return std::make_unique<Scene>(*this);
}

void System::ReportError(std::string_view message, std::source_location where) const {
    errors_.ReportError(message, FileName(where), static_cast<int>(where.line()));
}

bool System::Assert(bool holds, std::string_view message, std::source_location where) {
    if (holds || ignoreViolations_) {
        return holds;
    }
    const AssertResponse response =
        errors_.ReportAssertViolation(message, FileName(where), static_cast<int>(where.line()));
    ignoreViolations_ = response == AssertResponse::kIgnore;
    if (response == AssertResponse::kBreakpoint) {
        std::raise(SIGTRAP);
    }
    return false;
}

} // namespace C4::physics
