/*
 * Builds the screens' object trees in code and wires the resulting texts, images, buttons and
 * rects into the fields of the panel components. Small local helpers make labels, pictures and
 * empty spots, and the public builders combine them under the caller's root. The in-game builder
 * also builds the settings view, and both panels use the same corner counter. Some links go by
 * child name, so a button's caption and the counter's coin icon are found only while those names
 * match. The panel, settings and popup builders open a Scene::BuildScope first and hold it until
 * they return.
 */
#include "game/screens/ScreenBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "game/screens/Compliment.h"
#include "game/screens/CurrencyElement.h"
#include "game/screens/GameOverPanel.h"
#include "game/screens/InGamePanel.h"
#include "game/screens/MovingCoinAnimator.h"
#include "game/screens/ScreensConfig.h"
#include "game/screens/SettingElements.h"
#include "game/screens/SettingsView.h"

namespace Talvex::Screens {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float ButtonEdge = 12.0f; // the darker bottom edge shows below the face
const engine::Color PanelBackground{0.06f, 0.09f, 0.16f, 0.94f};

// A centred one-or-more-line label that never wraps.
engine::Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 size,
                    int fontSize, Vector2 position = Vector2::Zero(), engine::Color color = engine::Color::White())
{
    engine::Text& label = engine::CreateLabel(parent, name, text, anchor, size, fontSize, position);
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    label.color = color;
    return label;
}

engine::Image& Picture(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                       Vector2 size, Vector2 position = Vector2::Zero(), engine::Color color = engine::Color::White())
{
    engine::Image& image = engine::CreateImage(parent, name, anchor, size, position);
    image.sprite = sprite;
    image.color = color;
    return image;
}

// An empty rect, for the places a layout names (start and end of the gauge, where the coins start).
engine::RectTransform& Spot(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position)
{
    // The size is zero, so the rect marks a point and covers no area.
    return engine::PlaceAt(engine::CreateChild(parent, name), anchor, {0, 0}, position);
}

// The coin counter at the top right corner, inside the margins.
CurrencyElement& TopRightCounter(GameObject& root)
{
    CurrencyElement& counter = BuildCurrencyElement(root, {1.0f, 1.0f});
    engine::RectTransform& rect = engine::RectTransform::Ensure(counter.GetGameObject());
    rect.SetSizeDelta({300, 110}); // clear of the level label in the top centre
    // The offsets place the rect's centre, so half the size is added to the margin: x = -(32 +
    // 150) = -182, y = -(32 + 55) = -87. The counter then spans 748 to 1048 of the 1080 width,
    // while the 380-wide level label ends at 730. The size must be set first, because both offsets
    // read it back.
    rect.SetAnchoredPosition({-(Ui::Margin + rect.SizeDelta().x * 0.5f), -(Ui::Margin + rect.SizeDelta().y * 0.5f)});
    return counter;
}

// An amount with a coin icon on its left; returns the text, the icon's rect through iconOut.
engine::Text& CoinAmount(GameObject& parent, const std::string& name, Vector2 anchor, int fontSize,
                         engine::RectTransform*& iconOut)
{
    GameObject& area = engine::CreateChild(parent, name);
    engine::PlaceAt(area, anchor, {640, 160});
    // The icon is centred 80 from the area's left edge and covers 20 to 140. The text box is
    // centred at 320 + 70 = 390 and covers 160 to 620 of the 640.
    engine::Image& icon = Picture(area, "CoinIcon", "coin", {0.0f, 0.5f}, {120, 120}, {80, 0}, Palette::Coin);
    iconOut = &engine::RectTransform::Ensure(icon.GetGameObject());
    engine::Text& amount = Label(area, "Amount", "+0", {0.5f, 0.5f}, {460, 160}, fontSize, {70, 0}, Palette::Gold);
    amount.alignment = engine::TextAnchor::MiddleLeft;
    return amount;
}

// Looks at direct children only and returns the first one with the name, or null when none
// matches.
GameObject* ChildNamed(GameObject& parent, const std::string& name)
{
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        if (parent.Child(i).Name() == name) return &parent.Child(i);
    return nullptr;
}

} // namespace

