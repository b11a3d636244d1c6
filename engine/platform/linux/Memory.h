// How the process hands freed memory back to the system. main() calls it once, before anything
// large is allocated; it changes nothing a program computes, only how much it keeps resident.
#pragma once

namespace engine {

// Large blocks (pictures on their way to textures, textures, decoded sounds) are taken from the
// system and given straight back when freed. Left to itself glibc raises that threshold after
// the first large block is freed, and every later one lands in a heap that never shrinks past
// its highest block, so a game that changes screens keeps each screen's pictures resident.
void ReturnLargeBlocksToTheSystem();

// Whether the call above does anything in this build: true with glibc. It was once compiled to
// nothing for want of the C library's version macro, and memory grew by a screen's pictures.
bool ReturnsLargeBlocksToTheSystem();

}  // namespace engine
