/*
 * Turns a progress sample into a property value and writes it back. Each value class holds a way
 * to read and write its property, and the factories at the end hand these out behind the common
 * base. Startup has to run before Apply: it reads the property's current value and derives the
 * change, path or segment data that Apply works from. Apply eases the sample, blends from that
 * stored start rather than from the last written value, and writes the result. Transform-backed
 * properties look their transform up at each access, so a missing one reads as a default and
 * ignores writes.
 */
#include "engine/tween/TweenValue.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

// These overloads let LinearValue measure its change with one call for whichever type it blends;
// the result is the distance that Startup returns.
float Length(float v)
{
    return std::fabs(v);
}
float Length(Vector2 v)
{
    return v.Magnitude();
}
float Length(Vector4 v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w);
}
// Alpha counts like the other channels, so a pure fade still has a length above zero.
float Length(Color c)
{
    return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a);
}

// Linear blends of the vector-like types, unclamped so Back and Elastic eases overshoot.
template <class T> class LinearValue final : public TweenValue
{
public:
    // The property is not read here but in Startup, so the blend begins from whatever value it
    // holds by then.
    LinearValue(std::function<T()> get, std::function<void(T)> set, T end)
        : _get(std::move(get)), _set(std::move(set)), _end(end)
    {}
    float Startup(EndValue endValue) override
    {
        const bool relative = endValue == EndValue::Relative;
        _start = _get();
        // A relative end is already the change. An absolute one needs the start taken off: from 2
        // to 5 the change is 3.
        _change = relative ? _end : _end - _start;
        return Length(_change);
    }
    // Finished incremental cycles are added as whole changes. With start 2, change 3, two finished
    // cycles and an eased 0.5, the value is 2 + 3 * 2.5 = 9.5.
    void Apply(const TweenSample& s) override { _set(_start + _change * (float(s.increments) + s.Eased())); }

private:
    std::function<T()> _get;
    std::function<void(T)> _set;
    T _end, _start{}, _change{};
};

// Integers blend in double (counters of large amounts stay exact) and round half to even.
class IntValue final : public TweenValue
{
public:
    IntValue(std::function<int()> get, std::function<void(int)> set, int end)
        : _get(std::move(get)), _set(std::move(set)), _end(end)
    {}
    float Startup(EndValue endValue) override
    {
        const bool relative = endValue == EndValue::Relative;
        _start = _get();
        // Both operands are widened before subtracting, since the distance between two ints may
        // not fit an int: from -2000000000 to 2000000000 it is 4000000000.
        _change = relative ? double(_end) : double(_end) - double(_start);
        return float(std::fabs(_change));
    }
    void Apply(const TweenSample& s) override
    {
        const double v = std::nearbyint(double(_start) + _change * (double(s.increments) + double(s.Eased())));
        // NaN would pass through the clamp below, and converting it to int is undefined, so the
        // property keeps its value for this update.
        if (std::isnan(v)) return;
        constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        // An overshooting ease or many increments can leave the int range. Clamping first keeps
        // the conversion defined, and the value rests at the limit instead of wrapping.
        _set(int(std::clamp(v, lo, hi)));
    }

private:
    std::function<int()> _get;
    std::function<void(int)> _set;
    int _end, _start = 0;
    double _change = 0.0;
};

// q^n for a unit quaternion, as a rotation about the same axis by n times the angle.
Quaternion Power(const Quaternion& q, int n)
{
    if (n == 0) return Quaternion::Identity();
    // Rounding can push w slightly past 1, where acos would return NaN.
    const float w = std::clamp(q.w, -1.0f, 1.0f);
    const float half = std::acos(w);
    const float s = std::sin(half);
    // With no measurable turn the axis is undefined and the division below would blow up. A half
    // angle near pi also lands here: that is a full turn, whose whole powers are all the identity
    // rotation.
    if (std::fabs(s) < 1e-6f) return Quaternion::Identity();
    // Works on half angles, as quaternions store them. For a 90 degree turn and n = 3, half is 45
    // degrees and a is 135, which gives a 270 degree rotation about the same axis.
    const float a = half * float(n);
    const float k = std::sin(a) / s;
    return Quaternion(q.x * k, q.y * k, q.z * k, std::cos(a)).Normalized();
}

