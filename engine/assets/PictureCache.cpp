/*
 * Keeps pictures as files, each named by a hash of maker and drawing plus the size asked for. Find
 * and Store are the strict forms of FindNoted and StoreNoted, which do the work: ReadFile checks
 * what a file says about itself, FindNoted whether it belongs to this drawing, and
 * KeepWithinBudget makes room before a write. For a quick start the calls go ReadAhead, NoteReads,
 * the finds and stores of the first frame, then SaveReadList, which also drops what was read ahead
 * and not used.
 */
#include "engine/assets/PictureCache.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/platform/linux/Files.h"

namespace engine {

namespace {

// Header goes to disk as raw bytes, so a change to its fields or to the hashes needs another tag
// here; ReadFile refuses files with a different one.
constexpr char kMagic[4] = {'G', 'P', 'C', '3'};
constexpr uint32_t kMaxNote = 4096;
constexpr size_t kMaxListed = 4096;

// What a kept file is called: 16 hexadecimal digits, '-', its size and ".rgba".
bool IsKeptFileName(std::string_view name) {
    if (name.size() < 16 + 5 + 5 || name.size() > 64 || name.substr(name.size() - 5) != ".rgba" || name[16] != '-') return false;
    for (size_t i = 0; i < 16; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    // With the checks above, this leaves no '/' or '..' in an accepted name, so a line of a list
    // cannot lead ReadAhead out of the folder.
    for (size_t i = 17; i + 5 < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])) && name[i] != 'x') return false;
    return true;
}

// Takes the running hash as h, so calls can be chained: hashing "ab" and then "c" gives the same
// as hashing "abc". The multiplication is meant to wrap.
uint64_t Fnv1a(uint64_t h, std::string_view bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// Fills from the right and keeps leading zeros, so 255 becomes 00000000000000ff; IsKeptFileName
// relies on the fixed 16 digits.
std::string Hex(uint64_t v) {
    static const char digits[] = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 15];
    return s;
}

// Starts from another value than FileFor and takes the two texts in the other order, so two
// drawings that share a file name are still told apart here.
uint64_t Check(const std::string& maker, std::string_view drawing) { return Fnv1a(Fnv1a(0x84222325cbf29ce4ull, drawing), maker); }

// A checksum of a file's note and pixels, so a damaged disk block is drawn afresh instead of
// shown. Four independent lanes of eight bytes keep it near the speed of memory: a warm start
// checks every picture of its first frame.
uint64_t PixelCheck(std::string_view note, const std::vector<uint8_t>& pixels) {
    constexpr uint64_t kPrime = 0x9E3779B97F4A7C15ull;
    uint64_t lanes[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
    const uint8_t* p = pixels.data();
    const size_t n = pixels.size();
    size_t i = 0;
    // Whole blocks of 32 bytes go through the lanes and the rest through Fnv1a below: of 100
    // bytes, 96 take three rounds and 4 are left over.
    for (; i + 32 <= n; i += 32)
        for (size_t k = 0; k < 4; ++k) {
            uint64_t w;
            // Copied because the pixel bytes need not be aligned for a 64-bit read.
            std::memcpy(&w, p + i + k * 8, 8);
            lanes[k] = (lanes[k] ^ w) * kPrime;
        }
    uint64_t h = Fnv1a(0xcbf29ce484222325ull, note);
    h = Fnv1a(h, std::string_view(reinterpret_cast<const char*>(p + i), n - i));
    for (uint64_t lane : lanes) h = (h ^ (lane ^ (lane >> 29))) * kPrime;
    return h ^ (h >> 32) ^ n;
}

// Writes a new file under a temporary name beside `file` and renames it over `file`, so a
// reader never sees half of one; never through a link someone left at the temporary name.
template <typename WriteParts>
bool WriteWhole(const std::filesystem::path& file, WriteParts write) {
    std::filesystem::path partial = file;
    // The process number keeps two running copies of the program off each other's file.
    // KeepWithinBudget knows leftovers by this ".part" extension.
    partial += ".part" + std::to_string(::getpid());
    std::error_code ec;
    std::filesystem::remove(partial, ec);
    const int fd = os::CreateNewFile(partial, 0644);
    if (fd < 0) return false;
    const bool written = write(fd);
    // close comes first in the test, so the descriptor is released even when writing failed. A
    // failing close counts as a failed write, since some errors show up only there.
    if (::close(fd) != 0 || !written) {
        std::filesystem::remove(partial, ec);
        return false;
    }
    std::filesystem::rename(partial, file, ec);
    if (ec) std::filesystem::remove(partial, ec);
    return !ec;
}

}  // namespace

