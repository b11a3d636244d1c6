// Runs a script of headless driver commands against the real scenes, one command a line
// (`grandset --headless --script FILE`). The commands are one table, `ScriptCommands()`: each
// names its words, checks its arguments before anything runs, and runs against the world. To add
// a command, add a row there; the README's command list is checked against the table.
//
// Each expect prints a line starting with PASS or FAIL. Run returns 0 when all passed, 1 when one
// failed, 2 when the script is malformed (the message names the file and line).
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace engine {

class World;
class HeadlessDriver;
class ScriptRun;

using ScriptWords = std::vector<std::string>;

struct ScriptCommand {
    const char* name;  // the leading words: "wait", "expect shown"
    const char* arguments;  // as the usage shows them: "NAME DX DY [SECONDS]"; empty: none
    const char* help;       // what it does, one line
    // Empty when `args` (the words after the name) suit the command, else the reason.
    std::string (*check)(const ScriptWords& args);
    // Runs the command. Returns -1 to go on, or the exit status to stop the script with.
    int (*run)(ScriptRun& run, const ScriptWords& args);
};

std::span<const ScriptCommand> ScriptCommands();

// One line of a script, read and checked: its command and the words after the command's name.
// A blank line or a comment has no command.
struct ScriptLine {
    const ScriptCommand* command = nullptr;
    ScriptWords args;
};
// False, with the reason, when the line is malformed.
bool ParseScriptLine(const std::string& text, ScriptLine& out, std::string& error);

class ScriptRunner {
public:
    ScriptRunner(World& world, HeadlessDriver& driver) : world_(world), driver_(driver) {}
    int Run(std::istream& in, const std::string& fileName, std::ostream& out, std::ostream& err);
    // Runs each line as it arrives (standard input, `--script -`), its output flushed at once, so
    // a program at the other end can decide its next command from what `dump` shows. A malformed
    // line is reported and skipped; the status is then 2 once the input ends.
    int RunStreaming(std::istream& in, const std::string& fileName, std::ostream& out, std::ostream& err);

private:
    World& world_;
    HeadlessDriver& driver_;
};

// The state of one script while it runs, handed to each command.
class ScriptRun {
public:
    ScriptRun(World& world, HeadlessDriver& driver, const std::string& fileName, std::ostream& out, std::ostream& err)
        : world(world), driver(driver), fileName(fileName), out(out), err(err) {}
    // Prints "PASS file:line: what" or "FAIL ..." and counts a failure.
    void Result(bool pass, const std::string& what);
    // Prints "file:line: message" on the error stream.
    void Error(const std::string& message);

    World& world;
    HeadlessDriver& driver;
    const std::string& fileName;
    std::ostream& out;
    std::ostream& err;
    int line = 0;
    int failures = 0;
    size_t soundsSeen = 0;
};

}  // namespace engine
