#include "engine/backend/sdl/SdlDriverPreload.h"

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine {

namespace {

#if defined(__linux__)
// Where Mesa's loader looks for its drivers: LIBGL_DRIVERS_PATH's first folder, else the "dri"
// folder beside Mesa's GLX library. Every Mesa driver of one build is one file under many
// names, so the software rasteriser's name loads the same file a GPU's name would.
std::filesystem::path MesaDriver(void* glx) {
    std::filesystem::path folder;
    if (const char* path = std::getenv("LIBGL_DRIVERS_PATH"); path && *path) {
        const std::string list = path;
        folder = list.substr(0, list.find(':'));
    } else {
        link_map* map = nullptr;
        if (!glx || dlinfo(glx, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name || !*map->l_name) return {};
        folder = std::filesystem::path(map->l_name).parent_path() / "dri";
    }
    std::error_code ec;
    const std::filesystem::path driver = folder / "swrast_dri.so";
    return std::filesystem::is_regular_file(driver, ec) ? driver : std::filesystem::path();
}
#endif

}  // namespace

void SdlDriverPreload::Start() {
#if defined(__linux__)
    if (started_) return;
    started_ = true;
    // NVIDIA's own driver draws without Mesa: there Mesa's would only be loaded for nothing.
    if (const char* vendor = std::getenv("__GLX_VENDOR_LIBRARY_NAME"); vendor && *vendor && std::string(vendor) != "mesa") return;
    std::error_code ec;
    if (std::filesystem::exists("/proc/driver/nvidia", ec)) return;
    thread_ = std::thread([this] {
        // The names SDL and the GL dispatcher open, so these very handles are the ones reused.
        if (void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL)) handles_.push_back(gl);
        void* glx = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!glx) return;  // not Mesa: its driver is not ours to guess
        handles_.push_back(glx);
        const std::filesystem::path driver = MesaDriver(glx);
        if (!driver.empty())
            if (void* h = dlopen(driver.c_str(), RTLD_NOW | RTLD_LOCAL)) handles_.push_back(h);
    });
#endif
}

void SdlDriverPreload::Finish() {
    if (thread_.joinable()) thread_.join();
#if defined(__linux__)
    for (auto it = handles_.rbegin(); it != handles_.rend(); ++it) dlclose(*it);
#endif
    handles_.clear();
}

}  // namespace engine
