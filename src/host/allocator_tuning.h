#pragma once

namespace kavex::host {

/// Sets glibc's allocator up for a program that opens and closes players for hours: one arena
/// for every thread, blocks from 128 KiB up mapped on their own, and at most 4 MiB kept free
/// at the top of the heap.
///
/// Each player starts a dozen engine threads (demuxer, decoders, audio output) and lets them go
/// when it closes. glibc gives such threads arenas of their
/// own, up to eight per core, and an arena never gives back the pages its freed blocks leave
/// between live ones; once a large block has been freed it also stops mapping blocks of that
/// size on their own and carves them out of the arenas too. So every player left the pages it
/// had used behind in whichever arenas its threads had drawn, some 5 to 20 MiB a player, while
/// the memory actually in use stayed the same. With one arena the next player reuses what the
/// last one freed; pictures and other large blocks go back to the system as they are freed.
/// The larger trim threshold keeps the heap's top from being handed back and faulted in again
/// on every frame.
///
/// Call first in main, before any thread starts. When the environment sets up glibc's
/// allocator itself (MALLOC_ARENA_MAX and the other MALLOC_ variables, or glibc.malloc
/// tunables), it is left as set. Does nothing on other C libraries.
void tuneAllocator();

} // namespace kavex::host
