#include "engine/assets/Resources.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetError.h"
#include "engine/platform/linux/Process.h"

namespace fs = std::filesystem;

namespace engine {

Resources::Resources(fs::path root) : root_(std::move(root).lexically_normal()) {
    // "assets/" and "assets" alike, so listed paths come out relative to it.
    if (!root_.has_filename() && root_.has_parent_path() && root_ != root_.root_path()) root_ = root_.parent_path();
}

fs::path Resources::LocateRoot(const char* argv0, const std::string& program) {
    if (const char* env = std::getenv("GRANDSET_ASSETS"); env && *env) return fs::path(env);
    std::error_code ec;
    const fs::path exe = os::ExecutablePath(argv0);
    if (!exe.empty()) {
        const fs::path dir = exe.parent_path();
        // Beside a build's program, or where `cmake --install` puts them: <prefix>/share/<program>.
        for (const fs::path& c : {dir / "assets", dir.parent_path() / "assets", dir.parent_path() / "share" / program})
            if (fs::is_directory(c / "Scenes", ec)) return c;
    }
#ifdef GRANDSET_SOURCE_ASSETS
    if (fs::is_directory(GRANDSET_SOURCE_ASSETS, ec)) return fs::path(GRANDSET_SOURCE_ASSETS);
#endif
    return fs::path("assets");
}

bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    fs::path p{std::string(path)};
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> Resources::Resolve(std::string_view path, const std::vector<std::string>& extensions) const {
    if (!IsSafeResourcePath(path)) return std::nullopt;
    std::error_code ec;
    for (const auto& ext : extensions) {
        fs::path f = root_ / (std::string(path) + ext);
        if (fs::is_regular_file(f, ec)) return f;
    }
#ifdef __EMSCRIPTEN__
    // The page fetches the package that holds a resource the first time it is missing.
    EM_ASM({ if (Module.onMissingAsset) Module.onMissingAsset(UTF8ToString($0)); }, std::string(path).c_str());
#endif
    return std::nullopt;
}

std::vector<std::string> Resources::List(std::string_view path, const std::vector<std::string>& extensions,
                                         bool recursive) const {
    std::vector<std::string> out;
    if (!path.empty() && !IsSafeResourcePath(path)) return out;
    const fs::path dir = root_ / std::string(path);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    // Buildings and animations list their frames each time they appear; a folder whose
    // modification time stands has the same files. Folders under it may not, so a recursive
    // listing is made every time.
    std::string key;
    fs::file_time_type modified{};
    bool keep = false;
    if (!recursive) {
        modified = fs::last_write_time(dir, ec);
        if (!ec) {
            key = std::string(path);
            for (const auto& ext : extensions) key += '\0' + ext;
            if (auto it = listings_.find(key); it != listings_.end() && it->second.modified == modified) return it->second.paths;
            // A time of a moment ago may not change with the next file written there.
            keep = fs::file_time_type::clock::now() - modified > std::chrono::seconds(2);
        }
    }
    auto consider = [&](const fs::directory_entry& e) {
        if (!e.is_regular_file()) return;
        const std::string file = e.path().filename().string();
        for (const auto& ext : extensions) {
            if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0) {
                // Lexically: resolving links first would turn a linked folder into "../elsewhere".
                fs::path rel = e.path().lexically_relative(root_);
                std::string s = rel.generic_string();
                s.resize(s.size() - ext.size());
                if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
                return;
            }
        }
    };
    if (recursive) {
        for (auto& e : fs::recursive_directory_iterator(dir, fs::directory_options::follow_directory_symlink, ec))
            consider(e);
    } else {
        for (auto& e : fs::directory_iterator(dir, ec)) consider(e);
    }
    // Natural order: "Frame2" before "Frame10".
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        size_t i = 0, j = 0;
        while (i < a.size() && j < b.size()) {
            if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
                size_t i2 = i, j2 = j;
                while (i2 < a.size() && std::isdigit(static_cast<unsigned char>(a[i2]))) ++i2;
                while (j2 < b.size() && std::isdigit(static_cast<unsigned char>(b[j2]))) ++j2;
                const std::string na = a.substr(i, i2 - i), nb = b.substr(j, j2 - j);
                if (na.size() != nb.size()) return na.size() < nb.size();
                if (na != nb) return na < nb;
                i = i2; j = j2;
            } else {
                if (a[i] != b[j]) return a[i] < b[j];
                ++i; ++j;
            }
        }
        return a.size() - i < b.size() - j;
    });
    if (keep) listings_[key] = {modified, out};
    return out;
}

