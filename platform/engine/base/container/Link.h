#pragma once

namespace C4 {

class LinkTarget;

/// The part of a `Link` that its target knows.
class LinkBase {
public:
    LinkBase(const LinkBase&) = delete;
    LinkBase& operator=(const LinkBase&) = delete;

protected:
    LinkBase() = default;
    ~LinkBase() { Unlink(); }

    const LinkTarget* GetLinkTarget() const { return target_; }
    void LinkTo(const LinkTarget* target);

private:
    friend class LinkTarget;

    void Unlink();

    const LinkTarget* target_ = nullptr;
    LinkBase* previous_ = nullptr;
    LinkBase* next_ = nullptr;
};

/// Base of everything that a `Link` can point at. A copy has no links.
class LinkTarget {
protected:
    LinkTarget() = default;
    LinkTarget(const LinkTarget&) {}
    LinkTarget& operator=(const LinkTarget&) { return *this; } // NOLINT(bugprone-unhandled-self-assignment): keeps all
    ~LinkTarget() { ClearLinks(); }

    /// A destructor that calls out does this first, so that nobody reaches the half-destroyed object.
    void ClearLinks();

private:
    friend class LinkBase;

    mutable LinkBase* firstLink_ = nullptr;
};

/// A pointer that becomes null when its target dies. It allocates nothing, and otherwise acts as a `T*`.
template <typename T>
class Link : private LinkBase {
public:
    Link() = default;
    Link(T* target) { LinkTo(target); }
    Link(const Link& other) : LinkBase() { LinkTo(other.GetLinkTarget()); }
    ~Link() = default;

    Link& operator=(T* target) {
        LinkTo(target);
        return *this;
    }

    Link& operator=(const Link& other) {
        LinkTo(other.GetLinkTarget());
        return *this;
    }

    T* Get() const { return static_cast<T*>(const_cast<LinkTarget*>(GetLinkTarget())); }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
};

} // namespace C4
