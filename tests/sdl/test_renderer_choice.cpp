// Where OpenGL could only be emulated on the processor the window draws with SDL's software
// renderer from the start: no OpenGL renderer is made and thrown away, so Mesa is never loaded
// (it would cost tens of megabytes and dozens of threads for the whole run).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "SdlTestSupport.h"

namespace {

std::string Output(const std::string& cmd) {
    std::string out;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    pclose(p);
    return out;
}

TEST(RendererChoice, WithoutAGraphicsProcessorTheSoftwareRendererIsChosenAndMesaNeverLoaded) {
    if (!sdltest::HaveDisplay()) GTEST_SKIP() << "no display";
    // LIBGL_ALWAYS_SOFTWARE says what a machine without a render node under /dev/dri says.
    const std::string out = Output("env -u SDL_RENDER_DRIVER LIBGL_ALWAYS_SOFTWARE=1 LD_DEBUG=files ASAN_OPTIONS=detect_leaks=0 '" +
                                   std::string(GRANDSET_EXE) + "' --scene Gallery --mute --frames 1 --verbose");
    EXPECT_NE(out.find("renderer software"), std::string::npos) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
    EXPECT_NE(out.find("first frame presented"), std::string::npos);
    for (const char* mesa : {"libGLX_mesa", "_dri.so", "libgallium", "libEGL_mesa"})
        EXPECT_EQ(out.find(mesa), std::string::npos) << mesa << " was loaded";
}

}  // namespace
