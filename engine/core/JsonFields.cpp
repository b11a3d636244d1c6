/*
 * Turns JSON values into floats, vectors, colours and rectangles, and throws FieldError with the
 * quoted field name when a value has the wrong shape, type or range. The readers for vectors,
 * rectangles and colour lists share ReadFloats, which checks the list and hands each number to
 * ToFloat for the range check. No state is kept between calls, so the order of reading does not
 * matter.
 */
#include "engine/core/JsonFields.h"

#include <cmath>

namespace engine::json_fields {

namespace {
std::string Quote(const char* f) { return std::string("\"") + f + "\""; }

// A JSON number as a float; a double beyond the float range would be undefined behaviour to
// convert (and no placement or size needs it).
float ToFloat(const nlohmann::json& j, const char* field) {
    const double d = j.get<double>();
    // NaN compares false with everything, so the range test alone would let it through. Exactly
    // 1e9 is accepted.
    if (!std::isfinite(d) || std::fabs(d) > kMaxFieldNumber)
        throw FieldError(Quote(field) + " must be a number between -1e9 and 1e9");
    return static_cast<float>(d);
}

// `out` needs room for maxCount floats. Entries past the end of a shorter list are not written, so
// the caller's starting values serve as defaults.
void ReadFloats(const nlohmann::json& j, const char* field, float* out, size_t minCount, size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        throw FieldError(Quote(field) + " must be a list of " + std::to_string(minCount) +
                         (maxCount != minCount ? " to " + std::to_string(maxCount) : "") + " numbers");
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) throw FieldError(Quote(field) + " must hold numbers only");
        out[i] = ToFloat(j[i], field);
    }
}
}  // namespace

float ReadFloat(const nlohmann::json& j, const char* field) {
    if (!j.is_number()) throw FieldError(Quote(field) + " must be a number");
    return ToFloat(j, field);
}

Vec2 ReadVec2(const nlohmann::json& j, const char* field) {
    float v[2] = {0, 0};
    ReadFloats(j, field, v, 2, 2);
    return {v[0], v[1]};
}

Vec3 ReadVec3(const nlohmann::json& j, const char* field) {
    float v[3] = {0, 0, 0};
    // z may be left out: [3, 4] gives (3, 4, 0).
    ReadFloats(j, field, v, 2, 3);
    return {v[0], v[1], v[2]};
}

Color ReadColor(const nlohmann::json& j, const char* field) {
    if (j.is_string()) {
        bool ok = false;
        Color c = Color::FromHex(j.get<std::string>().c_str(), &ok);
        // FromHex also returns white for text it cannot read, so only `ok` tells that from a real
        // white.
        if (!ok) throw FieldError(Quote(field) + " must be a colour like \"#FFCC00\" or \"#FFCC0080\"");
        return c;
    }
    // Alpha starts at 1, so [1, 0, 0] is an opaque red.
    float v[4] = {1, 1, 1, 1};
    ReadFloats(j, field, v, 3, 4);
    return {v[0], v[1], v[2], v[3]};
}

Rect ReadRect(const nlohmann::json& j, const char* field) {
    float v[4] = {0, 0, 0, 0};
    ReadFloats(j, field, v, 4, 4);
    return {v[0], v[1], v[2], v[3]};
}

void RejectUnknownFields(const nlohmann::json& obj, const std::vector<std::string>& known, const std::string& whose) {
    if (!obj.is_object()) return;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        for (const std::string& k : known) ok = ok || it.key() == k;
        if (ok) continue;
        std::string takes;
        for (const std::string& k : known) {
            // "type" is accepted but not offered as a choice: known names type, clip and length
            // give "(it takes clip, length)".
            if (k == "type") continue;
            takes += (takes.empty() ? "" : ", ") + k;
        }
        throw FieldError("unknown field \"" + it.key() + "\" on " + whose +
                         (takes.empty() ? " (it takes no fields)" : " (it takes " + takes + ")"));
    }
}

}  // namespace engine::json_fields
