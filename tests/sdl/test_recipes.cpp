// Sprite recipes and SVG files: malformed ones are reported with the file, the place and the
// problem; layers are placed, fitted and tinted as documented; the rasteriser draws SVG, emoji
// and recipes, and a placeholder (logged once) for anything missing or broken.
#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include <SDL_image.h>

#include "SdlTestSupport.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/AssetLog.h"
#include "engine/assets/SpriteRecipe.h"
#include "engine/assets/SvgInfo.h"
#include "engine/backend/sdl/SdlPictures.h"
#include "engine/backend/sdl/SdlText.h"

namespace {

using engine::AssetError;
using engine::ParseRecipe;
using engine::PixelBox;
using engine::RecipeLayer;
using engine::RgbaImage;
using engine::SpriteRecipe;

// One malformed recipe and the error it must raise. The place is compared whole, as a path into
// the JSON with layers counted from 0 ("/" is the recipe itself), while the problem need only
// occur somewhere in the message, so the wording around it may change.
struct BadRecipe {
    const char* json;
    const char* where;
    const char* problem;
};

TEST(RecipeParsing, NamesTheFileTheLayerAndWhatIsWrong) {
    // The fourth case has two faults, an empty layer list and an unknown field; expecting the
    // field pins which of them is reported. The seventh has a sound first layer, so a parser that
    // always blamed layer 0 would fail it.
    const BadRecipe cases[] = {
        {R"({"layers": [{"svg": "A"}]})", "/", "needs a \"size\""},
        {R"({"size": [0, 10], "layers": [{"svg": "A"}]})", "/", "above 0"},
        {R"({"size": [10, 10]})", "/", "non-empty \"layers\""},
        {R"({"size": [10, 10], "layers": [], "colour": 1})", "/", "unknown recipe field \"colour\""},
        {R"({"size": [10, 10], "layers": [{"svg": "A", "emoji": "x"}]})", "/layers/0", "exactly one"},
        {R"({"size": [10, 10], "layers": [{"tint": "#FFFFFF"}]})", "/layers/0", "exactly one"},
        {R"({"size": [10, 10], "layers": [{"svg": "A"}, {"svg": "B", "colour": "#FFF"}]})", "/layers/1", "unknown layer field \"colour\""},
        {R"({"size": [10, 10], "layers": [{"svg": "../outside"}]})", "/layers/0", "inside the assets folder"},
        {R"({"size": [10, 10], "layers": [{"text": "Key", "lang": "it"}]})", "/layers/0", "\"lang\" must be"},
        {R"({"size": [10, 10], "layers": [{"emoji": "x", "fontSize": 3}]})", "/layers/0", "belong to text layers"},
        {R"({"size": [10, 10], "layers": [{"svg": "A", "scale": 0}]})", "/layers/0", "\"scale\""},
        {R"({"size": [10, 10], "layers": [{"svg": "A", "size": [5, -1]}]})", "/layers/0", "\"size\""},
        {R"({"size": [10, 10], "layers": [{"emoji": "\u00e9\udbff"}]})", "/layers/0", "UTF-8"},
        {R"({"size": [10, 10], "layers": [{"svg": ""}]})", "/layers/0", "empty"},
        {R"([1, 2])", "/", "JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        nlohmann::json doc;
        try {
            doc = nlohmann::json::parse(c.json);
        } catch (...) {
            // An invalid surrogate is refused by the JSON parser itself; write the bytes instead.
            doc = {{"size", {10, 10}}, {"layers", {{{"emoji", std::string("\xC3\x28")}}}}};
        }
        // Getting past ParseRecipe is itself the failure. An exception of another type is not
        // caught here, so it ends the test instead of passing for a proper report.
        try {
            ParseRecipe(doc, "Sprites/Bad.recipe.json");
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.File(), "Sprites/Bad.recipe.json");
            EXPECT_EQ(e.Where(), c.where);
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST(RecipeParsing, ReadsEveryLayerField) {
    // "note" is accepted, though "colour" in the same position is refused by the test above. The
    // emoji layer shows that text beyond ASCII must reach the source field byte for byte.
    const auto doc = nlohmann::json::parse(R"({
      "size": [200, 100], "note": "for people",
      "layers": [
        {"svg": "Sprites/Badge", "tint": "#FF000080", "offset": [10, -5], "size": [50, 40], "scale": 1.5},
        {"png": "Sprites/Photo"},
        {"emoji": "🎲"},
        {"text": "Card.Title", "lang": "fr", "fontSize": 20, "bold": true}]})");
    const SpriteRecipe r = ParseRecipe(doc, "x");
    // Stops the test here on a wrong count, because the lines below index the layers without
    // checking.
    ASSERT_EQ(r.layers.size(), 4u);
    EXPECT_EQ(r.size, (engine::Vec2{200, 100}));
    const RecipeLayer& a = r.layers[0];
    EXPECT_EQ(a.kind, RecipeLayer::Kind::Svg);
    EXPECT_EQ(a.source, "Sprites/Badge");
    // The last two digits of the tint are alpha: 0x80 is 128, about 0.502. One step of a byte is
    // about 0.004, so the tolerance of 0.001 would not let 127 or 129 pass.
    EXPECT_NEAR(a.tint.a, 128 / 255.0f, 1e-3);
    EXPECT_EQ(a.offset, (engine::Vec2{10, -5}));
    EXPECT_EQ(a.size, (engine::Vec2{50, 40}));
    EXPECT_FLOAT_EQ(a.scale, 1.5f);
    EXPECT_EQ(r.layers[1].kind, RecipeLayer::Kind::Png);
    EXPECT_EQ(r.layers[2].kind, RecipeLayer::Kind::Emoji);
    EXPECT_EQ(r.layers[2].source, "🎲");
    const RecipeLayer& t = r.layers[3];
    EXPECT_EQ(t.kind, RecipeLayer::Kind::Text);
    EXPECT_EQ(t.language, "fr");
    EXPECT_FLOAT_EQ(t.fontSize, 20);
    EXPECT_TRUE(t.bold);
}

TEST(RecipeLayout, PlacesBoxesFromTheCanvasCentreWithYUp) {
    SpriteRecipe r;
    r.size = {100, 100};
    struct Case {
        engine::Vec2 size, offset;
        float scale;
        int outW, outH;
        PixelBox want;
    };
    // Third case traced: the box centre is at 50 + 20 = 70 across and, with y turned over, 50 - 30
    // = 20 down; taking off half of 40 x 20 gives the corner 50, 10. The last case multiplies that
    // box by 200 / 100 across and 50 / 100 down, which gives 100, 5, 80, 10.
    const Case cases[] = {
        {{0, 0}, {0, 0}, 1, 100, 100, {0, 0, 100, 100}},     // default: the whole canvas
        {{40, 20}, {0, 0}, 1, 100, 100, {30, 40, 40, 20}},   // centred
        {{40, 20}, {20, 30}, 1, 100, 100, {50, 10, 40, 20}}, // right and up (up is towards row 0)
        {{40, 20}, {0, 0}, 2, 100, 100, {10, 30, 80, 40}},   // scale grows about the centre
        {{40, 20}, {20, 30}, 1, 200, 50, {100, 5, 80, 10}},  // a wider output stretches units
    };
    for (const auto& c : cases) {
        RecipeLayer l;
        l.size = c.size;
        l.offset = c.offset;
        l.scale = c.scale;
        EXPECT_EQ(engine::PlaceLayer(r, l, c.outW, c.outH), c.want) << c.size.x << " " << c.offset.x << " " << c.outW;
    }
    // The height is the tighter limit: 20 / 128 is smaller than 40 / 136, so the width becomes 136
    // * 20 / 128 = 21.25, cut to 21. The 19 columns left over put the picture at 9, the odd one
    // going to the right.
    EXPECT_EQ(engine::FitInBox({0, 0, 40, 20}, 136, 128), (PixelBox{9, 0, 21, 20})) << "an emoji keeps its proportions";
    // With the last argument true a picture smaller than the box is not enlarged, just centred:
    // (40 - 10) / 2 = 15 and (20 - 6) / 2 = 7.
    EXPECT_EQ(engine::FitInBox({0, 0, 40, 20}, 10, 6, true), (PixelBox{15, 7, 10, 6})) << "small text keeps its size";
}

// A picture of one opaque colour. With alpha at 255 throughout, whatever transparency a composed
// result shows has come from a layer's tint.
RgbaImage Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    RgbaImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = r; p[1] = g; p[2] = b; p[3] = 255;
        }
    return img;
}

TEST(RecipeComposition, DrawsLayersInOrderFittedAndTinted) {
    SpriteRecipe r;
    r.size = {100, 100};
    RecipeLayer back;  // whole canvas, white, tinted red
    back.kind = RecipeLayer::Kind::Svg;
    back.source = "Back";
    back.tint = {1, 0, 0, 1};
    RecipeLayer front;  // a blue emoji-sized picture fitted into a 40 x 40 box up and right, half transparent
    front.kind = RecipeLayer::Kind::Emoji;
    front.source = "E";
    front.size = {40, 40};
    front.offset = {20, 20};
    front.tint = {1, 1, 1, 0.5f};
    r.layers = {back, front};
    std::vector<std::pair<int, int>> boxes;
    // The callback plays the part of the rasteriser: it is told the layer's box in output pixels
    // and hands back a picture. For the front layer it ignores the box and returns 136 x 128, so
    // the fitting has to be done by ComposeRecipe.
    const RgbaImage out = engine::ComposeRecipe(r, 200, 200, [&](const RecipeLayer& l, int bw, int bh, float) {
        boxes.emplace_back(bw, bh);
        return l.source == "Back" ? Solid(bw, bh, 255, 255, 255) : Solid(136, 128, 0, 0, 255);
    });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], (std::pair{200, 200}));
    // 40 units on a canvas of 100 drawn at 200 pixels make 80. The box asked for is square, not
    // yet narrowed to the proportions of the picture.
    EXPECT_EQ(boxes[1], (std::pair{80, 80}));
    auto px = [&](int x, int y) { const uint8_t* p = out.At(x, y); return std::array<int, 4>{p[0], p[1], p[2], p[3]}; };
    EXPECT_EQ(px(10, 190), (std::array<int, 4>{255, 0, 0, 255})) << "the tinted back layer";
    // Blue at half alpha over opaque red leaves about 255 / 2 in both channels; the tolerance of 2
    // allows for the rounding of 0.5 to a byte and of the blend.
    const auto mixed = px(140, 60);  // centre of the front box: (100 + 40, 100 - 40)
    EXPECT_NEAR(mixed[0], 128, 2);
    EXPECT_NEAR(mixed[2], 128, 2);
    // 136 x 128 fitted into 80 x 80 keeps its proportions: 80 wide, 75 high, centred.
    EXPECT_EQ(px(140, 21)[2], 0) << "above the fitted picture the back layer shows";
    // The box begins at row 60 - 40 = 20. The fitted height is 80 * 128 / 136 = 75, and half of
    // the 5 spare rows, rounded down, is 2, so row 22 is the first row of the picture.
    EXPECT_GT(px(140, 22)[2], 100);
}

TEST(RecipeText, ShowsTheKeyUntilATranslationTableIsInstalled) {
    RecipeLayer l;
    l.kind = RecipeLayer::Kind::Text;
    l.source = "Gallery.Hello";
    EXPECT_EQ(engine::RecipeText(l, "de"), "Gallery.Hello");
    engine::SetTranslationLookup([](const std::string& key, const std::string& lang) { return key + "@" + lang; });
    EXPECT_EQ(engine::RecipeText(l, "de"), "Gallery.Hello@de") << "the device's language by default";
    l.language = "fr";
    EXPECT_EQ(engine::RecipeText(l, "de"), "Gallery.Hello@fr") << "a layer's own language wins";
    // The lookup belongs to the whole process, not to a layer or this test. Left installed, it
    // would change the text that later tests in the same run draw, such as the key shown by the
    // badge recipe.
    engine::SetTranslationLookup({});
}

TEST(SvgCheck, FindsTheLineOfWhatIsBroken) {
    struct Case {
        const char* svg;
        bool ok;
        const char* problem;
    };
    const Case cases[] = {
        {"<svg viewBox='0 0 20 10'><rect width='2' height='2'/></svg>", true, ""},
        {"<?xml version='1.0'?>\n<!-- drawn by hand -->\n<svg width='30px' height='15'><g><circle r='1'/></g></svg>", true, ""},
        {"<svg viewBox='0 0 20 10'>\n<g>\n<rect/>\n</svg>", false, "line 4: </svg> closes <g> (opened on line 2)"},
        {"<svg viewBox='0 0 20 10'>\n<rect width=2/>\n</svg>", false, "line 2: the value of width in <rect> is not quoted"},
        {"<svg viewBox='0 0 20 10'>\n<g>\n", false, "line 2: <g> is never closed"},
        {"<rect/>", false, "not <svg>"},
        {"just text", false, "no <svg> element"},
        {"<svg><rect/></svg>", false, "no usable width, height or viewBox"},
        {"<svg viewBox='0 0 -5 10'></svg>", false, "viewBox"},
        {"<svg viewBox='0 0 20 10'></svg><svg/>", false, "after the <svg> element has ended"},
        {"<svg viewBox='0 0 20 10'><rect", false, "never finished"},
    };
    for (const auto& c : cases) {
        const engine::SvgInfo info = engine::InspectSvg(c.svg);
        EXPECT_EQ(info.ok, c.ok) << c.svg << " -> " << info.problem;
        if (!c.ok) {
            EXPECT_NE(info.problem.find(c.problem), std::string::npos) << c.svg << " -> " << info.problem;
        }
    }
    // Width and height are settled separately: 1in is 96 pixels, while 50% gives no length of its
    // own, so the height is taken from the viewBox. Falling back for both together would give 10 x
    // 40.
    EXPECT_EQ(engine::InspectSvg("<svg width='1in' height='50%' viewBox='0 0 10 40'/>").size, (engine::Vec2{96, 40}));
    // Lengths in print units become pixels at 96 a inch.
    const std::pair<const char*, engine::Vec2> units[] = {
        {"<svg width='72pt' height='25.4mm'/>", {96, 96}},
        {"<svg width='2.54cm' height='30px'/>", {96, 30}},
        {"<svg width='12' height=' 7.5 '/>", {12, 7.5f}},
    };
    // 72pt, 25.4mm and 2.54cm are each one inch, hence 96. The comparison has a tolerance because
    // such conversions need not land on exactly 96 in floating point.
    for (const auto& [svg, size] : units) {
        const engine::Vec2 got = engine::InspectSvg(svg).size;
        EXPECT_NEAR(got.x, size.x, 1e-3f) << svg;
        EXPECT_NEAR(got.y, size.y, 1e-3f) << svg;
    }
}

// A small assets folder with good and broken pictures.
class Rasteriser : public ::testing::Test {
protected:
    // Runs before each test. Problems are logged once per process, so the reports must be reset,
    // or a test that expects a message could find it already spent. The folder is named after the
    // test and emptied first; pictures kept there by an earlier run could otherwise be read back
    // instead of drawn.
    void SetUp() override {
        engine::ResetAssetReports();
        root_ = sdltest::TempFile("assets-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root_);
        Write("Sprites/Square.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 20'><rect width='40' height='20' fill='#FFFFFF'/></svg>");
        Write("Sprites/TopHalf.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 20'><rect width='40' height='10' fill='#FFFFFF'/></svg>");
        Write("Sprites/Broken.svg", "<svg viewBox='0 0 10 10'>\n<g>\n<rect/>\n</svg>\n");
        Write("Sprites/BadJson.recipe.json", "{\"size\": [10, 10],\n \"layers\": [\n");
        Write("Sprites/BadField.recipe.json", R"({"size": [10, 10], "layers": [{"svg": "Sprites/Square", "color": "#FF0000"}]})");
        // On this canvas of 100 x 100 the layers were laid out so that each has pixels no other
        // covers: the square in the middle half, the emoji reaching below it, the missing drawing
        // in the top right corner and the text at the top left.
        Write("Sprites/Badge.recipe.json", R"({"size": [100, 100], "layers": [
            {"svg": "Sprites/Square", "tint": "#30C040", "size": [100, 50]},
            {"emoji": "🎲", "size": [40, 40], "offset": [0, -25]},
            {"svg": "Sprites/Nowhere", "size": [10, 10], "offset": [45, 45]},
            {"text": "Card.Hi", "fontSize": 12, "size": [80, 16], "offset": [-10, 40], "tint": "#000000"}]})");
        resources_ = std::make_unique<engine::Resources>(root_);
        text_ = std::make_unique<engine::SdlText>();
        pictures_ = std::make_unique<engine::SdlPictures>(*resources_, *text_, root_ / "kept");
    }
    // Makes the parent folders first, since an ofstream does not create them. The temporary stream
    // is closed at the end of the statement, so the file is complete on return; an existing file
    // is replaced, which is how a test edits a drawing.
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel) << text;
    }
    static bool IsMagenta(const uint8_t* p) { return p[0] == 255 && p[1] == 0 && p[2] == 255 && p[3] == 255; }
    // Counts occurrences, moving on one character after each hit, so overlapping ones count too:
    // "aa" is found twice in "aaa".
    static size_t Count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t i = text.find(what); i != std::string::npos; i = text.find(what, i + 1)) ++n;
        return n;
    }
    std::filesystem::path root_;
    std::unique_ptr<engine::Resources> resources_;
    std::unique_ptr<engine::SdlText> text_;
    // Built from the two members above. Declared last, it is destroyed first, so it does not
    // outlive them; keep this order.
    std::unique_ptr<engine::SdlPictures> pictures_;
};

