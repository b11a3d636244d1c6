// Shows or hides another object (found by name, hidden ones included) each time the button on
// its object is clicked: a music switch, a panel that opens and closes.
#pragma once

#include <string>

#include "engine/ui/ButtonReaction.h"

namespace engine {

class ActiveToggle : public ComponentOf<ActiveToggle, ButtonReaction> {
public:
    static constexpr const char* kTypeName = "ActiveToggle";
    std::string target;
    static const FieldTable& Fields();

protected:
    void OnClicked() override;
};

}  // namespace engine
