// Text and emoji through SDL2_ttf. Labels and recipe texts use Andika (a font designed for
// children learning to read, with every accent of our five languages); emoji come from Noto
// Color Emoji, whose only bitmap size is 136 x 128, so callers scale them. Rasterises to
// RgbaImage on the CPU; no window needed. Fonts are found once, at construction; a missing font
// is reported once and its text is not drawn.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/RgbaImage.h"
#include "engine/core/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextStyle {
    int pixelSize = 36;          // pixels per em
    bool bold = false;
    int align = 0;               // each line: -1 left, 0 centred, 1 right
    Color color{1, 1, 1, 1};
    Color outlineColor{0, 0, 0, 0};  // drawn only when its alpha is above 0
    int outlinePixels = 0;
};

struct TextBlock {
    RgbaImage image;  // empty when there is nothing to draw
    int lineCount = 0;
};

class SdlText {
public:
    // Looks for the fonts under assetsRoot/Fonts first, then where Debian installs them.
    explicit SdlText(const std::string& assetsRoot = {});
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    bool HasTextFont() const { return !regular_.empty(); }
    bool HasEmojiFont() const { return !emojiPath_.empty(); }
    const std::string& TextFontPath() const { return regularPath_; }
    // What draws text and emoji: the font files (paths, sizes, modification times), SDL_ttf's
    // version and kDrawingSteps, so a picture kept between runs is not shown once one changes.
    const std::string& FontIdentity() const { return fontIdentity_; }
    // Raise whenever how a text is wrapped, fitted or drawn here changes (Wrap, FitSize, Render,
    // Emoji): labels and recipes kept between runs depend on it.
    static constexpr int kDrawingSteps = 1;

    // Lines of `text` wrapped to maxWidth pixels (0: only at newlines), as they will be drawn.
    std::vector<std::string> Wrap(const std::string& text, int pixelSize, bool bold, int maxWidth);
    // Size in pixels of the wrapped block.
    Vec2 Measure(const std::vector<std::string>& lines, int pixelSize, bool bold);
    // The wrapped text drawn in style.color, lines aligned inside the block.
    TextBlock Render(const std::string& text, const TextStyle& style, int maxWidth);
    // The largest size from maxPixels down to minPixels at which the text, wrapped to wrapWidth
    // (0: only at newlines), fits the box; minPixels when even that does not fit.
    int FitSize(const std::string& text, bool bold, int maxPixels, int minPixels, int wrapWidth, int boxWidth,
                int boxHeight);
    // One emoji (codepoint or sequence) at the font's own size; empty when it cannot be drawn.
    RgbaImage Emoji(const std::string& utf8);

private:
    TTF_Font* Font(int pixelSize, bool bold, int outline);
    // A font of this weight set to the size, for FitSize's trials.
    TTF_Font* Trial(int pixelSize, bool bold);
    TTF_Font* OpenFont(int pixelSize, bool bold);
    bool ttfStarted_ = false;
    std::vector<uint8_t> regular_, bold_;
    std::string regularPath_, emojiPath_;
    std::string fontIdentity_;
    TTF_Font* emoji_ = nullptr;
    // Open fonts by (size, bold, outline), least recently used first.
    using Key = std::tuple<int, bool, int>;
    std::map<Key, TTF_Font*> fonts_;
    std::list<Key> order_;
    // FitSize tries up to a dozen sizes a text; each open font holds its own shaping tables (some
    // 200 KB of Andika's), so the trials share one font a weight, resized, instead of one a size.
    struct TrialFont {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    TrialFont trials_[2];
};

}  // namespace engine
