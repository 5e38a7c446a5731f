// Scene data of the merge board, its input, the merge panel and the weapon tables (data/merge.json): the templates
// with their looks, the bullet library, the board layout, the view and the panel. Checked when loaded; the builders
// in MergeBuilders.h turn it into templates and objects.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/ModelDescription.h"
#include "game/merge/model/WeaponPropertyByLevel.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Talvex::Merge {

// A vector as configured data ({"x":..,"y":..,"z":..}); absent members stay 0.
struct Float3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    engine::Vector3 ToVector() const { return {x, y, z}; }
    static Float3 From(engine::Vector3 v) { return {v.x, v.y, v.z}; }
    bool operator==(const Float3&) const = default;

    template <class V> void Fields(V& v)
    {
        v("x", x);
        v("y", y);
        v("z", z);
    }
};

// A named template whose object shows the model.
struct MergeTemplateConfig
{
    std::string name;
    engine::ModelDescription model;

    template <class V> void Fields(V& v)
    {
        v("name", name);
        v("model", model);
    }
};

// Board-local positions of the nodes (y up, the board lies in the x-z plane) and the board's settings.
struct MergeBoardConfig
{
    Float3 position;                      // of the board root, local to its level
    std::vector<Float3> assemblySlots;    // node ids 0..A-1; locked until the Slot upgrade unlocks them
    std::vector<Float3> extraSlots;       // node ids A..A+E-1
    Float3 nodeSize{1.0f, 0.2f, 1.0f};    // collider of a node
    Float3 itemOffset{0.0f, 0.15f, 0.0f}; // anchor of an item above its node
    Float3 lockOffset{0.0f, 0.15f, 0.0f};
    Float3 fakePlaneCenter{0.0f, -0.3f, 0.0f};
    Float3 fakePlaneSize{16.0f, 0.1f, 16.0f};
    Float3 damageNumberPosition{0.0f, 0.5f, 0.0f};
    std::int32_t gridLayer = 8;
    std::int32_t assemblyLayer = 9;
    std::int32_t fakePlaneLayer = 10;
    Float3 dragOffset{0.0f, 60.0f, 0.0f}; // screen pixels added while carrying, so the bullet shows above the finger
    std::int32_t defaultItemLevel = 1;
    std::string extraNodeLook; // templates shown on the nodes
    std::string assemblyNodeLook;
    std::string lockViewTemplate;

    template <class V> void Fields(V& v)
    {
        v("position", position);
        v("assemblySlots", assemblySlots);
        v("extraSlots", extraSlots);
        v("nodeSize", nodeSize);
        v("itemOffset", itemOffset);
        v("lockOffset", lockOffset);
        v("fakePlaneCenter", fakePlaneCenter);
        v("fakePlaneSize", fakePlaneSize);
        v("damageNumberPosition", damageNumberPosition);
        v("gridLayer", gridLayer);
        v("assemblyLayer", assemblyLayer);
        v("fakePlaneLayer", fakePlaneLayer);
        v("dragOffset", dragOffset);
        v("defaultItemLevel", defaultItemLevel);
        v("extraNodeLook", extraNodeLook);
        v("assemblyNodeLook", assemblyNodeLook);
        v("lockViewTemplate", lockViewTemplate);
    }
};

// The merge view: a camera tagged "MainCamera" under the board root, looking at a board-local point.
struct MergeCameraConfig
{
    Float3 position{0.0f, 11.0f, -3.5f};
    Float3 lookAt{0.0f, 0.0f, 0.1f};
    float fieldOfView = 60.0f;

    template <class V> void Fields(V& v)
    {
        v("position", position);
        v("lookAt", lookAt);
        v("fieldOfView", fieldOfView);
    }
};

struct MergePanelConfig
{
    // The panel's other objects in order: "AddBullet" and "Slot" (the upgrade elements), or template names.
    std::vector<std::string> elements;
    std::string startButtonText = "START";
    std::int32_t sortingOrder = 5;
    std::int32_t floatingTextSize = 56;
    std::string floatingTextColor = "FF5A4DFF";
    float floatingTextRise = 140.0f;
    float floatingTextDuration = 1.0f;

    template <class V> void Fields(V& v)
    {
        v("elements", elements);
        v("startButtonText", startButtonText);
        v("sortingOrder", sortingOrder);
        v("floatingTextSize", floatingTextSize);
        v("floatingTextColor", floatingTextColor);
        v("floatingTextRise", floatingTextRise);
        v("floatingTextDuration", floatingTextDuration);
    }
};

struct MergeConfig
{
    std::string placeableItemTemplate = "Merge/PlaceableItem";
    std::vector<MergeTemplateConfig> templates;
    // Bullet model templates, level 1 first; their number is the highest bullet level.
    std::vector<std::string> bullets;
    WeaponPropertiesDictionary weaponPropertiesByLevel;
    TemplateByLevelDictionary weaponPropertiesByLevelForPodium;
    TemplateByLevelDictionary bulletIconByLevel;
    MergeBoardConfig board;
    MergeCameraConfig camera;
    MergePanelConfig panel;

    const MergeTemplateConfig* FindTemplate(const std::string& name) const;

    template <class V> void Fields(V& v)
    {
        v("placeableItemTemplate", placeableItemTemplate);
        v("templates", templates);
        v("bullets", bullets);
        v("weaponPropertiesByLevel", weaponPropertiesByLevel);
        v("weaponPropertiesByLevelForPodium", weaponPropertiesByLevelForPodium);
        v("bulletIconByLevel", bulletIconByLevel);
        v("board", board);
        v("camera", camera);
        v("panel", panel);
    }
};

// False with one line "FILE: 'field': reason" in error; config is only replaced when the file is good.
bool LoadMergeConfig(const std::filesystem::path& file, MergeConfig& config, std::string& error);
// The checks of LoadMergeConfig on data already read; source names it in the error.
bool ValidateMergeConfig(const MergeConfig& config, const std::string& source, std::string& error);

} // namespace Talvex::Merge
