// The game's diagnostic log. Info lines are the game's own chatter (which language was chosen,
// which key was resolved): printed only with --verbose and never once the game switches the log
// off. Problems with assets and the platform are warnings and always reach stderr, each message
// once, so a missing picture drawn every frame is reported a single time.
#pragma once

#include <string_view>

namespace engine::log {

// The name heading every line on stderr ("<name>: ..."), given by the program.
void SetProgramName(std::string_view name);
const char* ProgramName();

void SetEnabled(bool enabled);  // the game's logger switch; warnings are not affected
bool Enabled();
void SetVerbose(bool verbose);  // --verbose
void Info(std::string_view message);
void Warn(std::string_view message);
// Like Warn, but a message already reported is not repeated.
void WarnOnce(std::string_view message);
// Lines kept for tests (the last 256 info and warning lines, whether printed or not).
const char* const* Recent(int& count);
void ClearRecent();

}  // namespace engine::log