// The edge is a child of parent, not of the returned button, so moving or hiding the button alone
// leaves the edge where it was.
engine::Button& BuildPrimaryButton(GameObject& parent, const std::string& name, const std::string& caption,
                                   Vector2 anchor, Vector2 size, Vector2 position)
{
    // The edge is a sibling drawn first, so it shows as a lip under the face and never takes a touch.
    Picture(parent, name + "Edge", "rounded_28", anchor, size, {position.x, position.y - ButtonEdge},
            Palette::PrimaryEdge);
    engine::Button& button = engine::CreateButton(parent, name, anchor, size, Palette::Primary, position);
    button.GetGameObject().GetComponent<engine::Image>()->sprite = "rounded_28";
    // ButtonCaption finds the caption by this name ("Continue" gets the child "ContinueText"), so
    // the suffix must stay the same in both places.
    Label(button.GetGameObject(), name + "Text", caption, {0.5f, 0.5f}, size, Ui::ButtonTextSize);
    return button;
}

// Derives the caption's name from the button object's current name, so renaming the object after
// the build breaks the lookup. Returns null when no such child exists.
engine::Text* ButtonCaption(engine::Button& button)
{
    GameObject* caption = ChildNamed(button.GetGameObject(), button.GetGameObject().Name() + "Text");
    return caption ? caption->GetComponent<engine::Text>() : nullptr;
}

InGamePanel& BuildInGamePanel(GameObject& root, const ScreensConfig& config)
{
    // Fields are filled after AddComponent, yet the settings parts need theirs before OnEnable,
    // which hooks up the buttons. The scope therefore has to be open before the first component is
    // added.
    engine::Scene::BuildScope scope(root.GetScene());
    engine::Stretch(root);
    auto& panel = root.AddComponent<InGamePanel>();
    panel.positiveColor = engine::ColorFromHex(config.positiveColor, panel.positiveColor);
    panel.negativeColor = engine::ColorFromHex(config.negativeColor, panel.negativeColor);
    panel.statMessageFontSize = Ui::StatMessageSize;

    // The centre lies 32 + 55 = 87 below the top, level with the coin counter's centre.
    panel.levelText =
        &Label(root, "LevelText", "LEVEL 1", {0.5f, 1.0f}, {380, 110}, Ui::LevelLabelSize, {0, -(Ui::Margin + 55)});
    TopRightCounter(root);

    GameObject& spots = engine::CreateChild(root, "StatMessages");
    engine::Stretch(spots);
    for (std::size_t i = 0; i < config.statMessageSpawnPoints.size(); ++i) {
        // The parent is stretched and each spot is anchored at its centre, the origin from which
        // the config's points are measured. Spots keep the config's order.
        const ScreenPoint& p = config.statMessageSpawnPoints[i];
        panel.damageNumberSpawnPoints.emplace_back(&Spot(spots, "Spot" + std::to_string(i), {0.5f, 0.5f}, {p.x, p.y}));
    }

    GameObject& praise = engine::CreateChild(root, "Compliment");
    engine::Stretch(praise);
    auto& compliment = praise.AddComponent<Compliment>();
    // Anchor y runs from 0 at the bottom to 1 at the top, so 0.68 puts the word above the middle.
    // The text stays empty here; the candidate words are assigned separately.
    compliment.successWord =
        &Label(praise, "Word", "", {0.5f, 0.68f}, {900, 160}, Ui::TitleSize, {0, 0}, Palette::Gold);
    compliment.successWords = config.successWords;
    panel.compliment = &compliment;

    // The view belongs to root and listens to its own button, so the returned reference is not
    // needed.
    BuildSettingsView(root, config);
    return panel;
}

