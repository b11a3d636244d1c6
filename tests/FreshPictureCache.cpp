// Linked into every test program: each starts with an empty kept-pictures folder of its own
// (XDG_CACHE_HOME, which the games it starts inherit), removed when it ends, so no test reads
// pictures an earlier build kept. Tests about the kept pictures name a folder of their own.
// The games it starts keep no Mesa shader cache there: the thread that writes one can still be
// at work when a short run ends, and LeakSanitizer's look at the threads at exit then crashes
// on its thread-local storage ("Tracer caught signal 11"), failing a run that leaked nothing.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

struct FreshPictureCache {
    std::filesystem::path folder;
    FreshPictureCache() {
        std::string name = (std::filesystem::temp_directory_path() / "grandset-test-cache-XXXXXX").string();
        if (mkdtemp(name.data())) {
            folder = name;
            setenv("XDG_CACHE_HOME", name.c_str(), 1);
        }
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    }
    ~FreshPictureCache() {
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

const FreshPictureCache fresh;

}  // namespace
