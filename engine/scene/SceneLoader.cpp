/*
 * Turns scene and template files into trees of SceneObjects and hands out copies of them. The
 * first request for a file builds its tree and keeps it in Resources; LoadScene and LoadTemplate
 * then copy what is kept. BuildNode does the building, calling itself for children and, through
 * BuildFromTemplate, for templates, while objectsMade_ counts the objects of the file being built.
 * ReadAhead does the same work for a scene in slices before it is needed. A FieldError from a bad
 * value becomes an AssetError naming the file and the place in it.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/core/JsonFields.h"

namespace engine {

namespace jf = json_fields;

namespace {

struct AnchorPreset {
    const char* name;
    Vec2 min, max;
};

// Y grows upward, so "top" has y = 1. An axis whose min and max are equal is pinned to that point;
// one running from 0 to 1 stretches with the parent.
constexpr AnchorPreset kAnchorPresets[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},   {"stretch", {0, 0}, {1, 1}},
    {"top-left", {0, 1}, {0, 1}},             {"top", {0.5f, 1}, {0.5f, 1}},
    {"top-right", {1, 1}, {1, 1}},            {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},          {"bottom-left", {0, 0}, {0, 0}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},         {"bottom-right", {1, 0}, {1, 0}},
    {"stretch-top", {0, 1}, {1, 1}},          {"stretch-bottom", {0, 0}, {1, 0}},
    {"stretch-middle", {0, 0.5f}, {1, 0.5f}}, {"stretch-left", {0, 0}, {0, 1}},
    {"stretch-right", {1, 0}, {1, 1}},        {"stretch-center", {0.5f, 0}, {0.5f, 1}},
};

std::string NodeLabel(const nlohmann::json& node, const std::string& jsonPath) {
    if (node.is_object() && node.contains("name") && node["name"].is_string())
        return jsonPath + " (" + node["name"].get<std::string>() + ")";
    return jsonPath;
}

}  // namespace

// Where a node sits in its file: a link to its parent's site, so the JSON path is built only
// when an error is reported (building it for every node costs memory quadratic in the depth).
struct SceneLoader::Site {
    const Site* parent = nullptr;        // null at the top of a file
    const nlohmann::json* node = nullptr;  // the node itself, for its name
    const char* top = "/";               // the top of a file: "/" or "/objects/"
    size_t index = 0;                    // the place among the parent's children (or the objects)
    bool indexed = false;                // false for a template file's one node

    // Walks from the node up to the top, then prints in reverse, giving for example "/objects/0
    // (Menu)/children/2 (Play)". The sites are linked by plain pointers, so each parent must
    // outlive its children's sites.
    std::string Path() const {
        std::vector<const Site*> chain;
        for (const Site* s = this; s; s = s->parent) chain.push_back(s);
        std::string path;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            // A long path keeps its first and last levels, so the message stays readable.
            const size_t level = static_cast<size_t>(it - chain.rbegin());
            // With 20 levels, 0 to 7 are printed, then "/...", then the jump to 20 - 4 = 16 prints
            // 16 to 19. The limit of 12 is those 8 plus 4, so a cut leaves out at least one level.
            if (chain.size() > 12 && level == 8) {
                path += "/...";
                it = chain.rbegin() + static_cast<std::ptrdiff_t>(chain.size() - 4);
            }
            const Site& s = **it;
            if (!s.parent) path = s.indexed ? std::string(s.top) + std::to_string(s.index) : std::string(s.top);
            else path += "/children/" + std::to_string(s.index);
            if (s.node) path = NodeLabel(*s.node, path);
        }
        return path;
    }
};

namespace {

// Changes the layout the object already has, so values the node leaves out stay as its template
// set them. Errors are thrown without a place; BuildNode adds it.
void ApplyRect(SceneObject& o, const nlohmann::json& r) {
    if (!r.is_object()) throw jf::FieldError("\"rect\" must be an object");
    LayoutRect& l = o.MutableLayout();
    if (r.contains("anchor")) {
        if (!r["anchor"].is_string()) throw jf::FieldError("\"anchor\" must be a text");
        const std::string a = r["anchor"].get<std::string>();
        const AnchorPreset* found = nullptr;
        for (const auto& p : kAnchorPresets)
            if (a == p.name) found = &p;
        if (!found) throw jf::FieldError("unknown anchor \"" + a + "\"");
        l.anchorMin = found->min;
        l.anchorMax = found->max;
        // A stretched axis fills its parent unless a size is given.
        if (found->min.x != found->max.x) l.sizeDelta.x = 0;
        // "stretch-top" runs from (0, 1) to (1, 1): x differs and its size becomes 0, y does not
        // and keeps its size.
        if (found->min.y != found->max.y) l.sizeDelta.y = 0;
    }
    // These come after the preset so that they win over it: "top" with an "anchorMax" of [1, 1]
    // ends as (0.5, 1) to (1, 1), and a given "size" replaces the zeros above. Anchors set only
    // here leave the size alone.
    jf::Optional(r, "anchorMin", l.anchorMin);
    jf::Optional(r, "anchorMax", l.anchorMax);
    jf::Optional(r, "pivot", l.pivot);
    jf::Optional(r, "size", l.sizeDelta);
    jf::Optional(r, "pos", l.anchoredPosition);
    static const std::vector<std::string> kRectFields = {"anchor", "anchorMin", "anchorMax", "pivot", "size", "pos"};
    jf::RejectUnknownFields(r, kRectFields, "a rect");
}

}  // namespace

namespace {

// A file is built once for the life of its resources (its JSON let go of once built); every load
// after that copies the built tree, which is several times faster than reading the fields again.
using BuiltRoots = std::vector<std::unique_ptr<SceneObject>>;
// The two prefixes keep a file's scene tree and template tree under separate keys, as the rest of
// the key is just the file's path.
constexpr const char* kBuiltScene = "scene-loader/scene:";
constexpr const char* kBuiltTemplate = "scene-loader/template:";

}  // namespace

// Kept gives a reference to the slot itself, so assigning to it is what stores the tree. If the
// build throws, the slot stays empty and the next call tries again.
const BuiltRoots& SceneLoader::BuiltScene(const std::string& sceneName) {
    const std::string path = "Scenes/" + sceneName;
    auto file = resources_.Resolve(path, Resources::TemplateExtensions());
    if (!file) throw AssetError(path, "", "no scene of that name under " + resources_.Root().string());
    std::shared_ptr<void>& kept = resources_.Kept(kBuiltScene + file->string());
    if (!kept) {
        kept = std::make_shared<BuiltRoots>(BuildScene(*file));
        resources_.ForgetJson();  // built once: its JSON is not read again
    }
    // The slot holds a shared_ptr<void>, so the cast must name exactly the type that was stored.
    // The returned reference lives as long as the slot keeps the tree.
    return *std::static_pointer_cast<BuiltRoots>(kept);
}

std::vector<std::unique_ptr<SceneObject>> SceneLoader::LoadScene(const std::string& sceneName) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    // The kept roots stay here untouched; the caller owns the copies and may change them.
    for (const auto& r : BuiltScene(sceneName)) roots.push_back(r->CopyTree(true));
    return roots;
}

// The result is dropped on purpose: the tree stays in Resources, where LoadScene finds it.
void SceneLoader::BuildAhead(const std::string& sceneName) { BuiltScene(sceneName); }

namespace {

// Every "template" a parsed file names, anywhere in it.
void TemplatesNamed(const nlohmann::json& node, std::vector<std::string>& out) {
    // The list may hold repeats, and names found inside a component's fields. ReadAhead copes with
    // both, skipping files it already has and names that lead to no file.
    if (node.is_object()) {
        if (auto t = node.find("template"); t != node.end() && t->is_string()) out.push_back(t->get<std::string>());
        for (const auto& [key, value] : node.items()) TemplatesNamed(value, out);
    } else if (node.is_array()) {
        for (const auto& value : node) TemplatesNamed(value, out);
    }
}

}  // namespace

// Returns false while there is work left for another call, and true when there is nothing more to
// do, including after a failure, which is not thrown from here. The progress between calls lives
// in r, and more() says whether this call may go on.
bool SceneLoader::ReadAhead(Reading& r, const std::string& sceneName, const std::function<bool()>& more) {
    // Another scene name throws away the progress made for the last one and starts again from that
    // scene's file.
    if (r.scene != sceneName) {
        r = {sceneName, {}, {}, false};
        auto file = resources_.Resolve("Scenes/" + sceneName, Resources::TemplateExtensions());
        if (!file || resources_.Kept(kBuiltScene + file->string())) return true;
        r.toRead.push_back(*file);
    }
    if (r.built) return true;
    bool worked = false;
    // The first file is read without asking more(), so each call gets at least one file further
    // even when its time is already up.
    for (; !r.toRead.empty() && (!worked || more()); worked = true) {
        const std::filesystem::path file = r.toRead.front();
        r.toRead.erase(r.toRead.begin());
        std::vector<std::string> named;
        try {
            TemplatesNamed(resources_.Json(file), named);
        } catch (const AssetError&) {
            r.toRead.clear();
            return true;
        }
        // Listed before its templates are looked at, so a file that names itself, or two that name
        // each other, are not queued again.
        r.read.push_back(file);
        for (const std::string& t : named)
            if (auto tfile = resources_.Resolve(t, Resources::TemplateExtensions()))
                if (std::find(r.read.begin(), r.read.end(), *tfile) == r.read.end() &&
                    std::find(r.toRead.begin(), r.toRead.end(), *tfile) == r.toRead.end())
                    r.toRead.push_back(*tfile);
    }
    if (!r.toRead.empty()) return false;
    // What the running scene built meanwhile let go of every parsed file: read those again.
    for (const auto& file : r.read)
        if (!resources_.HasJson(file)) r.toRead.push_back(file);
    // The list starts over because each queued file joins it again once read, and brings back the
    // templates it names.
    if (!r.toRead.empty()) {
        r.read.clear();
        return false;
    }
    // Last the scene is built from them, in a slice of its own: the load then only copies it.
    if (worked && !more()) return false;
    // A call that found nothing to read gets here without asking more(), so the build cannot be
    // put off forever.
    try {
        BuildAhead(sceneName);
    } catch (const AssetError&) {
        return true;
    }
    r.built = true;
    // The build may have used up the slice. If so this returns false, and the next call sees
    // r.built and returns true at once.
    return more();
}

std::unique_ptr<SceneObject> SceneLoader::LoadTemplate(const std::string& templatePath) {
    auto file = resources_.Resolve(templatePath, Resources::TemplateExtensions());
    if (!file) throw AssetError(templatePath, "", "no template at that resource path");
    std::shared_ptr<void>& kept = resources_.Kept(kBuiltTemplate + file->string());
    if (!kept) {
        // A list with a single root, so that scenes and templates are kept as the same type.
        BuiltRoots built;
        built.push_back(BuildTemplate(*file));
        kept = std::make_shared<BuiltRoots>(std::move(built));
        resources_.ForgetJson();
    }
    return std::static_pointer_cast<BuiltRoots>(kept)->front()->CopyTree(true);
}

std::vector<std::unique_ptr<SceneObject>> SceneLoader::BuildScene(const std::filesystem::path& file) {
    const nlohmann::json& doc = resources_.Json(file);
    const std::string fileName = file.string();
    // A scene file is an object with a list of roots, while a template file is itself one node.
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        throw AssetError(fileName, "/", "a scene file needs an \"objects\" list");
    std::vector<std::unique_ptr<SceneObject>> roots;
    // The count starts again for each file built and includes the objects its templates make.
    objectsMade_ = 0;
    for (size_t i = 0; i < doc["objects"].size(); ++i) {
        const Site site{nullptr, &doc["objects"][i], "/objects/", i, true};
        // Roots count as having a UI parent, so they are UI objects unless "ui" or their template
        // says otherwise. Object depth starts at 1 and template depth at 0.
        roots.push_back(BuildNode(doc["objects"][i], fileName, site, true, 1, 0));
    }
    return roots;
}

std::unique_ptr<SceneObject> SceneLoader::BuildTemplate(const std::filesystem::path& file) {
    objectsMade_ = 0;
    const nlohmann::json& doc = resources_.Json(file);
    return BuildNode(doc, file.string(), Site{nullptr, &doc}, true, 1, 0);
}

// Runs before the node's object is made, so a file that grows without end is stopped by the limits
// and not by running out of memory.
void SceneLoader::CountNode(const nlohmann::json& node, const std::string& file, const Site& site, int objectDepth) {
    if (!node.is_object()) throw AssetError(file, site.Path(), "an object node must be a JSON object");
    if (objectDepth > kMaxObjectDepth)
        throw AssetError(file, site.Path(), "objects nest more than " + std::to_string(kMaxObjectDepth) + " deep");
    // Counts first and compares after: object number kMaxObjectsPerFile still passes, the next one
    // throws.
    if (++objectsMade_ > kMaxObjectsPerFile)
        throw AssetError(file, site.Path(),
                         "makes more than " + std::to_string(kMaxObjectsPerFile) + " objects (templates including templates?)");
}

std::unique_ptr<SceneObject> SceneLoader::BuildFromTemplate(const nlohmann::json& node, bool parentIsUi, int objectDepth,
                                                            int templateDepth) {
    if (!node["template"].is_string()) throw jf::FieldError("\"template\" must be a resource path");
    // This is the limit that ends a template whose top node includes itself: such a step does not
    // raise objectDepth, and the count is taken back below.
    if (templateDepth >= kMaxTemplateDepth)
        throw jf::FieldError("templates nest more than " + std::to_string(kMaxTemplateDepth) +
                             " deep (a template includes itself?)");
    const std::string tpath = node["template"].get<std::string>();
    auto tfile = resources_.Resolve(tpath, Resources::TemplateExtensions());
    if (!tfile) throw jf::FieldError("template \"" + tpath + "\" does not exist");
    const nlohmann::json& tdoc = resources_.Json(*tfile);
    // The including node was counted as 1; this returns the count to 0 and BuildNode counts the
    // template's top node as 1 again.
    --objectsMade_;  // the template's own node is this object
    // The new site has no parent, so an error inside the template names the template's file and a
    // path from its top.
    return BuildNode(tdoc, tfile->string(), Site{nullptr, &tdoc}, parentIsUi, objectDepth, templateDepth + 1);
}

namespace {

std::unique_ptr<SceneObject> NewObject(const nlohmann::json& node, bool parentIsUi) {
    std::string name;
    jf::Optional(node, "name", name);
    // Only a node without a template must bring a name; one with a template can take the name from
    // there.
    if (name.empty()) throw jf::FieldError("every object needs a \"name\"");
    auto o = std::make_unique<SceneObject>(name);
    o->SetUi(parentIsUi);
    return o;
}

// The node's own fields, over what its template (if any) gave.
void ApplyNodeFields(SceneObject& o, const nlohmann::json& node) {
    // The name, like ui and active below, starts from the object's current value, so a node that
    // leaves it out keeps what its template gave.
    std::string name = o.Name();
    jf::Optional(node, "name", name);
    o.SetName(name);
    bool ui = o.IsUi(), active = o.ActiveSelf(), survives = false;
    jf::Optional(node, "ui", ui);
    jf::Optional(node, "active", active);
    jf::Optional(node, "survives", survives);
    o.SetUi(ui);
    o.SetActive(active);
    o.SetSurvivesSceneLoads(survives);
    if (node.contains("rect")) ApplyRect(o, node["rect"]);
    Vec3 v = o.LocalPosition();
    if (node.contains("position")) { jf::Optional(node, "position", v); o.SetLocalPosition(v); }
    v = o.LocalEuler();
    if (node.contains("rotation")) { jf::Optional(node, "rotation", v); o.SetLocalEuler(v); }
    v = o.LocalScale();
    if (node.contains("scale")) {
        // A scale of 2 becomes (2, 2, 2). A list of two such as [2, 3] becomes (2, 3, 1), as a z
        // of 0 would flatten the object.
        if (node["scale"].is_number()) { float s = jf::ReadFloat(node["scale"], "scale"); v = {s, s, s}; }
        else { jf::Optional(node, "scale", v); if (node["scale"].size() == 2) v.z = 1; }
        o.SetLocalScale(v);
    }
    // "components", "children" and "template" are handled by other functions and listed here only
    // to pass the check; "note" is accepted and ignored.
    static const std::vector<std::string> kNodeFields = {"name",     "ui",       "active",     "survives",
                                                         "rect",     "position", "rotation",   "scale",
                                                         "components", "children", "template", "note"};
    jf::RejectUnknownFields(node, kNodeFields, "an object");
}

}  // namespace

// For a node with a template, these components are added after the ones the template brought; they
// do not replace them.
void SceneLoader::AddComponents(SceneObject& o, const nlohmann::json& node, const std::string& file, const Site& site) {
    if (!node.contains("components")) return;
    const auto& comps = node["components"];
    if (!comps.is_array()) throw AssetError(file, site.Path(), "\"components\" must be a list");
    for (size_t i = 0; i < comps.size(); ++i) {
        // A function and not a string, so the path is put together only when an error needs it.
        auto where = [&] { return site.Path() + "/components/" + std::to_string(i); };
        const auto& c = comps[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            throw AssetError(file, where(), "a component needs a \"type\"");
        const std::string type = c["type"].get<std::string>();
        auto comp = ComponentRegistry::Global().Create(type);
        if (!comp) throw AssetError(file, where(), "unknown component type \"" + type + "\"");
        try {
            // The whole entry is passed, "type" included, which is why the field check accepts
            // that name everywhere.
            comp->Load(c);
        } catch (const jf::FieldError& e) {
            throw AssetError(file, where() + " (" + type + ")", e.what());
        } catch (const nlohmann::json::exception& e) {
            // A reader that uses the JSON library directly can throw the library's own exceptions;
            // they get the same place in the file as a FieldError.
            throw AssetError(file, where() + " (" + type + ")", e.what());
        }
        // Attached only after loading succeeded, so the object never holds a half-read component.
        o.AddComponent(std::move(comp));
    }
}

// The order matters: a template's whole subtree is built first, then this node's fields go over
// it, then its components and children are added to the template's own.
std::unique_ptr<SceneObject> SceneLoader::BuildNode(const nlohmann::json& node, const std::string& file,
                                                    const Site& site, bool parentIsUi, int objectDepth,
                                                    int templateDepth) {
    CountNode(node, file, site, objectDepth);
    std::unique_ptr<SceneObject> o;
    try {
        o = node.contains("template") ? BuildFromTemplate(node, parentIsUi, objectDepth, templateDepth)
                                      : NewObject(node, parentIsUi);
        ApplyNodeFields(*o, node);
    } catch (const jf::FieldError& e) {
        // Only errors from this node's own fields arrive here as FieldError. Those from inside a
        // template were already turned into AssetErrors with that file's path.
        throw AssetError(file, site.Path(), e.what());
    }
    AddComponents(*o, node, file, site);
    if (node.contains("children")) {
        const auto& kids = node["children"];
        if (!kids.is_array()) throw AssetError(file, site.Path(), "\"children\" must be a list");
        for (size_t i = 0; i < kids.size(); ++i) {
            const Site childSite{&site, &kids[i], "/", i, true};
            // IsUi is asked after the node's fields were applied, so children inherit the final
            // setting. They are one object level deeper but at the same template depth, and
            // childSite may point to site because this call outlasts theirs.
            o->AdoptChild(BuildNode(kids[i], file, childSite, o->IsUi(), objectDepth + 1, templateDepth));
        }
    }
    return o;
}

}  // namespace engine
