// The look of a stat gate: its number on a label ("+" only for positive numbers), the middle panel's colour (good,
// bad, or inactive while locked), the frame's colour (good or bad, optional), a hit effect and floating numbers.
// Walking through the gate switches the gate and its middle panel off.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/damage/DamageableViewBase.h"

#include <string>
#include <vector>

namespace engine {
class ModelView;
class Transform;
} // namespace engine

namespace Talvex::Level {

class BaseGateBehavior;

struct GateMaterials
{
    engine::Color goodColor{0.2f, 0.75f, 0.3f, 1.0f};
    engine::Color badColor{0.85f, 0.2f, 0.2f, 1.0f};
    engine::Color inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
};

struct GateFrameMaterials
{
    engine::Color goodColor{0.1f, 0.55f, 0.2f, 1.0f};
    engine::Color badColor{0.6f, 0.1f, 0.1f, 1.0f};
};

class GateView : public DamageableViewBase
{
public:
    static constexpr const char* HitVfxTag = "GateHitVFX";
    static constexpr float HitVfxSeconds = 1.0f;

    // Scene data, set before the view is enabled.
    engine::Ref<BaseGateBehavior> _gateController;
    engine::Ref<engine::Transform> _gateHitVFXPos;
    engine::Ref<engine::ModelView> _effectCoefText;
    engine::Ref<engine::ModelView> _gateColorMeshRenderer;
    bool _frameChangesColor = false;
    std::vector<engine::Ref<engine::ModelView>> _gateFrameRenderers;
    GateMaterials _gateColors;
    GateFrameMaterials _gateFrameMaterials;

    // The float's default text, "+" first only when positive.
    static std::string HandleSign(float x);

    void OnTookDamage(float damageToPresent) override;
    void OnGateLockedStateChanged(bool isLocked);
    void SpawnTakeHitVFX();
    void OnEnteredGateTrigger();
    void UpdateColors();
    engine::Color GetMiddleStatusMaterial() const;
    engine::Color GetFrameStatusMaterial() const;
    void SetMiddleMaterial(engine::Color material);
    void SetFrameMaterial(engine::Color material);
    void SetEffectCoefText(const std::string& text);
    float GetEffectCoef() const;
    bool IsShowingLocked() const { return _isGateLocked; }
    // The floating number of a hit on this gate's lock.
    void SpawnDamageNumberVFX(float damageToPresent) { DamageableViewBase::SpawnDamageNumberVFX(damageToPresent); }

protected:
    // Handlers are registered while enabled.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void UpdateVisuals() override { UpdateEffectCoefText(); }
    virtual void UpdateEffectCoefText();
    virtual std::string GetEffectText() const;
    virtual void RegisterEvents();
    virtual void UnregisterEvents();

private:
    bool _isGateLocked = false;
    engine::Subscription _lockStateChanged;
    engine::Subscription _tookDamage;
    engine::Subscription _gateTriggered;
};

// A set-change gate's view also shows the step each hit adds.
class GateViewWithSetChange : public GateView
{
public:
    engine::Ref<engine::ModelView> _changePerHitText;

protected:
    void Start() override;
};

} // namespace Talvex::Level
