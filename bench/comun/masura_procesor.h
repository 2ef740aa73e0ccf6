#pragma once
// Benchmark helper: the heap in use, beside the CPU-time helpers of timp_procesor.h; for the
// benchmarks of widgets that measure against a reference in the same run.
//
//   const size_t inainte = heapFolosit();
//   const double t = msProcesor([&] { ... });       // every thread of the process counts
//   const double m = mediana(esantioane);
#include "timp_procesor.h"

#include <malloc.h>

// The bytes of the heap in use (mallinfo2: allocated blocks and mapped regions).
inline size_t heapFolosit()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}
