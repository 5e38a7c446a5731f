/*
 * Builds the upgrade popup and its five rows as scene objects in code. BuildUpgradePopup makes the
 * panel, title and close button, then BuildUpgradePopupElements stacks the rows and hands their
 * elements to the popup. Each row comes from the BuildRow template, which lays out labels and
 * button in proportion to the row's size and connects them to the element; the year row gets its
 * circles on top of that. Build scopes are nested, one in each function that adds several parts.
 */
#include "game/merge/upgrades/UpgradeElementBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "game/merge/UpgradePopup.h"
#include "game/merge/upgrades/AddBulletUpgradeElement.h"
#include "game/merge/upgrades/AttackRangeUpgradeElement.h"
#include "game/merge/upgrades/AttackSpeedUpgradeElement.h"
#include "game/merge/upgrades/SlotUpgradeElement.h"
#include "game/merge/upgrades/YearUpgradeElement.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Talvex::Merge {

namespace {

using engine::GameObject;
using engine::Vector2;

const engine::Color RowColor(0.86f, 0.88f, 0.95f, 1.0f);
const engine::Color ButtonColor(0.2f, 0.75f, 0.3f, 1.0f);
const engine::Color InkColor(0.1f, 0.1f, 0.15f, 1.0f);
const engine::Color EmptyCircleColor(0.7f, 0.7f, 0.75f, 1.0f);
const engine::Color FilledCircleColor(1.0f, 0.75f, 0.1f, 1.0f);

using engine::CreateChild;
using engine::PlaceAt;

// A one-line label in the popup's ink.
engine::Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 size,
                    Vector2 position, int fontSize, engine::TextAnchor alignment)
{
    engine::Text& label = engine::CreateLabel(parent, name, text, anchor, size, fontSize, position);
    label.alignment = alignment;
    // Text wider than its box runs past the edge instead of wrapping, which keeps the label on one
    // line.
    label.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    label.color = InkColor;
    return label;
}

// The row every element shares; the element component goes on the row's root.
template <class Element>
Element& BuildRow(GameObject& parent, UpgradeElementPlacement placement, const std::string& kind,
                  const std::string& title)
{
    // The scope stays open until SetViews has run, since the element's OnEnable needs the button
    // to be set.
    engine::Scene::BuildScope scope(parent.GetScene());
    // The kind names two objects: "Slot" gives a row "SlotUpgrade" with a button "Slot". Code that
    // finds them by name depends on both.
    GameObject& row = CreateChild(parent, kind + "Upgrade");
    PlaceAt(row, placement.anchor, placement.size);
    auto& background = row.AddComponent<engine::Image>();
    background.color = RowColor;
    // The background is decoration and takes no pointer hits.
    background.raycastTarget = false;

    const float width = placement.size.x;
    const float height = placement.size.y;
    // Sizes and offsets are fractions of the row. In an 820 by 170 row the title box is 451 by 68,
    // offset 246 from the left edge and 37.4 above the middle; the level label sits 42.5 below it.
    Label(row, "Title", title, {0.0f, 0.5f}, {width * 0.55f, height * 0.4f}, {width * 0.3f, height * 0.22f}, 44,
          engine::TextAnchor::MiddleLeft);
    engine::Text& level = Label(row, "Level", "Level 1", {0.0f, 0.5f}, {width * 0.55f, height * 0.3f},
                                {width * 0.3f, -height * 0.25f}, 36, engine::TextAnchor::MiddleLeft);

    engine::Button& button = engine::CreateButton(row, kind, {1.0f, 0.5f}, {width * 0.32f, height * 0.75f}, ButtonColor,
                                                  {-width * 0.18f, 0.0f});
    // The price is a child of the button and moves with it. It stays empty until the element's
    // first refresh.
    engine::Text& price = Label(button.GetGameObject(), "Price", "", {0.5f, 0.5f}, {width * 0.3f, height * 0.7f},
                                {0, 0}, 48, engine::TextAnchor::MiddleCenter);

    auto& element = row.AddComponent<Element>();
    element.SetViews(&level, &price, &button);
    return element;
}

} // namespace

AttackSpeedUpgradeElement& BuildAttackSpeedElement(GameObject& parent, UpgradeElementPlacement placement)
{
    return BuildRow<AttackSpeedUpgradeElement>(parent, placement, "AttackSpeed", "ATTACK SPEED");
}

AttackRangeUpgradeElement& BuildAttackRangeElement(GameObject& parent, UpgradeElementPlacement placement)
{
    return BuildRow<AttackRangeUpgradeElement>(parent, placement, "AttackRange", "ATTACK RANGE");
}

