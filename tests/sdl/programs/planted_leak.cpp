// A program with leaks planted in our own code, for the test that the leak check reports them
// with the project's suppressions in force: a picture surface made through SDL and never freed
// (a forgotten SDL_FreeSurface), and a plain allocation whose pointer is dropped.
#include <SDL.h>

#include <cstring>

namespace {

__attribute__((noinline)) void PlantedSurfaceLeak() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1500, 1000, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) std::memset(s->pixels, 0x7f, static_cast<size_t>(s->pitch) * 1000);
    s = nullptr;  // forgotten: never freed
}

__attribute__((noinline)) void PlantedPlainLeak() {
    char* bytes = new char[4096];
    std::memset(bytes, 1, 4096);
    bytes = nullptr;  // forgotten: never deleted
}

// The leak check scans the stack for pointers; wipe what the planting left there, so the dropped
// pointers are truly gone and the report does not depend on stale stack contents.
__attribute__((noinline)) void WipeStack() {
    volatile char scratch[64 * 1024];
    for (size_t i = 0; i < sizeof scratch; ++i) scratch[i] = 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool plain = argc > 1 && std::strcmp(argv[1], "plain") == 0;
    if (plain) PlantedPlainLeak();
    else PlantedSurfaceLeak();
    WipeStack();
    return 0;
}
