#include "engine/assets/SvgInfo.h"

#include <cctype>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

namespace {

// Bytes from 0x80 up count as name characters, so UTF-8 names pass whole. The casts matter because
// isalnum is undefined for a negative char.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// A length attribute in pixels at 96 dpi, as the rasteriser reads it; 0 when absent, zero or
// relative, -1 when it is no length at all (a negative one leaves SDL_image's reader with a
// drawing of no size, which it leaks).
float ParseLength(const std::string& v) {
    const char* s = v.c_str();
    char* end = nullptr;
    const float n = std::strtof(s, &end);
    // No leading number, as in "auto": treated like an absent length.
    if (end == s) return 0;
    if (!std::isfinite(n)) return -1;  // "nan", "inf": not a length at all
    if (n < 0) return -1;
    if (n == 0) return 0;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    // The factors follow from 96 pixels to the inch: "1in", "72pt", "6pc" and "25.4mm" all come to
    // 96.
    if (unit.empty() || unit == "px") return n;
    if (unit == "pt") return n * 96.0f / 72.0f;
    if (unit == "pc") return n * 16.0f;
    if (unit == "mm") return n * 96.0f / 25.4f;
    if (unit == "cm") return n * 96.0f / 2.54f;
    if (unit == "in") return n * 96.0f;
    return 0;  // percentages and em: fall back to the viewBox
}

int LineAt(std::string_view t, size_t pos) {
    int line = 1;
    for (size_t k = 0; k < pos && k < t.size(); ++k) line += t[k] == '\n';
    return line;
}

using Attributes = std::map<std::string, std::string>;

// What is wrong, and the byte of the text where it is.
struct Problem {
    size_t pos = 0;
    std::string what;
};
using Found = std::optional<Problem>;

// Walks the text tag by tag as far as SDL_image's reader needs to be trusted with it: every
// tag finished and closed in order, one <svg> root, attribute values quoted and free of '<' and
// '>'. Keeps the root's attributes for the size.
class TagWalker {
public:
    explicit TagWalker(std::string_view text) : t_(text) {}
    Found Walk();
    const Attributes& RootAttributes() const { return root_; }

private:
    static constexpr size_t npos = std::string_view::npos;
    void SkipSpace(size_t& k) const {
        while (k < t_.size() && std::isspace(static_cast<unsigned char>(t_[k]))) ++k;
    }
    bool SkipTo(std::string_view end);
    // Comments, CDATA sections and <? ?> and <! > declarations are stepped over; `skipped` says
    // whether the '<' at lt opened one.
    Found SkipMarkup(size_t lt, bool& skipped);
    Found ReadTag(size_t lt);
    Found CloseTag(size_t lt, size_t k, const std::string& name);
    Found ReadAttributes(size_t lt, size_t& k, const std::string& name, Attributes& out, bool& selfClosing) const;
    Found ReadAttribute(size_t& k, const std::string& name, Attributes& out) const;

