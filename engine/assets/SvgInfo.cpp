/*
 * Checks that SVG text is well formed enough for the rasteriser and works out the drawing's size
 * in pixels, without drawing it. InspectSvg walks the text once from tag to tag, with a stack of
 * the open elements, and keeps the root's attributes. Only after the whole text has passed does it
 * turn width, height and viewBox into a size. The first problem ends the check with a line number
 * and a description.
 */
#include "engine/assets/SvgInfo.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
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

}  // namespace

SvgInfo InspectSvg(std::string_view t) {
    SvgInfo info;
    size_t i = 0;
    auto lineAt = [&](size_t pos) {
        int line = 1;
        // Counts from the start on each call, which is acceptable as it runs only for an error
        // message.
        for (size_t k = 0; k < pos && k < t.size(); ++k) line += t[k] == '\n';
        return line;
    };
    auto fail = [&](size_t pos, const std::string& what) {
        info.ok = false;
        info.problem = "line " + std::to_string(lineAt(pos)) + ": " + what;
        return info;
    };
    // pos remembers where the tag began, so an element left open or closed wrongly can be traced
    // to its own line.
    struct Open {
        std::string name;
        size_t pos;
    };
    std::vector<Open> stack;
    bool sawRoot = false, rootClosed = false;
    std::map<std::string, std::string> rootAttributes;

    // No XML text holds a NUL byte; SDL_image's SVG reader stops there, reads a drawing of no
    // size, and leaks it.
    if (const size_t nul = t.find('\0'); nul != std::string_view::npos) return fail(nul, "a NUL byte, which no XML text holds");
    if (t.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    while (i < t.size()) {
        const size_t lt = t.find('<', i);
        if (lt == std::string_view::npos) break;
        i = lt;
        auto skipTo = [&](std::string_view end) -> bool {
            const size_t e = t.find(end, i);
            if (e == std::string_view::npos) return false;
            i = e + end.size();
            return true;
        };
        // Comments and CDATA must be tried before the general "<!" case, which would match them as
        // well and could stop at a '>' inside them.
        if (t.substr(i, 4) == "<!--") {
            if (!skipTo("-->")) return fail(lt, "a comment is never closed");
            continue;
        }
        if (t.substr(i, 9) == "<![CDATA[") {
            if (!skipTo("]]>")) return fail(lt, "a CDATA section is never closed");
            continue;
        }
        if (t.substr(i, 2) == "<?") {
            if (!skipTo("?>")) return fail(lt, "a <? declaration is never closed");
            continue;
        }
        if (t.substr(i, 2) == "<!") {
            // A DOCTYPE may hold declarations in square brackets, each with its own '>'. Those are
            // met at depth 1 and passed over; the one after the final ']' is at depth 0 and ends
            // it.
            int depth = 0;
            size_t k = i + 2;
            for (; k < t.size(); ++k) {
                if (t[k] == '[') ++depth;
                else if (t[k] == ']') --depth;
                else if (t[k] == '>' && depth <= 0) break;
            }
            if (k >= t.size()) return fail(lt, "a <! declaration is never closed");
            i = k + 1;
            continue;
        }
        const bool closing = i + 1 < t.size() && t[i + 1] == '/';
        size_t k = i + (closing ? 2 : 1);
        const size_t nameStart = k;
        while (k < t.size() && IsNameChar(t[k])) ++k;
        const std::string name(t.substr(nameStart, k - nameStart));
        if (name.empty()) return fail(lt, "a '<' that starts no tag");
        // Local name without a namespace prefix ("svg:svg" is an svg element).
        const std::string local = name.find(':') == std::string::npos ? name : name.substr(name.find(':') + 1);
        if (closing) {
            while (k < t.size() && std::isspace(static_cast<unsigned char>(t[k]))) ++k;
            if (k >= t.size() || t[k] != '>') return fail(lt, "the closing tag </" + name + " is not finished");
            if (stack.empty()) return fail(lt, "</" + name + "> closes nothing");
            // The full name is compared, prefix included, so svg:svg must be closed as svg:svg.
            if (stack.back().name != name)
                return fail(lt, "</" + name + "> closes <" + stack.back().name + "> (opened on line " +
                                    std::to_string(lineAt(stack.back().pos)) + ")");
            stack.pop_back();
            // From here on, comments and declarations may still follow, but another element is
            // refused below.
            if (stack.empty()) rootClosed = true;
            i = k + 1;
            continue;
        }
        if (rootClosed) return fail(lt, "<" + name + "> comes after the <svg> element has ended");
        if (!sawRoot && local != "svg") return fail(lt, "the drawing starts with <" + name + ">, not <svg>");
        // Attributes.
        std::map<std::string, std::string> attributes;
        bool selfClosing = false;
        // Each round takes one attribute or the end of the tag. The end of the text is tested
        // before a character is read, so a tag cut short is reported.
        for (;;) {
            while (k < t.size() && std::isspace(static_cast<unsigned char>(t[k]))) ++k;
            if (k >= t.size()) return fail(lt, "the tag <" + name + " is never finished");
            if (t[k] == '>') { ++k; break; }
            if (t[k] == '/') {
                if (k + 1 < t.size() && t[k + 1] == '>') { selfClosing = true; k += 2; break; }
                return fail(k, "a stray '/' inside <" + name + ">");
            }
            const size_t an = k;
            while (k < t.size() && IsNameChar(t[k])) ++k;
            const std::string attr(t.substr(an, k - an));
            if (attr.empty()) return fail(k, "an unexpected character '" + std::string(1, t[k]) + "' inside <" + name + ">");
            while (k < t.size() && std::isspace(static_cast<unsigned char>(t[k]))) ++k;
            if (k >= t.size() || t[k] != '=') return fail(k, "the attribute " + attr + " of <" + name + "> has no value");
            ++k;
            while (k < t.size() && std::isspace(static_cast<unsigned char>(t[k]))) ++k;
            if (k >= t.size() || (t[k] != '"' && t[k] != '\''))
                return fail(k, "the value of " + attr + " in <" + name + "> is not quoted");
            const char quote = t[k];
            const size_t vs = k + 1;
            // Looks for the same kind of quote, so the other kind may appear inside the value.
            const size_t ve = t.find(quote, vs);
            if (ve == std::string_view::npos) return fail(k, "the value of " + attr + " in <" + name + "> is never closed");
            const std::string_view value = t.substr(vs, ve - vs);
            // SDL_image's SVG reader ends a tag at any '>', quoted or not, and then reads a
            // drawing of no size, which it leaks; a '<' is no XML in a value anyway.
            if (value.find_first_of("<>") != std::string_view::npos)
                return fail(vs, "the value of " + attr + " in <" + name + "> holds a '<' or '>'");
            attributes[attr] = std::string(value);
            k = ve + 1;
        }
        // Attributes of every element are checked for form, but only the root's are kept for the
        // size.
        if (!sawRoot) {
            sawRoot = true;
            rootAttributes = attributes;
            // A self-closing root never goes on the stack, so no closing tag would set this later.
            if (selfClosing) rootClosed = true;
        }
        if (!selfClosing) stack.push_back({name, lt});
        i = k;
    }
    if (!sawRoot) return fail(0, "no <svg> element");
    // The back of the stack is the innermost element still open.
    if (!stack.empty()) return fail(stack.back().pos, "<" + stack.back().name + "> is never closed");

    float w = rootAttributes.count("width") ? ParseLength(rootAttributes["width"]) : 0;
    float h = rootAttributes.count("height") ? ParseLength(rootAttributes["height"]) : 0;
    // -1 from ParseLength is an error, while 0 lets the viewBox stand in further down.
    if (w < 0) return fail(0, "the width \"" + rootAttributes["width"] + "\" is not a length");
    if (h < 0) return fail(0, "the height \"" + rootAttributes["height"] + "\" is not a length");
    float vw = 0, vh = 0;
    if (rootAttributes.count("viewBox")) {
        std::string vb = rootAttributes["viewBox"];
        // strtof skips spaces but not commas, so "0,0,24,24" would stop after the first number.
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
        // n is how many numbers were read: "0 0 24" stops at 3. The negated comparisons refuse NaN
        // as well as sizes of 0 or below.
        if (n != 4 || !std::isfinite(v[0]) || !std::isfinite(v[1]) || !(v[2] > 0) || !(v[3] > 0) ||
            !std::isfinite(v[2]) || !std::isfinite(v[3]))
            return fail(0, "the viewBox \"" + rootAttributes["viewBox"] + "\" is not four numbers with a positive size");
        vw = v[2];
        vh = v[3];
    }
    // Each side falls back by itself: width "100%" and height "12" with a viewBox of "0 0 24 12"
    // give 24 x 12.
    if (w <= 0) w = vw;
    if (h <= 0) h = vh;
    if (w <= 0 || h <= 0) return fail(0, "the <svg> element has no usable width, height or viewBox");
    info.ok = true;
    info.size = {w, h};
    return info;
}

}  // namespace engine
