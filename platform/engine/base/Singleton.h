#pragma once

namespace C4 {

/// Base of a `T` that a global pointer stands for: `Game::Game() : Singleton(TheGame)`.
/// The newest object holds the pointer; one that has been replaced leaves it alone when it dies.
template <typename T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    explicit Singleton(T*& pointer) : pointer_(pointer), self_(static_cast<T*>(this)) { pointer_ = self_; }

    ~Singleton() {
        if (pointer_ == self_) {
            pointer_ = nullptr;
        }
    }

private:
    T*& pointer_;
    T* self_;
};

} // namespace C4
