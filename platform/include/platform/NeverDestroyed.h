// An object made on first use that is never destroyed. The game's start-up
// object is made before anything else and destroyed last; its destructor
// releases the engine's objects at exit, whatever ended the process (a
// return from main, or exit() called from inside a library in mid-frame).
// What those objects use while they are released, and what their threads use
// until then, must still stand: a function-local static made later would be
// destroyed first. The memory goes with the process.
#pragma once

#include <new>
#include <utility>

namespace plat {

template <typename T> class NeverDestroyed {
public:
    template <typename... Args> explicit NeverDestroyed(Args&&... args)
    {
        new (storage_) T(std::forward<Args>(args)...);
    }
    NeverDestroyed(const NeverDestroyed&) = delete;
    NeverDestroyed& operator=(const NeverDestroyed&) = delete;

    T& operator*() { return *std::launder(reinterpret_cast<T*>(storage_)); }
    T* operator->() { return &**this; }

private:
    alignas(T) unsigned char storage_[sizeof(T)];
};

} // namespace plat
