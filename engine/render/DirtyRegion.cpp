/*
 * Keeps the pixels to redraw as a short list of rectangles that never overlap. Add clips a
 * rectangle to the output, merges it with its neighbours, then lets Limit force the cheapest
 * joins, which go through Add again. Swallow also grows rectangles through Add.
 * LongestIncreasingRun serves AddChanges, which dirties the unchanged draws outside the run.
 */
#include "engine/render/DirtyRegion.h"

namespace engine {

PixelRect PixelRect::Intersection(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::Union(const PixelRect& o) const {
    // An empty rectangle still has a position, which must not stretch the union.
    if (Empty()) return o;
    if (o.Empty()) return *this;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    const int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
// Pixels a join would redraw that neither rectangle needs (negative when they overlap).
int64_t Waste(const PixelRect& a, const PixelRect& b) { return a.Union(b).Area() - a.Area() - b.Area(); }
}  // namespace

void DirtyRegion::Add(const PixelRect& added) {
    PixelRect r = added.Intersection(output_);
    if (r.Empty()) return;
    for (const PixelRect& e : rects_)
        if (e.Contains(r)) return;
    // A grown r can reach rectangles already passed, so the scan restarts after each join; each
    // join removes one, so it ends. Two 10x10 squares at x 0 and 20 have a 30x10 union: 300 - 200
    // = 100 wasted pixels, within kJoinSlack, so they join.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            if (rects_[i].Intersects(r) || Waste(rects_[i], r) <= kJoinSlack) {
                r = r.Union(rects_[i]);
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
                joined = true;
                break;
            }
        }
    }
    rects_.push_back(r);
    Limit();
}

void DirtyRegion::Limit() {
    while (rects_.size() > kMaxRects) {
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < rects_.size(); ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j)
                if (const int64_t w = Waste(rects_[i], rects_[j]); w < best) { best = w; bi = i; bj = j; }
        const PixelRect joined = rects_[bi].Union(rects_[bj]);
        // bj is the larger index; erasing it first keeps bi valid.
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bj));
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bi));
        Add(joined);
    }
}

bool DirtyRegion::Covers(const PixelRect& r) const {
    // False when r is covered only by several rectangles together; true when it lies wholly off
    // the output.
    const PixelRect c = r.Intersection(output_);
    for (const PixelRect& e : rects_)
        if (e.Contains(c)) return true;
    return c.Empty();
}

int64_t DirtyRegion::Area() const {
    int64_t n = 0;
    // Stored rectangles are disjoint, so no pixel counts twice.
    for (const PixelRect& r : rects_) n += r.Area();
    return n;
}

void DirtyRegion::Swallow(const PixelRect& added) {
    const PixelRect r = added.Intersection(output_);
    if (r.Empty()) return;
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            // The joined rectangle contains r and is skipped on the next pass, which ends the
            // loop.
            if (rects_[i].Intersects(r) && !rects_[i].Contains(r)) {
                const PixelRect joined = rects_[i].Union(r);
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
                Add(joined);
                grew = true;
                break;
            }
        }
    }
}

std::vector<size_t> LongestIncreasingRun(const std::vector<size_t>& values) {
    // Patience sorting: tails[k] is the position ending the best run of length k + 1.
    std::vector<size_t> tails, previous(values.size(), SIZE_MAX);
    for (size_t i = 0; i < values.size(); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                         [&](size_t pos, size_t v) { return values[pos] < v; });
        // Links to the end of the best run one shorter. For {2, 0, 1}, position 1 replaces 0 in
        // tails, then 2 links to 1, giving {1, 2}.
        if (at != tails.begin()) previous[i] = *(at - 1);
        if (at == tails.end()) tails.push_back(i);
        else *at = i;
    }
    std::vector<size_t> run;
    for (size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = previous[i]) run.push_back(i);
    std::reverse(run.begin(), run.end());
    return run;
}

}  // namespace engine
