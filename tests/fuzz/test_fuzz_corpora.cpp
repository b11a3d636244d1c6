// Every file of every fuzz corpus, fed to its target: inputs that once crashed a loader (and the
// seeds the fuzzer grows from) must keep loading cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace {

TEST(FuzzCorpora, EveryCorpusFileRunsThroughItsTargetCleanly) {
    const std::filesystem::path root = GRANDSET_SOURCE_DIR "/fuzz/corpus";
    for (const fuzz::NamedTarget& t : fuzz::Targets()) {
        const auto folder = root / t.name;
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << "no corpus for " << t.name;
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        EXPECT_FALSE(files.empty()) << t.name;
        for (const auto& f : files) {
            SCOPED_TRACE(f.string());
            std::ifstream in(f, std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(t.run(bytes.data(), bytes.size()), 0);
        }
    }
}

}  // namespace