PictureCache::PictureCache(std::filesystem::path folder, std::string maker, size_t budgetBytes)
    : folder_(std::move(folder)), maker_(std::move(maker)), budget_(budgetBytes) {}

std::filesystem::path PictureCache::DefaultFolder(const std::string& program) {
    std::filesystem::path base;
    // Only absolute paths count. A relative XDG_CACHE_HOME is passed over for HOME, so
    // HOME=/home/u and program "quiz" give /home/u/.cache/quiz/pictures.
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x == '/') base = x;
    else if (const char* h = std::getenv("HOME"); h && *h == '/') base = std::filesystem::path(h) / ".cache";
    else return {};
    return base / program / "pictures";
}

// The size in the name is the one asked for, not that of the pixels, so a picture cut down or
// asked for as 0 x 0 is found under the same request.
std::filesystem::path PictureCache::FileFor(std::string_view drawing, int width, int height) const {
    const uint64_t key = Fnv1a(Fnv1a(0xcbf29ce484222325ull, maker_), drawing);
    return folder_ / (Hex(key) + "-" + std::to_string(width) + "x" + std::to_string(height) + ".rgba");
}

std::optional<RgbaImage> PictureCache::Find(std::string_view drawing, int width, int height) const {
    auto kept = FindNoted(drawing, width, height);
    // A picture with a note or of another size may have been cut down by StoreNoted under this
    // same name, so it is not handed out as a full one.
    if (!kept || kept->image.width != width || kept->image.height != height || !kept->note.empty()) return std::nullopt;
    return std::move(kept->image);
}

void PictureCache::Store(std::string_view drawing, const RgbaImage& image) {
    StoreNoted(drawing, image.width, image.height, image, {});
}

std::optional<PictureCache::Read> PictureCache::ReadFile(const std::filesystem::path& file) {
    // Only a regular file of the folder itself: a FIFO or a device would block the start, and a
    // link could lead anywhere.
    os::RegularFile in(file, false);
    Read r;
    Header& h = r.header;
    if (!in.Ok() || in.Read(&h, sizeof h) != sizeof h) return std::nullopt;
    // These limits come before anything is allocated, so a damaged header cannot ask for a huge
    // note or picture.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.width > static_cast<uint32_t>(kMaxPictureSide) ||
        h.height > static_cast<uint32_t>(kMaxPictureSide) || h.width == 0 || h.height == 0 || h.noteLength > kMaxNote)
        return std::nullopt;
    // The header's sizes must add up to the file's length before anything is made of them.
    const uint64_t pixelBytes = uint64_t{h.width} * h.height * 4;
    // A 2 x 3 picture with a note of 5 bytes must be 40 + 5 + 24 = 69 bytes long. The product is
    // taken in 64 bits so it cannot wrap.
    if (in.Size() != sizeof h + h.noteLength + pixelBytes) return std::nullopt;
    r.note.assign(h.noteLength, '\0');
    r.image = RgbaImage(static_cast<int>(h.width), static_cast<int>(h.height));
    if (in.Read(r.note.data(), r.note.size()) != r.note.size() ||
        in.Read(r.image.pixels.data(), r.image.pixels.size()) != r.image.pixels.size())
        return std::nullopt;
    if (PixelCheck(r.note, r.image.pixels) != h.pixels) return std::nullopt;
    // Used again: the last to go when the folder is over its budget.
    in.Touch();
    return r;
}

