/*
 * Registers the world sprite's picture, colour, size and flat switch by name in one table, built
 * on first use and shared afterwards.
 */
#include "engine/ui/WorldSprite.h"

#include <nlohmann/json.hpp>

#include "engine/scene/FieldTable.h"

namespace engine {

const FieldTable& WorldSprite::Fields() {
    static const FieldTable table{
        Field<WorldSprite>{"sprite", &WorldSprite::sprite}, Field<WorldSprite>{"color", &WorldSprite::color},
        Field<WorldSprite>{"size", &WorldSprite::size}, Field<WorldSprite>{"flat", &WorldSprite::flat}};
    return table;
}

}  // namespace engine
