#pragma once

#include <cstdio>
#include <cstdlib>

// A property a fuzz target holds its reader to: when it fails, libFuzzer
// keeps the input that broke it, as it does for a crash.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);           \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)
