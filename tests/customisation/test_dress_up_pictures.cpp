// The dress-up pictures as the rasteriser draws them: every option picture and every base keeps
// inside the round frame of the preview, and every option's thumbnail shows something on its
// white card (a white trim or a white cheese alone does not).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/RgbaImage.h"
#include "engine/backend/sdl/SdlPictures.h"
#include "engine/backend/sdl/SdlText.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(GRANDSET_SOURCE_DIR) / "assets";
const std::string kDressUp = "Sprites/UIElements/CustomizationEvents/";

// Resource paths (without extension) of every SVG under one folder of the dress-up pictures.
std::vector<std::string> Pictures(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / (kDressUp + folder))) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        std::string rel = fs::relative(entry.path(), kAssets).replace_extension().string();
        out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

class DressUpPictures : public ::testing::Test {
protected:
    engine::Resources resources_{kAssets};
    engine::SdlText text_;
    engine::SdlPictures pictures_{resources_, text_};
};

TEST_F(DressUpPictures, KeepInsideThePreviewsRoundFrame) {
    // The preview (380 units) stands 8 units above the centre of its stage (420 units), whose
    // ring's outer edge is 95 of the stage picture's 200; in the pictures' 200-unit canvas:
    const float scale = 200.0f / 380.0f;
    const float cx = 100, cy = 100 + 8 * scale, radius = 95 * (420.0f / 200.0f) * scale;
    const int side = 200;
    int checked = 0;
    for (const char* folder : {"Customization", "Bases"}) {
        for (const std::string& path : Pictures(folder)) {
            const engine::RgbaImage image = pictures_.Rasterize(path, side, side, "en", false);
            ASSERT_EQ(image.width, side) << path;
            int outside = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
                    outside += image.At(x, y)[3] > 100 && dx * dx + dy * dy > radius * radius;
                }
            EXPECT_LE(outside, 4) << path << ": " << outside << " pixels spill over the round frame";
            ++checked;
        }
    }
    EXPECT_GT(checked, 200) << "the option pictures are found";
}

TEST_F(DressUpPictures, EveryThumbnailShowsSomethingOnItsWhiteCard) {
    // Drawn as the option list does: kept in proportion within a 160 x 90 box.
    const std::vector<std::string> icons = Pictures("Icons");
    ASSERT_GT(icons.size(), 200u);
    for (const std::string& path : icons) {
        const auto natural = pictures_.NaturalSize(path);
        ASSERT_TRUE(natural.has_value()) << path;
        const float fit = std::min(160.0f / natural->x, 90.0f / natural->y);
        const int w = std::max(1, static_cast<int>(natural->x * fit)), h = std::max(1, static_cast<int>(natural->y * fit));
        const engine::RgbaImage image = pictures_.Rasterize(path, w, h, "en", false);
        int seen = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const uint8_t* p = image.At(x, y);
                const int most = std::max({p[0], p[1], p[2]}), least = std::min({p[0], p[1], p[2]});
                // Coloured or darker than the card: something a child can see on white.
                seen += p[3] > 128 && (most - least > 40 || most < 200);
            }
        EXPECT_GE(seen, w * h * 15 / 1000) << path << ": the thumbnail is nearly blank on its white card";
    }
}

}  // namespace
