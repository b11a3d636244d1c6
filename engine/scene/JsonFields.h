// Readers for the field values of scene and template files. Each throws FieldError with a short
// reason; the scene loader adds the file and node path.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine::json_fields {

struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Numbers read as floats lie within this many units either way.
constexpr double kMaxFieldNumber = 1e9;

float ReadFloat(const nlohmann::json& j, const char* field);
Vec2 ReadVec2(const nlohmann::json& j, const char* field);
Vec3 ReadVec3(const nlohmann::json& j, const char* field);
// "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
Color ReadColor(const nlohmann::json& j, const char* field);
Rect ReadRect(const nlohmann::json& j, const char* field);

// Reads `obj[field]` into out when present.
template <class T>
void Optional(const nlohmann::json& obj, const char* field, T& out);

template <>
inline void Optional<float>(const nlohmann::json& o, const char* f, float& out) {
    if (o.contains(f)) out = ReadFloat(o[f], f);
}
template <>
inline void Optional<Vec2>(const nlohmann::json& o, const char* f, Vec2& out) {
    if (o.contains(f)) out = ReadVec2(o[f], f);
}
template <>
inline void Optional<Vec3>(const nlohmann::json& o, const char* f, Vec3& out) {
    if (o.contains(f)) out = ReadVec3(o[f], f);
}
template <>
inline void Optional<Color>(const nlohmann::json& o, const char* f, Color& out) {
    if (o.contains(f)) out = ReadColor(o[f], f);
}
template <>
inline void Optional<Rect>(const nlohmann::json& o, const char* f, Rect& out) {
    if (o.contains(f)) out = ReadRect(o[f], f);
}
template <>
inline void Optional<bool>(const nlohmann::json& o, const char* f, bool& out) {
    if (!o.contains(f)) return;
    if (!o[f].is_boolean()) throw FieldError(std::string("\"") + f + "\" must be true or false");
    out = o[f].get<bool>();
}
template <>
inline void Optional<int>(const nlohmann::json& o, const char* f, int& out) {
    if (!o.contains(f)) return;
    if (!o[f].is_number_integer()) throw FieldError(std::string("\"") + f + "\" must be a whole number");
    const bool tooBig = o[f].is_number_unsigned() && o[f].get<uint64_t>() > 1000000000u;
    const int64_t v = tooBig ? 0 : o[f].get<int64_t>();
    if (tooBig || v < -1000000000 || v > 1000000000) throw FieldError(std::string("\"") + f + "\" must be between -1e9 and 1e9");
    out = static_cast<int>(v);
}
template <>
inline void Optional<std::string>(const nlohmann::json& o, const char* f, std::string& out) {
    if (!o.contains(f)) return;
    if (!o[f].is_string()) throw FieldError(std::string("\"") + f + "\" must be a text");
    out = o[f].get<std::string>();
}

}  // namespace engine::json_fields
