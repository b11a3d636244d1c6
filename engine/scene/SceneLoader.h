// Builds scene-object trees from scene and template files (JSON).
//
// A scene file: {"objects": [node, ...]}. A template file is one node. A node:
//   {"name": "Wallet", "active": true, "ui": true,
//    "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],        (non-UI objects)
//    "rect": {"anchor": "center" | "stretch" | "top-left" | ..., "anchorMin": [x, y],
//             "anchorMax": [x, y], "pivot": [x, y], "size": [w, h], "pos": [x, y, z]},
//    "rotation"/"scale" apply to UI objects too,
//    "components": [{"type": "Image", ...fields}, ...],
//    "children": [node, ...],
//    "template": "Prefabs/OwnerTile"}          (copy of a template; the fields above override it)
// "ui" defaults to the parent's kind (true at the top). Errors name the file and the node's
// JSON path with its object name.
//
// Limits, so a broken or hostile file is an error and never a crash or a hang: objects nest at
// most kMaxObjectDepth deep (templates counted where they are placed), templates include
// templates at most kMaxTemplateDepth deep, and one scene or template makes at most
// kMaxObjectsPerFile objects in all (templates that each include the next twice grow
// exponentially without ever forming a cycle).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/SceneObject.h"

namespace engine {

class Resources;

class SceneLoader {
public:
    static constexpr int kMaxObjectDepth = 100;
    static constexpr int kMaxTemplateDepth = 32;
    static constexpr int kMaxObjectsPerFile = 20000;

    explicit SceneLoader(Resources& resources) : resources_(resources) {}

    // The roots of the scene "Scenes/<name>". Throws AssetError.
    std::vector<std::unique_ptr<SceneObject>> LoadScene(const std::string& sceneName);
    // Builds the scene once and keeps it with the resources, as LoadScene does, without copying
    // it out: a LoadScene after it only copies. Throws AssetError (and keeps nothing).
    void BuildAhead(const std::string& sceneName);
    // Reading a scene's files ahead of its load, a few a frame, while the running scene plays on:
    // the load that follows then only builds from what is parsed. Carried from call to call.
    struct Reading {
        std::string scene;
        std::vector<std::filesystem::path> toRead, read;
        bool built = false;
    };
    // Parses the next files the scene is built from (the scene file, then every template it
    // names, and theirs) while `more()` says there is time, at least one a call, then builds the
    // scene from them (BuildAhead) in a call of its own, so the load after it only copies. True
    // once the scene is built and there is time left, or when nothing needs reading (it was built
    // already, or a file is broken: the load reports it).
    bool ReadAhead(Reading& reading, const std::string& sceneName, const std::function<bool()>& more);
    // A detached tree built from a template resource path. Throws AssetError.
    std::unique_ptr<SceneObject> LoadTemplate(const std::string& templatePath);

private:
    struct Site;
    std::vector<std::unique_ptr<SceneObject>> BuildScene(const std::filesystem::path& file);
    // The scene's built roots, built now unless kept.
    const std::vector<std::unique_ptr<SceneObject>>& BuiltScene(const std::string& sceneName);
    std::unique_ptr<SceneObject> BuildTemplate(const std::filesystem::path& file);
    std::unique_ptr<SceneObject> BuildNode(const nlohmann::json& node, const std::string& file, const Site& site,
                                           bool parentIsUi, int objectDepth, int templateDepth);
    // Counts one more object of the file; throws when the node is no object or past the limits.
    void CountNode(const nlohmann::json& node, const std::string& file, const Site& site, int objectDepth);
    // The object a node's "template" names, built from that file. Throws FieldError or AssetError.
    std::unique_ptr<SceneObject> BuildFromTemplate(const nlohmann::json& node, bool parentIsUi, int objectDepth,
                                                   int templateDepth);
    void AddComponents(SceneObject& o, const nlohmann::json& node, const std::string& file, const Site& site);
    Resources& resources_;
    int objectsMade_ = 0;
};

}  // namespace engine
