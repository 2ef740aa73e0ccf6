#include "alocari.h"

#include <atomic>
#include <cstddef>

// The program's own malloc family, in front of glibc's: Qt's containers allocate with
// malloc directly, so counting operator new alone would miss them.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
}

namespace {
std::atomic<bool> activ{false};
std::atomic<long> numar{0};

inline void numara()
{
    if (activ.load(std::memory_order_relaxed))
        numar.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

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

long Alocari::opreste()
{
    activ = false;
    return numar.load();
}
