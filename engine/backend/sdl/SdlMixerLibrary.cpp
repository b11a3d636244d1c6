#include "engine/backend/sdl/SdlMixerLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <mutex>

namespace engine {

namespace {

struct Loaded {
    SdlMixerLibrary functions;
    bool ok = false;
    std::string why;
};

#ifdef __EMSCRIPTEN__
// A page has no shared libraries: the mixer is linked in, and its functions are taken as they are.
Loaded Load() {
    Loaded l;
    SdlMixerLibrary& f = l.functions;
#define GRANDSET_MIX(name) f.name = &::Mix_##name
#else
// SDL_mixer 2's name on every Linux system, as the program would have linked it.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

template <class F>
bool Find(void* handle, F& out, const char* name, std::string& why) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (!out && why.empty()) why = std::string(kLibrary) + " has no " + name;
    return out != nullptr;
}

Loaded Load() {
    Loaded l;
    // Never closed: chunks and the mixer's thread live until the process ends.
    void* h = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* e = dlerror();
        l.why = e ? e : std::string("cannot open ") + kLibrary;
        return l;
    }
    SdlMixerLibrary& f = l.functions;
    bool ok = true;
#define GRANDSET_MIX(name) ok = Find(h, f.name, "Mix_" #name, l.why) && ok
#endif
    GRANDSET_MIX(Init);
    GRANDSET_MIX(Quit);
    GRANDSET_MIX(OpenAudio);
    GRANDSET_MIX(QuerySpec);
    GRANDSET_MIX(CloseAudio);
    GRANDSET_MIX(AllocateChannels);
    GRANDSET_MIX(LoadWAV);
    GRANDSET_MIX(LoadWAV_RW);
    GRANDSET_MIX(QuickLoad_RAW);
    GRANDSET_MIX(FreeChunk);
    GRANDSET_MIX(PlayChannel);
    GRANDSET_MIX(Volume);
    GRANDSET_MIX(HaltChannel);
    GRANDSET_MIX(Playing);
    GRANDSET_MIX(GetChunk);
    GRANDSET_MIX(LoadMUS);
    GRANDSET_MIX(LoadMUSType_RW);
    GRANDSET_MIX(FreeMusic);
    GRANDSET_MIX(PlayMusic);
    GRANDSET_MIX(VolumeMusic);
    GRANDSET_MIX(HaltMusic);
    GRANDSET_MIX(PlayingMusic);
    GRANDSET_MIX(SetPostMix);
#undef GRANDSET_MIX
#ifdef __EMSCRIPTEN__
    l.ok = true;
#else
    l.ok = ok;
#endif
    return l;
}

}  // namespace

const SdlMixerLibrary* SdlMixerLibrary::Get(std::string* why) {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = Load(); });
    if (!loaded.ok && why) *why = loaded.why;
    return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace engine
