/*
 * Attaches prompts, callbacks and focus to a gesture tutorial, and undoes its focus and tap
 * effects by callbacks pushed on the tutorial's onStop list. The setters skip a null tutorial or a
 * missing hand or label and hand back what they were given, so calls can be chained without
 * checks. Focus is the part with shared state: an engine-local list records which elements each
 * tutorial lifted, so that a later SetFocus can take an element over and FocusedBy can report it.
 */
#include "game/tutorial/TutorialUtils.h"

#include "engine/core/EngineLocal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tutorial/InputBlocker.h"
#include "game/tutorial/SortingOrderUtility.h"
#include "game/tutorial/TutorialHandBehaviour.h"

#include <algorithm>

namespace Talvex::Tutorial {

namespace {

// Says which elements one tutorial lifted. The weak pointer does not keep the tutorial alive, and
// tells whether key, its bare address, still belongs to it.
struct FocusEntry
{
    std::weak_ptr<TutorialBase> tutorial;
    const TutorialBase* key = nullptr;
    std::vector<engine::Ref<engine::RectTransform>> elements;
};

struct FocusMap
{
    std::vector<FocusEntry> entries;
};

FocusMap& Focus()
{
    return engine::EngineLocal<FocusMap>::Get();
}

// Finds the tutorial's entry or adds an empty one. The tutorial must not be null: an expired entry
// locks to null and would match it. The returned reference lasts only until another entry is
// added, as the vector may then move its elements.
FocusEntry& EntryOf(const TutorialUtils::Tutorial& tutorial)
{
    FocusMap& map = Focus();
    for (FocusEntry& e : map.entries)
        if (e.tutorial.lock() == tutorial) return e;
    map.entries.push_back({tutorial, tutorial.get(), {}});
    return map.entries.back();
}

} // namespace

TutorialUtils::Tutorial TutorialUtils::SetText(Tutorial tutorial, const std::string& text)
{
    if (tutorial)
        if (TutorialTextBehaviour* label = tutorial->text()) label->SetText(text);
    return tutorial;
}

TutorialUtils::Tutorial TutorialUtils::SetTextAnchoredYPosition(Tutorial tutorial, float y)
{
    if (tutorial)
        if (TutorialTextBehaviour* label = tutorial->text()) label->SetAnchoredYPosition(y);
    return tutorial;
}

TutorialUtils::Tutorial TutorialUtils::SetHandText(Tutorial tutorial, const std::string& text, TextPosition position)
{
    if (tutorial)
        if (TutorialHandBehaviour* hand = tutorial->hand.Get()) hand->SetText(text, position);
    return tutorial;
}

TutorialUtils::Tutorial TutorialUtils::OnStop(Tutorial tutorial, TutorialBase::Action action)
{
    if (tutorial) tutorial->onStop.push_back(std::move(action));
    return tutorial;
}

TutorialUtils::Tutorial TutorialUtils::SetHand(Tutorial tutorial, TutorialHandBehaviour* hand)
{
    if (tutorial) tutorial->hand = hand;
    return tutorial;
}

TutorialUtils::Tutorial TutorialUtils::SetHandSortingOrder(Tutorial tutorial, int order)
{
    if (tutorial)
        if (TutorialHandBehaviour* hand = tutorial->hand.Get()) hand->ChangeSortOrder(order);
    return tutorial;
}

TutorialUtils::Tutorial TutorialUtils::SetFocus(Tutorial tutorial, engine::RectTransform& target, float backgroundAlpha)
{
    return SetFocus(std::move(tutorial), std::vector<engine::RectTransform*>{&target}, backgroundAlpha);
}

TutorialUtils::Tutorial TutorialUtils::SetFocus(Tutorial tutorial, const std::vector<engine::RectTransform*>& targets,
                                                float backgroundAlpha)
{
    if (!tutorial) return tutorial;
    InputBlocker::Enable(backgroundAlpha, false);
    // A target already lifted for a tutorial is handed over: reset, and out of that tutorial's list.
    for (FocusEntry& entry : Focus().entries)
        for (engine::RectTransform* target : targets) {
            auto it = std::find_if(entry.elements.begin(), entry.elements.end(),
                                   [target](const auto& ref) { return ref.Get() == target; });
            if (it == entry.elements.end()) continue;
            SortingOrderUtility::ResetSortingOrder(*target);
            entry.elements.erase(it);
            break;
        }
    // Looked up after the loop above, because adding an entry during it could invalidate the
    // iteration.
    FocusEntry& mine = EntryOf(tutorial);
    std::vector<engine::Ref<engine::RectTransform>> lifted;
    for (engine::RectTransform* target : targets) {
        if (!target) continue;
        mine.elements.emplace_back(target);
        // A separate list for the stop callback, which covers the targets of this call and not
        // those of earlier calls.
        lifted.emplace_back(target);
        SortingOrderUtility::ChangeSortingOrder(*target, InputBlocker::InputEnabledOrder());
    }
    // Holds its own copies of the references, so an element destroyed before the stop is skipped.
    tutorial->onStop.push_back([lifted] {
        for (const auto& ref : lifted)
            if (engine::RectTransform* rect = ref.Get()) SortingOrderUtility::ResetSortingOrder(*rect);
        InputBlocker::Dispose();
    });
    return tutorial;
}

std::shared_ptr<TapTutorial> TutorialUtils::AnimateTapping(std::shared_ptr<TapTutorial> tutorial,
                                                           engine::Transform& target)
{
    if (!tutorial) return tutorial;
    // The resting scale is taken once, here, and both callbacks return to it, so call this while
    // the target is not being scaled.
    const engine::Vector3 scale = target.LocalScale();
    engine::Ref<engine::Transform> ref(target);
    // Shared by the two callbacks, so the stop can kill the punch the last tap started.
    auto punch = std::make_shared<engine::Tween>();
    tutorial->onTap.push_back([ref, scale, punch] {
        engine::Transform* t = ref.Get();
        if (!t) return;
        // A tap during a punch would otherwise start from a half-punched scale, and quick taps
        // would let the target drift. At a scale of 1 the punch is 0.05 for 0.4 seconds.
        punch->Kill();
        t->SetLocalScale(scale);
        *punch = engine::Tweens::PunchScale(t, scale * 0.05f, 0.4f, 5, 1.0f).SetUpdate(engine::TweenTime::Unscaled);
    });
    tutorial->onStop.push_back([ref, scale, punch] {
        punch->Kill();
        if (engine::Transform* t = ref.Get()) t->SetLocalScale(scale);
    });
    // Labels under the target are switched off and on, so their text is built again.
    for (engine::Text* label : target.GetGameObject().GetComponentsInChildren<engine::Text>()) {
        label->SetEnabled(false);
        label->SetEnabled(true);
    }
    return tutorial;
}

std::shared_ptr<TapTutorial> TutorialUtils::SetHandFollow(std::shared_ptr<TapTutorial> tutorial, bool follow)
{
    if (tutorial)
        if (TutorialHandBehaviour* hand = tutorial->hand.Get()) hand->ToggleFollowing(follow);
    return tutorial;
}

std::shared_ptr<TapTutorial> TutorialUtils::OnTap(std::shared_ptr<TapTutorial> tutorial, TutorialBase::Action action)
{
    if (tutorial) tutorial->onTap.push_back(std::move(action));
    return tutorial;
}

std::shared_ptr<TapTutorial> TutorialUtils::OnPointerDown(std::shared_ptr<TapTutorial> tutorial,
                                                          TutorialBase::Action action)
{
    if (tutorial) tutorial->onPointerDown.push_back(std::move(action));
    return tutorial;
}

std::shared_ptr<TapTutorial> TutorialUtils::OnPointerUp(std::shared_ptr<TapTutorial> tutorial,
                                                        TutorialBase::Action action)
{
    if (tutorial) tutorial->onPointerUp.push_back(std::move(action));
    return tutorial;
}

std::vector<engine::RectTransform*> TutorialUtils::FocusedBy(const TutorialBase& tutorial)
{
    std::vector<engine::RectTransform*> out;
    // The address finds the entry, and the expiry check rejects one whose tutorial is gone, as a
    // new tutorial may be allocated at the same address. Elements destroyed meanwhile are left
    // out.
    for (const FocusEntry& e : Focus().entries)
        if (e.key == &tutorial && !e.tutorial.expired())
            for (const auto& ref : e.elements)
                if (ref) out.push_back(ref.Get());
    return out;
}

} // namespace Talvex::Tutorial
