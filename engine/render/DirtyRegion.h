// What must be drawn again between two frames. A frame is a list of draws, each with an identity
// (the component that made it and which of its pieces it is) and the pixels it can touch. A
// pixel shows the same thing in both frames when the same draws cover it, unchanged and in the
// same order; everything else is gathered here as a few rectangles to redraw and present.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

// Whole pixels, from the top left of the output (y down).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool Empty() const { return w <= 0 || h <= 0; }
    int64_t Area() const { return Empty() ? 0 : int64_t{w} * h; }
    bool Intersects(const PixelRect& o) const {
        return !Empty() && !o.Empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    bool Contains(const PixelRect& o) const {
        return o.Empty() || (!Empty() && o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h);
    }
    PixelRect Intersection(const PixelRect& o) const;
    PixelRect Union(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

// Who drew something: a component (or any object of the renderer's) and the piece of it.
struct DrawKey {
    const void* owner = nullptr;
    uint32_t piece = 0;
    bool operator==(const DrawKey&) const = default;
};

struct DrawKeyHash {
    size_t operator()(const DrawKey& k) const {
        return std::hash<const void*>()(k.owner) ^ (std::hash<uint32_t>()(k.piece) * 0x9E3779B97F4A7C15ull);
    }
};

// A set of rectangles inside the output, kept few: overlapping or nearby ones are joined.
class DirtyRegion {
public:
    // Rectangles past this many are joined, the cheapest joins first.
    static constexpr size_t kMaxRects = 16;
    // Two rectangles are joined when their union wastes at most this many pixels.
    static constexpr int64_t kJoinSlack = 48 * 48;

    void SetOutput(int width, int height) { output_ = {0, 0, width, height}; }
    const PixelRect& Output() const { return output_; }
    void Clear() { rects_.clear(); }
    void AddAll() { rects_.assign(1, output_); }
    // Adds a rectangle, clipped to the output.
    void Add(const PixelRect& r);
    bool Empty() const { return rects_.empty(); }
    bool Covers(const PixelRect& r) const;
    const std::vector<PixelRect>& Rects() const { return rects_; }
    int64_t Area() const;
    // Grows every rectangle that cuts `r` to hold all of it (for draws whose pixels depend on how
    // they are clipped), joining as it goes.
    void Swallow(const PixelRect& r);

    // Adds what differs between two frames' draw lists. Item has `key` (DrawKey) and `bounds`
    // (PixelRect); same(before[i], after[j]) says whether two draws with one key put the same
    // pixels down. A draw that changed, appeared or went away dirties where it was and where it
    // is; draws that are unchanged but swapped places in the order dirty where they are.
    template <class Item, class Same>
    void AddChanges(const std::vector<Item>& before, const std::vector<Item>& after, Same same);

private:
    void Limit();
    PixelRect output_;
    std::vector<PixelRect> rects_;
};

// The longest increasing run of `values` (positions into it, in order); the draws it names keep
// their order, the others moved.
std::vector<size_t> LongestIncreasingRun(const std::vector<size_t>& values);

template <class Item, class Same>
void DirtyRegion::AddChanges(const std::vector<Item>& before, const std::vector<Item>& after, Same same) {
    // Most frames draw the same things in the same order: then draws side by side are compared,
    // which holds even for a key drawn twice.
    bool aligned = before.size() == after.size();
    for (size_t i = 0; aligned && i < before.size(); ++i) aligned = before[i].key == after[i].key;
    if (aligned) {
        for (size_t i = 0; i < after.size(); ++i) {
            if (before[i].bounds == after[i].bounds && same(before[i], after[i])) continue;
            Add(before[i].bounds);
            Add(after[i].bounds);
        }
        return;
    }
    std::unordered_map<DrawKey, size_t, DrawKeyHash> index;
    index.reserve(before.size());
    std::vector<bool> duplicate(before.size(), false);
    for (size_t i = 0; i < before.size(); ++i) {
        auto [it, fresh] = index.emplace(before[i].key, i);
        if (!fresh) duplicate[i] = duplicate[it->second] = true;
    }
    std::vector<bool> kept(before.size(), false);
    std::unordered_map<DrawKey, size_t, DrawKeyHash> seen;
    seen.reserve(after.size());
    std::vector<size_t> oldOrder, newOf;  // unchanged draws: position before, position now
    for (size_t j = 0; j < after.size(); ++j) {
        const Item& now = after[j];
        const bool repeated = !seen.emplace(now.key, j).second;
        auto it = index.find(now.key);
        // A key drawn twice in one frame cannot be matched: redraw wherever it is.
        if (it == index.end() || repeated || duplicate[it->second]) {
            Add(now.bounds);
            continue;
        }
        const Item& was = before[it->second];
        kept[it->second] = true;
        if (!(was.bounds == now.bounds) || !same(was, now)) {
            Add(was.bounds);
            Add(now.bounds);
            continue;
        }
        oldOrder.push_back(it->second);
        newOf.push_back(j);
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!kept[i]) Add(before[i].bounds);
    const std::vector<size_t> run = LongestIncreasingRun(oldOrder);
    std::vector<bool> inOrder(oldOrder.size(), false);
    for (size_t k : run) inOrder[k] = true;
    for (size_t k = 0; k < oldOrder.size(); ++k)
        if (!inOrder[k]) Add(after[newOf[k]].bounds);
}

}  // namespace engine