// The view sits on the "Settings" object and the menu is a child of it, so hiding the menu does
// not disable the view that has to open it again.
SettingsView& BuildSettingsView(GameObject& parent, const ScreensConfig& config)
{
    engine::Scene::BuildScope scope(parent.GetScene());
    GameObject& root = engine::CreateChild(parent, "Settings");
    engine::Stretch(root);
    auto& view = root.AddComponent<SettingsView>();

    const float button = 120.0f;
    engine::Button& toggle = engine::CreateButton(root, "SettingsButton", {0.0f, 1.0f}, {button, button},
                                                  engine::Color(0.0f, 0.0f, 0.0f, 0.45f),
                                                  {Ui::Margin + button * 0.5f, -(Ui::Margin + button * 0.5f)});
    toggle.GetGameObject().GetComponent<engine::Image>()->sprite = "circle";
    Picture(toggle.GetGameObject(), "Gear", "gear", {0.5f, 0.5f}, {80, 80});
    view.toggleSettingsButton = &toggle;

    // The menu drops below the button: a white rounded card with one row per toggle.
    GameObject& menu = engine::CreateChild(root, "SettingsMenu");
    // The centre is at x = 32 + 210 = 242 and y = -(32 + 120 + 24 + 150) = -326. The card's top is
    // then 176 below the screen's top, 24 under the button, which ends at 152.
    engine::PlaceAt(menu, {0.0f, 1.0f}, {420, 300}, {Ui::Margin + 210, -(Ui::Margin + button + 24 + 150)});
    engine::Image& card = menu.AddComponent<engine::Image>();
    card.sprite = "rounded_40";
    card.color = engine::Color::White();
    view.settingsContainer = &menu;

    // Builds one row: a transparent button as the touch area, with an icon and a caption on it,
    // then hands the button, image and both sprites to the element. Taking the base type lets the
    // sound and vibration toggles share it. The icon starts with the on sprite until the element's
    // OnEnable picks the one for the stored state.
    auto row = [&menu](const std::string& name, const std::string& caption, float y, BaseSettingElement& element,
                       const std::string& on, const std::string& off) {
        engine::Button& b =
            engine::CreateButton(menu, name, {0.5f, 1.0f}, {372, 110}, engine::Color(0, 0, 0, 0), {0, y});
        element.button = &b;
        element.image = &Picture(b.GetGameObject(), "Icon", on, {0.0f, 0.5f}, {90, 90}, {60, 0}, Palette::Ink);
        element.enabledSprite = on;
        element.disabledSprite = off;
        engine::Text& text = Label(b.GetGameObject(), "Caption", caption, {0.5f, 0.5f}, {240, 110}, Ui::PromptSize,
                                   {60, 0}, Palette::Ink);
        text.alignment = engine::TextAnchor::MiddleLeft;
    };
    const SettingsConfig& sprites = config.settings;
    // Rows are 110 high with 24 of padding, so the first centre is at -79 and the second, after a
    // gap of 32, at -221. The second row ends at 276, leaving 24 of the 300-high card. Both
    // elements are components of the menu object, not of their rows.
    row("Sound", "Sound", -(24 + 55), menu.AddComponent<SoundSettingElement>(), sprites.soundOnSprite,
        sprites.soundOffSprite);
    row("Vibration", "Vibration", -(24 + 110 + 32 + 55), menu.AddComponent<HapticSettingElement>(),
        sprites.vibrationOnSprite, sprites.vibrationOffSprite);
    // Must agree with the view's _isOpen, which starts false: the first click then calls
    // SetActive(true).
    menu.SetActive(false);
    return view;
}