class QuaternionValue final : public TweenValue
{
public:
    QuaternionValue(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion end)
        : _get(std::move(get)), _set(std::move(set)), _end(end)
    {}
    float Startup(EndValue endValue) override
    {
        const bool relative = endValue == EndValue::Relative;
        _start = _get();
        _to = relative ? (_start * _end).Normalized() : _end;
        // The rotation that carries start to end when multiplied from the left, so that _step *
        // _start equals _to. Apply has to multiply on the same side.
        _step = _to * Quaternion::Inverse(_start);
        return Quaternion::Angle(_start, _to);
    }
    void Apply(const TweenSample& s) override
    {
        Quaternion from = _start, to = _to;
        // Both ends are turned by the finished cycles. After one cycle, from becomes _step *
        // _start, which is the old end, so the next cycle continues without a jump.
        if (s.increments > 0) {
            const Quaternion offset = Power(_step, s.increments);
            from = offset * from;
            to = offset * to;
        }
        _set(Quaternion::SlerpUnclamped(from, to, s.Eased()));
    }

private:
    std::function<Quaternion()> _get;
    std::function<void(Quaternion)> _set;
    Quaternion _end, _start, _to, _step;
};

class Vector3Value final : public TweenValue
{
public:
    Vector3Value(Vector3Property property, Vector3 end, std::uint8_t mask, EulerPath path)
        : _property(std::move(property)), _end(end), _mask(mask), _shortestEuler(path == EulerPath::Shortest)
    {}
    float Startup(EndValue endValue) override
    {
        const bool relative = endValue == EndValue::Relative;
        _start = _property.Get();
        _change = relative ? _end : _end - _start;
        // The change is replaced by the short way round for each axis: from 350 to 10 degrees it
        // is +20 instead of -340. A relative change is kept as given, so a turn of 360 or more
        // survives.
        if (_shortestEuler && !relative)
            for (int i = 0; i < 3; ++i)
                _change[i] = Mathf::DeltaAngle(_start[i], _end[i]);
        // Axes outside the mask don't move and must not lengthen the distance, or a speed-based
        // tween would take too long.
        Vector3 moved{};
        for (int i = 0; i < 3; ++i)
            if (_mask & (1 << i)) moved[i] = _change[i];
        return moved.Magnitude();
    }
    void Apply(const TweenSample& s) override
    {
        const Vector3 v = _start + _change * (float(s.increments) + s.Eased());
        // With every axis driven there is nothing to preserve, so the property is written without
        // reading it first.
        if (_mask == kAxisAll) {
            _property.Set(v);
            return;
        }
        // Reads the property afresh so that changes made elsewhere to the unmasked axes since the
        // last update are kept.
        Vector3 current = _property.Get();
        for (int i = 0; i < 3; ++i)
            if (_mask & (1 << i)) current[i] = v[i];
        _property.Set(current);
    }

private:
    Vector3Property _property;
    Vector3 _end, _start, _change;
    std::uint8_t _mask;
    bool _shortestEuler;
};

class AlphaValue final : public TweenValue
{
public:
    AlphaValue(std::function<Color()> get, std::function<void(Color)> set, float endAlpha)
        : _get(std::move(get)), _set(std::move(set)), _end(endAlpha)
    {}
    float Startup(EndValue endValue) override
    {
        const bool relative = endValue == EndValue::Relative;
        _start = _get().a;
        _change = relative ? _end : _end - _start;
        return std::fabs(_change);
    }
    void Apply(const TweenSample& s) override
    {
        // The colour is read again each time and only its alpha replaced, so the other channels
        // can be changed by other code while this runs.
        Color c = _get();
        c.a = _start + _change * (float(s.increments) + s.Eased());
        _set(c);
    }

private:
    std::function<Color()> _get;
    std::function<void(Color)> _set;
    float _end, _start = 0.0f, _change = 0.0f;
};

