// The user-interface components the game drives: canvas, image, texture image, rich-text label,
// button, hit switch and scroll view. They hold state only; the backend draws them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ListenerList.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Pointer.h"

namespace engine {

// Root of a user-interface tree. Its rectangle is the screen divided by the scale factor. By
// default the factor fits the whole 1334 x 750 reference inside the screen, so a panel laid out
// for it stays on screen at 4:3 and at a phone's 19.5:9 alike; the spare room goes to the edges.
// A canvas that should fill the screen's height instead (the board strip) matches the height.
class Canvas : public ComponentOf<Canvas> {
public:
    static constexpr const char* kTypeName = "Canvas";
    static constexpr Vec2 kReferenceResolution{1334, 750};
    enum class Match { Fit, Height };
    static float ScaleFor(Vec2 screen, Match match = Match::Fit);

    static const FieldTable& Fields();
    // Lays the canvas over a screen of that size in pixels.
    void Fit(Vec2 screenPixels);
    float ScaleFactor() const { return scaleFactor_; }
    int sortingOrder = 0;
    Match match = Match::Fit;

private:
    float scaleFactor_ = 1;
    bool fitted_ = false;
    Vec2 fittedTo_{};
};

// Anything drawn that can receive pointer hits.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    float Alpha() const { return color.a; }
    void SetAlpha(float a);
    void SetColor(Color c);
    static const FieldTable& Fields();
};

class Image final : public ComponentOf<Image, Graphic> {
public:
    static constexpr const char* kTypeName = "Image";
    std::string sprite;  // resource path of the picture; empty draws a plain colour rectangle
    bool highlight = false;  // the glowing highlight material
    // A highlight material by resource path; empty is none. Every material draws as the glow.
    std::string material;
    bool preserveAspect = false;
    void SetSprite(std::string path);
    void SetMaterial(std::string path);
    bool Highlighted() const { return highlight || !material.empty(); }
    static const FieldTable& Fields();
};

// A picture repeated through its texture rectangle (x, y, w, h in texture units; 1 = one copy).
class TextureImage final : public ComponentOf<TextureImage, Graphic> {
public:
    static constexpr const char* kTypeName = "TextureImage";
    std::string texture;
    Rect uvRect{0, 0, 1, 1};
    // Copies keep the picture's proportions: each spans the rectangle's height times the
    // picture's own width-to-height, and uvRect's width is ignored (its x still scrolls).
    bool preserveAspect = false;
    void SetUvRect(Rect r);
    static const FieldTable& Fields();
};

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Label final : public ComponentOf<Label, Graphic> {
public:
    static constexpr const char* kTypeName = "Label";
    Label() { raycastTarget = false; }
    std::string text;
    float fontSize = 36;
    TextAlign alignment = TextAlign::Center;
    bool wrap = true;
    bool bold = false;
    // Shrinks the font (down to minFontSize) until the text fits the rectangle.
    bool autoSize = false;
    float minFontSize = 12;
    Color outlineColor{0, 0, 0, 0};
    void SetText(std::string t);
    static const FieldTable& Fields();
};

class Button : public ComponentOf<Button>, public ClickHandler {
public:
    static constexpr const char* kTypeName = "Button";
    using Listener = std::function<void()>;
    bool interactable = true;
    // A copy of the button starts without the listeners added in code (see ListenerList).
    int AddListener(Listener l) { return listeners_.Add(std::move(l)); }
    void RemoveListener(int id) { listeners_.Remove(id); }
    void RemoveAllListeners() { listeners_.Clear(); }
    size_t ListenerCount() const { return listeners_.Count(); }
    void Invoke() { listeners_.Invoke(); }
    void OnPointerClick(PointerEvent& e) override;
    static const FieldTable& Fields();

private:
    ListenerList<> listeners_;
};

// Decides whether this object and its children take pointer hits.
class HitSwitch : public ComponentOf<HitSwitch> {
public:
    static constexpr const char* kTypeName = "HitSwitch";
    bool blocksHits = true;
    static const FieldTable& Fields();
};

// Scrolls its content inside its viewport. The normalised position is not clamped: 0 puts the
// content's left (bottom) edge at the viewport's, 1 its right (top) edge at the viewport's, and
// values past either end keep moving the content. Dragging scrolls when `draggable`.
class ScrollView final : public ComponentOf<ScrollView>, public DragHandler {
public:
    static constexpr const char* kTypeName = "ScrollView";
    // Like buttons, a copy does not take the original's code-added listeners.
    std::string contentName = "Content";    // child (or descendant) moved by the view
    std::string viewportName;               // empty: this object is the viewport
    bool horizontal = true, vertical = false, draggable = true;

    SceneObject* Content();
    SceneObject* Viewport();
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float HorizontalPosition() { return NormalizedPosition().x; }
    void SetHorizontalPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
    using ValueListener = std::function<void(Vec2)>;
    int AddValueChangedListener(ValueListener l) { return listeners_.Add(std::move(l)); }
    void RemoveValueChangedListener(int id) { listeners_.Remove(id); }

    void OnDrag(PointerEvent& e) override;
    static const FieldTable& Fields();

private:
    void Raise();
    ListenerList<Vec2> listeners_;
};

}  // namespace engine