// Both layouts are built whatever adsAvailable says; the flag is only passed on to the panel. The
// root gets the dark background itself, so it lies behind everything built here.
GameOverPanel& BuildGameOverPanel(GameObject& root, const ScreensConfig& config)
{
    engine::Scene::BuildScope scope(root.GetScene());
    const GameOverConfig& over = config.gameOver;
    engine::Stretch(root);
    root.AddComponent<engine::Image>().color = PanelBackground;
    auto& panel = root.AddComponent<GameOverPanel>();
    panel.adsAvailable = over.adsAvailable;
    panel.victoryEmoji = over.victoryEmoji;
    panel.defeatEmoji = over.defeatEmoji;

    // Kept in a variable because the coin icon inside it becomes the coins' target further down.
    CurrencyElement& counter = TopRightCounter(root);
    panel.levelCompleteMessage =
        &Label(root, "Title", "LEVEL\nCOMPLETED!", {0.5f, 1.0f}, {1000, 260}, Ui::TitleSize, {0, -360});

    GameObject& emojiArea = engine::CreateChild(root, "EmojiArea");
    engine::PlaceAt(emojiArea, {0.5f, 0.58f}, {560, 560});
    panel.emojiBackground =
        &Picture(emojiArea, "EmojiBackground", "sunburst", {0.5f, 0.5f}, {560, 560}, {0, 0}, Palette::Gold)
             .GetGameObject();
    panel.emojiImage = &Picture(emojiArea, "Emoji", over.victoryEmoji, {0.5f, 0.5f}, {320, 320});

    const Vector2 wide{760, 160};
    // Receives the icon from both CoinAmount calls, so each layout must copy it before the next
    // call overwrites it.
    engine::RectTransform* icon = nullptr;

    // Plain layout: the earned amount and one wide button.
    GameObject& plain = engine::CreateChild(root, "PlainLayout");
    engine::Stretch(plain);
    NonAdGroup& p = panel.uiGroupWithNoAd;
    p.GroupMainObject = &plain;
    p.EarnedAmountText = &CoinAmount(plain, "EarnedAmount", {0.5f, 0.34f}, Ui::TitleSize, icon);
    // The text's parent is the area made by CoinAmount, so this rect carries the icon and the text
    // together.
    p.EarnedAmountArea = &engine::RectTransform::Ensure(p.EarnedAmountText->GetTransform().Parent()->GetGameObject());
    p.InitialCoinTransform = icon;
    engine::Button& claim = BuildPrimaryButton(plain, "Continue", "Continue", {0.5f, 0.0f}, wide, {0, 300});
    p.ClaimButton = &claim;
    p.ClaimButtonText = ButtonCaption(claim);

    // Multiplier layout: the fields with the gauge over them, the amount it grants, "Continue" and the second button.
    GameObject& multi = engine::CreateChild(root, "MultiplierLayout");
    engine::Stretch(multi);
    AdGroup& a = panel.uiGroupWithAd;
    a.GroupMainObject = &multi;
    a.EarnedAmountText = &CoinAmount(multi, "EarnedAmount", {0.5f, 0.37f}, Ui::CoinCounterSize + 16, icon);
    a.EarnedAmountArea = &engine::RectTransform::Ensure(a.EarnedAmountText->GetTransform().Parent()->GetGameObject());
    a.InitialCoinTransform = icon;
    GameObject& area = engine::CreateChild(multi, "MultiplierArea");
    // 1080 - 2 * (32 + 48) = 920, the width shared by the fields and the gauge's path.
    const float areaWidth = 1080.0f - 2.0f * (Ui::Margin + 48.0f);
    engine::PlaceAt(area, {0.5f, 0.28f}, {areaWidth, 130});
    a.MultiplierArea = &engine::RectTransform::Ensure(area);
    const std::size_t n = over.multipliers.size();
    // Five fields get 920 / 5 = 184 each. Validation accepts an empty list when adsAvailable is
    // false; the check then avoids dividing by zero and the loop adds no field.
    const float fieldWidth = n > 0 ? areaWidth / float(n) : areaWidth;
    for (std::size_t i = 0; i < n; ++i) {
        // The field's centre, measured from the area's centre: with five fields -368, -184, 0, 184
        // and 368. Each picture is 8 narrower than its share (176 of 184), which leaves a gap
        // between neighbours.
        const float x = -areaWidth * 0.5f + fieldWidth * (float(i) + 0.5f);
        const bool dark = i % 2 == 1;
        engine::Image& field =
            Picture(area, "Field" + std::to_string(i), "rounded_28", {0.5f, 0.5f}, {fieldWidth - 8.0f, 110}, {x, 0},
                    dark ? Palette::PrimaryEdge : Palette::Primary);
        MultiplierField record;
        record.Field = &engine::RectTransform::Ensure(field.GetGameObject());
        record.FieldText =
            &Label(field.GetGameObject(), "Text", "", {0.5f, 0.5f}, {fieldWidth, 110}, Ui::ButtonTextSize);
        record.MultiplierValue = over.multipliers[i];
        // The records keep the config's left-to-right order, so an index means the same field in
        // both lists.
        panel.multiplierFields.push_back(record);
    }
    // Start and end are the outer edges of the row, -460 and 460. A point between them lies in
    // exactly one share, apart from the borders: with five fields x = 100 gives (100 + 460) / 184
    // = 3.04, so index 3.
    a.MultiplierGaugeStartPos = &Spot(area, "GaugeStart", {0.5f, 0.5f}, {-areaWidth * 0.5f, 0});
    a.MultiplierGaugeEndPos = &Spot(area, "GaugeEnd", {0.5f, 0.5f}, {areaWidth * 0.5f, 0});
    // Created after the fields so that it is drawn over them. At 170 high it reaches 20 beyond the
    // 130-high area above and below.
    a.MultiplierGauge =
        &engine::RectTransform::Ensure(Picture(area, "Gauge", "gauge", {0.5f, 0.5f}, {28, 170}).GetGameObject());
    panel.multipliedAmountText =
        &Label(multi, "MultipliedAmount", "0", {0.5f, 0.21f}, {600, 110}, Ui::StatMessageSize, {0, 0}, Palette::Gold);
    engine::Button& claimMulti = BuildPrimaryButton(multi, "Continue", "Continue", {0.5f, 0.0f}, wide, {0, 260});
    a.ClaimButton = &claimMulti;
    a.ClaimButtonText = ButtonCaption(claimMulti);
    // Only the caption of this transparent button is visible. It covers 55 to 165 from the bottom,
    // just clear of the edge under "Continue", which reaches down to 260 - 12 - 80 = 168.
    engine::Button& reject =
        engine::CreateButton(multi, "Restart", {0.5f, 0.0f}, {520, 110}, engine::Color(0, 0, 0, 0), {0, 110});
    panel.rejectButton = &reject;
    panel.rejectButtonText = &Label(reject.GetGameObject(), "RestartText", "Restart", {0.5f, 0.5f}, {520, 110},
                                    Ui::PromptSize, {0, 0}, Palette::Disabled);

    // The coins start at the earned amount's icon and fly to the panel's own counter.
    MovingCoinAnimator& coins = BuildMovingCoinAnimator(root, over.coinCount);
    panel.movingCoin = &coins;
    // The lookup sees only the counter's direct children; without a match coinTarget keeps its
    // initial value.
    if (GameObject* target = ChildNamed(counter.GetGameObject(), "CoinIcon"))
        panel.coinTarget = &target->GetTransform();

    // Neither layout shows until it is activated, so the choice between them stays open after the
    // build.
    plain.SetActive(false);
    multi.SetActive(false);
    return panel;
}