TEST_F(Rasteriser, DrawsAnSvgStretchedToTheSizeAsked) {
    ASSERT_EQ(pictures_->NaturalSize("Sprites/Square"), (engine::Vec2{40, 20}));
    const RgbaImage img = pictures_->Rasterize("Sprites/Square", 64, 64, "en");
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 64);
    // Keeping the proportions of 40 x 20 would fill just 32 of the 64 rows, 16 to 47 when centred.
    // Rows 2 and 61 are covered only if the drawing is stretched.
    EXPECT_EQ(img.At(32, 2)[3], 255) << "the drawing fills the stretched picture";
    EXPECT_EQ(img.At(32, 61)[0], 255);
}

TEST_F(Rasteriser, ABoxASliverOffTheDrawingsProportionsCutsTheSliverInsteadOfSofteningThePicture) {
    // 40 x 20 drawn in 80 x 39 comes out of the rasteriser 80 x 40: the last row is cut, so the
    // white half still ends on a hard edge at row 20. In 80 x 30 it is truly squeezed.
    struct Case {
        // Rows count from 0. At 80 x 39 the drawing is doubled, so its white 10 units fill rows 0
        // to 19; at 80 x 30 they become 10 * 30 / 20 = 15 rows, 0 to 14.
        int width, height, lastWhiteRow;
    };
    for (const Case c : {Case{80, 39, 19}, Case{80, 30, 14}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const RgbaImage img = pictures_->Rasterize("Sprites/TopHalf", c.width, c.height, "en");
        ASSERT_EQ(img.width, c.width);
        ASSERT_EQ(img.height, c.height);
        EXPECT_EQ(img.At(40, c.lastWhiteRow)[3], 255);
        // Demands alpha of exactly 0 right below the last white row. Resampling 40 rows into 39
        // would leave a partly transparent row at the edge.
        EXPECT_EQ(img.At(40, c.lastWhiteRow + 1)[3], 0);
        EXPECT_EQ(img.At(40, c.height - 1)[3], 0);
    }
}

TEST_F(Rasteriser, APictureAskedAgainIsTheSamePicturesUntouchedByWhatWasDoneToTheLastCopy) {
    // A picture drawn in several tints is rasterised once; each tint works on its own copy.
    RgbaImage first = pictures_->Rasterize("Sprites/Badge", 100, 100, "en");
    const std::vector<uint8_t> drawn = first.pixels;
    // Spoils the returned picture in place. If it shared its pixels with the one remembered
    // inside, the next call would return the halved values.
    for (auto& byte : first.pixels) byte = static_cast<uint8_t>(byte / 2);
    EXPECT_TRUE(pictures_->Rasterize("Sprites/Badge", 100, 100, "en").pixels == drawn);
    EXPECT_EQ(pictures_->Rasterize("Sprites/Badge", 50, 100, "en").width, 50) << "another size is another picture";
}

TEST_F(Rasteriser, ALargeDrawingMadeABandAtATimeIsTheWholePicture) {
    // The board's sky (a gradient, a sun and clouds over the whole screen), at its own shape and
    // stretched as a wider screen draws it: given no time after each band, every call makes one
    // band and goes on from it, and the bands put together are the drawing made in one piece (a
    // seam or a shift between bands would differ along whole rows).
    std::filesystem::create_directories(root_ / "Sprites/Board");
    const auto file = sdltest::AssetsDir() / "Sprites/Board/Sky.svg";
    std::filesystem::copy_file(file, root_ / "Sprites/Board/Sky.svg");
    std::ifstream in(file);
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1334, 750}, Case{1375, 750}, Case{2048, 1580}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Whole rows that fit into one band at this width. The wider the picture, the fewer rows a
        // band has.
        const int perBand = engine::SdlPictures::kBandPixels / c.width;
        std::optional<RgbaImage> banded;
        int calls = 0;
        // An empty result means that bands are still to come, and the unfinished picture is kept
        // inside pictures_ between calls. The limit of 100 turns a drawing that never finishes
        // into a failed assertion below instead of an endless loop.
        while (!banded && calls < 100) {
            banded = pictures_->RasterizeInBands("Sprites/Board/Sky", c.width, c.height, "en", false, [] { return false; });
            ++calls;
        }
        // Division rounded up, as the last band may be short: 750 rows at 100 a band would take
        // (750 + 99) / 100 = 8 calls.
        EXPECT_EQ(calls, (c.height + perBand - 1) / perBand);
        ASSERT_TRUE(banded);
        // In one piece: the whole drawing as a single band.
        const std::string one = engine::SvgBand(svg, 0, 750, c.width, c.height);
        ASSERT_FALSE(one.empty());
        // SDL reads straight from the string without copying it, so the string must stay alive
        // until the surface is made. The loader leaves the source open, hence the separate close.
        SDL_RWops* source = SDL_RWFromConstMem(one.data(), static_cast<int>(one.size()));
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, c.width, c.height);
        SDL_RWclose(source);
        ASSERT_TRUE(surface);
        ASSERT_EQ(surface->w, c.width);
        // The surface may come out taller than asked, because the loader works from the drawing's
        // proportions; the comparison covers just the rows asked for.
        ASSERT_GE(surface->h, c.height);
        int most = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                for (int k = 0; k < 4; ++k) {
                    // Rows are stepped by pitch, which is in bytes and may be more than width * 4.
                    // The channels are compared in the order in which they lie in memory.
                    const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
                    most = std::max(most, std::abs(p[k] - banded->At(x, y)[k]));
                }
        SDL_FreeSurface(surface);
        EXPECT_LE(most, 8) << "a channel may differ by rounding only";
    }
    // A small drawing is made at once, as Rasterize makes it.
    auto small = pictures_->RasterizeInBands("Sprites/Square", 64, 64, "en", false, [] { return false; });
    ASSERT_TRUE(small);
    EXPECT_TRUE(small->pixels == pictures_->Rasterize("Sprites/Square", 64, 64, "en").pixels);
}