class OffsetsValue final : public TweenValue
{
public:
    // Needs one duration for each offset: Apply limits its index by the number of offsets and uses
    // it on both lists.
    OffsetsValue(Vector3Property property, std::vector<Vector3> offsets, std::vector<float> durations)
        : _property(std::move(property)), _offsets(std::move(offsets)), _ends(std::move(durations))
    {
        // Durations become cumulative end times.
        float sum = 0.0f;
        // Durations 1, 2, 1 become end times 1, 3, 4. Negative durations count as zero, which
        // keeps the list ascending for the binary search in Apply.
        for (float& d : _ends)
            d = sum += std::max(0.0f, d);
        _total = sum;
    }
    float Startup(EndValue) override
    {
        // Offsets are relative by nature.
        _start = _property.Get();
        // Sums the legs between successive offsets, beginning at zero, so a shake that returns to
        // its start still has a length.
        float length = 0.0f;
        Vector3 previous{};
        for (const Vector3& o : _offsets) {
            length += Vector3::Distance(previous, o);
            previous = o;
        }
        return length;
    }
    void Apply(const TweenSample& s) override
    {
        if (_offsets.empty()) return;
        // Maps the tween's time onto the summed durations, so the segments keep their proportions
        // when the tween's duration differs from their total.
        const float at = _total * std::clamp(s.time / s.duration, 0.0f, 1.0f);
        // Finds the first segment whose end is not before at. With ends 1, 3, 4 and at = 2 it is
        // segment 1, eased at 1 of 2. A time exactly on an end belongs to the segment finishing
        // there, which then lands on its offset. The min keeps the index valid if at passes the
        // last end.
        const std::size_t i = std::min<std::size_t>(std::lower_bound(_ends.begin(), _ends.end(), at) - _ends.begin(),
                                                    _offsets.size() - 1);
        const float segmentStart = i == 0 ? 0.0f : _ends[i - 1];
        const float segmentLength = _ends[i] - segmentStart;
        const Vector3 from = i == 0 ? Vector3::Zero() : _offsets[i - 1];
        // A segment without length jumps straight to its offset, as there is no duration to ease
        // over.
        const float e =
            segmentLength > 0.0f ? EaseValue(s.ease, at - segmentStart, segmentLength, s.overshoot, s.period) : 1.0f;
        _property.Set(_start + Vector3::LerpUnclamped(from, _offsets[i], e));
    }

private:
    Vector3Property _property;
    std::vector<Vector3> _offsets;
    std::vector<float> _ends;
    float _total = 0.0f;
    Vector3 _start;
};

class PathValue final : public TweenValue
{
public:
    PathValue(Vector3Property property, std::vector<Vector3> points)
        : _property(std::move(property)), _points(std::move(points))
    {}
    // Shifts and extends _points in place, so it must run once per value; a second relative call
    // would move the points again.
    float Startup(EndValue endValue) override
    {
        const bool relative = endValue == EndValue::Relative;
        const Vector3 current = _property.Get();
        if (relative)
            for (Vector3& p : _points)
                p += current;
        // Points closer than about 0.00001 units count as equal, the threshold being a squared
        // distance. Afterwards the list holds at least one point, which the back() calls here and
        // in Apply rely on.
        if (_points.empty() || (_points.front() - current).SqrMagnitude() >= 1e-10f)
            _points.insert(_points.begin(), current);
        _lengths.assign(_points.size(), 0.0f);
        for (std::size_t i = 1; i < _points.size(); ++i)
            _lengths[i] = _lengths[i - 1] + Vector3::Distance(_points[i - 1], _points[i]);
        return _lengths.back();
    }
    void Apply(const TweenSample& s) override
    {
        const float total = _lengths.back();
        // Each finished incremental cycle moves the whole path by the vector from its first to its
        // last point, so the next cycle begins where the previous one ended.
        const Vector3 offset = (_points.back() - _points.front()) * float(s.increments);
        // A single point, or points that all coincide, leave no segment to interpolate along.
        if (total <= 0.0f || _points.size() < 2) {
            _property.Set(_points.back() + offset);
            return;
        }
        // The clamp keeps the position on the path, so overshooting eases stop at its ends here.
        const float at = total * std::clamp(s.Eased(), 0.0f, 1.0f);
        // Finds the first point beyond at, the end of the current segment. With lengths 0, 3, 7
        // and at = 5 that is point 2, and f is (5 - 3) / 4 = 0.5. At the full length no point lies
        // beyond, so the index is clamped to the last one.
        std::size_t i = std::upper_bound(_lengths.begin(), _lengths.end(), at) - _lengths.begin();
        i = std::clamp<std::size_t>(i, 1, _points.size() - 1);
        const float segment = _lengths[i] - _lengths[i - 1];
        // Repeated points at the end of the path give a segment of length zero; f = 1 avoids
        // dividing by it.
        const float f = segment > 0.0f ? (at - _lengths[i - 1]) / segment : 1.0f;
        _property.Set(Vector3::LerpUnclamped(_points[i - 1], _points[i], f) + offset);
    }

private:
    Vector3Property _property;
    std::vector<Vector3> _points;
    std::vector<float> _lengths; // distance along the path at each point
};

} // namespace

// Yields a zero vector when the transform can't be resolved.
Vector3 Vector3Property::Get() const
{
    if (kind == Kind::Function) return get();
    Transform* t = transform.Get();
    if (!t) return {};
    switch (kind) {
    case Kind::Position:
        return t->Position();
    case Kind::LocalPosition:
        return t->LocalPosition();
    case Kind::LocalScale:
        return t->LocalScale();
    case Kind::EulerAngles:
        return t->EulerAngles();
    case Kind::LocalEulerAngles:
        return t->LocalEulerAngles();
    case Kind::Function:
        break;
    }
    return {};
}