    struct Open {
        std::string name;
        size_t pos;
    };
    std::string_view t_;
    size_t i_ = 0;
    std::vector<Open> stack_;
    bool sawRoot_ = false, rootClosed_ = false;
    Attributes root_;
};

Found TagWalker::Walk() {
    // No XML text holds a NUL byte; SDL_image's SVG reader stops there, reads a drawing of no
    // size, and leaks it.
    if (const size_t nul = t_.find('\0'); nul != npos) return Problem{nul, "a NUL byte, which no XML text holds"};
    if (t_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;
    while (i_ < t_.size()) {
        const size_t lt = t_.find('<', i_);
        if (lt == npos) break;
        i_ = lt;
        bool skipped = false;
        if (Found p = SkipMarkup(lt, skipped)) return p;
        if (skipped) continue;
        if (Found p = ReadTag(lt)) return p;
    }
    if (!sawRoot_) return Problem{0, "no <svg> element"};
    if (!stack_.empty()) return Problem{stack_.back().pos, "<" + stack_.back().name + "> is never closed"};
    return std::nullopt;
}

bool TagWalker::SkipTo(std::string_view end) {
    const size_t e = t_.find(end, i_);
    if (e == npos) return false;
    i_ = e + end.size();
    return true;
}

Found TagWalker::SkipMarkup(size_t lt, bool& skipped) {
    struct Section {
        std::string_view open, close;
        const char* unclosed;
    };
    static constexpr Section kSections[] = {{"<!--", "-->", "a comment is never closed"},
                                            {"<![CDATA[", "]]>", "a CDATA section is never closed"},
                                            {"<?", "?>", "a <? declaration is never closed"}};
    skipped = true;
    for (const Section& section : kSections) {
        if (t_.substr(i_, section.open.size()) != section.open) continue;
        if (!SkipTo(section.close)) return Problem{lt, section.unclosed};
        return std::nullopt;
    }
    if (t_.substr(i_, 2) == "<!") {
        // A declaration may hold bracketed parts with '>' inside (a DOCTYPE's internal subset).
        int depth = 0;
        size_t k = i_ + 2;
        for (; k < t_.size(); ++k) {
            if (t_[k] == '[') ++depth;
            else if (t_[k] == ']') --depth;
            else if (t_[k] == '>' && depth <= 0) break;
        }
        if (k >= t_.size()) return Problem{lt, "a <! declaration is never closed"};
        i_ = k + 1;
        return std::nullopt;
    }
    skipped = false;
    return std::nullopt;
}

Found TagWalker::ReadTag(size_t lt) {
    const bool closing = i_ + 1 < t_.size() && t_[i_ + 1] == '/';
    size_t k = i_ + (closing ? 2 : 1);
    const size_t nameStart = k;
    while (k < t_.size() && IsNameChar(t_[k])) ++k;
    const std::string name(t_.substr(nameStart, k - nameStart));
    if (name.empty()) return Problem{lt, "a '<' that starts no tag"};
    if (closing) return CloseTag(lt, k, name);
    // Local name without a namespace prefix ("svg:svg" is an svg element).
    const std::string local = name.find(':') == std::string::npos ? name : name.substr(name.find(':') + 1);
    if (rootClosed_) return Problem{lt, "<" + name + "> comes after the <svg> element has ended"};
    if (!sawRoot_ && local != "svg") return Problem{lt, "the drawing starts with <" + name + ">, not <svg>"};
    Attributes attributes;
    bool selfClosing = false;
    if (Found p = ReadAttributes(lt, k, name, attributes, selfClosing)) return p;
    if (!sawRoot_) {
        sawRoot_ = true;
        root_ = attributes;
        if (selfClosing) rootClosed_ = true;
    }
    if (!selfClosing) stack_.push_back({name, lt});
    i_ = k;
    return std::nullopt;
}

Found TagWalker::CloseTag(size_t lt, size_t k, const std::string& name) {
    SkipSpace(k);
    if (k >= t_.size() || t_[k] != '>') return Problem{lt, "the closing tag </" + name + " is not finished"};
    if (stack_.empty()) return Problem{lt, "</" + name + "> closes nothing"};
    if (stack_.back().name != name)
        return Problem{lt, "</" + name + "> closes <" + stack_.back().name + "> (opened on line " +
                               std::to_string(LineAt(t_, stack_.back().pos)) + ")"};
    stack_.pop_back();
    if (stack_.empty()) rootClosed_ = true;
    i_ = k + 1;
    return std::nullopt;
}

Found TagWalker::ReadAttributes(size_t lt, size_t& k, const std::string& name, Attributes& out,
                                bool& selfClosing) const {
    for (;;) {
        SkipSpace(k);
        if (k >= t_.size()) return Problem{lt, "the tag <" + name + " is never finished"};
        if (t_[k] == '>') {
            ++k;
            return std::nullopt;
        }
        if (t_[k] == '/') {
            if (k + 1 < t_.size() && t_[k + 1] == '>') {
                selfClosing = true;
                k += 2;
                return std::nullopt;
            }
            return Problem{k, "a stray '/' inside <" + name + ">"};
        }
        if (Found p = ReadAttribute(k, name, out)) return p;
    }
}

Found TagWalker::ReadAttribute(size_t& k, const std::string& name, Attributes& out) const {
    const size_t an = k;
    while (k < t_.size() && IsNameChar(t_[k])) ++k;
    const std::string attr(t_.substr(an, k - an));
    if (attr.empty()) return Problem{k, "an unexpected character '" + std::string(1, t_[k]) + "' inside <" + name + ">"};
    SkipSpace(k);
    if (k >= t_.size() || t_[k] != '=') return Problem{k, "the attribute " + attr + " of <" + name + "> has no value"};
    ++k;
    SkipSpace(k);
    if (k >= t_.size() || (t_[k] != '"' && t_[k] != '\''))
        return Problem{k, "the value of " + attr + " in <" + name + "> is not quoted"};
    const char quote = t_[k];
    const size_t vs = k + 1;
    const size_t ve = t_.find(quote, vs);
    if (ve == npos) return Problem{k, "the value of " + attr + " in <" + name + "> is never closed"};
    const std::string_view value = t_.substr(vs, ve - vs);
    // SDL_image's SVG reader ends a tag at any '>', quoted or not, and then reads a drawing of no
    // size, which it leaks; a '<' is no XML in a value anyway.
    if (value.find_first_of("<>") != std::string_view::npos)
        return Problem{vs, "the value of " + attr + " in <" + name + "> holds a '<' or '>'"};
    out[attr] = std::string(value);
    k = ve + 1;
    return std::nullopt;
}

std::string AttributeOf(const Attributes& a, const std::string& key) {
    const auto it = a.find(key);
    return it == a.end() ? std::string() : it->second;
}

// The viewBox's width and height: four numbers, comma or space apart, with a positive size.
bool ParseViewBox(std::string vb, float& width, float& height) {
    for (char& c : vb)
        if (c == ',') c = ' ';
    float v[4] = {0, 0, 0, 0};
    const char* s = vb.c_str();
    int n = 0;
    for (; n < 4; ++n) {
        char* end = nullptr;
        v[n] = std::strtof(s, &end);
        if (end == s) break;
        s = end;
    }
    if (n != 4 || !std::isfinite(v[0]) || !std::isfinite(v[1]) || !(v[2] > 0) || !(v[3] > 0) || !std::isfinite(v[2]) ||
        !std::isfinite(v[3]))
        return false;
    width = v[2];
    height = v[3];
    return true;
}

// The drawing's natural size: the root's width and height, the viewBox's where they are missing.
Found RootSize(const Attributes& root, Vec2& size) {
    float w = root.count("width") ? ParseLength(AttributeOf(root, "width")) : 0;
    float h = root.count("height") ? ParseLength(AttributeOf(root, "height")) : 0;
    if (w < 0) return Problem{0, "the width \"" + AttributeOf(root, "width") + "\" is not a length"};
    if (h < 0) return Problem{0, "the height \"" + AttributeOf(root, "height") + "\" is not a length"};
    float vw = 0, vh = 0;
    if (root.count("viewBox") && !ParseViewBox(AttributeOf(root, "viewBox"), vw, vh))
        return Problem{0, "the viewBox \"" + AttributeOf(root, "viewBox") + "\" is not four numbers with a positive size"};
    if (w <= 0) w = vw;
    if (h <= 0) h = vh;
    if (w <= 0 || h <= 0) return Problem{0, "the <svg> element has no usable width, height or viewBox"};
    size = {w, h};
    return std::nullopt;
}

}  // namespace

SvgInfo InspectSvg(std::string_view t) {
    SvgInfo info;
    TagWalker walker(t);
    Found problem = walker.Walk();
    Vec2 size;
    if (!problem) problem = RootSize(walker.RootAttributes(), size);
    if (problem) {
        info.ok = false;
        info.problem = "line " + std::to_string(LineAt(t, problem->pos)) + ": " + problem->what;
        return info;
    }
    info.ok = true;
    info.size = size;
    return info;
}

namespace {

// A number, or a length in pixels without a unit or with "px"; false for anything else.
bool PlainPixels(const std::string& v, double& out) {
    const char* b = v.c_str();
    char* e = nullptr;
    out = std::strtod(b, &e);
    if (e == b || !std::isfinite(out)) return false;
    std::string unit(e);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    return unit.empty() || unit == "px";
}

std::string Number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

}  // namespace

std::string SvgBand(std::string_view t, double top, double height, int outWidth, int outHeight) {
    // The root's start tag: the first "<svg" followed by a space or the tag's end.
    size_t at = 0;
    for (;; ++at) {
        at = t.find("<svg", at);
        if (at == std::string_view::npos || at + 4 >= t.size()) return {};
        const char c = t[at + 4];
        if (std::isspace(static_cast<unsigned char>(c)) || c == '>' || c == '/') break;
    }
    size_t k = at + 4;
    std::string kept;  // the root's other attributes, as written
    std::string width, height_, viewBox;
    bool haveW = false, haveH = false, haveV = false;
    while (k < t.size()) {
        const size_t spaceFrom = k;
        while (k < t.size() && std::isspace(static_cast<unsigned char>(t[k]))) ++k;
        if (k >= t.size()) return {};
        if (t[k] == '>' || t[k] == '/') break;
        const size_t nameFrom = k;
        while (k < t.size() && !std::isspace(static_cast<unsigned char>(t[k])) && t[k] != '=' && t[k] != '>') ++k;
        const std::string name(t.substr(nameFrom, k - nameFrom));
        while (k < t.size() && std::isspace(static_cast<unsigned char>(t[k]))) ++k;
        if (k >= t.size() || t[k] != '=') return {};
        ++k;
        while (k < t.size() && std::isspace(static_cast<unsigned char>(t[k]))) ++k;
        if (k >= t.size() || (t[k] != '"' && t[k] != '\'')) return {};
        const char quote = t[k];
        const size_t valueEnd = t.find(quote, k + 1);
        if (valueEnd == std::string_view::npos) return {};
        const std::string value(t.substr(k + 1, valueEnd - k - 1));
        k = valueEnd + 1;
        if (name == "width") { width = value; haveW = true; }
        else if (name == "height") { height_ = value; haveH = true; }
        else if (name == "viewBox") { viewBox = value; haveV = true; }
        else if (name == "preserveAspectRatio") continue;  // replaced: the band fills its box
        else kept += std::string(t.substr(spaceFrom, k - spaceFrom));
    }
    double w = 0, h = 0, vb[4] = {0, 0, 0, 0};
    if (haveV) {
        std::string list = viewBox;
        for (char& c : list)
            if (c == ',') c = ' ';
        const char* p = list.c_str();
        for (double& v : vb) {
            char* e = nullptr;
            v = std::strtod(p, &e);
            if (e == p || !std::isfinite(v)) return {};
            p = e;
        }
        if (!(vb[2] > 0 && vb[3] > 0)) return {};
    }
    if (haveW != haveH) return {};
    if (haveW) {
        if (!PlainPixels(width, w) || !PlainPixels(height_, h) || !(w > 0 && h > 0)) return {};
    } else if (haveV) {
        w = vb[2];
        h = vb[3];
    } else {
        return {};
    }
    if (!haveV) {
        vb[2] = w;
        vb[3] = h;
    } else if (std::fabs(vb[2] / vb[3] - w / h) > 1e-6 * (w / h)) {
        return {};  // the viewBox is centred in a box of another shape
    }
    if (!(height > 0) || top < 0 || top + height > h * (1 + 1e-6) || outWidth < 1 || outHeight < 1) return {};
    const double perPixel = vb[3] / h;
    std::string out(t.substr(0, at));
    out += "<svg";
    out += kept;
    out += " width=\"" + std::to_string(outWidth) + "\" height=\"" + std::to_string(outHeight) + "\" viewBox=\"" +
           Number(vb[0]) + " " + Number(vb[1] + top * perPixel) + " " + Number(vb[2]) + " " + Number(height * perPixel) +
           "\" preserveAspectRatio=\"none\"";
    out += std::string(t.substr(k));
    return out;
}

}  // namespace engine
