/*
 * Pops up a random word with two chained scale tweens: the end of the growing one starts the
 * shrinking one, whose end runs the caller's callback and hides the word. The handlers hold refs
 * and test them, since the objects may be gone by then.
 */
#include "game/screens/Compliment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace Talvex::Screens {

void Compliment::Start()
{
    if (engine::Text* word = successWord.Get()) word->GetGameObject().SetActive(false);
}

void Compliment::ShootRandomWord(std::function<void()> onStartAction, std::function<void()> onCompleteAction)
{
    engine::Text* word = successWord.Get();
    // Neither callback runs in this case, so a caller must not depend on them.
    if (!word || successWords.empty()) return;
    // Relies on Range leaving out its upper bound: 8 words give indices 0 to 7.
    word->text = successWords[static_cast<std::size_t>(engine::Random::Range(0, int(successWords.size())))];
    engine::Transform& transform = word->GetTransform();
    // Zeroed before activation, so the word does not flash at an earlier size.
    transform.SetLocalScale(engine::Vector3::Zero());
    word->GetGameObject().SetActive(true);
    _successWordTween.Kill();
    // The growing tween is not kept in _successWordTween, so stopping it is left to these kills by
    // target.
    engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(word));
    engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(&transform));

    const engine::Ref<Compliment> self(*this);
    const engine::Ref<engine::Text> label(word);
    auto grown = [self, label, onCompleteAction] {
        if (!self || !label) return;
        engine::Transform& t = label->GetTransform();
        self->_successWordTween = engine::Tweens::Scale(t, engine::Vector3::Zero(), PopSeconds)
                                      .SetEase(engine::Ease::InBack)
                                      .SetDelay(HoldSeconds)
                                      .OnComplete([label, onCompleteAction] {
                                          // Runs while the word is still active, at scale zero.
                                          if (onCompleteAction) onCompleteAction();
                                          if (label) label->GetGameObject().SetActive(false);
                                      });
    };
    auto tween = engine::Tweens::Scale(transform, engine::Vector3::One(), PopSeconds)
                     .SetEase(engine::Ease::OutBack)
                     .OnComplete(grown);
    if (onStartAction) tween.OnStart(std::move(onStartAction));
}

} // namespace Talvex::Screens
