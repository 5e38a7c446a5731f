// A small fixed scene for the renderer's tests: a camera over a patch of ground and track, one model of every
// primitive shape, a see-through gate, a labelled block, a world-space number and a screen canvas with a rounded
// panel, a coin, a masked bar and outlined text.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"

namespace rendertest {

using namespace engine;

// Creates an object at the position with a model view on it. The scene keeps the object; the
// returned reference lets the caller adjust the view, as the damage number does for its label
// colour.
inline ModelView& AddModel(Scene& scene, const char* name, Vector3 position, std::vector<ModelPart> parts,
                           std::string label = {})
{
    GameObject& o = scene.CreateGameObject(name);
    o.GetTransform().SetPosition(position);
    ModelView& view = o.AddComponent<ModelView>();
    view.model.parts = std::move(parts);
    view.model.label = std::move(label);
    return view;
}

// Rotation isn't set here and keeps the part's default.
inline ModelPart Part(PrimitiveShape shape, Vector3 position, Vector3 scale, const char* hex)
{
    ModelPart p;
    p.shape = shape;
    p.position = position;
    p.scale = scale;
    p.color = ColorFromHex(hex);
    return p;
}

// Fills the given scene with fixed positions, sizes and colours, so that each call on an empty
// scene yields the same content. Changing a number here changes what every test that draws this
// scene sees.
inline void BuildScene(Scene& scene)
{
    GameObject& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    cameraObject.GetTransform().SetPositionAndRotation({0, 6, -9}, Quaternion::Euler({28, 0, 0}));
    cameraObject.AddComponent<Camera>();

    // The box is 1 high and centred at -0.5, which puts its top at height 0, where the other
    // models stand.
    AddModel(scene, "Ground", {0, -0.5f, 30}, {Part(PrimitiveShape::Box, {}, {60, 1, 100}, "7CCB5B")});
    // The track's top lies at 0.01 and its side strips' at 0.02. These small steps keep the
    // surfaces from sharing a plane, where they would flicker through one another. The strips
    // reach from 4.3 to 4.5 on either side, ending flush with the 9-wide track.
    AddModel(scene, "Track", {0, -0.49f, 30},
             {Part(PrimitiveShape::Box, {}, {9, 1, 100}, "F2E3C6"),
              Part(PrimitiveShape::Box, {-4.4f, 0.01f, 0}, {0.2f, 1, 100}, "E0CBA4"),
              Part(PrimitiveShape::Box, {4.4f, 0.01f, 0}, {0.2f, 1, 100}, "E0CBA4")});
    const PrimitiveShape shapes[] = {PrimitiveShape::Box,     PrimitiveShape::Sphere, PrimitiveShape::Cylinder,
                                     PrimitiveShape::Capsule, PrimitiveShape::Cone,   PrimitiveShape::Wedge};
    const char* colours[] = {"FF8A3D", "60A5FA", "34D399", "F472B6", "FACC15", "A78BFA"};
    for (int i = 0; i < 6; ++i) {
        // Cylinder and capsule meshes are 2 high and the others 1, so halving these two makes all
        // six 1 high. Centred at 0.5, they all rest on height 0.
        const float height = shapes[i] == PrimitiveShape::Cylinder || shapes[i] == PrimitiveShape::Capsule ? 0.5f : 1;
        // The centres run from -3.5 to 3.5 in steps of 1.4; with a width of 1 that leaves gaps of
        // 0.4 between neighbours.
        AddModel(scene, "Shape", {-3.5f + 1.4f * float(i), 0.5f, 2.0f},
                 {Part(shapes[i], {}, {1, height, 1}, colours[i])});
    }
    // Only the middle box is see-through: its alpha 8C is 140 of 255, about 0.55. The two posts
    // are opaque, so one model mixes both kinds of part.
    AddModel(scene, "Gate", {-2.2f, 1.5f, 9},
             {Part(PrimitiveShape::Box, {}, {4, 3, 0.2f}, "2FA3FF8C"),
              Part(PrimitiveShape::Box, {-2.05f, 0, 0}, {0.15f, 3, 0.3f}, "FFFFFF"),
              Part(PrimitiveShape::Box, {2.05f, 0, 0}, {0.15f, 3, 0.3f}, "FFFFFF")},
             "+5");
    AddModel(scene, "Block", {2.5f, 0.75f, 12}, {Part(PrimitiveShape::Box, {}, {1.5f, 1.5f, 1.5f}, "FBBF24")}, "12");
    // A label without parts, floating where its object stands.
    AddModel(scene, "DamageNumber", {-2.5f, 1.2f, 4}, {}, "-7").model.labelColor = ColorFromHex("EF4444");

    // A world-space canvas: a number standing over the track.
    GameObject& worldCanvas = scene.CreateGameObject("WorldCanvas");
    RectTransform::Ensure(worldCanvas);
    worldCanvas.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    worldCanvas.GetTransform().SetPosition({0, 3.2f, 16});
    // The canvas is laid out in units like those of a screen, and this scale shrinks it to world
    // size: the 400 by 140 label becomes 4 by 1.4.
    worldCanvas.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    Text& worldText = CreateLabel(worldCanvas, "Number", "42", {0.5f, 0.5f}, {400, 140}, 110);
    worldText.alignment = TextAnchor::MiddleCenter;
    worldText.color = ColorFromHex("22C55E");

    GameObject& ui = scene.CreateGameObject("ScreenCanvas");
    RectTransform::Ensure(ui);
    ui.AddComponent<Canvas>();
    Image& panel = CreateImage(ui, "Panel", {0.5f, 0.12f}, {700, 220});
    panel.sprite = "panel";
    // Slightly see-through, so the panel has to be blended over the scene already drawn behind it.
    panel.color = Color{1, 1, 1, 0.9f};
    // The title is a child of the panel, so its anchor refers to the panel and it moves along with
    // it.
    Text& title = CreateLabel(panel.GetGameObject(), "Title", "LEVEL 3", {0.5f, 0.5f}, {700, 120}, 96);
    title.alignment = TextAnchor::MiddleCenter;
    // Coin and number share the corner anchor {1, 1} and the same vertical offset, which keeps
    // them in one row at different horizontal offsets.
    CreateImage(ui, "Coin", {1, 1}, {80, 80}, {-200, -80}).sprite = "coin";
    Text& coins = CreateLabel(ui, "Coins", "1250", {1, 1}, {200, 80}, 56, {-60, -80});
    coins.alignment = TextAnchor::MiddleLeft;
    // A bar whose fill is cut by its mask: only the left half shows.
    Image& bar = CreateImage(ui, "Bar", {0.5f, 0.9f}, {600, 40});
    bar.color = ColorFromHex("334155");
    // The mask sits on the bar itself, so it clips the bar's children; the fill must therefore be
    // created under the bar.
    bar.GetGameObject().AddComponent<Mask>();
    // The fill is as wide as the bar but shifted left by half that width. Measured from the bar's
    // centre it covers -600 to 0 while the bar covers -300 to 300, so -300 to 0 remains.
    Image& fill = CreateImage(bar.GetGameObject(), "Fill", {0.5f, 0.5f}, {600, 40}, {-300, 0});
    fill.color = ColorFromHex("22C55E");
}

} // namespace rendertest