YearUpgradeElement& BuildYearElement(GameObject& parent, UpgradeElementPlacement placement, int circleCount)
{
    // This outer scope also covers the circles, which are added after BuildRow's own scope has
    // closed.
    engine::Scene::BuildScope scope(parent.GetScene());
    YearUpgradeElement& element = BuildRow<YearUpgradeElement>(parent, placement, "Year", "YEAR");
    GameObject& row = element.GetGameObject();

    // The circles share the middle of the row between the labels and the button.
    GameObject& strip = CreateChild(row, "Circles");
    const Vector2 stripSize{placement.size.x * 0.3f, placement.size.y * 0.3f};
    PlaceAt(strip, {0.5f, 0.5f}, stripSize, {placement.size.x * 0.02f, -placement.size.y * 0.25f});
    std::vector<UpgradeCircle> circles;
    // A count of zero or less gives a zero step instead of a division by zero; the loop is then
    // skipped and the row has no circles.
    const float step = circleCount > 0 ? stripSize.x / static_cast<float>(circleCount) : 0.0f;
    // The diameter is limited by both the step and the strip's height. For an 820 by 170 row the
    // strip is 246 by 51: four circles have a step of 61.5 and a diameter of 49.2, while three
    // have a step of 82 and are held to 51.
    const float diameter = std::min(step * 0.8f, stripSize.y);
    for (int i = 0; i < circleCount; ++i) {
        GameObject& circle = CreateChild(strip, "Circle" + std::to_string(i));
        // The half step centres each circle in its share of the strip: with a step of 61.5 the
        // offsets are 30.75, 92.25 and so on.
        PlaceAt(circle, {0.0f, 0.5f}, {diameter, diameter}, {step * (static_cast<float>(i) + 0.5f), 0.0f});
        UpgradeCircle pair;
        // Both images lie at the same spot with the same size, so switching between them looks
        // like one circle changing colour.
        for (bool filled : {false, true}) {
            engine::Image& image =
                engine::CreateImage(circle, filled ? "Filled" : "Empty", {0.5f, 0.5f}, {diameter, diameter});
            image.sprite = "circle";
            image.color = filled ? FilledCircleColor : EmptyCircleColor;
            (filled ? pair.filledCircle : pair.emptyCircle) = &image;
            // Each circle starts out empty, matching a fill count of 0, until the first segment
            // refresh.
            image.GetGameObject().SetActive(!filled);
        }
        circles.push_back(pair);
    }
    element.SetSegmentedCircles(std::move(circles));
    return element;
}

AddBulletUpgradeElement& BuildAddBulletElement(GameObject& parent, UpgradeElementPlacement placement)
{
    return BuildRow<AddBulletUpgradeElement>(parent, placement, "AddBullet", "ADD BULLET");
}

SlotUpgradeElement& BuildSlotElement(GameObject& parent, UpgradeElementPlacement placement)
{
    return BuildRow<SlotUpgradeElement>(parent, placement, "Slot", "SLOT");
}

void BuildUpgradePopupElements(GameObject& popupRoot, UpgradePopup& popup)
{
    engine::Scene::BuildScope scope(popupRoot.GetScene());
    // The rows' anchors are 0.15 apart, which is 180 units on the 1200-high popup, so rows of
    // height 170 leave a gap of 10. A taller row or a shorter popup would make them overlap.
    auto at = [](float y) { return UpgradeElementPlacement{{0.5f, y}, {820.0f, 170.0f}}; };
    std::vector<engine::Ref<BaseUpgradeElement>> elements;
    elements.emplace_back(&BuildAttackSpeedElement(popupRoot, at(0.76f)));
    elements.emplace_back(&BuildAttackRangeElement(popupRoot, at(0.61f)));
    elements.emplace_back(&BuildYearElement(popupRoot, at(0.46f)));
    elements.emplace_back(&BuildAddBulletElement(popupRoot, at(0.31f)));
    elements.emplace_back(&BuildSlotElement(popupRoot, at(0.16f)));
    // The popup receives the elements in the order they are stacked, from top to bottom.
    popup.SetUpgradeElements(std::move(elements));
}

UpgradePopup& BuildUpgradePopup(GameObject& root)
{
    engine::Scene::BuildScope scope(root.GetScene());
    // The rows' fixed size of 820 by 170 is chosen against this panel size, so the two have to
    // change together.
    PlaceAt(root, {0.5f, 0.5f}, {900.0f, 1200.0f});
    root.AddComponent<engine::Image>().color = engine::Color(0.95f, 0.95f, 1.0f, 1.0f);
    auto& popup = root.AddComponent<UpgradePopup>();
    Label(root, "Title", "UPGRADES", {0.5f, 0.9f}, {900.0f, 200.0f}, {0, 0}, 72, engine::TextAnchor::MiddleCenter);

    engine::Button& close = engine::CreateButton(root, "Close", {0.9f, 0.95f}, {140.0f, 140.0f}, ButtonColor);
    Label(close.GetGameObject(), "CloseText", "X", {0.5f, 0.5f}, {140.0f, 140.0f}, {0, 0}, 56,
          engine::TextAnchor::MiddleCenter);
    popup.CloseButton = &close;

    // The popup component must already exist, because the rows are handed to it at the end of this
    // call.
    BuildUpgradePopupElements(root, popup);
    return popup;
}

} // namespace Talvex::Merge
