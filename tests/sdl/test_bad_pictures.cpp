// Pictures that cannot be drawn sensibly (extreme proportions, impossible layers, a PNG that
// declares gigapixels, lengths that are no number) are placeholders reported once with their
// path, before anything reaches the rasteriser.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "SdlTestSupport.h"
#include "engine/assets/AssetLog.h"
#include "engine/backend/sdl/SdlPictures.h"
#include "engine/backend/sdl/SdlText.h"

namespace {

class BadPictures : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetAssetReports();
        root_ = sdltest::TempFile("bad-pictures");
        std::filesystem::remove_all(root_);
        Write("Sprites/Tall.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='1' height='1000000'><rect width='1' height='1000000'/></svg>");
        Write("Sprites/TallToo.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1 1000000'/>");
        Write("Sprites/Nan.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='nan' height='10'/>");
        Write("Sprites/Huge.recipe.json", R"({"size": [100, 100], "layers": [{"svg": "Sprites/Nan", "scale": 1e6}]})");
        Write("Sprites/TallLayer.recipe.json", R"({"size": [100, 100], "layers": [{"svg": "Sprites/TallToo"}]})");
        // A PNG header declaring 100,000 x 100,000 pixels (40 GB once decoded).
        std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0\0\0\0\0", 33);
        Write("Sprites/Giga.png", png);
        // A chunk running past the end of the file: decoded, it would be read again forever.
        std::ifstream cut(GRANDSET_SOURCE_DIR "/fuzz/corpus/png_reading/timeout-cut-short-warns-forever", std::ios::binary);
        Write("Sprites/Cut.png", std::string(std::istreambuf_iterator<char>(cut), {}));
        // Another format under a PNG's name is not decoded as that format.
        Write("Sprites/Disguised.png", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10'/></svg>");
        resources_ = std::make_unique<engine::Resources>(root_);
        text_ = std::make_unique<engine::SdlText>();
        pictures_ = std::make_unique<engine::SdlPictures>(*resources_, *text_);
    }
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    std::filesystem::path root_;
    std::unique_ptr<engine::Resources> resources_;
    std::unique_ptr<engine::SdlText> text_;
    std::unique_ptr<engine::SdlPictures> pictures_;
};

TEST_F(BadPictures, ArePlaceholdersReportedOnceWithTheirPath) {
    struct Case {
        const char* path;
        const char* report;
    };
    const Case cases[] = {
        {"Sprites/Tall", "Tall.svg: cannot be drawn at 120 x 80 pixels: its proportions (1 x 1000000)"},
        {"Sprites/Nan", "Nan.svg: malformed SVG, line 1: the width \"nan\" is not a length"},
        {"Sprites/Huge", "Huge.recipe.json: /layers/0: the layer's box (\"size\" x \"scale\") must stay within 4 times"},
        {"Sprites/TallLayer", "TallToo.svg: cannot be drawn at 1 x 80 pixels"},
        {"Sprites/Giga", "Giga.png: cannot read the PNG: it declares 100000 x 100000 pixels"},
        {"Sprites/Disguised", "Disguised.png: cannot read the PNG: it is not a PNG file"},
        {"Sprites/Cut", "Cut.png: cannot read the PNG: it is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ::testing::internal::CaptureStderr();
        engine::RgbaImage img;
        for (int i = 0; i < 3; ++i) img = pictures_->Rasterize(c.path, 120, 80, "en");
        const std::string err = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(img.width, 120);
        ASSERT_EQ(img.height, 80);
        const uint8_t* p = img.At(img.width / 2 - 1, 0);  // the checkerboard, or the recipe's placeholder layer
        EXPECT_TRUE(p[0] == 255 && p[1] == 0 && p[2] == 255) << err;
        const size_t at = err.find(c.report);
        EXPECT_NE(at, std::string::npos) << err;
        EXPECT_EQ(err.find(c.report, at + 1), std::string::npos) << "reported more than once: " << err;
    }
}

// A damaged font may declare lines of any height: the text is not drawn, and that is said once.
TEST_F(BadPictures, AFontMakingATextBlockNoPictureCouldBeIsReportedOnceAndNotDrawn) {
    std::filesystem::create_directories(root_ / "Fonts");
    std::filesystem::copy_file(GRANDSET_SOURCE_DIR "/fuzz/corpus/font_reading/oom-huge-text-block.ttf", root_ / "Fonts" / "Andika-Regular.ttf");
    engine::SdlText text(root_.string());
    ASSERT_TRUE(text.HasTextFont());
    ::testing::internal::CaptureStderr();
    engine::TextStyle style;
    style.pixelSize = 20;
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(text.Render("Grandset Junior: 3 $", style, 160).image.Empty());
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string says = "Andika-Regular.ttf makes a text block of ";
    EXPECT_NE(err.find(says), std::string::npos) << err;
    EXPECT_EQ(err.find(says, err.find(says) + 1), std::string::npos) << err;
}

}  // namespace