TEST_F(Rasteriser, AnSvgDrawnInAnEarlierRunIsReadBackFromTheKeptPictures) {
    const RgbaImage drawn = pictures_->Rasterize("Sprites/Square", 64, 64, "en");
    std::vector<std::filesystem::path> kept;
    for (const auto& e : std::filesystem::directory_iterator(root_ / "kept")) kept.push_back(e.path());
    // One drawing at one size must leave one file. The steps below age and damage that file, so a
    // second one would make it unclear which was used.
    ASSERT_EQ(kept.size(), 1u);
    // A read marks the kept copy as used again: its time tells that a later run read it back.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(3);
    std::filesystem::last_write_time(kept[0], old);
    // A new object on the same folder acts as the next run of the game: pictures_ still has the
    // picture in memory and need not touch the disk.
    engine::SdlPictures later(*resources_, *text_, root_ / "kept");
    const RgbaImage read = later.Rasterize("Sprites/Square", 64, 64, "en");
    EXPECT_GT(std::filesystem::last_write_time(kept[0]), old) << "read back, not rasterised again";
    EXPECT_TRUE(read.pixels == drawn.pixels);
    // A kept copy damaged on the disk is drawn afresh instead of shown.
    {
        // Opening for both reading and writing keeps the contents, and one byte is overwritten at
        // the end, so the length stays the same and cannot give the damage away. The braces close
        // the file before it is read again.
        std::fstream f(kept[0], std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(-1, std::ios::end);
        f.put(static_cast<char>(7));
    }
    engine::SdlPictures damaged(*resources_, *text_, root_ / "kept");
    EXPECT_TRUE(damaged.Rasterize("Sprites/Square", 64, 64, "en").pixels == drawn.pixels);
    // An edited drawing is another picture.
    Write("Sprites/Square.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 20'><rect width='40' height='20' fill='#000000'/></svg>");
    engine::SdlPictures edited(*resources_, *text_, root_ / "kept");
    // Same name, size and language as the white copy kept on disk, so those alone must not decide
    // what is read back. Alpha is checked besides red because an empty picture would have a red of
    // 0 as well.
    EXPECT_EQ(edited.Rasterize("Sprites/Square", 64, 64, "en").At(63, 63)[3], 255);
    EXPECT_EQ(edited.Rasterize("Sprites/Square", 64, 64, "en").At(10, 10)[0], 0);
}

TEST_F(Rasteriser, MissingAndBrokenPicturesArePlaceholdersReportedOnce) {
    ::testing::internal::CaptureStderr();
    // Three rounds, so that the counts below tell a message logged once from one logged at every
    // request, while the placeholder must come back each time.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(IsMagenta(pictures_->Rasterize("Sprites/Gone", 16, 16, "en").At(0, 0)));
        EXPECT_TRUE(IsMagenta(pictures_->Rasterize("Sprites/Broken", 16, 16, "en").At(0, 0)));
        EXPECT_TRUE(IsMagenta(pictures_->Rasterize("Sprites/BadJson", 16, 16, "en").At(0, 0)));
        EXPECT_TRUE(IsMagenta(pictures_->Rasterize("Sprites/BadField", 16, 16, "en").At(0, 0)));
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(err, "Sprites/Gone is missing"), 1u) << err;
    EXPECT_EQ(Count(err, "Broken.svg: malformed SVG, line 4: </svg> closes <g>"), 1u) << err;
    EXPECT_EQ(Count(err, "BadJson.recipe.json: line 3: malformed JSON"), 1u) << err;
    // This file is sound JSON with a wrong field, so it is reported by the path of the layer; the
    // unfinished one above is reported by line.
    EXPECT_EQ(Count(err, "BadField.recipe.json: /layers/0: unknown layer field \"color\""), 1u) << err;
    EXPECT_FALSE(pictures_->NaturalSize("Sprites/Broken").has_value());
    EXPECT_TRUE(pictures_->IsPlaceholder("Sprites/Gone"));
}

