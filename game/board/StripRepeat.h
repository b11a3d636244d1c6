// Makes a copy of a space at either end of the board strip show what stands on the real space:
// the tokens and the owner marker under its marker anchor, where they are and as they look, and
// the decoration the child chose for it. The
// view scrolls onto these copies when a move crosses GO and then snaps back to the real spaces,
// so the copies must look the same for the snap to go unseen. Placed on the copy in the scene,
// with `source` naming the space it repeats.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Image;
}

class StripRepeat : public engine::ComponentOf<StripRepeat> {
public:
    static constexpr const char* kTypeName = "StripRepeat";
    std::string source;  // the name of the space this copy repeats
    static const engine::FieldTable& Fields();

protected:
    void Start() override;
    void Update(float dt) override;

private:
    // What the source anchor holds, in order: a change rebuilds the copies.
    void Signature(std::string& into);
    bool SignatureStands() const;
    void Rebuild();
    // Shows the decoration ("Subject") as the real space shows it.
    void MirrorDecoration();
    engine::Ref<engine::SceneObject> sourceAnchor_;
    engine::Ref<engine::SceneObject> ownAnchor_;
    engine::Ref<engine::SceneObject> sourceSubject_;
    engine::Ref<engine::SceneObject> ownSubject_;
    std::vector<engine::Ref<engine::SceneObject>> copies_;
    std::string signature_;
    // Kept from frame to frame so that looking for a change allocates nothing.
    std::string nextSignature_;
    uint64_t signatureShape_ = 0;  // the world's shape when the signature was last made
    std::vector<std::pair<const engine::Image*, std::string>> signatureSprites_;  // and its pictures
    struct Part {
        engine::SceneObject* from;
        engine::SceneObject* to;
        engine::Image* fromImage;
        engine::Image* toImage;
    };
    std::vector<Part> parts_;  // the decoration's parts, valid while the world's shape stands
    uint64_t partsShape_ = 0;
    std::vector<engine::SceneObject*> flatFrom_, flatTo_;  // kept to spare a rebuild its allocations
    // What both spaces' anchors and decorations were after the last frame that followed them:
    // while nothing under them changes, there is nothing to follow.
    struct Seen {
        uint64_t sourceAnchor = 0, ownAnchor = 0, sourceSubject = 0, ownSubject = 0;
        engine::Vec2 sourceSize{}, ownSize{};
        bool operator==(const Seen&) const = default;
    };
    bool Look(Seen& now) const;
    Seen seen_;
    bool seenValid_ = false;
};
