// The folders of engine/ and of game/ include each other in one direction only: a scan of every
// source file's quoted includes finds no loop between folders, and a loop found is named by the
// includes that close it, so the next engineer sees which line to move.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// game/'s folders still include each other in a loop while its screens are being split from its
// rules. Set this to true once they no longer do: the game half then guards like the engine's.
constexpr bool kGameFoldersLayered = true;

// One folder's includes of another: the first line found is enough to name the edge.
using Graph = std::map<std::string, std::map<std::string, std::string>>;

// The folder a path under `tree` belongs to: its first folder, or "." for a file at the top.
std::string FolderOf(const std::string& relative) {
    const auto slash = relative.find('/');
    return slash == std::string::npos ? "." : relative.substr(0, slash);
}

// Folder-to-folder includes of tree ("engine" or "game"), read from the source files under
// `root/tree`. An include of another tree is not an edge of this one.
Graph ScanIncludes(const std::filesystem::path& root, const std::string& tree) {
    namespace fs = std::filesystem;
    Graph graph;
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    for (const auto& entry : fs::recursive_directory_iterator(root / tree)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string file = fs::relative(entry.path(), root / tree).generic_string();
        const std::string from = FolderOf(file);
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1];
            if (target.rfind(tree + "/", 0) != 0) continue;
            const std::string to = FolderOf(target.substr(tree.size() + 1));
            if (to == from) continue;
            graph[from].try_emplace(to, tree + "/" + file + ":" + std::to_string(number) + " includes " + target);
        }
    }
    return graph;
}

// The folders reachable from `from` by following includes.
std::set<std::string> Reachable(const Graph& graph, const std::string& from) {
    std::set<std::string> seen;
    std::vector<std::string> work{from};
    while (!work.empty()) {
        const std::string folder = work.back();
        work.pop_back();
        const auto edges = graph.find(folder);
        if (edges == graph.end()) continue;
        for (const auto& [to, line] : edges->second)
            if (seen.insert(to).second) work.push_back(to);
    }
    return seen;
}

// The shortest loop from `start` back to it, through `members` only, as the includes that make
// it up (a breadth-first walk).
std::vector<std::string> ShortestLoop(const Graph& graph, const std::string& start, const std::set<std::string>& members) {
    std::map<std::string, std::string> cameFrom;
    std::vector<std::string> layer{start};
    while (!layer.empty() && !cameFrom.count(start)) {
        std::vector<std::string> next;
        for (const std::string& folder : layer) {
            const auto edges = graph.find(folder);
            if (edges == graph.end()) continue;
            for (const auto& [to, line] : edges->second) {
                if (!members.count(to) || cameFrom.count(to)) continue;
                cameFrom[to] = folder;
                next.push_back(to);
            }
        }
        layer = std::move(next);
    }
    std::vector<std::string> loop;
    if (!cameFrom.count(start)) return loop;
    std::string at = start;
    do {
        const std::string& previous = cameFrom.at(at);
        loop.insert(loop.begin(), graph.at(previous).at(at));
        at = previous;
    } while (at != start);
    return loop;
}

// One loop for each knot of folders that include each other (each folder reaches every other of
// its knot): the shortest through it, so a fault shows as the few includes that close it.
std::vector<std::vector<std::string>> FolderLoops(const Graph& graph) {
    std::set<std::string> folders;
    for (const auto& [from, edges] : graph) {
        folders.insert(from);
        for (const auto& [to, line] : edges) folders.insert(to);
    }
    std::map<std::string, std::set<std::string>> reach;
    for (const std::string& f : folders) reach[f] = Reachable(graph, f);
    std::vector<std::vector<std::string>> loops;
    std::set<std::string> placed;
    for (const std::string& f : folders) {
        if (placed.count(f) || !reach[f].count(f)) continue;
        std::set<std::string> knot;
        for (const std::string& g : reach[f])
            if (reach[g].count(f)) knot.insert(g);
        placed.insert(knot.begin(), knot.end());
        std::vector<std::string> best;
        for (const std::string& member : knot) {
            auto loop = ShortestLoop(graph, member, knot);
            if (best.empty() || loop.size() < best.size()) best = std::move(loop);
        }
        loops.push_back(best);
    }
    return loops;
}

std::string Describe(const std::vector<std::vector<std::string>>& loops) {
    std::ostringstream out;
    for (const auto& loop : loops) {
        out << "folders include each other in a loop, closed by:\n";
        for (const auto& line : loop) out << "    " << line << "\n";
    }
    return out.str();
}

std::vector<std::vector<std::string>> LoopsOf(const std::string& tree) {
    return FolderLoops(ScanIncludes(GRANDSET_SOURCE_DIR, tree));
}

}  // namespace

TEST(FolderLayers, FindsALoopAndNamesTheIncludesThatCloseIt) {
    // a -> b -> c -> a, with d hanging off b and no loop through it.
    const Graph graph = {
        {"a", {{"b", "a/A.cpp:3 includes b/B.h"}}},
        {"b", {{"c", "b/B.cpp:4 includes c/C.h"}, {"d", "b/B.cpp:5 includes d/D.h"}}},
        {"c", {{"a", "c/C.cpp:7 includes a/A.h"}}},
    };
    // A short loop inside a long one is the one named.
    Graph shortcut = graph;
    shortcut["c"]["b"] = "c/C.h:2 includes b/B.h";
    EXPECT_EQ(FolderLoops(shortcut),
              (std::vector<std::vector<std::string>>{{"b/B.cpp:4 includes c/C.h", "c/C.h:2 includes b/B.h"}}));
    const auto loops = FolderLoops(graph);
    ASSERT_EQ(loops.size(), 1u) << Describe(loops);
    EXPECT_EQ(loops[0], (std::vector<std::string>{"a/A.cpp:3 includes b/B.h", "b/B.cpp:4 includes c/C.h",
                                                  "c/C.cpp:7 includes a/A.h"}));
    EXPECT_TRUE(FolderLoops({{"a", {{"b", "x"}}}, {"b", {{"c", "y"}}}}).empty());
}

TEST(FolderLayers, EngineFoldersIncludeEachOtherWithoutALoop) {
    const auto loops = LoopsOf("engine");
    EXPECT_TRUE(loops.empty()) << Describe(loops);
}

TEST(FolderLayers, GameFoldersIncludeEachOtherWithoutALoop) {
    const auto loops = LoopsOf("game");
    if (kGameFoldersLayered) {
        EXPECT_TRUE(loops.empty()) << Describe(loops);
    } else {
        EXPECT_FALSE(loops.empty()) << "game/'s folders no longer loop: set kGameFoldersLayered to true in "
                                    << __FILE__ << " so they stay that way";
    }
}
