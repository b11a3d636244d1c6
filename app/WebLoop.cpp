#include "app/WebLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/audio/AudioOutput.h"
#include "engine/backend/FrameLoop.h"
#include "engine/backend/headless/Finger.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/backend/headless/ScriptRunner.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/World.h"
#include "game/autoplay/LivePlayer.h"
#include "game/autoplay/Players.h"
#include "game/autoplay/ScreenLook.h"

namespace web {

namespace {

// Speech made between two frames at most: with the frame's own work it stays well under the
// 50 ms a child would notice as a stutter.
constexpr double kSpeechSliceSeconds = 0.008;

struct Running {
    engine::FrameLoop* loop = nullptr;
    engine::World* world = nullptr;
    std::string scene;  // the scene the page was last told of
    bool loading = false;  // a scene asked for, or its first frame still being made
    // The game's own time in its frames (speech slices included) since the page last asked.
    int frames = 0;
    double totalMs = 0, longestMs = 0;
    double gameSeconds = 0;  // the game's own time since the page started it
};
Running running;

void Frame(void* arg) {
    auto* r = static_cast<Running*>(arg);
    const double start = emscripten_get_now();
    // A page is never closed by the game: quitting (the pause menu's quit) returns to the menu.
    r->loop->Step();
    r->gameSeconds += r->loop->StepSeconds();
    // A scene change lasts from the frame that asked for it to its first whole frame: marked on the
    // page's timeline for the benchmark.
    if (const bool loading = !r->world->PendingScene().empty() || r->loop->Preparing(); loading != r->loading) {
        r->loading = loading;
        EM_ASM({ performance.mark(($0 ? "grandset-load-begin:" : "grandset-load-end:") + UTF8ToString($1)); }, loading,
               r->world->SceneName().c_str());
    }
    // The page fetches what a scene may want next once it is shown.
    if (r->world->SceneName() != r->scene) {
        r->scene = r->world->SceneName();
        EM_ASM({ if (Module.onScene) Module.onScene(UTF8ToString($0)); }, r->scene.c_str());
    }
    // While a frame's pictures are still being made, speech waits: both in one frame would be long.
    if (!r->loop->Preparing()) r->world->GetPlatform().GetAudio().Clips().PrepareSome(kSpeechSliceSeconds);
    const double ms = emscripten_get_now() - start;
    ++r->frames;
    r->totalMs += ms;
    r->longestMs = std::max(r->longestMs, ms);
}

// "child": what the game's own automatic child would do now, from what the screen shows, for the
// browser test to do with a real finger. Its finger is a scratch one that nothing reads, so the
// answer only describes the gesture. One child for the page's lifetime: its choices follow on
// from each other (a board view opened is closed next, a switch tried is set back).
std::string ChildAnswer(engine::World& world, double gameSeconds) {
    static std::unique_ptr<Autoplay::Player> child = Autoplay::MakeChild(1);
    const engine::Vec2 screen = world.GetPlatform().GetDevice().screenSize;
    const Autoplay::ScreenLook look = Autoplay::Look(world);
    engine::Finger scratch;
    std::string what;
    std::ostringstream out;
    out << "scene " << world.SceneName() << "\n";
    out << "time " << gameSeconds << "\n";  // the game's own clock: the test compares it with the wall's
    out << "screen " << screen.x << " " << screen.y << "\n";
    if (!child->Decide(look, screen, scratch, what)) {
        // Nothing to do: look again when what shows next changes, as the automatic child does.
        const double change = std::min(world.Timers().NextDue(), world.Tweens().NextEnd());
        out << "wait " << std::clamp(change, static_cast<double>(Autoplay::LivePlayer::kLookAgain),
                                     static_cast<double>(Autoplay::LivePlayer::kMostWait));
        return out.str();
    }
    // "tap NAME (x,y)", "flick NAME (x,y) to (x,y)", "drag NAME (x,y) onto NAME (x,y)"; the
    // role of what it touches tells the test when the ending's button is tapped.
    const char* role = "?";
    for (const Autoplay::Target& t : look.targets)
        if (what.find(" " + t.name + " (") == what.find(' ')) role = Autoplay::RoleName(t.role);
    out << "role " << role << "\n";
    out << "pause " << child->Pause() << "\n";
    out << what;
    return out.str();
}

}  // namespace

void RunInBrowser(engine::FrameLoop& loop, engine::World& world) {
    running.loop = &loop;
    running.world = &world;
    EM_ASM({
        if (Module.onGameStarted) Module.onGameStarted();
    });
    // 0 frames a second: the browser's own display rate, through requestAnimationFrame.
    emscripten_set_main_loop_arg(Frame, &running, 0, 1);
}

}  // namespace web

// The browser test's look into the running game: one read-only line of the headless script
// language ("dump NAME", "expect shown NAME", ...), "locate NAME", "frame times" or "child", its
// output returned. Commands that act are refused, so the page offers nothing here that a finger
// could not do.
extern "C" EMSCRIPTEN_KEEPALIVE const char* grandset_web_script(const char* text) {
    static std::string result;
    engine::World* world = web::running.world;
    if (!world) return "the game has not started";
    if (const std::string t = text ? text : ""; t.rfind("locate ", 0) == 0) {
        // "locate NAME": where a finger would tap or drag it, in the game's screen pixels, and the
        // screen's size, so the test can tap it on the page.
        engine::HeadlessDriver driver(*world);
        engine::SceneObject* o = driver.FindClickable(t.substr(7));
        if (!o) o = world->Find(t.substr(7), true);  // something to drag, not to tap
        if (!o) return "none";
        const engine::Vec2 c = o->ScreenCenter();
        const engine::Vec2 screen = world->GetPlatform().GetDevice().screenSize;
        result = std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(screen.x) + " " + std::to_string(screen.y);
        return result.c_str();
    }
    if (std::string(text ? text : "") == "child") return (result = web::ChildAnswer(*world, web::running.gameSeconds)).c_str();
    if (std::string(text ? text : "") == "frame times") {
        // "frame times": frames run, their mean and longest milliseconds of the game's own work,
        // since the last time asked (the benchmark's measure, beside the browser's frame rate).
        web::Running& r = web::running;
        result = std::to_string(r.frames) + " " + std::to_string(r.frames ? r.totalMs / r.frames : 0) + " " + std::to_string(r.longestMs);
        r.frames = 0;
        r.totalMs = r.longestMs = 0;
        return result.c_str();
    }
    engine::ScriptLine line;
    std::string error;
    if (!engine::ParseScriptLine(text ? text : "", line, error)) return (result = "error: " + error).c_str();
    if (!line.command) return "";
    const std::string name = line.command->name;
    if (name != "dump" && name.rfind("expect", 0) != 0) return (result = "error: only dump and expect here").c_str();
    std::ostringstream out, err;
    engine::HeadlessDriver driver(*world);
    const std::string file = "page";
    engine::ScriptRun run(*world, driver, file, out, err);
    line.command->run(run, line.args);
    result = out.str() + err.str();
    return result.c_str();
}
