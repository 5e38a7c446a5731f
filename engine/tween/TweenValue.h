// What a tween animates: the property it reads its start value from and writes each update, and how values between
// start and end are formed. Internal to the tween module; the factories back the entry points of Tweens.h.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine::detail {

// One sample of a cycle. time is already mirrored for a backwards yoyo cycle; duration is > 0.
struct TweenSample
{
    float time = 0.0f;
    float duration = 1.0f;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    float period = 0.0f;
    int increments = 0; // finished cycles of an Incremental loop
    float Eased() const { return EaseValue(ease, time, duration, overshoot, period); }
};

// Whether a tween's given end is where it goes or an offset from its start value.
enum class EndValue : std::uint8_t
{
    Absolute,
    Relative,
};

// How Euler-angle ends are reached: each axis by the change as given, or the short way round.
enum class EulerPath : std::uint8_t
{
    AsGiven,
    Shortest,
};

enum class RotationSpace : std::uint8_t
{
    World,
    Local,
};

class TweenValue
{
public:
    virtual ~TweenValue() = default;
    // Reads the start value (first update after the delay) and fixes the change. Returns the distance covered, from
    // which a speed-based tween takes its duration.
    virtual float Startup(EndValue endValue) = 0;
    virtual void Apply(const TweenSample& sample) = 0;
};

// A Vector3 read and written either through functions or straight on a transform (no closure per update).
struct Vector3Property
{
    enum class Kind : std::uint8_t
    {
        Function,
        Position,
        LocalPosition,
        LocalScale,
        EulerAngles,      // world rotation, as Euler angles
        LocalEulerAngles, // local rotation, as Euler angles
    };
    Kind kind = Kind::Function;
    Ref<Transform> transform;
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;

    Vector3 Get() const;
    void Set(Vector3 v) const;
    static Vector3Property Of(Transform& t, Kind kind);
};

enum AxisMask : std::uint8_t
{
    kAxisX = 1,
    kAxisY = 2,
    kAxisZ = 4,
    kAxisAll = 7,
};

std::unique_ptr<TweenValue> MakeValue(std::function<float()> get, std::function<void(float)> set, float end);
// Values round half to even.
std::unique_ptr<TweenValue> MakeValue(std::function<int()> get, std::function<void(int)> set, int end);
std::unique_ptr<TweenValue> MakeValue(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end);
std::unique_ptr<TweenValue> MakeValue(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end);
std::unique_ptr<TweenValue> MakeValue(std::function<Vector4()> get, std::function<void(Vector4)> set, Vector4 end);
std::unique_ptr<TweenValue> MakeValue(std::function<Color()> get, std::function<void(Color)> set, Color end);
// Spherical interpolation (unclamped, so Back and Elastic overshoot); relative ends compose as start * end.
std::unique_ptr<TweenValue> MakeValue(std::function<Quaternion()> get, std::function<void(Quaternion)> set,
                                      Quaternion end);

// Only the axes in mask change; the others keep what the property holds at each update. With EulerPath::Shortest the
// change of each axis of an absolute end is taken the short way round (a non-relative rotation in fast mode).
std::unique_ptr<TweenValue> MakeVector3Value(Vector3Property property, Vector3 end, std::uint8_t mask = kAxisAll,
                                             EulerPath path = EulerPath::AsGiven);
std::unique_ptr<TweenValue> MakeRotationValue(Ref<Transform> transform, RotationSpace space, Quaternion end);
// Only the alpha changes; the colour's other channels are read again at each update.
std::unique_ptr<TweenValue> MakeAlphaValue(std::function<Color()> get, std::function<void(Color)> set, float endAlpha);
// Moves through offsets from the start value, one segment per offset; each segment eases on its own.
std::unique_ptr<TweenValue> MakeOffsetsValue(Vector3Property property, std::vector<Vector3> offsets,
                                             std::vector<float> durations);
// Constant speed along a polyline; the start position is prepended unless it is the first point.
std::unique_ptr<TweenValue> MakePathValue(Vector3Property property, std::vector<Vector3> points);

} // namespace engine::detail
