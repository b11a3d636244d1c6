/*
 * Turns strings into pictures with SDL_ttf: it finds the fonts, measures and wraps text, searches
 * for a size that fits a box, and draws lines with an optional outline. The constructor reads the
 * regular and bold fonts into memory, and fonts opened later read from those bytes, which must
 * therefore stay unchanged until the fonts are closed. Render() draws with a small cache of open
 * fonts, while FitSize() mostly uses separate trial fonts that are resized in place, so a search
 * does not push drawing fonts out. When no font can be opened, measuring gives zero and drawing
 * gives an empty block.
 */
#include "engine/backend/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetLog.h"
#include "engine/assets/TextLayout.h"
#include "engine/backend/sdl/SdlSurfaces.h"

namespace engine {

namespace {

// Each open font shapes with its own copy of Andika's tables (about 230 KB once it has shaped a
// line); a screen draws its labels in a handful of sizes, and a label once drawn is kept.
constexpr size_t kMaxOpenFonts = 8;

// The first match wins, so the order of the list is the order of preference. The error code keeps
// an unreadable path from throwing, and an empty result means none was found.
std::string FirstExisting(const std::vector<std::string>& candidates) {
    std::error_code ec;
    for (const auto& c : candidates)
        if (!c.empty() && std::filesystem::is_regular_file(c, ec)) return c;
    return {};
}

// Read at its own size: grown a byte at a time, the copy held for the whole run would be a
// megabyte larger than the font.
std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    // Opening at the end makes tellg() the file's size; a failed tellg() gives -1, which is raised
    // to 0. A short read returns no bytes rather than part of a font.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) bytes.clear();
    return bytes;
}

std::vector<std::string> WrapWith(TTF_Font* f, const std::string& text, int maxWidth) {
    return WrapText(text, static_cast<float>(maxWidth), [f](std::string_view line) {
        int w = 0, h = 0;
        // The line arrives as a view that need not end in a null character, so it is copied to a
        // string for SDL_ttf. Without a font every line measures 0.
        if (f) TTF_SizeUTF8(f, std::string(line).c_str(), &w, &h);
        return static_cast<float>(w);
    });
}

Vec2 MeasureWith(TTF_Font* f, const std::vector<std::string>& lines) {
    if (!f || lines.empty()) return {0, 0};
    int widest = 0;
    for (const auto& l : lines) {
        int w = 0, h = 0;
        if (!l.empty()) TTF_SizeUTF8(f, l.c_str(), &w, &h);
        widest = std::max(widest, w);
    }
    // Only the steps between lines use the line skip; the last line counts with its full height.
    // Three lines with skip 20 and height 24 take 20 * 2 + 24 = 64.
    const int height = TTF_FontLineSkip(f) * static_cast<int>(lines.size() - 1) + TTF_FontHeight(f);
    return {static_cast<float>(widest), static_cast<float>(height)};
}

}  // namespace