TEST_F(Rasteriser, ComposesARecipeFromSvgEmojiAndAPlaceholderLayer) {
    if (!text_->HasEmojiFont()) GTEST_SKIP() << "no colour emoji font";
    ::testing::internal::CaptureStderr();
    const RgbaImage img = pictures_->Rasterize("Sprites/Badge", 200, 200, "en");
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(img.width, 200);
    // At 200 pixels a unit is 2 pixels: the square covers rows 50 to 149, and the emoji starts at
    // row 110, so row 80 shows the tint alone.
    const uint8_t* green = img.At(100, 80);  // upper half: the tinted square
    EXPECT_NEAR(green[0], 0x30, 3);
    EXPECT_NEAR(green[1], 0xC0, 3);
    EXPECT_NEAR(green[2], 0x40, 3);
    EXPECT_EQ(img.At(190, 40)[3], 0) << "the square is only the middle half high";
    // Lower part: the die emoji in its own colours, 80 x 80 pixels around (100, 150).
    int colourful = 0, opaque = 0;
    for (int y = 110; y < 190; ++y)
        for (int x = 60; x < 140; ++x) {
            const uint8_t* p = img.At(x, y);
            opaque += p[3] > 200;
            // Strong red with little green picks out the emoji: the square beneath has a red of
            // 0x30 and a green of 0xC0 and fails both tests.
            colourful += p[3] > 200 && (p[0] > 180 && p[1] < 110);
        }
    EXPECT_GT(opaque, 2000);
    EXPECT_GT(colourful, 20) << "the red pip";
    EXPECT_TRUE(IsMagenta(img.At(192, 2)) || IsMagenta(img.At(195, 5))) << "the missing layer shows as a placeholder";
    // The text layer shows its key (no translation table yet) in black, in its box near the top.
    int ink = 0;
    // The text box: its centre is at 100 - 20 = 80 across and 100 - 80 = 20 down, and 80 x 16
    // units are 160 x 32 pixels, which gives columns 0 to 159 and rows 4 to 35.
    for (int y = 4; y < 36; ++y)
        for (int x = 0; x < 160; ++x) ink += img.At(x, y)[3] > 128 && img.At(x, y)[0] < 60;
    EXPECT_GT(ink, 40) << "the text layer";
    EXPECT_NE(err.find("Sprites/Nowhere is missing"), std::string::npos) << err;
}

}  // namespace
