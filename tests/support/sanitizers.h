#pragma once
// VANTIKO_ADDRESS_SANITIZER is defined where the program runs with the address sanitizer: GCC
// names it by a macro, clang 14 by a feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTIKO_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(VANTIKO_ADDRESS_SANITIZER)
#define VANTIKO_ADDRESS_SANITIZER 1
#endif
