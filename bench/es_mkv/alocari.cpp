#include "alocari.h"

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define OSTREL_ALOCATOR_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OSTREL_ALOCATOR_SANITIZER 1
#endif
#endif

namespace {
std::atomic<bool> activ{false};
std::atomic<long> numar{0};

inline void numara()
{
    if (activ.load(std::memory_order_relaxed))
        numar.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

#ifdef OSTREL_ALOCATOR_SANITIZER
// Under AddressSanitizer the sanitizer owns the malloc family and must be the first to
// replace it: it calls a hook on every allocation (malloc, calloc, realloc, operator new)
// instead.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                        void (*)(const volatile void*));

namespace {
void laAlocare(const volatile void*, size_t) { numara(); }
void laEliberare(const volatile void*) {}
} // namespace

void Alocari::porneste()
{
    static const bool instalat = __sanitizer_install_malloc_and_free_hooks(laAlocare, laEliberare) > 0;
    (void)instalat;
    numar = 0;
    activ = true;
}
#else
// The program's own malloc family, in front of glibc's: Qt's containers allocate with
// malloc directly, so counting operator new alone would miss them.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
}

extern "C" void* malloc(size_t n)
{
    numara();
    return __libc_malloc(n);
}

extern "C" void* calloc(size_t n, size_t m)
{
    numara();
    return __libc_calloc(n, m);
}

extern "C" void* realloc(void* p, size_t n)
{
    numara();
    return __libc_realloc(p, n);
}

void Alocari::porneste()
{
    numar = 0;
    activ = true;
}
#endif

long Alocari::opreste()
{
    activ = false;
    return numar.load();
}