SdlText::SdlText(const std::string& assetsRoot) {
    ttfStarted_ = TTF_Init() == 0;  // counted: every start is matched by one TTF_Quit
    if (!ttfStarted_) {
        ReportAssetOnce("ttf-init", std::string("cannot start the font library: ") + TTF_GetError());
        // Leaving here keeps the font bytes empty, which Font() and Trial() take as the sign to
        // return null.
        return;
    }
    // A copy under assets/Fonts wins, so a build can ship its own; else the Debian packages.
    const std::string local = (assetsRoot.empty() ? std::string("assets") : assetsRoot) + "/Fonts/";
    regularPath_ = FirstExisting({local + "Andika-Regular.ttf", "/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
                                  "/usr/share/fonts/truetype/andika/Andika-R.ttf",
                                  "/usr/share/fonts/truetype/andika/AndikaNewBasic-R.ttf"});
    const std::string boldPath = FirstExisting({local + "Andika-Bold.ttf", "/usr/share/fonts/truetype/andika/Andika-Bold.ttf",
                                                "/usr/share/fonts/truetype/andika/AndikaNewBasic-B.ttf"});
    emojiPath_ = FirstExisting({local + "NotoColorEmoji.ttf", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"});
    if (regularPath_.empty()) {
        ReportAssetOnce("font-andika", "the Andika font is missing (Debian package fonts-sil-andika); labels are not drawn");
    } else {
        regular_ = ReadAll(regularPath_);
        // Without a bold file, bold text is drawn with the regular font's bytes.
        bold_ = boldPath.empty() ? regular_ : ReadAll(boldPath);
    }
    // Path, size and modification time go into the identity that DrawLabel() adds to the key of
    // its kept textures, so text drawn with a replaced font is not found again. A font that was
    // not found adds ":0:0;".
    for (const std::string& f : {regularPath_, boldPath, emojiPath_}) {
        std::error_code ec;
        const auto size = f.empty() ? 0 : std::filesystem::file_size(f, ec);
        const auto when = f.empty() ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(f, ec);
        fontIdentity_ += f + ":" + std::to_string(size) + ":" + std::to_string(static_cast<long long>(when.time_since_epoch().count())) + ";";
    }
    const SDL_version* ttf = TTF_Linked_Version();
    fontIdentity_ += "SDL_ttf " + std::to_string(ttf->major) + "." + std::to_string(ttf->minor) + "." + std::to_string(ttf->patch) +
                     ", steps " + std::to_string(kDrawingSteps);
}

SdlText::~SdlText() {
    // Fonts must be closed before TTF_Quit(), and while the byte buffers they read from still
    // exist; members are destroyed only after this body.
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    for (TrialFont& t : trials_)
        if (t.font) TTF_CloseFont(t.font);
    if (emoji_) TTF_CloseFont(emoji_);
    if (ttfStarted_) TTF_Quit();
}

// Keeps the open fonts in order of use: a hit moves its key to the back of order_, and the front
// is closed when room is needed. fonts_ and order_ must hold the same keys. A returned pointer
// lasts only until later calls push that font out.
TTF_Font* SdlText::Font(int pixelSize, bool bold, int outline) {
    if (regular_.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const Key key{pixelSize, bold, outline};
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        order_.remove(key);
        order_.push_back(key);
        return it->second;
    }
    TTF_Font* f = OpenFont(pixelSize, bold);
    if (!f) return nullptr;
    // The outline is a setting of the font itself, which is why it is part of the key and an
    // outlined font is opened separately.
    if (outline > 0) TTF_SetFontOutline(f, outline);
    while (fonts_.size() >= kMaxOpenFonts && !order_.empty()) {
        TTF_CloseFont(fonts_[order_.front()]);
        fonts_.erase(order_.front());
        order_.pop_front();
    }
    fonts_[key] = f;
    order_.push_back(key);
    return f;
}

TTF_Font* SdlText::OpenFont(int pixelSize, bool bold) {
    const std::vector<uint8_t>& data = bold ? bold_ : regular_;
    // SDL reads the bytes in place without copying them. The 1 passed below hands the stream to
    // SDL_ttf, which closes it along with the font or when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f) {
        ReportAssetOnce("font-open", "cannot open " + regularPath_ + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    return f;
}

// Gives a font for measuring only. There is one trial font for each weight and the next call may
// resize it, so the result must be used before Trial() is called again.
TTF_Font* SdlText::Trial(int pixelSize, bool bold) {
    if (regular_.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1024);
    // One already open at that size measures the same and costs nothing.
    if (auto it = fonts_.find(Key{pixelSize, bold, 0}); it != fonts_.end()) return it->second;
    TrialFont& t = trials_[bold ? 1 : 0];
    if (!t.font) {
        t.font = OpenFont(pixelSize, bold);
        t.pixelSize = t.font ? pixelSize : 0;
    } else if (t.pixelSize != pixelSize && TTF_SetFontSize(t.font, pixelSize) == 0) {
        t.pixelSize = pixelSize;
    }
    // If the trial font could not be opened or resized, its recorded size does not match, and the
    // cache is asked instead.
    return t.pixelSize == pixelSize ? t.font : Font(pixelSize, bold, 0);
}

std::vector<std::string> SdlText::Wrap(const std::string& text, int pixelSize, bool bold, int maxWidth) {
    return WrapWith(Font(pixelSize, bold, 0), text, maxWidth);
}

Vec2 SdlText::Measure(const std::vector<std::string>& lines, int pixelSize, bool bold) {
    return MeasureWith(Font(pixelSize, bold, 0), lines);
}

// Assumes that a size fits whenever a larger one does. When no font opens, every size measures 0
// and the largest is returned at once.
int SdlText::FitSize(const std::string& text, bool bold, int maxPixels, int minPixels, int wrapWidth, int boxWidth,
                     int boxHeight) {
    minPixels = std::max(1, std::min(minPixels, maxPixels));
    auto fits = [&](int px) {
        TTF_Font* f = Trial(px, bold);
        const Vec2 s = MeasureWith(f, WrapWith(f, text, wrapWidth));
        return s.x <= static_cast<float>(boxWidth) && s.y <= static_cast<float>(boxHeight);
    };
    if (fits(maxPixels)) return maxPixels;
    // Binary search for the largest size that fits; the smallest allowed when none does.
    int lo = minPixels, hi = maxPixels - 1;
    if (!fits(lo)) return lo;
    while (lo < hi) {
        // Rounding up makes lo = mid always move forward. If 16 is the largest fit between 10 and
        // 19, the steps are 15 (fits), 17 (too big) and 16 (fits). Rounded down, lo 15 and hi 16
        // would repeat forever.
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid)) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

// Measures the wrapped lines, makes a picture of that size plus a margin for the outline, and
// draws the lines into it one below the other. A block without an image means there was nothing to
// draw.
TextBlock SdlText::Render(const std::string& text, const TextStyle& style, int maxWidth) {
    TextBlock block;
    TTF_Font* f = Font(style.pixelSize, style.bold, 0);
    if (!f || text.empty()) return block;
    const bool outlined = style.outlineColor.a > 0 && style.outlinePixels > 0;
    // This call may close another font to make room, but not f, which was just moved to the back
    // of the cache. Wrap() and Measure() ask for f's size again and find it open, so both pointers
    // stay valid to the end.
    TTF_Font* of = outlined ? Font(style.pixelSize, style.bold, style.outlinePixels) : nullptr;
    const int pad = of ? style.outlinePixels : 0;
    const auto lines = Wrap(text, style.pixelSize, style.bold, maxWidth);
    const Vec2 size = Measure(lines, style.pixelSize, style.bold);
    block.lineCount = static_cast<int>(lines.size());
    if (size.x <= 0 || size.y <= 0) return block;
    // A damaged font can declare glyphs or lines of any size: a block no picture could be is
    // not drawn.
    if (size.x + 2 * pad > kMaxPictureSide || size.y + 2 * pad > kMaxPictureSide) {
        ReportAssetOnce("font-block", "the font " + regularPath_ + " makes a text block of " + std::to_string(static_cast<int64_t>(size.x)) +
                                          " x " + std::to_string(static_cast<int64_t>(size.y)) + " pixels (at most " +
                                          std::to_string(kMaxPictureSide) + " on a side); it is not drawn");
        return block;
    }
    block.image = RgbaImage(static_cast<int>(size.x) + 2 * pad, static_cast<int>(size.y) + 2 * pad);
    const int skip = TTF_FontLineSkip(f);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, lines[i].c_str(), white);
        if (!s) continue;
        const int x = pad + (style.align < 0 ? 0 : style.align > 0 ? static_cast<int>(size.x) - s->w
                                                                   : (static_cast<int>(size.x) - s->w) / 2);
        const int y = pad + static_cast<int>(i) * skip;
        if (of) {
            if (SDL_Surface* o = TTF_RenderUTF8_Blended(of, lines[i].c_str(), white)) {
                // The outline goes down first so that the text covers its inner part. It is larger
                // by pad on each side, so it starts pad pixels further left and up. Both are
                // rendered white and get their colour here.
                DrawOver(block.image, SurfaceToRgba(o), x - pad, y - pad, style.outlineColor);
                SDL_FreeSurface(o);
            }
        }
        DrawOver(block.image, SurfaceToRgba(s), x, y, style.color);
        SDL_FreeSurface(s);
    }
    return block;
}

RgbaImage SdlText::Emoji(const std::string& utf8) {
    if (utf8.empty()) return {};
    // The game's own pictures draw no emoji, so the font is only missed by a picture that asks.
    if (emojiPath_.empty()) {
        ReportAssetOnce("font-emoji", "the Noto Color Emoji font is missing (Debian package fonts-noto-color-emoji); emoji are not drawn");
        return {};
    }
    if (!emoji_) {
        // A bitmap-only font: the size picks a strike, and Noto has just one (136 x 128).
        emoji_ = TTF_OpenFont(emojiPath_.c_str(), 109);
        if (!emoji_) {
            ReportAssetOnce("font-emoji-open", "cannot open " + emojiPath_ + ": " + TTF_GetError());
            // Clearing the path keeps later calls from trying to open the same file again.
            emojiPath_.clear();
            return {};
        }
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(emoji_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return {};
    RgbaImage img = SurfaceToRgba(s);
    SDL_FreeSurface(s);
    return img;
}

}  // namespace engine
