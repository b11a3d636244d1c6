#include "game/board/StripRepeat.h"

#include <nlohmann/json.hpp>

#include "engine/scene/FieldTable.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"

namespace {

constexpr const char* kAnchorName = "Marker";
constexpr const char* kDecorationName = "Subject";

// Depth-first, the object itself first, hidden objects included (the order of Walk), without
// the allocations of a walk: this runs for every copy every frame.
void Flatten(engine::SceneObject& o, std::vector<engine::SceneObject*>& out) {
    out.push_back(&o);
    for (const auto& k : o.Children()) Flatten(*k, out);
}

void AppendSprites(const engine::SceneObject& o, std::string& s, std::vector<std::pair<const engine::Image*, std::string>>& seen) {
    for (const auto& c : o.Components())
        if (auto* image = engine::ComponentCast<const engine::Image>(c.get())) {
            s += image->sprite;
            s += ';';
            seen.emplace_back(image, image->sprite);
        }
    for (const auto& k : o.Children()) AppendSprites(*k, s, seen);
}

}  // namespace

const engine::FieldTable& StripRepeat::Fields() {
    static const engine::FieldTable table{engine::Field<StripRepeat>{"source", &StripRepeat::source}};
    return table;
}

void StripRepeat::Start() {
    ownAnchor_ = Object().FindChild(kAnchorName);
    // The real space is a sibling of this copy on the strip.
    if (engine::SceneObject* strip = Object().Parent())
        if (engine::SceneObject* space = strip->FindChild(source)) {
            sourceAnchor_ = space->FindChild(kAnchorName);
            sourceSubject_ = space->FindChild(kDecorationName);
        }
    ownSubject_ = Object().FindChild(kDecorationName);
}

void StripRepeat::Signature(std::string& s) {
    s.clear();
    signatureShape_ = GetWorld().ShapeVersion();
    signatureSprites_.clear();
    engine::SceneObject* anchor = sourceAnchor_.Get();
    if (!anchor) return;
    for (const auto& child : anchor->Children()) {
        s += child->Name();
        s += child->ActiveSelf() ? '+' : '-';
        AppendSprites(*child, s, signatureSprites_);
        s += '|';
    }
}

bool StripRepeat::SignatureStands() const {
    // Names, shown flags and which pictures there are change only with the tree's shape; with
    // the shape as it was, the signature is what it was while every picture is.
    if (GetWorld().ShapeVersion() != signatureShape_) return false;
    for (const auto& [image, sprite] : signatureSprites_)
        if (image->sprite != sprite) return false;
    return true;
}

void StripRepeat::Rebuild() {
    for (auto& copy : copies_)
        if (engine::SceneObject* c = copy.Get()) c->Destroy();
    copies_.clear();
    engine::SceneObject* from = sourceAnchor_.Get();
    engine::SceneObject* to = ownAnchor_.Get();
    if (!from || !to) return;
    for (const auto& child : from->Children()) copies_.emplace_back(&child->Clone(to));
}

void StripRepeat::MirrorDecoration() {
    engine::SceneObject* from = sourceSubject_.Get();
    engine::SceneObject* to = ownSubject_.Get();
    if (!from || !to) return;
    // Both are copies of one template, so their parts match one for one, in order. Which parts
    // and pictures there are changes only with the tree's shape.
    const uint64_t shape = GetWorld().ShapeVersion();
    if (shape != partsShape_) {
        partsShape_ = shape;
        std::vector<engine::SceneObject*>& a = flatFrom_;
        std::vector<engine::SceneObject*>& b = flatTo_;
        a.clear();
        b.clear();
        Flatten(*from, a);
        Flatten(*to, b);
        parts_.clear();
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            parts_.push_back({a[i], b[i], a[i]->GetComponent<engine::Image>(), b[i]->GetComponent<engine::Image>()});
    }
    for (const Part& p : parts_) {
        if (p.from->ActiveSelf() != p.to->ActiveSelf()) p.to->SetActive(p.from->ActiveSelf());
        if (p.fromImage && p.toImage && p.fromImage->sprite != p.toImage->sprite) p.toImage->SetSprite(p.fromImage->sprite);
        if (p.fromImage && p.toImage && p.fromImage->Alpha() != p.toImage->Alpha()) p.toImage->SetAlpha(p.fromImage->Alpha());
    }
}

bool StripRepeat::Look(Seen& now) const {
    const engine::SceneObject* sa = sourceAnchor_.Get();
    const engine::SceneObject* oa = ownAnchor_.Get();
    const engine::SceneObject* ss = sourceSubject_.Get();
    const engine::SceneObject* os = ownSubject_.Get();
    if (!sa || !oa) return false;
    // A space that is not a property has no decoration on either side.
    const auto stamp = [](const engine::SceneObject* o) { return o ? o->SubtreeStamp() : 0; };
    // The tokens' places on an interface anchor follow from the anchor's size, which its own
    // parents decide.
    now = {sa->SubtreeStamp(), oa->SubtreeStamp(), stamp(ss), stamp(os), sa->Size(), oa->Size()};
    return true;
}

void StripRepeat::Update(float) {
    Seen now;
    const bool stamped = Look(now);
    if (stamped && seenValid_ && now == seen_) return;
    MirrorDecoration();
    engine::SceneObject* from = sourceAnchor_.Get();
    if (!from) return;
    if (!SignatureStands()) {
        Signature(nextSignature_);
        if (nextSignature_ != signature_) {
            signature_.swap(nextSignature_);
            Rebuild();
        }
    }
    // Follow every hop and slide; only an actual change touches the copy (and asks for a redraw).
    for (size_t i = 0; i < copies_.size() && i < from->ChildCount(); ++i) {
        engine::SceneObject* copy = copies_[i].Get();
        const engine::SceneObject* original = from->Child(i);
        if (!copy) continue;
        if (copy->LocalPosition() != original->LocalPosition()) copy->SetLocalPosition(original->LocalPosition());
        if (copy->LocalScale() != original->LocalScale()) copy->SetLocalScale(original->LocalScale());
    }
    seenValid_ = Look(seen_);
}
