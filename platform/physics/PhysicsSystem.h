#pragma once

#include <cstddef>
#include <memory>
#include <source_location>
#include <string_view>

namespace C4::physics {

class Scene;

/// Where the physics layer gets the memory of its shapes and search trees.
class Allocator {
public:
    static constexpr std::size_t kAlignment = 16;

    /// A block aligned to kAlignment.
    virtual void* Allocate(std::size_t size) = 0;
    virtual void Free(void* block) = 0;

protected:
    ~Allocator() = default;
};

/// How to go on after a broken rule.
enum class AssertResponse { kContinue, kIgnore, kBreakpoint };

/// Where the physics layer's messages go.
class ErrorStream {
public:
    /// A request had bad data and was refused.
    virtual void ReportError(std::string_view message, std::string_view file, int line) = 0;
    /// The caller broke a rule of the interface. kIgnore silences all later violations.
    virtual AssertResponse ReportAssertViolation(std::string_view message, std::string_view file, int line) = 0;
    virtual void Print(std::string_view message) = 0;

protected:
    ~ErrorStream() = default;
};

/// The root of the physics layer: static scenery, and capsules that walk through it. Lengths are metres and Z is up.
/// The allocator and the error stream must outlive the system, and the system its scenes.
class System {
public:
    /// The engine variable that, when it is not 0, makes Create fail: worlds then run without physics.
    static constexpr std::string_view kDisableVariable = "disablePhysics";

    static std::unique_ptr<System> Create(Allocator& allocator, ErrorStream& errors);

    std::unique_ptr<Scene> CreateScene();

    // For the layer's own classes.
    Allocator& GetAllocator() const { return allocator_; }
    void Print(std::string_view message) const { errors_.Print(message); }
    void ReportError(std::string_view message, std::source_location where = std::source_location::current()) const;
    bool Assert(bool holds, std::string_view message, std::source_location where = std::source_location::current());

private:
    System(Allocator& allocator, ErrorStream& errors) : allocator_(allocator), errors_(errors) {}

    Allocator& allocator_;
    ErrorStream& errors_;
    bool ignoreViolations_ = false;
};

} // namespace C4::physics
