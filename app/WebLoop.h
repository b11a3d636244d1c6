// The page's frame loop (the web build only): hands each frame back to the browser, which calls
// one FrameLoop::Step a display frame, and between frames makes speech lines in slices, since a
// page has no second thread. main() calls it and does not get control back.
#pragma once

namespace engine {
class FrameLoop;
class World;
}  // namespace engine

namespace web {

// Never returns: main's locals stay alive for the page's lifetime.
void RunInBrowser(engine::FrameLoop& loop, engine::World& world);

}  // namespace web
