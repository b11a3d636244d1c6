// Readers for the field values of scene and template files. Each throws FieldError with a short
// reason; the scene loader adds the file and node path.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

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

// Reads a field's value as T (float, int, bool, std::string, Vec2, Vec3, Color, Rect).
template <class T>
T Read(const nlohmann::json& j, const char* field);

template <>
inline float Read<float>(const nlohmann::json& j, const char* f) { return ReadFloat(j, f); }
template <>
inline Vec2 Read<Vec2>(const nlohmann::json& j, const char* f) { return ReadVec2(j, f); }
template <>
inline Vec3 Read<Vec3>(const nlohmann::json& j, const char* f) { return ReadVec3(j, f); }
template <>
inline Color Read<Color>(const nlohmann::json& j, const char* f) { return ReadColor(j, f); }
template <>
inline Rect Read<Rect>(const nlohmann::json& j, const char* f) { return ReadRect(j, f); }
template <>
inline bool Read<bool>(const nlohmann::json& j, const char* f) {
    if (!j.is_boolean()) throw FieldError(std::string("\"") + f + "\" must be true or false");
    return j.get<bool>();
}
template <>
inline int Read<int>(const nlohmann::json& j, const char* f) {
    if (!j.is_number_integer()) throw FieldError(std::string("\"") + f + "\" must be a whole number");
    // Within ±1e9 like every number field, so the conversion to int never loses the value.
    const bool tooBig = j.is_number_unsigned() && j.get<uint64_t>() > 1000000000u;
    const int64_t v = tooBig ? 0 : j.get<int64_t>();
    if (tooBig || v < -1000000000 || v > 1000000000)
        throw FieldError(std::string("\"") + f + "\" must be a whole number between -1e9 and 1e9");
    return static_cast<int>(v);
}
template <>
inline std::string Read<std::string>(const nlohmann::json& j, const char* f) {
    if (!j.is_string()) throw FieldError(std::string("\"") + f + "\" must be a text");
    return j.get<std::string>();
}

// Reads `obj[field]` into out when present.
template <class T>
void Optional(const nlohmann::json& obj, const char* field, T& out) {
    if (auto it = obj.find(field); it != obj.end()) out = Read<T>(*it, field);
}

// The one check for misspelt fields: throws FieldError naming the first field of `obj` that is
// not in `known`, and what `whose` (a component type, "rect", "object") takes instead.
void RejectUnknownFields(const nlohmann::json& obj, const std::vector<std::string>& known, const std::string& whose);

}  // namespace engine::json_fields