// The shadow is 12 larger than the card on each side and sits 16 lower, so it shows 28 below the
// card and not at all above it.
engine::Button& BuildPopupFrame(GameObject& root, const std::string& title, Vector2 size)
{
    engine::Scene::BuildScope scope(root.GetScene());
    engine::PlaceAt(root, {0.5f, 0.5f}, size);
    // The soft shadow is a darker rounded card a little below and behind the white one.
    Picture(root, "Shadow", "rounded_40", {0.5f, 0.5f}, {size.x + 24, size.y + 24}, {0, -16},
            engine::Color(0, 0, 0, 0.25f));
    // The card takes the touches that land on the popup, so they never reach what is behind it.
    Picture(root, "Card", "rounded_40", {0.5f, 0.5f}, size).raycastTarget = true;
    // Each side keeps 120 + 32 = 152 free for the close button and its margin: a 900-wide popup
    // leaves 596 for the title. Labels do not wrap, so a longer title runs past its box.
    Label(root, "Title", title, {0.5f, 1.0f}, {size.x - 2 * (Ui::CloseButtonSize + Ui::Margin), 140}, Ui::TitleSize,
          {0, -(Ui::Margin + 70)}, Palette::Ink);
    engine::Button& close =
        engine::CreateButton(root, "Close", {1.0f, 1.0f}, {Ui::CloseButtonSize, Ui::CloseButtonSize}, Palette::Ink);
    Label(close.GetGameObject(), "CloseText", "X", {0.5f, 0.5f}, {Ui::CloseButtonSize, Ui::CloseButtonSize},
          Ui::ButtonTextSize);
    // Comes after the label, because it restyles the text children it finds, and gives the button
    // its final place.
    StyleCloseButton(close);
    return close;
}

void StyleCloseButton(engine::Button& close)
{
    GameObject& object = close.GetGameObject();
    // The centre sits 32 + 60 = 92 in from the top and the right, which keeps the margin on both
    // sides.
    engine::PlaceAt(object, {1.0f, 1.0f}, {Ui::CloseButtonSize, Ui::CloseButtonSize},
                    {-(Ui::Margin + Ui::CloseButtonSize * 0.5f), -(Ui::Margin + Ui::CloseButtonSize * 0.5f)});
    if (engine::Image* image = object.GetComponent<engine::Image>()) {
        image->sprite = "circle";
        image->color = Palette::Ink;
    }
    // Restyles texts on direct children and creates none, so a button without such a child gets
    // the round look but no "X".
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (engine::Text* text = object.Child(i).GetComponent<engine::Text>()) {
            engine::PlaceAt(object.Child(i), {0.5f, 0.5f}, {Ui::CloseButtonSize, Ui::CloseButtonSize});
            text->text = "X";
            text->fontSize = Ui::ButtonTextSize;
            text->color = engine::Color::White();
            text->alignment = engine::TextAnchor::MiddleCenter;
        }
}

} // namespace Talvex::Screens
