// A world over a temporary assets folder that each test fills with the files it needs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/world/BuiltinComponents.h"
#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/world/World.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Widgets.h"

namespace enginetest {

class EngineFixture : public ::testing::Test {
protected:
    // Runs for each test, so registering the engine's components in the global registry has to
    // bear being repeated. The folder is made before Resources is pointed at it, and the world
    // before the driver that works on it.
    EngineFixture() {
        engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
        // The process id keeps test programs running side by side apart, and the counter keeps
        // apart the tests within one process: the names end in "-0", then "-1" and so on.
        root_ = std::filesystem::temp_directory_path() /
                ("grandset-engine-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(root_);
        resources_ = std::make_unique<engine::Resources>(root_);
        world_ = std::make_unique<engine::World>(platform_, *resources_);
        driver_ = std::make_unique<engine::HeadlessDriver>(*world_);
    }
    ~EngineFixture() override {
        // Taken down in the reverse order of construction: the driver was built on the world, and
        // the world on platform_ and resources_, which are still alive here.
        driver_.reset();
        world_.reset();
        std::error_code ec;
        // The overload with an error code does not throw on a file system error, so a folder that
        // cannot be removed does not end the test program from a destructor.
        std::filesystem::remove_all(root_, ec);
    }

    void WriteAsset(const std::string& relative, const std::string& text) {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the whole text is handed
        // over before a test loads the file. Writing the same path again replaces its content.
        std::ofstream(file) << text;
    }

    // A full-screen canvas root with the given name, ready for UI children.
    engine::SceneObject& MakeCanvas(const std::string& name = "Canvas") {
        auto& c = world_->CreateObject(name, true);
        c.AddComponent<engine::Canvas>();
        world_->Frame(0);  // lays the canvas over the screen
        return c;
    }

    // A UI child with an image that takes hits, centred at `pos` (layout units) with `size`.
    engine::SceneObject& MakeBox(engine::SceneObject& parent, const std::string& name, engine::Vec2 pos,
                                 engine::Vec2 size = {100, 100}) {
        auto& o = parent.CreateChild(name);
        o.MutableLayout().sizeDelta = size;
        o.SetAnchoredPosition(pos);
        o.AddComponent<engine::Image>();
        return o;
    }

    engine::Platform platform_;
    std::filesystem::path root_;
    std::unique_ptr<engine::Resources> resources_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    static inline int counter_ = 0;
};

// Records lifecycle calls into a shared log as "name:Callback".
class Recorder : public engine::ComponentOf<Recorder> {
public:
    static constexpr const char* kTypeName = "Recorder";
    // One log for all recorders, living as long as the process. It keeps entries from earlier
    // tests, so a test that compares the whole log must clear it first.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    std::string tag;
    static const engine::FieldTable& Fields();

protected:
    void Awake() override { Log().push_back(Tag() + ":Awake"); }
    void OnEnable() override { Log().push_back(Tag() + ":OnEnable"); }
    void Start() override { Log().push_back(Tag() + ":Start"); }
    // Logs only the first update, so the log does not depend on how many frames a test runs.
    void Update(float) override { if (!updated_) Log().push_back(Tag() + ":Update"); updated_ = true; }
    void OnDisable() override { Log().push_back(Tag() + ":OnDisable"); }
    void OnDestroy() override { Log().push_back(Tag() + ":OnDestroy"); }

private:
    std::string Tag() const { return tag.empty() ? Object().Name() : tag; }
    bool updated_ = false;
};

}  // namespace enginetest
