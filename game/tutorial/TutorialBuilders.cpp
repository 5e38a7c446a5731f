/*
 * Assembles the tutorial's objects in code: a blocker canvas, a hand canvas and a controller that
 * owns the step sequences. Small helpers create canvases, labels, images and marker points, and
 * BuildTutorialSystem wires the results together through Configure calls. Objects are made before
 * whatever refers to them, so the hand exists before the resources component and the steps exist
 * before their sequences. The merge panel is only searched for its add-bullet element, which
 * receives a highlight frame as a child.
 */
#include "game/tutorial/TutorialBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "game/merge/MergePanel.h"
#include "game/merge/upgrades/AddBulletUpgradeElement.h"
#include "game/tutorial/InputBlocker.h"
#include "game/tutorial/TutorialHandBehaviour.h"
#include "game/tutorial/TutorialResources.h"
#include "game/tutorial/TutorialSequences.h"
#include "game/tutorial/TutorialStepController.h"
#include "game/tutorial/TutorialSteps.h"

namespace Talvex::Tutorial {

namespace {

using engine::GameObject;
using engine::Vector2;

engine::Canvas& MakeCanvas(engine::Scene& scene, const char* name, int order)
{
    GameObject& o = scene.CreateGameObject(name);
    engine::RectTransform::Ensure(o);
    auto& canvas = o.AddComponent<engine::Canvas>();
    canvas.sortingOrder = order;
    return canvas;
}

// A label slot: the behaviour on a holder, the text on the content child it shows and hides.
TutorialTextBehaviour& MakeLabel(GameObject& parent, const char* name, Vector2 anchor, Vector2 position)
{
    GameObject& holder = engine::CreateChild(parent, name);
    engine::PlaceAt(holder, anchor, {600, 120}, position);
    engine::Text& text = engine::CreateLabel(holder, "Content", "", {0.5f, 0.5f}, {600, 120}, 52);
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    // Only the content child is switched off, so the holder and its behaviour stay active while
    // the label is hidden.
    text.GetGameObject().SetActive(false);
    auto& label = holder.AddComponent<TutorialTextBehaviour>();
    label.Configure(&text, &text.GetGameObject());
    return label;
}

engine::Image& MakeImage(GameObject& parent, const char* name, Vector2 size, Vector2 position, engine::Color color)
{
    engine::Image& image = engine::CreateImage(parent, name, {0.5f, 0.5f}, size, position);
    image.color = color;
    // Keeps the picture out of UI raycasts, so it does not catch pointer input meant for elements
    // under it.
    image.raycastTarget = false;
    return image;
}

// Nests TutorialHand, Pivot, RotationPivot and Center, with the hand image innermost.
// PointerDownTarget and PointTarget are siblings of Center on purpose: the hand animates Center to
// their local position and rotation, which only matches when all three share a parent.
TutorialHandBehaviour& BuildHand(GameObject& canvasObject, engine::Canvas& canvas)
{
    GameObject& hand = engine::CreateChild(canvasObject, "TutorialHand");
    engine::PlaceAt(hand, {0.5f, 0.5f}, {0, 0});
    GameObject& pivot = engine::CreateChild(hand, "Pivot");
    engine::PlaceAt(pivot, {0.5f, 0.5f}, {0, 0});
    GameObject& rotation = engine::CreateChild(pivot, "RotationPivot");
    engine::PlaceAt(rotation, {0.5f, 0.5f}, {0, 0});
    GameObject& center = engine::CreateChild(rotation, "Center");
    engine::PlaceAt(center, {0.5f, 0.5f}, {0, 0});
    // The hand's tip is its position: the graphic hangs below and to the right of it.
    engine::Image& handImage = MakeImage(center, "HandImage", {90, 130}, {30, -60}, engine::Color(1, 1, 1, 0));
    // Under RotationPivot rather than Center, so the icon stays on the tapped spot while Center
    // dips and tilts.
    engine::Image& tapIcon = MakeImage(rotation, "TapIcon", {70, 70}, {0, 0}, engine::Color(1, 1, 1, 0));
    GameObject& down = engine::CreateChild(rotation, "PointerDownTarget");
    // An empty marker for the pressed pose: 6 left, 10 down and, with the next line, turned by 10
    // degrees.
    engine::PlaceAt(down, {0.5f, 0.5f}, {0, 0}, {-6, -10});
    down.GetTransform().SetLocalEulerAngles({0, 0, 10});
    GameObject& point = engine::CreateChild(rotation, "PointTarget");
    engine::PlaceAt(point, {0.5f, 0.5f}, {0, 0}, {-20, 20});

    TutorialHandBehaviour::Parts parts;
    parts.pivot = &pivot.GetTransform();
    parts.rotationPivot = &rotation.GetTransform();
    parts.center = &center.GetTransform();
    parts.tapIcon = &tapIcon;
    parts.handImage = &handImage;
    parts.pointerDownTarget = &down.GetTransform();
    parts.pointTarget = &point.GetTransform();
    // The labels hang on the hand's root, above the pivots, so they travel with the hand but do
    // not turn or shrink with it.
    parts.texts[TextPosition::Top] = &MakeLabel(hand, "TopText", {0.5f, 0.5f}, {0, 170});
    parts.texts[TextPosition::Down] = &MakeLabel(hand, "DownText", {0.5f, 0.5f}, {0, -230});
    parts.texts[TextPosition::Right] = &MakeLabel(hand, "RightText", {0.5f, 0.5f}, {380, 0});
    parts.texts[TextPosition::Left] = &MakeLabel(hand, "LeftText", {0.5f, 0.5f}, {-380, 0});
    // No camera is passed here; a hand without one projects world points through the main camera.
    parts.canvas = &canvas;
    auto& behaviour = hand.AddComponent<TutorialHandBehaviour>();
    behaviour.Configure(parts);
    return behaviour;
}

// A zero-size marker placed purely by its anchor, so it keeps its share of the canvas at any size.
// On a canvas 1080 wide, anchors 0.25 and 0.75 give x 270 and 810.
GameObject& PointAt(GameObject& canvasObject, const char* name, Vector2 anchor)
{
    GameObject& point = engine::CreateChild(canvasObject, name);
    engine::PlaceAt(point, anchor, {0, 0});
    return point;
}

// Returns the first match in panel order and skips references that no longer resolve. Null means
// that the panel has no such element.
Merge::AddBulletUpgradeElement* FindAddBullet(const Merge::MergePanel& panel)
{
    for (const auto& ref : panel.Elements())
        if (GameObject* element = ref.Get())
            if (auto* addBullet = element->GetComponent<Merge::AddBulletUpgradeElement>()) return addBullet;
    return nullptr;
}

// A frame around the add-bullet element, shown while its step runs.
GameObject* BuildAddBulletFocus(Merge::AddBulletUpgradeElement* element)
{
    if (!element) return nullptr;
    GameObject& frame = engine::CreateChild(element->GetGameObject(), "AddBulletFocus");
    engine::Stretch(frame);
    auto& rect = *frame.GetComponent<engine::RectTransform>();
    // The frame first fills the element, then grows by 12 on each side: a 200 x 100 element gets a
    // 224 x 124 frame.
    rect.SetOffsetMin({-12, -12});
    rect.SetOffsetMax({12, 12});
    engine::Image& image = frame.AddComponent<engine::Image>();
    image.color = engine::Color(1.0f, 0.85f, 0.2f, 0.6f);
    image.raycastTarget = false;
    // The first sibling is drawn first, which puts the frame behind the element's other children.
    frame.GetTransform().SetAsFirstSibling();
    frame.SetActive(false);
    return &frame;
}

} // namespace

TutorialStepController& BuildTutorialSystem(engine::Scene& scene, Merge::MergePanel& mergePanel)
{
    // Lives until the function returns, so everything below is built inside it.
    engine::Scene::BuildScope scope(scene);

    engine::Canvas& blockerCanvas = MakeCanvas(scene, "TutorialInputBlockerCanvas", InputBlockerSortingOrder);
    GameObject& blockerObject = engine::CreateChild(blockerCanvas.GetGameObject(), "InputBlocker");
    engine::Stretch(blockerObject);
    auto& blockerImage = blockerObject.AddComponent<engine::Image>();
    // Fully clear, so switching the image on does not tint the screen.
    blockerImage.color = engine::Color(0, 0, 0, 0);
    blockerImage.SetEnabled(false);
    blockerObject.AddComponent<InputBlocker>().Configure(&blockerImage, &blockerCanvas);

    engine::Canvas& handCanvas = MakeCanvas(scene, "TutorialCanvas", HandSortingOrder);
    GameObject& canvasObject = handCanvas.GetGameObject();
    // The points sit on the hand's own canvas, which keeps them in the same coordinate space as
    // the hand that moves between them.
    GameObject& left = PointAt(canvasObject, "SwerveLeftPoint", {SwerveLeftX, SwerveY});
    GameObject& right = PointAt(canvasObject, "SwerveRightPoint", {SwerveRightX, SwerveY});
    engine::Text& arrow =
        engine::CreateLabel(canvasObject, "SwerveArrow", "<                >", {0.5f, SwerveY}, {900, 120}, 80);
    arrow.alignment = engine::TextAnchor::MiddleCenter;
    arrow.raycastTarget = false;
    arrow.GetGameObject().SetActive(false);
    TutorialHandBehaviour& hand = BuildHand(canvasObject, handCanvas);
    TutorialTextBehaviour& shared = MakeLabel(canvasObject, "TutorialText", {0.5f, 0.75f}, {0, 0});
    canvasObject.AddComponent<TutorialResources>().Configure(&hand, &shared);

    auto swerve = std::make_unique<SwerveStep>();
    swerve->Configure(&left.GetTransform(), &right.GetTransform(), &arrow.GetGameObject());
    std::vector<std::unique_ptr<TutorialStep>> swerveSteps;
    swerveSteps.push_back(std::move(swerve));

    // The search runs once, here, so the panel must already hold its elements. With no match, the
    // step below is configured with a null element and a null focus frame.
    Merge::AddBulletUpgradeElement* addBulletElement = FindAddBullet(mergePanel);
    auto addBullet = std::make_unique<AddBulletStep>();
    addBullet->Configure(addBulletElement, BuildAddBulletFocus(addBulletElement));
    std::vector<std::unique_ptr<TutorialStep>> mergeSteps;
    mergeSteps.push_back(std::move(addBullet));
    mergeSteps.push_back(std::make_unique<MergeBulletsStep>());

    auto& controller = scene.CreateGameObject("TutorialStepController").AddComponent<TutorialStepController>();
    // Ownership moves down the chain: steps into their vector, the vector into its sequence, the
    // sequence into the controller. The local vectors are not to be used after this.
    controller.AddSequence(std::make_unique<SwerveSequence>(std::move(swerveSteps)));
    controller.AddSequence(std::make_unique<MergeSequence>(std::move(mergeSteps)));
    return controller;
}

} // namespace Talvex::Tutorial
