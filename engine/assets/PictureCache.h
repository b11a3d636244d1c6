// Rasterised pictures kept on disk between runs, keyed by the drawing's own text and the pixel
// size, so a start-up draws its screen from files instead of rasterising every SVG again. An
// edited drawing has other text, so it is rasterised afresh; nothing needs clearing by hand.
//
// One file a picture under the folder (by default $XDG_CACHE_HOME/<program>/pictures, else
// ~/.cache/<program>/pictures): a small header (size, length and a second hash of the text),
// a note of the maker's own (where a texture's cut sits, say) and the pixel bytes, with a
// checksum of both. A file that is short, foreign, damaged or for other text is ignored and
// replaced; only regular files of the folder itself are read (a link, a FIFO or a device is
// passed over, and nothing outside the folder is touched). Past the byte budget the least
// recently written files go. Any failure to read or write only means the picture is rasterised
// as if there were no cache.
//
// A start draws what the last one drew, so the files a first frame used are listed under a
// name (NoteReads, SaveReadList), and the next start reads them into memory while it waits for
// its window (ReadAhead): its first frame then takes them from there, checked as if read from
// the disk.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/RgbaImage.h"

namespace engine {

class PictureCache {
public:
#ifdef __EMSCRIPTEN__
    // A page keeps its files in the tab's memory as well as in the browser's storage.
    static constexpr size_t kDefaultBudgetBytes = size_t{64} << 20;
#else
    static constexpr size_t kDefaultBudgetBytes = size_t{128} << 20;
#endif

    // An empty folder keeps nothing. `maker` names what turns drawings into pixels (the
    // rasteriser and its version): pictures another one made are not used.
    PictureCache(std::filesystem::path folder, std::string maker, size_t budgetBytes = kDefaultBudgetBytes);
    // The folder a program's pictures are kept in; empty when there is no home to keep them in.
    static std::filesystem::path DefaultFolder(const std::string& program);

    std::optional<RgbaImage> Find(std::string_view drawing, int width, int height) const;
    void Store(std::string_view drawing, const RgbaImage& image);
    // The same with a note kept beside the pixels, which need not be width x height: a picture
    // asked for at that size and kept cut down to what it shows. A size of 0 x 0 keeps one of
    // any size (a text, whose size is known once it is drawn).
    struct Noted {
        RgbaImage image;
        std::string note;
    };
    std::optional<Noted> FindNoted(std::string_view drawing, int width, int height) const;
    void StoreNoted(std::string_view drawing, int width, int height, const RgbaImage& image, std::string_view note);

    // Reads the files of the list `name` (letters, digits, '-', '_' and '.') into memory, at most
    // half the budget; each is handed out once, to the first Find that asks for it.
    void ReadAhead(const std::string& name);
    // Lists the files found or stored from now on, until SaveReadList writes them under `name`
    // (only when they differ from the list read ahead) and lets go of what was read ahead and
    // not asked for.
    void NoteReads(const std::string& name);
    void SaveReadList();

    // Pictures are written only for a window size that lasts: after the size changes (the first
    // size counts as lasting), stores wait until it has held for kSizeLasts seconds, so a family
    // resizing the window often does not fill and empty the folder for every size it passes.
    // Called with the size drawn at and the game time of every drawn frame.
    static constexpr double kSizeLasts = 3;
    void NoteDrawnSize(int width, int height, double now);

    const std::filesystem::path& Folder() const { return folder_; }

private:
    struct Header {
        char magic[4];
        uint32_t width, height;  // of the pixels
        uint32_t noteLength;
        uint64_t length;  // of the drawing's text
        uint64_t check;   // a second hash of it
        uint64_t pixels;  // a checksum of the note and the pixels
    };
    struct Read {
        Header header{};
        std::string note;
        RgbaImage image;
    };
    std::filesystem::path FileFor(std::string_view drawing, int width, int height) const;
    std::filesystem::path ListFile(const std::string& name) const;
    // A whole file read and its header checked as far as it can be without the drawing.
    static std::optional<Read> ReadFile(const std::filesystem::path& file);
    void KeepWithinBudget(size_t adding);
    void NoteRead(const std::filesystem::path& file) const;

    std::filesystem::path folder_;
    std::string maker_;
    size_t budget_;
    std::optional<size_t> bytes_;  // what the folder holds, counted at the first store
    // Files read ahead, by name, taken out by the Find that uses them; the list they came from.
    mutable std::unordered_map<std::string, Read> ahead_;
    std::string aheadList_;
    // The list being noted and the files found or stored since.
    std::string notingName_;
    mutable std::vector<std::string> reads_;
    // The size drawn at, and until when stores wait for it to last.
    int drawnWidth_ = -1, drawnHeight_ = -1;
    double now_ = 0, storesFrom_ = 0;
};

}  // namespace engine