namespace {

long LineAt(const std::string& text, size_t byte) {
    const size_t upto = std::min(byte, text.size());
    return 1 + std::count(text.begin(), text.begin() + static_cast<long>(upto), '\n');
}

// Where the text first nests deeper than kMaxJsonDepth: the line and the JSON path there
// ("line 1 at /objects/0/children/0/.../children/3"); empty when it never does. nlohmann's
// copies, dumps and comparisons recurse once per level, so a file nested 100,000 deep must be
// refused before it is parsed. Brackets inside strings do not count.
std::string FindTooDeep(const std::string& text) {
    struct Level {
        bool array;
        size_t index = 0;                 // arrays: the element being read
        size_t keyStart = 0, keyEnd = 0;  // objects: the key being read
        bool expectKey = true;
    };
    std::vector<Level> levels;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const size_t start = i + 1;
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            if (!levels.empty() && !levels.back().array && levels.back().expectKey) {
                levels.back().keyStart = start;
                levels.back().keyEnd = std::min(i, text.size());
                levels.back().expectKey = false;
            }
        } else if (c == '[' || c == '{') {
            levels.push_back({c == '['});
            if (static_cast<int>(levels.size()) <= Resources::kMaxJsonDepth) continue;
            // Build the path only now, eliding the middle of a long one.
            std::vector<std::string> parts;
            for (size_t k = 0; k + 1 < levels.size(); ++k) {
                const Level& l = levels[k];
                parts.push_back(l.array ? std::to_string(l.index) : text.substr(l.keyStart, l.keyEnd - l.keyStart));
            }
            std::string path;
            for (size_t k = 0; k < parts.size(); ++k) {
                if (parts.size() > 12 && k == 8) {
                    path += "/...";
                    k = parts.size() - 4;
                }
                path += "/" + parts[k];
            }
            return "line " + std::to_string(LineAt(text, i)) + " at " + path;
        } else if (c == ']' || c == '}') {
            if (!levels.empty()) levels.pop_back();
        } else if (c == ',' && !levels.empty()) {
            ++levels.back().index;
            levels.back().expectKey = true;
        }
    }
    return {};
}

}  // namespace

const nlohmann::json& Resources::Json(const fs::path& file) {
    auto it = jsonCache_.find(file);
    if (it != jsonCache_.end()) return *it->second;
    // Only regular files: a FIFO or a device at an asset's path would block or never end.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw AssetError(file.string(), "", "is not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string(), "", "cannot be opened");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    if (const std::string deep = FindTooDeep(text); !deep.empty())
        throw AssetError(file.string(), deep, "JSON nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
    auto parsed = std::make_unique<nlohmann::json>();
    try {
        *parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // nlohmann reports a byte offset; turn it into a line number for people.
        throw AssetError(file.string(), "line " + std::to_string(LineAt(text, e.byte)),
                         std::string("malformed JSON: ") + e.what());
    } catch (const nlohmann::json::exception& e) {
        // A number too big for a double and the like: still the file's fault, never the game's end.
        // nlohmann quotes the whole offending token: an integer of 100,000 digits is cut short.
        std::string what = e.what();
        if (what.size() > 240) what = what.substr(0, 240) + "...";
        throw AssetError(file.string(), "", "malformed JSON: " + what);
    }
    auto& ref = *parsed;
    jsonCache_.emplace(file, std::move(parsed));
    return ref;
}

const std::vector<std::string>& Resources::PictureExtensions() {
    static const std::vector<std::string> e{".svg", ".png", ".recipe.json"};
    return e;
}
const std::vector<std::string>& Resources::AudioExtensions() {
    static const std::vector<std::string> e{".wav", ".ogg"};
    return e;
}
const std::vector<std::string>& Resources::TemplateExtensions() {
    static const std::vector<std::string> e{".json"};
    return e;
}

}  // namespace engine
