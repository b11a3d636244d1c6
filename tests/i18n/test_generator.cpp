// The translation generator guards the PO files: a good set compiles into a table, and a broken
// file stops the build with the file and line of its fault instead of shipping a broken label.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#ifndef GRANDSET_PYTHON
// The build can define this to pick its own interpreter; otherwise the shell started by popen
// looks up python3 on PATH.
#define GRANDSET_PYTHON "python3"
#endif

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(GRANDSET_SOURCE_DIR) / "tests/i18n/fixtures";

// What one run left behind: the exit code, or -1 when the generator could not be started or did
// not exit normally, and its stdout and stderr merged into one text.
struct GeneratorRun {
    int status;
    std::string output;
};

// Paths go in single quotes, so they may hold spaces but not a single quote. The extra text is
// passed unquoted, so the shell splits it into separate arguments, as in an option followed by its
// value.
GeneratorRun RunGenerator(const fs::path& poDir, const fs::path& output, const std::string& extra = "") {
    const std::string cmd = std::string(GRANDSET_PYTHON) + " '" + GRANDSET_SOURCE_DIR +
                            "/tools/i18n/gen_translations.py' --po-dir '" + poDir.string() + "' --output '" +
                            output.string() + "' " + extra + " 2>&1";
    GeneratorRun run{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return run;
    // A line longer than 4095 characters arrives in several pieces, which the appending joins
    // again.
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) run.output += buf.data();
    // pclose waits for the generator to end, so the status is known only after the output has been
    // read to its end.
    const int status = pclose(p);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A scratch copy of the good fixture set, removed again when the test ends.
class PoSet {
public:
    // The process id and the name keep sets of parallel runs apart. Clearing the directory first
    // matters because a run that was killed leaves its files behind, and copying onto an existing
    // file would throw.
    explicit PoSet(const std::string& name)
        : dir_(fs::temp_directory_path() / ("grandset-i18n-" + std::to_string(::getpid()) + "-" + name)) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const auto& file : fs::directory_iterator(kFixtures / "good")) fs::copy(file.path(), dir_);
    }
    ~PoSet() { fs::remove_all(dir_); }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

// A file that cannot be opened reads as an empty string, so a missing table shows up as failed
// searches.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(TranslationGenerator, CompilesAGoodSetWithTheContactAddressItIsGiven) {
    const PoSet set("good");
    const fs::path out = set.dir() / "TranslationTable.cpp";
    // The address is given in mixed case so that both conversions show: capitals for the key,
    // lower case for the text.
    const GeneratorRun run = RunGenerator(set.dir(), out, "--contact-email Kids@Example.ORG");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string table = ReadFile(out);
    EXPECT_NE(table.find("\"[NPC]-PAYS-YOU\""), std::string::npos);
    EXPECT_NE(table.find("\"KIDS@EXAMPLE.ORG\""), std::string::npos) << "the key is the address in capitals";
    EXPECT_NE(table.find("ContactAddress() { return \"kids@example.org\"; }"), std::string::npos);
    EXPECT_EQ(table.find("@CONTACT_EMAIL@"), std::string::npos);
}

TEST(TranslationGenerator, RejectsABrokenPoFileNamingItsFileAndLine) {
    // Each fixture replaces the language file named after its first dot.
    const struct {
        const char* fixture;
        const char* message;
    } cases[] = {
        {"missing_key.french.po", "french.po: error: key \"HELLO-CAPS\" of english.po:10 is missing"},
        {"empty_text.german.po", "german.po:8: error: empty text for key \"HELLO\""},
        {"duplicate_key.spanish.po", "spanish.po:22: error: duplicate key \"HELLO\" (first at line 6)"},
        {"dropped_npc.portuguese.po", "portuguese.po:16: error: \"[NPC]\" appears 1 time(s)"},
        {"unterminated_string.french.po", "french.po:8: error: unterminated string"},
        {"changed_amount.german.po", "german.po:16: error: amounts of \"[NPC]-PAYS-YOU\" are $2 in English but $3"},
        {"caps_twin.spanish.po", "spanish.po:12: error: \"HELLO-CAPS\" must be the capital form of \"HELLO\""},
    };
    for (const auto& c : cases) {
        const std::string fixture = c.fixture;
        const PoSet set(fixture);
        // For example, "missing_key.french.po" gives "french.po".
        const std::string target = fixture.substr(fixture.find('.') + 1);
        // The good set already holds a file of this name, so the copy must be allowed to overwrite
        // it.
        fs::copy_file(kFixtures / "broken" / fixture, set.dir() / target, fs::copy_options::overwrite_existing);
        const fs::path out = set.dir() / "TranslationTable.cpp";
        const GeneratorRun run = RunGenerator(set.dir(), out);
        // Python also exits with 1 on an uncaught exception, so only the message check below
        // proves that the fault was recognised.
        EXPECT_EQ(run.status, 1) << fixture << ":\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << fixture << ":\n" << run.output;
        EXPECT_FALSE(fs::exists(out)) << fixture << ": a table was written";
    }
}
