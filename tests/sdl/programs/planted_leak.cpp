// A program with leaks planted in our own code, for the test that the leak check reports them
// with the project's suppressions in force: a picture surface made through SDL and never freed
// (a forgotten SDL_FreeSurface), and a plain allocation whose pointer is dropped.
#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

__attribute__((noinline)) void PlantedSurfaceLeak() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1500, 1000, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) std::memset(s->pixels, 0x7f, static_cast<size_t>(s->pitch) * 1000);
    std::printf("surface %p\n", static_cast<void*>(s));
    s = nullptr;  // forgotten: never freed
}

__attribute__((noinline)) void PlantedPlainLeak() {
    char* bytes = new char[4096];
    std::memset(bytes, 1, 4096);
    std::printf("bytes %p\n", static_cast<void*>(bytes));
    bytes = nullptr;  // forgotten: never deleted
}

}  // namespace

int main(int argc, char** argv) {
    const bool plain = argc > 1 && std::strcmp(argv[1], "plain") == 0;
    if (plain) PlantedPlainLeak();
    else PlantedSurfaceLeak();
    return 0;
}
