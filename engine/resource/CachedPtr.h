// CachedPtr: a pointer into the resource cache, valid until the cache's next Clear, used wherever the plain
// pointer is (it converts to it). It keeps the cache generation it was taken in, so a holder can ask whether the
// cache has been cleared since (IsCurrent). Builds with cache checks (VORDANE_CACHE_CHECKS: debug builds and the
// sanitizer builds) also check every use (a conversion, -> or *): a use after a later Clear logs an error and
// aborts, so a holder that outlives its world fails where it uses the freed object. Other builds check nothing
// on use. A null pointer is never stale, and copying or dropping a stale one is not a use.
#pragma once

#include <cstdint>

#include "engine/resource/ResourceManager.h"

#ifdef VORDANE_CACHE_CHECKS
inline constexpr bool kCacheChecks = true;
#else
inline constexpr bool kCacheChecks = false;
#endif

// Logs the two generations and aborts.
[[noreturn]] void FailStaleCachePointer(std::uint32_t taken, std::uint32_t now);

template <class T, bool kChecked = kCacheChecks>
class CachedPtr {
public:
    CachedPtr() = default;
    CachedPtr(T* pointer) : pointer_(pointer), generation_(ResourceManager::GetInstance().GetGeneration()) {}

    T* get() const {
        if constexpr (kChecked) {
            if (pointer_ && !IsCurrent())
                FailStaleCachePointer(generation_, ResourceManager::GetInstance().GetGeneration());
        }
        return pointer_;
    }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    // False once the cache has been cleared since the pointer was taken (whatever the pointer).
    bool IsCurrent() const { return generation_ == ResourceManager::GetInstance().GetGeneration(); }

private:
    T* pointer_ = nullptr;
    std::uint32_t generation_ = 0;
};