std::optional<PictureCache::Noted> PictureCache::FindNoted(std::string_view drawing, int width, int height) const {
    if (folder_.empty() || width < 0 || height < 0 || width > kMaxPictureSide || height > kMaxPictureSide) return std::nullopt;
    // The size asked for is an upper bound, as the kept picture may be cut down; a side of 0
    // leaves only the general limit.
    const int mostWidth = width > 0 ? width : kMaxPictureSide, mostHeight = height > 0 ? height : kMaxPictureSide;
    const std::filesystem::path file = FileFor(drawing, width, height);
    std::optional<Read> r;
    if (auto it = ahead_.find(file.filename().string()); it != ahead_.end()) {
        // Moved out and erased, so a second request for the same picture reads the disk.
        r = std::move(it->second);
        ahead_.erase(it);
    } else {
        r = ReadFile(file);
    }
    if (!r) return std::nullopt;
    const Header& h = r->header;
    // The file name holds only a hash, so the length and second hash of the drawing are compared
    // as well. A file that fails stays until a store replaces it.
    if (h.width > static_cast<uint32_t>(mostWidth) || h.height > static_cast<uint32_t>(mostHeight) ||
        h.length != drawing.size() || h.check != Check(maker_, drawing))
        return std::nullopt;
    NoteRead(file);
    return Noted{std::move(r->image), std::move(r->note)};
}

void PictureCache::NoteDrawnSize(int width, int height, double now) {
    if (now < now_) storesFrom_ = 0;  // another world's clock, started again
    now_ = now;
    if (width == drawnWidth_ && height == drawnHeight_) return;
    // The first size, with drawnWidth_ still -1, starts no wait. Changes at 10 s and again at 12 s
    // hold stores back until 15 s.
    if (drawnWidth_ >= 0) storesFrom_ = now + kSizeLasts;
    drawnWidth_ = width;
    drawnHeight_ = height;
}

void PictureCache::StoreNoted(std::string_view drawing, int width, int height, const RgbaImage& image, std::string_view note) {
    // A store that comes during the wait is dropped, not queued; the picture is kept only if it is
    // stored again later.
    if (folder_.empty() || image.Empty() || width < 0 || height < 0 || note.size() > kMaxNote || now_ < storesFrom_) return;
    if ((width > 0 && image.width > width) || (height > 0 && image.height > height)) return;
    const size_t bytes = sizeof(Header) + note.size() + image.pixels.size();
    // One picture may take at most a quarter of the budget, 32 MiB of 128, so it cannot push out
    // most of the others.
    if (bytes > budget_ / 4) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return;
    // Must come before the write: it also sets bytes_, which is dereferenced once the file is
    // stored.
    KeepWithinBudget(bytes);
    const std::filesystem::path file = FileFor(drawing, width, height);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.width = static_cast<uint32_t>(image.width);
    h.height = static_cast<uint32_t>(image.height);
    h.noteLength = static_cast<uint32_t>(note.size());
    h.length = drawing.size();
    h.check = Check(maker_, drawing);
    h.pixels = PixelCheck(note, image.pixels);
    const bool stored = WriteWhole(file, [&](int fd) {
        return os::WriteAll(fd, &h, sizeof h) && os::WriteAll(fd, note.data(), note.size()) &&
               os::WriteAll(fd, image.pixels.data(), image.pixels.size());
    });
    if (stored) {
        *bytes_ += bytes;
        // A stored picture is listed like a found one, so the next start can read it ahead.
        NoteRead(file);
    }
}

std::filesystem::path PictureCache::ListFile(const std::string& name) const {
    // An empty path means the name is refused. SaveReadList relies on this to write nothing when
    // no list is being noted.
    if (folder_.empty() || name.empty() || name.size() > 64 || name[0] == '.') return {};
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return {};
    return folder_ / (name + ".list");
}

