#pragma once
// Counts heap allocations (malloc, calloc, realloc; operator new goes through malloc) made
// by any code of this process between `porneste` and `opreste`. Linked into the benchmark
// and the tests that check that the stream conversion allocates nothing per frame. Under
// AddressSanitizer it counts through the sanitizer's allocation hook instead.
namespace Alocari {
void porneste();
long opreste(); // the number of allocations since `porneste`
} // namespace Alocari
