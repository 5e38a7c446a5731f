// Value types of the engine's maths: vectors, quaternions, colours, 4x4 matrices and the scalar helpers.
// Left-handed, y up, z forward, as the game's design assumes; rotations compose right to left (a * b applies b first).
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float, far below the rounding step of ordinary values, so it is no general
// comparison tolerance.
inline constexpr float Epsilon = 1.401298e-45f;

// Lower bound is tested first, so a reversed range returns min.
inline float Clamp(float v, float min, float max)
{
    // NaN fails both tests and is passed through unchanged.
    return v < min ? min : (v > max ? max : v);
}
inline int Clamp(int v, int min, int max)
{
    return v < min ? min : (v > max ? max : v);
}
inline float Clamp01(float v)
{
    return Clamp(v, 0.0f, 1.0f);
}
// t outside 0 to 1 stops at the ends: Lerp(10, 20, 1.5) is 20.
inline float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}
// Extrapolates beyond the ends: 10, 20 and 1.5 give 25.
inline float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}
// Also works for a falling range: from 10 to 0, the value 2 gives -8 / -10 = 0.8. An empty range
// yields 0 instead of a division by zero.
inline float InverseLerp(float a, float b, float v)
{
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline float MoveTowards(float current, float target, float maxDelta)
{
    // Returns the target itself when it is within reach, so repeated steps end exactly there
    // without oscillating. A negative maxDelta moves away from it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b)
{
    // The tolerance is a millionth of the larger magnitude, so 1000 and 1000.0005 match while 0
    // and 1e-7 do not. The small floor is needed because the comparison is strict: two zeros would
    // otherwise count as different.
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Rounds half to even (2.5 -> 2, 3.5 -> 4).
inline int RoundToInt(float v)
{
    // nearbyint follows the current rounding mode, which is half to even by default. The value
    // must fit in an int, since converting one out of range is undefined.
    return static_cast<int>(std::nearbyint(v));
}
inline float Round(float v)
{
    return std::nearbyint(v);
}
inline int FloorToInt(float v)
{
    // Floors before the cast because a cast alone truncates towards zero: -0.5 has to become -1,
    // not 0.
    return static_cast<int>(std::floor(v));
}
inline int CeilToInt(float v)
{
    return static_cast<int>(std::ceil(v));
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v)
{
    return v >= 0.0f ? 1.0f : -1.0f;
}
inline float Repeat(float t, float length)
{
    // floor makes negative input wrap upwards: -30 with length 360 gives -30 + 360 = 330. The
    // clamp catches rounding that lands just outside the range. A length of 0 yields NaN.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length)
{
    // One full cycle is there and back, hence twice the length. For t = 7 and length 5, the result
    // is 5 - |7 - 5| = 3.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
inline float DeltaAngle(float current, float target)
{
    // Wraps first, then folds the upper half to negative, giving the shorter turn. From 350 to 10
    // the wrapped value is 20; from 10 to 350 it is 340, which becomes -20. Exactly 180 stays
    // positive.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
// Critically damped spring towards target; velocity is carried by the caller. dt == 0 keeps the velocity.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);
// Without a speed limit; the infinite value disables the distance cap in the full version.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    return SmoothDamp(current, target, velocity, smoothTime, INFINITY, dt);
}
} // namespace Mathf

// Plain value pair, zero by default. Operators return new values, and only the compound
// assignments change the operand.
struct Vector2
{
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    // Exact comparison per component, with no tolerance, so computed results that differ by
    // rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const
    {
        float m = Magnitude();
        // Below this length the direction is mostly noise, so zero is returned; callers can test
        // for it.
        return m > 1e-5f ? *this / m : Zero();
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t)
    {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    // Multiplies component by component; unlike Dot, the result is a vector.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};
constexpr Vector2 operator*(float s, Vector2 v)
{
    return v * s;
}

struct Vector3
{
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Implicit on purpose of use: a 2D value fits wherever a 3D one is expected, at z = 0. The way
    // back is explicit because it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    // There is no range check: anything other than 0 or 1 selects z.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr explicit operator Vector2() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const
    {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Zero();
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping the arguments flips the sign. Up cross forward gives right here, and LookRotation
    // builds its axes on that order.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t)
    {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    // t is used as given, so values outside 0 to 1 continue along the line.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance)
    {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // The zero test matters when maxDistance is negative: the first test then fails even at
        // the target, and the division below would produce NaN.
        if (m <= maxDistance || m == 0.0f) return target;
        return current + d / m * maxDistance;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength)
    {
        float sq = v.SqrMagnitude();
        // Compares squares so that short vectors need no square root. (3, 4, 0) with limit 2.5 has
        // 25 > 6.25 and becomes (1.5, 2, 0).
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal)
    {
        float sq = Dot(onNormal, onNormal);
        // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0)
        // is 6 / 4 = 1.5 times the normal, or (3, 0, 0). A zero normal gives zero.
        return sq < Mathf::Epsilon ? Zero() : onNormal * (Dot(v, onNormal) / sq);
    }
    // Removes the part along the normal; with a zero normal, v comes back unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    // Works per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give (1,
    // 2, 0). Max does the same, which suits growing a bounding box.
    static constexpr Vector3 Min(Vector3 a, Vector3 b)
    {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b)
    {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    // Angle in degrees between two directions.
    static float Angle(Vector3 from, Vector3 to);
    // Reads and updates velocity, so the caller keeps one for each smoothed value between calls.
    // maxSpeed limits the length of the motion, not its separate components.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                              float dt);
};
constexpr Vector3 operator*(float s, Vector3 v)
{
    return v * s;
}

// Homogeneous vector for the matrix product. w defaults to 0, which ignores translation; a point
// needs w = 1.
struct Vector4
{
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Vector4&) const = default;
};

// Float channels with 1 as full strength. Alpha defaults to 1, so a default colour is opaque
// black, while Clear is fully transparent.
struct Color
{
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Alpha takes part and nothing is clamped. Lerp depends on this, since its difference of two
    // colours may be negative.
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;
    static Color Lerp(Color a, Color b, float t)
    {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // 0xRRGGBB or 0xRRGGBBAA given as text without '#'; returns false on a malformed text.
    static bool FromHex(const char* text, Color& out);
};

// Rotation stored as axis times sin of the half angle in x, y, z and its cos in w; the default is
// no rotation. Turning vectors assumes unit length, which the constructor does not enforce.
struct Quaternion
{
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    // Compares the stored numbers, so q and -q differ although they rotate alike; Angle treats
    // them as the same.
    constexpr bool operator==(const Quaternion&) const = default;
    // Order matters, as the right operand is applied first. The product is not renormalised, so
    // rounding builds up over long chains until Normalized is called.
    constexpr Quaternion operator*(const Quaternion& q) const
    {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Vector3 operator*(Vector3 v) const
    {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        Vector3 q{x, y, z};
        // Two cross products replace building a matrix. For 90 degrees about up applied to
        // forward, t is (1.4142, 0, 0), t * w is (1, 0, 0) and the last term is (0, 0, -1), so the
        // sum is right, (1, 0, 0).
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    Quaternion Normalized() const;
    // Equals the inverse only at unit length; Inverse handles other lengths at the cost of a
    // division.
    constexpr Quaternion Conjugate() const { return {-x, -y, -z, w}; }
    // Rotates about z, then x, then y (degrees).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const;
    // The axis may have any length, as it is normalised inside; a zero axis gives the identity.
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    // Points +z along forward; identity for a zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion Inverse(const Quaternion& q);
    // Shorter arc, normalised; t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns at an even rate, where Lerp is cheaper but runs faster in the middle of wide arcs. t
    // is clamped to 0 to 1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Only the directions of the arguments count, not their lengths.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Turns by at most maxDegrees along the shorter arc and does not pass the goal.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    static float Angle(const Quaternion& a, const Quaternion& b);
};

// Column-major 4x4 matrix (m[column][row]), as GL expects.
struct Matrix4x4
{
    // Each inner brace is a column, so translation sits in m[3][0] to m[3][2]. Code that fills
    // only some entries relies on the identity default for the rest.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, const Quaternion& r, Vector3 s);
    // The angle is the full vertical one; aspect is width over height and narrows x only. The two
    // planes must differ, because their difference is a divisor.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    // View matrix of a camera at eye with rotation r (looking along its +z); maps to GL's -z-forward convention.
    static Matrix4x4 View(Vector3 eye, const Quaternion& r);
    // The right matrix is applied first, as with quaternions.
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    Vector3 MultiplyPoint(Vector3 p) const; // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // General inverse that also covers projections; a singular matrix returns the identity.
    Matrix4x4 Inverse() const;
};

} // namespace engine