void PictureCache::ReadAhead(const std::string& name) {
    const std::filesystem::path list = ListFile(name);
    if (list.empty()) return;
    std::string text, why;
    // Room for 4096 names of up to 64 characters, each with its line break.
    if (!os::ReadRegularFile(list, kMaxListed * 65, text, why, false)) return;
    std::istringstream in(text);
    size_t bytes = 0, count = 0;
    std::string all;
    for (std::string line; std::getline(in, line) && count < kMaxListed; ++count) {
        all += line + "\n";
        if (!IsKeptFileName(line) || ahead_.count(line)) continue;
        auto r = ReadFile(folder_ / line);
        if (!r) continue;
        bytes += r->image.pixels.size();
        // The picture that crosses half the budget is dropped and the loop ends; FindNoted reads
        // the remaining ones from disk when they are asked for.
        if (bytes > budget_ / 2) break;
        ahead_.emplace(line, std::move(*r));
    }
    aheadList_ = all;
}

void PictureCache::NoteReads(const std::string& name) {
    notingName_ = name;
    reads_.clear();
}

void PictureCache::NoteRead(const std::filesystem::path& file) const {
    if (notingName_.empty() || reads_.size() >= kMaxListed) return;
    std::string name = file.filename().string();
    // Keeps the order of first use and lists each file once.
    if (std::find(reads_.begin(), reads_.end(), name) == reads_.end()) reads_.push_back(std::move(name));
}

void PictureCache::SaveReadList() {
    // Taken before the name is cleared; clearing it ends the noting.
    const std::filesystem::path list = ListFile(notingName_);
    notingName_.clear();
    ahead_.clear();
    if (list.empty()) return;
    std::string all;
    for (const std::string& r : reads_) all += r + "\n";
    reads_.clear();
    // An unchanged list is not written again. The order counts too, so the same files used in
    // another order are saved anew.
    if (all == aheadList_) return;
    aheadList_ = all;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    WriteWhole(list, [&](int fd) { return os::WriteAll(fd, all.data(), all.size()); });
}

void PictureCache::KeepWithinBudget(size_t adding) {
    std::error_code ec;
    std::vector<std::tuple<std::filesystem::file_time_type, std::filesystem::path, size_t>> files;
    // The folder is scanned for the first store and when the running count would pass the budget.
    // That count can run high, as replacing a file adds its size again, but a fresh scan comes
    // before any removal.
    if (!bytes_ || *bytes_ + adding > budget_) {
        size_t total = 0;
        const auto stale = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        for (const auto& e : std::filesystem::directory_iterator(folder_, ec)) {
            // A link is not the game's: neither it nor what it leads to is counted or touched.
            if (e.is_symlink(ec) || !e.is_regular_file(ec)) continue;
            // Half-written pictures of a run that ended before renaming them.
            if (e.path().extension().string().rfind(".part", 0) == 0 && e.last_write_time(ec) < stale) {
                std::filesystem::remove(e.path(), ec);
                continue;
            }
            // Read lists share the folder but are neither counted nor removed.
            if (e.path().extension() != ".rgba") continue;
            const size_t size = static_cast<size_t>(e.file_size(ec));
            if (ec) continue;
            total += size;
            files.emplace_back(e.last_write_time(ec), e.path(), size);
        }
        bytes_ = total;
    }
    if (*bytes_ + adding <= budget_) return;
    // The least recently used go until three quarters of the budget are left.
    std::sort(files.begin(), files.end());
    // Sorted by time first, and ReadFile touches what it reads, so the files unused for longest
    // come first.
    for (const auto& [when, path, size] : files) {
        // Going down to three quarters, 96 of 128 MiB with the new picture included, spares the
        // next stores a scan each.
        if (*bytes_ + adding <= budget_ / 4 * 3) break;
        // Only a file really removed is taken off the count, and the minimum keeps the unsigned
        // count from wrapping below zero.
        if (std::filesystem::remove(path, ec)) *bytes_ -= std::min(*bytes_, size);
    }
}

}  // namespace engine
