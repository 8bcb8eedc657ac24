#include "main/HeapInUse.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELMORA_SANITIZER_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELMORA_SANITIZER_ALLOCATOR 1
#endif

#if defined(VELMORA_SANITIZER_ALLOCATOR)
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// Every sanitizer runtime with its own allocator defines it; some compilers
// ship without the header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif
#else
#include <malloc.h>
#endif

std::size_t HeapBytesInUse()
{
#if defined(VELMORA_SANITIZER_ALLOCATOR)
    // The sanitizer's own allocator replaces malloc; freed blocks held back
    // in its quarantine no longer count.
    return __sanitizer_get_current_allocated_bytes();
#else
    // Small blocks in the arenas plus the large ones malloc maps on their own.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}
