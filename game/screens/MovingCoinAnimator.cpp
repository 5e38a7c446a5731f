/*
 * Sends a burst of coins from a start point to a target and reports the first and the last
 * arrival. Move resets the coins, stores the callbacks and calls Spread for each index; each
 * finished tween leads on to the next step, from Spread to Fly to Arrive. The steps pass on only
 * an index and a Ref to the animator, so a tween that outlives the animator does nothing.
 */
#include "game/screens/MovingCoinAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Talvex::Screens {

namespace {

// Applied to x and y separately, so the coins scatter over a square and a corner lies about 212
// units out, not 150.
constexpr int SpreadRadius = 150;
constexpr float SpreadDuration = 0.5f;
constexpr float SpreadStagger = 0.05f;
constexpr float FlightDuration = 1.0f;
constexpr float FlightDelay = 0.2f;

} // namespace

void MovingCoinAnimator::SetCoins(std::vector<engine::Ref<engine::GameObject>> coins)
{
    _coins = std::move(coins);
}

void MovingCoinAnimator::SetTargetTransform(engine::Transform* targetPosition)
{
    _targetPosition = targetPosition;
}

void MovingCoinAnimator::SetTargetPosition(const engine::Transform& target)
{
    // Moves the target object itself to where the given transform is now; it neither follows that
    // transform later nor does anything without a target object.
    if (_targetPosition) _targetPosition->SetPosition(target.Position());
}

void MovingCoinAnimator::SetInitialTransform(engine::RectTransform* initialTransform)
{
    _initialTransform = initialTransform;
}

void MovingCoinAnimator::Start()
{
    for (const auto& coin : _coins)
        if (coin) coin->SetActive(false);
}

void MovingCoinAnimator::Move(std::function<void()> onFirstCoinCollected, std::function<void()> onLastCoinCollected)
{
    for (const auto& coin : _coins) {
        if (!coin) continue;
        // A burst started before the last one ended takes the coins over; the old flights must not land.
        engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(&coin->GetTransform()));
        coin->GetTransform().SetLocalPosition(engine::Vector3::Zero());
        coin->GetTransform().SetLocalScale(engine::Vector3::One());
    }
    // The animator itself moves and its child coins go along, so all of them start at this point
    // from local zero.
    if (_initialTransform) GetTransform().SetPosition(_initialTransform->GetTransform().Position());
    _firstCoinCollected = std::move(onFirstCoinCollected);
    _lastCoinCollected = std::move(onLastCoinCollected);
    // Without coins there is no tween to report an arrival, so both callbacks run before Move
    // returns, and a caller waiting for the last one still goes on.
    if (_coins.empty()) {
        if (_firstCoinCollected) _firstCoinCollected();
        if (_lastCoinCollected) _lastCoinCollected();
        return;
    }
    for (std::size_t i = 0; i < _coins.size(); ++i)
        Spread(i);
}

void MovingCoinAnimator::Spread(std::size_t index)
{
    engine::GameObject* coin = _coins[index].Get();
    if (!coin) return;
    coin->SetActive(true);
    const float x = static_cast<float>(engine::Random::Range(-SpreadRadius, SpreadRadius));
    const float y = static_cast<float>(engine::Random::Range(-SpreadRadius, SpreadRadius));
    // Coin 0 starts after 0.05 s and coin 9 after 0.5 s. With 0.5 s of spreading, a 0.2 s pause
    // and a 1 s flight, they land at about 1.75 s and 2.2 s.
    engine::Tweens::LocalMove(coin->GetTransform(), {x, y, 0.0f}, SpreadDuration)
        .SetDelay(SpreadStagger * static_cast<float>(index + 1))
        .OnComplete([self = engine::Ref<MovingCoinAnimator>(*this), index] {
            if (self) self->Fly(index);
        });
}

void MovingCoinAnimator::Fly(std::size_t index)
{
    // The index is checked again because SetCoins may have replaced the list while the spread was
    // running.
    engine::GameObject* coin = index < _coins.size() ? _coins[index].Get() : nullptr;
    if (!coin) return;
    duration = FlightDuration;
    // The target is read once, at the start of the flight; without one the coin returns to the
    // animator's position. The offset is added in both cases.
    const engine::Vector3 target =
        (_targetPosition ? _targetPosition->Position() : GetTransform().Position()) + _targetPositionOffset;
    engine::Tweens::Move(coin->GetTransform(), target, FlightDuration)
        .SetEase(engine::Ease::InSine)
        .SetDelay(FlightDelay)
        .OnComplete([self = engine::Ref<MovingCoinAnimator>(*this), index] {
            if (self) self->Arrive(index);
        });
}

void MovingCoinAnimator::Arrive(std::size_t index)
{
    if (index >= _coins.size()) return;
    if (engine::GameObject* coin = _coins[index].Get()) {
        coin->SetActive(false);
        engine::Tweens::KillTweensOf(engine::Ref<engine::Object>(&coin->GetTransform()));
    }
    // Copies: a callback may start the next burst, which replaces the stored ones.
    const auto first = _firstCoinCollected;
    const auto last = _lastCoinCollected;
    // The stagger makes coins land in index order, so index 0 is the first arrival and the highest
    // index the last. A single coin is both and runs both callbacks, first before last.
    if (index == 0 && first) first();
    if (index + 1 == _coins.size() && last) last();
}

MovingCoinAnimator& BuildMovingCoinAnimator(engine::GameObject& parent, int coinCount)
{
    engine::Scene& scene = parent.GetScene();
    engine::Scene::BuildScope scope(scene);

    engine::GameObject& root = scene.CreateGameObject("MovingCoinAnimator", &parent.GetTransform());
    engine::RectTransform::Ensure(root).SetSizeDelta({0, 0});
    std::vector<engine::Ref<engine::GameObject>> coins;
    for (int i = 0; i < coinCount; ++i) {
        engine::GameObject& coin = scene.CreateGameObject("Coin" + std::to_string(i), &root.GetTransform());
        engine::RectTransform::Ensure(coin).SetSizeDelta({70, 70});
        auto& image = coin.AddComponent<engine::Image>();
        image.sprite = "coin";
        image.color = engine::Color(1.0f, 0.8f, 0.1f, 1.0f);
        // Flying coins must not catch clicks meant for the buttons beneath them.
        image.raycastTarget = false;
        coins.emplace_back(coin);
    }
    // The target is a sibling of the animator, not a child, because Move shifts the animator and
    // would drag a child target along.
    engine::GameObject& target = scene.CreateGameObject("CoinTarget", &parent.GetTransform());
    engine::RectTransform::Ensure(target).SetSizeDelta({0, 0});

    auto& animator = root.AddComponent<MovingCoinAnimator>();
    animator.SetCoins(std::move(coins));
    animator.SetTargetTransform(&target.GetTransform());
    return animator;
}

} // namespace Talvex::Screens
