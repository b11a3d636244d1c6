// The README's command-line synopsis and its list of script commands say what the program
// takes: both are checked against the tables the program parses with.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/backend/headless/ScriptRunner.h"
#include "app/CommandLine.h"

namespace {

// A README that cannot be opened gives an empty text. Block then finds nothing, and the tests stop
// at their first assertion.
std::string Readme() {
    std::ifstream in(GRANDSET_SOURCE_DIR "/README.md");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text from `start` to the next blank line.
std::string Block(const std::string& text, const std::string& start) {
    const auto at = text.find(start);
    if (at == std::string::npos) return {};
    // A block that runs to the end of the text has no blank line after it and is taken whole.
    const auto end = text.find("\n\n", at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

}  // namespace

TEST(Readme, SynopsisListsEveryOptionOfTheTable) {
    const std::string synopsis = Block(Readme(), "grandset [--");
    ASSERT_FALSE(synopsis.empty()) << "README has no command-line synopsis";
    std::set<std::string> listed, table;
    const std::regex option("--[a-z-]+");
    for (auto it = std::sregex_iterator(synopsis.begin(), synopsis.end(), option); it != std::sregex_iterator(); ++it)
        listed.insert(it->str());
    for (const auto& o : App::CommandLineOptions()) {
        table.insert(o.name);
        // An option without an argument has a null pointer there and is looked for by its name
        // alone.
        const std::string form = std::string(o.name) + (o.argument ? std::string(" ") + o.argument : "");
        EXPECT_NE(synopsis.find(form), std::string::npos) << "README synopsis should show " << form;
    }
    // Comparing the sets works both ways: an option the program lacks fails as surely as one the
    // README leaves out.
    EXPECT_EQ(listed, table);
}

TEST(Readme, ScriptCommandListMatchesTheTable) {
    const std::string list = Block(Readme(), "| command | what it does |");
    ASSERT_FALSE(list.empty()) << "README has no list of script commands";
    std::set<std::string> listed, table;
    std::istringstream rows(list);
    for (std::string row; std::getline(rows, row);) {
        // The heading and the dashes beneath it do not start with a backquoted cell, so they are
        // passed over.
        if (row.rfind("| `", 0) != 0) continue;
        // Keeps the first cell only: "| `wait 1` | pauses |" becomes "| `wait 1`". Code quoted in
        // the description is thus not taken for a command, while several commands in the first
        // cell each count.
        const std::string first = row.substr(0, row.find(" |", 2));
        const std::regex code("`([^`]+)`");
        for (auto it = std::sregex_iterator(first.begin(), first.end(), code); it != std::sregex_iterator(); ++it)
            if ((*it)[1] != "# ...") listed.insert((*it)[1]);
    }
    // Here a command without arguments has an empty string and not a null pointer, as the
    // dereference requires.
    for (const auto& c : engine::ScriptCommands())
        table.insert(std::string(c.name) + (*c.arguments ? std::string(" ") + c.arguments : ""));
    EXPECT_EQ(listed, table);
}