void Vector3Property::Set(Vector3 v) const
{
    if (kind == Kind::Function) {
        set(v);
        return;
    }
    Transform* t = transform.Get();
    if (!t) return;
    switch (kind) {
    case Kind::Position:
        t->SetPosition(v);
        break;
    case Kind::LocalPosition:
        t->SetLocalPosition(v);
        break;
    case Kind::LocalScale:
        t->SetLocalScale(v);
        break;
    case Kind::EulerAngles:
        // Euler angles are converted to a quaternion on each write, so a later read may return
        // different angles that describe the same rotation.
        t->SetRotation(Quaternion::Euler(v));
        break;
    case Kind::LocalEulerAngles:
        t->SetLocalRotation(Quaternion::Euler(v));
        break;
    case Kind::Function:
        break;
    }
}

// Meant for the transform kinds: get and set stay empty, so Kind::Function would call an empty
// function on first use.
Vector3Property Vector3Property::Of(Transform& t, Kind kind)
{
    Vector3Property p;
    p.kind = kind;
    p.transform = Ref<Transform>(t);
    return p;
}

std::unique_ptr<TweenValue> MakeValue(std::function<float()> get, std::function<void(float)> set, float end)
{
    return std::make_unique<LinearValue<float>>(std::move(get), std::move(set), end);
}
std::unique_ptr<TweenValue> MakeValue(std::function<int()> get, std::function<void(int)> set, int end)
{
    return std::make_unique<IntValue>(std::move(get), std::move(set), end);
}
std::unique_ptr<TweenValue> MakeValue(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end)
{
    return std::make_unique<LinearValue<Vector2>>(std::move(get), std::move(set), end);
}
std::unique_ptr<TweenValue> MakeValue(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end)
{
    // Kind stays at its default, Function, so Vector3Value goes through the two functions given
    // here.
    Vector3Property p;
    p.get = std::move(get);
    p.set = std::move(set);
    return std::make_unique<Vector3Value>(std::move(p), end, kAxisAll, EulerPath::AsGiven);
}
std::unique_ptr<TweenValue> MakeValue(std::function<Vector4()> get, std::function<void(Vector4)> set, Vector4 end)
{
    return std::make_unique<LinearValue<Vector4>>(std::move(get), std::move(set), end);
}
std::unique_ptr<TweenValue> MakeValue(std::function<Color()> get, std::function<void(Color)> set, Color end)
{
    return std::make_unique<LinearValue<Color>>(std::move(get), std::move(set), end);
}
std::unique_ptr<TweenValue> MakeValue(std::function<Quaternion()> get, std::function<void(Quaternion)> set,
                                      Quaternion end)
{
    return std::make_unique<QuaternionValue>(std::move(get), std::move(set), end);
}

std::unique_ptr<TweenValue> MakeVector3Value(Vector3Property property, Vector3 end, std::uint8_t mask, EulerPath path)
{
    return std::make_unique<Vector3Value>(std::move(property), end, mask, path);
}

std::unique_ptr<TweenValue> MakeRotationValue(Ref<Transform> transform, RotationSpace space, Quaternion end)
{
    std::function<Quaternion()> get;
    std::function<void(Quaternion)> set;
    if (space == RotationSpace::Local) {
        // Each closure keeps its own copy of the reference and tests it on every call, so a tween
        // that outlives its transform reads the identity and writes nothing.
        get = [transform] { return transform ? transform->LocalRotation() : Quaternion::Identity(); };
        set = [transform](Quaternion q) {
            if (Transform* t = transform.Get()) t->SetLocalRotation(q);
        };
    } else {
        get = [transform] { return transform ? transform->Rotation() : Quaternion::Identity(); };
        set = [transform](Quaternion q) {
            if (Transform* t = transform.Get()) t->SetRotation(q);
        };
    }
    return std::make_unique<QuaternionValue>(std::move(get), std::move(set), end);
}

std::unique_ptr<TweenValue> MakeAlphaValue(std::function<Color()> get, std::function<void(Color)> set, float endAlpha)
{
    return std::make_unique<AlphaValue>(std::move(get), std::move(set), endAlpha);
}

std::unique_ptr<TweenValue> MakeOffsetsValue(Vector3Property property, std::vector<Vector3> offsets,
                                             std::vector<float> durations)
{
    return std::make_unique<OffsetsValue>(std::move(property), std::move(offsets), std::move(durations));
}

std::unique_ptr<TweenValue> MakePathValue(Vector3Property property, std::vector<Vector3> points)
{
    return std::make_unique<PathValue>(std::move(property), std::move(points));
}

} // namespace engine::detail
