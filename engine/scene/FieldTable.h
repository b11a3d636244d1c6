// The fields a scene or template file may set on a component, as one table per component type.
//
// How a component declares its fields: give it a static `Fields()` returning its table, defined
// in its .cpp file; `ComponentOf` reads the table when the component is loaded.
//
//   // Rotator.h
//   class Rotator : public engine::ComponentOf<Rotator> {
//   public:
//       static constexpr const char* kTypeName = "Rotator";
//       static const engine::FieldTable& Fields();
//       float rotationSpeed = 90;
//   };
//   // Rotator.cpp
//   const engine::FieldTable& Rotator::Fields() {
//       static const engine::FieldTable table{
//           engine::Field<Rotator>{"rotationSpeed", &Rotator::rotationSpeed},
//           // a field that needs more than a plain read takes a reader:
//           engine::Field<Rotator>{"mode", [](Rotator& r, const nlohmann::json& v) { ... }},
//       };
//       return table;
//   }
//
// A member field is read by `json_fields::Read<T>` for its type (number, whole number, true or
// false, text, [x, y], [x, y, z], colour, rect). A component that extends another's fields starts
// its table with the other's: `FieldTable table{Graphic::Fields(), {Field<Label>{...}, ...}}`.
// A component without `Fields()` takes no fields. Any field not in the table (a "txet" for
// "text") fails the load; the scene loader adds the file and the object's path to the message.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/JsonFields.h"

namespace engine {

// One field of component type C: its name in the file and how its value is read.
template <class C>
struct Field {
    using Reader = std::function<void(C&, const nlohmann::json&)>;

    template <class T, class Owner>
        requires std::is_base_of_v<Owner, C>
    Field(const char* fieldName, T Owner::*member)
        : name(fieldName),
          read([member, fieldName](C& c, const nlohmann::json& v) { c.*member = json_fields::Read<T>(v, fieldName); }) {}

    template <class F>
        requires std::is_invocable_v<F, C&, const nlohmann::json&>
    Field(const char* fieldName, F reader) : name(fieldName), read(std::move(reader)) {}

    const char* name;
    Reader read;
};

class FieldTable {
public:
    template <class C>
    FieldTable(std::initializer_list<Field<C>> fields) {
        Add(fields);
    }
    template <class C>
    FieldTable(const FieldTable& base, std::initializer_list<Field<C>> fields) : fields_(base.fields_) {
        Add(fields);
    }

    // Refuses unknown fields, then reads each field present, in table order. Throws FieldError.
    void Load(Component& component, const nlohmann::json& fields, const char* typeName) const;
    std::vector<std::string> Names() const;

private:
    struct Entry {
        std::string name;
        std::function<void(Component&, const nlohmann::json&)> read;
    };
    template <class C>
    void Add(std::initializer_list<Field<C>> fields) {
        static_assert(std::is_base_of_v<Component, C>);
        for (const Field<C>& f : fields)
            fields_.push_back({f.name, [read = f.read](Component& c, const nlohmann::json& v) {
                                   read(static_cast<C&>(c), v);
                               }});
    }
    std::vector<Entry> fields_;
};

}  // namespace engine
