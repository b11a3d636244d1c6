#include "engine/assets/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetError.h"
#include "engine/platform/linux/Process.h"

namespace fs = std::filesystem;

namespace engine {

Resources::Resources(fs::path root) : root_(std::move(root)) {}

fs::path Resources::LocateRoot(const char* argv0) {
    if (const char* env = std::getenv("GRANDSET_ASSETS"); env && *env) return fs::path(env);
    std::error_code ec;
    const fs::path exe = os::ExecutablePath(argv0);
    if (!exe.empty()) {
        const fs::path dir = exe.parent_path();
        for (const fs::path& c : {dir / "assets", dir.parent_path() / "assets",
                                  dir.parent_path() / "share" / "grandset" / "assets"})
            if (fs::is_directory(c, ec)) return c;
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
    return std::nullopt;
}

std::vector<std::string> Resources::List(std::string_view path, const std::vector<std::string>& extensions,
                                         bool recursive) const {
    std::vector<std::string> out;
    if (!path.empty() && !IsSafeResourcePath(path)) return out;
    const fs::path dir = root_ / std::string(path);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    auto consider = [&](const fs::directory_entry& e) {
        if (!e.is_regular_file()) return;
        const std::string file = e.path().filename().string();
        for (const auto& ext : extensions) {
            if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0) {
                fs::path rel = fs::relative(e.path(), root_, ec);
                std::string s = rel.generic_string();
                s.resize(s.size() - ext.size());
                if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
                return;
            }
        }
    };
    if (recursive) {
        for (auto& e : fs::recursive_directory_iterator(dir, ec)) consider(e);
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
    return out;
}

const nlohmann::json& Resources::Json(const fs::path& file) {
    auto it = jsonCache_.find(file);
    if (it != jsonCache_.end()) return *it->second;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string(), "", "cannot be opened");
    std::stringstream ss;
    ss << in.rdbuf();
    auto parsed = std::make_unique<nlohmann::json>();
    try {
        *parsed = nlohmann::json::parse(ss.str());
    } catch (const nlohmann::json::parse_error& e) {
        // nlohmann reports a byte offset; turn it into a line number for people.
        const std::string text = ss.str();
        const size_t upto = std::min<size_t>(e.byte, text.size());
        const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(upto), '\n');
        throw AssetError(file.string(), "line " + std::to_string(line), std::string("malformed JSON: ") + e.what());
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
