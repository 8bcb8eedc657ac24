// The bytes the program's heap holds for live allocations, as the allocator
// counts them: a headless run prints them at its checkpoints so a soak can
// see memory that keeps growing, which the process's resident size hides.
#pragma once

#include <cstddef>

std::size_t HeapBytesInUse();
