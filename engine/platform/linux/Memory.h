// How the process hands freed memory back to the system. main() chooses once, before anything
// large is allocated; it changes nothing a program computes, only how much it keeps resident
// and how fast it starts.
#pragma once

namespace engine {

// Large blocks (pictures on their way to textures, textures, decoded sounds) are taken from the
// system and given straight back when freed. Left to itself glibc raises that threshold after
// the first large block is freed, and every later one lands in a heap that never shrinks past
// its highest block, so a game that changes screens keeps each screen's pictures resident.
// Called after KeepLargeBlocksWhileStarting, it also gives back what the heap holds unused.
void ReturnLargeBlocksToTheSystem();

// Until ReturnLargeBlocksToTheSystem, large blocks stay in the heap. A window's start frees
// each picture as soon as its texture holds it, and the next picture reuses that memory instead
// of a fresh mapping, whose pages each fault in and whose unmapping interrupts every thread the
// graphics driver started. The window hands them back once its first frame is on the screen.
void KeepLargeBlocksWhileStarting();

// Whether large blocks are being kept in the heap (between the two calls above).
bool KeepsLargeBlocks();

// Whether the calls above do anything in this build: true with glibc. It was once compiled to
// nothing for want of the C library's version macro, and memory grew by a screen's pictures.
bool ReturnsLargeBlocksToTheSystem();

}  // namespace engine
