#include "allocator_tuning.h"

#include <cstdlib>
#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace kavex::host {

#ifdef __GLIBC__

namespace {

// The variables glibc's allocator reads, besides GLIBC_TUNABLES.
constexpr const char *kAllocatorVariables[] = {
    "MALLOC_ARENA_MAX", "MALLOC_ARENA_TEST", "MALLOC_MMAP_THRESHOLD_", "MALLOC_TRIM_THRESHOLD_",
    "MALLOC_TOP_PAD_",  "MALLOC_MMAP_MAX_",  "MALLOC_PERTURB_",        "MALLOC_CHECK_",
};

bool environmentSetsAllocator() {
    for (const char *name : kAllocatorVariables) {
        if (std::getenv(name))
            return true;
    }
    const char *tunables = std::getenv("GLIBC_TUNABLES");
    return tunables && std::strstr(tunables, "glibc.malloc.");
}

} // namespace

void tuneAllocator() {
    if (environmentSetsAllocator())
        return;
    mallopt(M_ARENA_MAX, 1);
    // Fixed values: glibc would otherwise raise both after the first large free.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
}

#else

void tuneAllocator() {}

#endif

} // namespace kavex::host
