/*
 * Checks a component's JSON fields against its table, then runs the reader of each one present;
 * with no table, only "type" is accepted.
 */
#include "engine/scene/FieldTable.h"

namespace engine {

void FieldTable::Load(Component& component, const nlohmann::json& fields, const char* typeName) const {
    std::vector<std::string> known = Names();
    known.emplace_back("type");
    json_fields::RejectUnknownFields(fields, known, typeName);
    // Table order decides, not file order, so fields taken from a base table are read before the
    // ones added to it.
    for (const Entry& e : fields_) {
        auto it = fields.find(e.name);
        if (it != fields.end()) e.read(component, *it);
    }
}

std::vector<std::string> FieldTable::Names() const {
    std::vector<std::string> out;
    out.reserve(fields_.size());
    for (const Entry& e : fields_) out.push_back(e.name);
    return out;
}

void LoadComponentFields(Component& component, const FieldTable* table, const nlohmann::json& fields,
                         const char* typeName) {
    if (table) table->Load(component, fields, typeName);
    else json_fields::RejectUnknownFields(fields, {"type"}, typeName);
}

}  // namespace engine
