// Shows or hides another object (found by name, hidden ones included) each time the button on
// its object is clicked: a music switch, a panel that opens and closes.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

class ActiveToggle : public ComponentOf<ActiveToggle> {
public:
    static constexpr const char* kTypeName = "ActiveToggle";
    std::string target;
    void Load(const nlohmann::json& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int listener_ = 0;
};

}  // namespace engine
