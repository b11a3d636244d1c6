// Resolves resource paths ("Sprites/Dice/Dice1", "Prefabs/OwnerTile") to files under the assets
// folder and caches parsed JSON. A path names an asset without its extension.
// The assets folder is GRANDSET_ASSETS when set, else "assets" beside the executable or in the
// install prefix (share/grandset/assets), else ./assets.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Resources {
public:
    explicit Resources(std::filesystem::path root);
    // Finds the assets folder as described above; argv0 is the program's path.
    static std::filesystem::path LocateRoot(const char* argv0, const std::string& program);

    const std::filesystem::path& Root() const { return root_; }
    // The first existing file for path with one of the extensions, in the order given.
    std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                 const std::vector<std::string>& extensions) const;
    bool Exists(std::string_view path, const std::vector<std::string>& extensions) const {
        return Resolve(path, extensions).has_value();
    }
    // Resource paths of all assets directly in folder `path` (or under it when recursive), with
    // the given extensions, sorted by name so frame sequences come back in their stored order.
    // A folder's listing is kept while the folder's modification time stays what it was, once
    // that time is a few seconds old (a folder written to a moment ago is listed again).
    std::vector<std::string> List(std::string_view path, const std::vector<std::string>& extensions,
                                  bool recursive = false) const;
    // Parsed JSON of a file, cached. Throws AssetError naming the file and what is wrong: a parse
    // error, a number out of range, nesting deeper than kMaxJsonDepth, a file that is not regular.
    static constexpr int kMaxJsonDepth = 256;
    const nlohmann::json& Json(const std::filesystem::path& file);
    // Lets go of every parsed file: a loader that keeps what it built from them calls it after
    // building, so a scene's JSON (several times the file's size) is not held beside its tree.
    // References Json returned are void after it; a later Json reads the file again.
    void ForgetJson() { jsonCache_.clear(); }
    // Whether Json holds the file parsed (a read ahead is still there).
    bool HasJson(const std::filesystem::path& file) const { return jsonCache_.count(file) > 0; }

    // Extensions tried for each kind of asset.
    static const std::vector<std::string>& PictureExtensions();
    static const std::vector<std::string>& AudioExtensions();
    static const std::vector<std::string>& TemplateExtensions();

    // What a loader made from files and keeps for the life of the resources (the scene loader's
    // built trees, copied for each load), under a key of the loader's choosing; empty at first.
    std::shared_ptr<void>& Kept(const std::string& key) { return kept_[key]; }

private:
    std::filesystem::path root_;
    std::map<std::filesystem::path, std::unique_ptr<nlohmann::json>> jsonCache_;
    std::map<std::string, std::shared_ptr<void>> kept_;
    struct Listing {
        std::filesystem::file_time_type modified;
        std::vector<std::string> paths;
    };
    mutable std::map<std::string, Listing> listings_;  // by folder and extensions
};

// Rejects paths that would leave the assets folder ("..", absolute paths).
bool IsSafeResourcePath(std::string_view path);

}  // namespace engine
