#pragma once
// Test helper: whether this build runs under AddressSanitizer, where memory counts (freed blocks
// wait in quarantine) and the CPU time of a stretch of work (every access checked) say nothing
// of the program itself; the tests that bound them check the bound only outside it.
namespace subSanitizer {

constexpr bool adresa()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

} // namespace subSanitizer
