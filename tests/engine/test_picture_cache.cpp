// Rasterised pictures kept on disk: found again only for the same drawing, size and rasteriser;
// damaged files are ignored; past the budget the least recently used go.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>

#include "engine/assets/PictureCache.h"

namespace fs = std::filesystem;
using engine::PictureCache;
using engine::RgbaImage;

namespace {

// Tries the picture cache from both sides: through its own calls, and by cutting, ageing, removing
// or replacing the files it leaves on disk. Each test has a folder to itself, and many store
// through one cache object and look through another built on the same folder, so a hit must have
// come by way of the disk. Patterned pictures with different seeds tell one result from another.
// File times stand for how recently a picture was used, which is why tests set them back by hand
// and then see which files change or go.
class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test runs going on side by side out of each
        // other's folder. Clearing it first matters because a process id can come round again
        // after a run that never reached TearDown.
        dir_ = fs::temp_directory_path() / ("grandset-picture-cache-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The error code form does not throw, so a folder that was never made, or cannot be
        // removed, does not fail the test.
        fs::remove_all(dir_, ec);
    }
    static RgbaImage Picture(int w, int h, uint8_t seed) {
        RgbaImage img(w, h);
        // Each byte is 7 more than the one before, modulo 256: seed 1 gives 1, 8, 15 and so on.
        // Neighbouring bytes therefore always differ, and two pictures of one size with different
        // seeds differ in every byte.
        for (size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = static_cast<uint8_t>(i * 7 + seed);
        return img;
    }
    size_t Files() const {
        size_t n = 0;
        std::error_code ec;
        // With the error code, a missing folder gives an empty walk and a count of 0. Only the
        // .rgba extension counts, so read lists and half-written files are left out.
        for (const auto& e : fs::directory_iterator(dir_, ec)) n += e.path().extension() == ".rgba";
        return n;
    }
    // Takes whichever entry the walk gives first, so the folder must exist and hold exactly one
    // entry when this is called.
    fs::path OnlyFile() const { return fs::directory_iterator(dir_)->path(); }
    static void Overwrite(const fs::path& file, std::streamoff at, const std::string& bytes) {
        // Opening for both reading and writing keeps the old contents; opening for writing alone
        // would empty the file. Bytes written inside the file replace what was there and leave its
        // length as it was.
        std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(at);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    fs::path dir_;
};

// The most resident memory the process has had so far, in kB, from Linux's /proc. It never falls
// as memory is freed, so the difference of two readings shows even a buffer that was made and
// dropped in between. Without that line the answer is 0.
long PeakKb() {
    std::ifstream status("/proc/self/status");
    // Six characters skip "VmHWM:"; stol then passes over the blanks and stops at the unit after
    // the number.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

TEST_F(PictureCacheTest, APictureIsFoundAgainOnlyForTheSameDrawingSizeAndRasteriser) {
    const RgbaImage sky = Picture(30, 20, 1);
    PictureCache(dir_, "raster 1").Store("<svg>sky</svg>", sky);
    const PictureCache again(dir_, "raster 1");
    const auto found = again.Find("<svg>sky</svg>", 30, 20);
    ASSERT_TRUE(found.has_value()) << "another run finds it";
    EXPECT_TRUE(found->pixels == sky.pixels);
    EXPECT_FALSE(again.Find("<svg>sky!</svg>", 30, 20)) << "an edited drawing";
    EXPECT_FALSE(again.Find("<svg>sky</svg>", 30, 21)) << "another size";
    EXPECT_FALSE(PictureCache(dir_, "raster 2").Find("<svg>sky</svg>", 30, 20)) << "another rasteriser";
    // An empty folder path turns the cache off: the lookup is a plain miss, not an error.
    EXPECT_FALSE(PictureCache({}, "raster 1").Find("<svg>sky</svg>", 30, 20)) << "no folder keeps nothing";
}

TEST_F(PictureCacheTest, APictureKeptCutDownComesBackWithItsNote) {
    const RgbaImage cut = Picture(12, 5, 2);
    // 30 x 20 is the size the picture is asked for, while the pixels kept are only 12 x 5. The
    // note is the caller's own text and comes back unchanged.
    PictureCache(dir_, "texture 1").StoreNoted("<svg>cloud</svg>", 30, 20, cut, "3 4 30 20");
    const PictureCache again(dir_, "texture 1");
    const auto found = again.FindNoted("<svg>cloud</svg>", 30, 20);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->note, "3 4 30 20");
    EXPECT_EQ(found->image.width, 12);
    EXPECT_TRUE(found->image.pixels == cut.pixels);
    EXPECT_FALSE(again.Find("<svg>cloud</svg>", 30, 20)) << "not a whole 30 x 20 picture";
    EXPECT_FALSE(again.FindNoted("<svg>cloud</svg>", 12, 5)) << "kept under the size it was asked for";
}

TEST_F(PictureCacheTest, ADamagedFileIsIgnoredAndReplaced) {
    PictureCache cache(dir_, "raster 1");
    const RgbaImage card = Picture(8, 8, 3);
    // Must be read before the first damaged file is looked up, or the growth measured after the
    // loop would leave some of the rounds out.
    const long peakBefore = PeakKb();
    for (const std::string damage : {"cut", "longer", "foreign", "pixels", "huge header"}) {
        SCOPED_TRACE(damage);
        // Each round stores over what the last round damaged, and the count of one file shows that
        // the same name is used again. As one cache object both stores and finds, the misses also
        // show that Find goes to the file, not to a copy kept since Store.
        cache.Store("<svg>card</svg>", card);
        ASSERT_EQ(Files(), 1u);
        const fs::path file = OnlyFile();
        if (damage == "cut") fs::resize_file(file, fs::file_size(file) - 1);
        if (damage == "longer") std::ofstream(file, std::ios::binary | std::ios::app) << "x";
        if (damage == "foreign") std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(300, 'z');
        // Length and header stay right here, so only a check of the contents can notice. The 8 x 8
        // picture has 256 bytes of pixels, and 16 bytes starting 100 from the end fall among them.
        // Neighbouring pixel bytes differ, so sixteen equal ones are sure to change something.
        if (damage == "pixels") Overwrite(file, static_cast<std::streamoff>(fs::file_size(file)) - 100, std::string(16, '\x5a'));
        if (damage == "huge header") {
            const uint32_t side = 8192;
            std::string sides(8, '\0');
            std::memcpy(sides.data(), &side, 4);
            std::memcpy(sides.data() + 4, &side, 4);
            // Puts both sides, as two 32-bit numbers, from byte 4 on. A change to the layout of
            // the file's header has to be followed here.
            Overwrite(file, 4, sides);
        }
        EXPECT_FALSE(cache.Find("<svg>card</svg>", 8, 8));
    }
    // 8192 x 8192 pixels would be 256 MiB, made before the file was found short.
    EXPECT_LT(PeakKb() - peakBefore, 64 * 1024) << "a header declaring more than its file holds is refused first";
    cache.Store("<svg>card</svg>", card);
    EXPECT_TRUE(cache.Find("<svg>card</svg>", 8, 8)) << "stored again over the damaged one";
}

TEST_F(PictureCacheTest, PastItsBudgetTheLeastRecentlyUsedPicturesGo) {
    // Each picture is 1,064 bytes on disk; four fit in the budget, not five.
    PictureCache cache(dir_, "raster 1", 4500);
    const RgbaImage p = Picture(16, 16, 5);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* drawing : {"a", "b", "c", "d"}) {
        cache.Store(drawing, p);
        // Sets every file to the same age after each store, so the order of storing no longer
        // counts and only a later use can make one newer.
        for (const auto& e : fs::directory_iterator(dir_)) fs::last_write_time(e.path(), old);
    }
    ASSERT_TRUE(cache.Find("a", 16, 16)) << "used again: now the most recent";
    // The fifth picture brings the folder to 5,320 bytes against 4,500. Dropping one would be
    // enough, yet at most three may remain: trimming goes on to somewhere below the budget. Of b,
    // c and d, all equally old, the test does not say which go.
    cache.Store("e", p);
    EXPECT_TRUE(cache.Find("a", 16, 16));
    EXPECT_TRUE(cache.Find("e", 16, 16));
    EXPECT_LE(Files(), 3u);
    EXPECT_GE(Files(), 2u);
}

TEST_F(PictureCacheTest, AStartTakesFromMemoryWhatTheLastStartsFirstFrameFoundOrStored) {
    const RgbaImage sky = Picture(30, 20, 1), cloud = Picture(12, 5, 2), sun = Picture(8, 8, 3);
    PictureCache(dir_, "texture 1").StoreNoted("sky", 30, 20, sky, "sky note");
    PictureCache(dir_, "texture 1").StoreNoted("sun", 8, 8, sun, "");
    {
        PictureCache last(dir_, "texture 1");
        // Listing starts here and ends with SaveReadList. Both pictures found and pictures stored
        // in between are listed, while the miss on "rain" adds nothing that could be read ahead.
        last.NoteReads("first-frame");
        ASSERT_TRUE(last.FindNoted("sky", 30, 20));
        last.StoreNoted("cloud", 30, 20, cloud, "cut");  // made by that frame: found next time
        EXPECT_FALSE(last.FindNoted("rain", 30, 20));
        last.SaveReadList();
        EXPECT_TRUE(last.FindNoted("sun", 8, 8)) << "read after the list was saved: not listed";
    }
    PictureCache next(dir_, "texture 1");
    next.ReadAhead("first-frame");
    // With the picture files gone and the list left alone, a hit below can only come from what
    // ReadAhead took into memory.
    for (const auto& e : fs::directory_iterator(dir_))
        if (e.path().extension() == ".rgba") fs::remove(e.path());
    const auto foundSky = next.FindNoted("sky", 30, 20);
    ASSERT_TRUE(foundSky) << "read ahead, before its file went";
    EXPECT_TRUE(foundSky->image.pixels == sky.pixels);
    EXPECT_EQ(foundSky->note, "sky note");
    const auto foundCloud = next.FindNoted("cloud", 30, 20);
    ASSERT_TRUE(foundCloud);
    EXPECT_TRUE(foundCloud->image.pixels == cloud.pixels);
    EXPECT_FALSE(next.FindNoted("sky", 30, 20)) << "handed out once";
    EXPECT_FALSE(next.FindNoted("sun", 8, 8)) << "not listed, so not read ahead";
    EXPECT_FALSE(next.FindNoted("cloud", 12, 5)) << "read ahead, still only for the size it was asked for";
}

TEST_F(PictureCacheTest, AListNamingFilesOutsideTheFolderOrNoKeptFileReadsNothingAhead) {
    const RgbaImage sky = Picture(30, 20, 1);
    PictureCache(dir_, "texture 1").StoreNoted("sky", 30, 20, sky, "");
    // Taken while the picture is still the only entry; the inner folder and the list made next
    // would make the answer uncertain.
    const fs::path file = OnlyFile();
    const std::string kept = file.filename().string();
    fs::create_directories(dir_ / "inner");
    // A sound copy under the right name, so that following "inner/" in the list would really give
    // the picture and fail the test.
    fs::copy_file(file, dir_ / "inner" / kept);
    std::ofstream(dir_ / "first-frame.list") << "inner/" << kept << "\n../" << kept << "\n/etc/passwd\n" << std::string(5000, 'a')
                                             << "\n\n";
    PictureCache next(dir_, "texture 1");
    next.ReadAhead("first-frame");
    next.ReadAhead("../first-frame");
    // Removes the proper file too, which leaves memory as the only place a hit could come from.
    fs::remove(dir_ / kept);
    EXPECT_FALSE(next.FindNoted("sky", 30, 20));
}

// Whatever else sits at a kept file's or a list's name (a FIFO, a folder, a link to a file
// elsewhere) is passed over without waiting, and nothing outside the folder is read or touched.
TEST_F(PictureCacheTest, OnlyRegularFilesOfTheFolderAreReadAndNothingOutsideItIsTouched) {
    const RgbaImage sky = Picture(30, 20, 1);
    // Outside the cache's folder but still under the test's own, so TearDown clears it as well.
    const fs::path outside = dir_ / "outside";
    PictureCache(outside, "texture 1").StoreNoted("sky", 30, 20, sky, "");
    const fs::path elsewhere = fs::directory_iterator(outside)->path();
    // The file's name does not depend on the folder, so this is also the name the other cache will
    // look for.
    const std::string kept = elsewhere.filename().string();
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(5);
    fs::last_write_time(elsewhere, old);
    const fs::path cache = dir_ / "cache";
    fs::create_directories(cache);
    // Empties the cache folder, lets setUp plant one odd entry, then reads ahead and looks up on
    // another thread, expecting a miss. The thread lets a blocked read be reported instead of
    // hanging the whole run. Removing a link leaves the file it leads to in place.
    auto readsAhead = [&](const std::function<void()> setUp, const char* what) {
        SCOPED_TRACE(what);
        for (const auto& e : fs::directory_iterator(cache)) fs::remove_all(e.path());
        setUp();
        PictureCache next(cache, "texture 1");
        // A reader stuck in open() is let go by opening the FIFO's other end, and fails.
        auto reading = std::async(std::launch::async, [&] {
            next.ReadAhead("first-frame");
            return next.FindNoted("sky", 30, 20).has_value();
        });
        if (reading.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            ADD_FAILURE() << "blocked reading the cache";
            // The future's get would wait for ever on a stuck reader, so it is freed first. A
            // non-blocking open for writing succeeds on a FIFO only when a reader is there, and
            // closing it again gives that reader the end of the file. It repeats because the
            // reader may get past the list and stick at the picture.
            do {
                for (const char* name : {"first-frame.list", kept.c_str()})
                    if (const int fd = ::open((cache / name).c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
            } while (reading.wait_for(std::chrono::milliseconds(100)) == std::future_status::timeout);
        }
        EXPECT_FALSE(reading.get());
    };
    auto list = [&] { std::ofstream(cache / "first-frame.list") << kept << "\n"; };
    readsAhead([&] { ::mkfifo((cache / "first-frame.list").c_str(), 0600); }, "the list is a FIFO");
    readsAhead([&] { list(); ::mkfifo((cache / kept).c_str(), 0600); }, "a listed file is a FIFO");
    readsAhead([&] { list(); fs::create_directory(cache / kept); }, "a listed file is a folder");
    // The link leads to a sound picture of the right name, so following it would give a hit.
    readsAhead([&] { list(); fs::create_symlink(elsewhere, cache / kept); }, "a listed file links outside");
    // No list this time: the lookup itself meets the link, not the reading ahead.
    readsAhead([&] { fs::create_symlink(elsewhere, cache / kept); }, "a kept file links outside");
    EXPECT_EQ(fs::last_write_time(elsewhere), old) << "the file a link leads to is never touched";

    // A link waiting at the name a picture is written under first is not written through.
    for (const auto& e : fs::directory_iterator(cache)) fs::remove_all(e.path());
    const std::string before = [&] { std::ifstream in(elsewhere, std::ios::binary); return std::string(std::istreambuf_iterator<char>(in), {}); }();
    // This is the temporary name the cache uses for this process, so the link lies exactly where
    // the next store begins writing. The two must be changed together.
    fs::create_symlink(elsewhere, cache / (kept + ".part" + std::to_string(::getpid())));
    // Seed 9 instead of 1 makes the pixels differ from those outside; with the same picture,
    // writing through the link would leave equal bytes and go unseen.
    PictureCache(cache, "texture 1").StoreNoted("sky", 30, 20, Picture(30, 20, 9), "");
    std::ifstream in(elsewhere, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
    EXPECT_TRUE(PictureCache(cache, "texture 1").FindNoted("sky", 30, 20)) << "stored in the folder itself";
}

}  // namespace
