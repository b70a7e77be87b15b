#pragma once

#include "platform/engine/render/Image.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace C4::test {

/// One rk3d process of the sample, with a home of its own, that searches and answers on this machine only.
class Machine {
public:
    /// `variables` are "NAME=VALUE"; `data` is a data folder over the sample's.
    Machine(const TempFolder& data, const Array<String>& variables);

    void Type(std::string_view line) const { process_.Type(line); }
    ChildProcess& GetProcess() { return process_; }
    String Log() const;
    /// Of Log.html as it is on disk.
    size_t GetLogSize() const { return home_.Read("Log.html").size(); }
    std::optional<Image> GetScreenshot() const;

    /// Waits until the log has `text`.
    testing::AssertionResult Reports(std::string_view text);

    /// A leak or a sanitizer's finding shows in the exit status.
    void QuitCleanly();

private:
    Array<String> MakeArguments(const TempFolder& data, Array<String> variables) const;

    TempFolder home_;
    ChildProcess process_;
};

} // namespace C4::test
