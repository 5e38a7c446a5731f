/*
 * Implements the longer routines of the maths types: spring smoothing, colour parsing, quaternion
 * building and interpolation, and 4x4 matrices. Angles come in and go out in degrees and are
 * radians only inside. Degenerate input such as a zero axis, a near-zero quaternion or a singular
 * matrix yields the identity instead of NaN. Quaternions feed TRS, which in turn supplies the
 * three factors of the view matrix.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt)
{
    if (dt <= 0.0f) return current;
    // Keeps omega finite when the caller passes zero or a negative time.
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) without calling exp, and stays between 0 and 1 for positive x, so a
    // long frame cannot make the spring explode. With smoothTime 0.5 and dt 0.1, omega is 4, x is
    // 0.4 and k is 1 / 1.49184 = 0.6703, which matches exp(-0.4) to four digits.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits speed by pretending the target is nearer. From 0 to 100 with maxSpeed 10 and
    // smoothTime 0.5, maxChange is 5, change becomes -5 and the working target is 5. An infinite
    // maxSpeed leaves the distance alone.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * k;
    float output = target + (change + temp) * k;
    // Both sides agree when the output has reached or passed the original target in the direction
    // of travel. The result then snaps to it and the velocity becomes 0, so the spring does not
    // swing back. The test uses the original target because the working one may have been pulled
    // closer.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = (output - originalTarget) / dt;
    }
    return output;
}

float Vector3::Angle(Vector3 from, Vector3 to)
{
    const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    // A zero-length direction has no angle; 0 is returned instead of dividing by zero.
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns NaN.
    const float d = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float dt)
{
    if (dt <= 0.0f) return current;
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    const Vector3 originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float sq = change.SqrMagnitude();
    // Shortens the whole vector instead of clamping each component, so the direction of travel is
    // kept.
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
    target = current - change;
    const Vector3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * k;
    Vector3 output = target + (change + temp) * k;
    // The product is positive when the step carried on beyond the target, the vector form of the
    // scalar overshoot test.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = (output - originalTarget) / dt;
    }
    return output;
}

// Leaves out untouched unless the whole text is valid. Upper and lower case digits are both
// accepted.
bool Color::FromHex(const char* text, Color& out)
{
    if (!text) return false;
    // One leading '#' is skipped before the length is checked.
    if (*text == '#') ++text;
    const size_t n = std::strlen(text);
    if (n != 6 && n != 8) return false;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 255, so six digits give an opaque colour.
    int v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        const int hi = hex(text[2 * i]), lo = hex(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        // Two digits make one byte: "80" is 8 * 16 + 0 = 128, stored as 128 / 255 = 0.502.
        v[i] = hi * 16 + lo;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

Quaternion Quaternion::Normalized() const
{
    const float m = std::sqrt(Dot(*this, *this));
    // Too short to carry a direction; dividing would blow up the rounding error or give NaN.
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis)
{
    const Vector3 a = axis.Normalized();
    // The exact comparison works because Normalized returns an exact zero vector for a very short
    // axis.
    if (a.SqrMagnitude() == 0.0f) return Identity();
    // Quaternions store half the angle: 90 degrees about up gives y = sin 45 = 0.7071 and w = cos
    // 45 = 0.7071.
    const float h = angleDeg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg)
{
    // q = qy * qx * qz: z applied first, then x, then y.
    const Quaternion qx = AngleAxis(xDeg, Vector3::Right());
    const Quaternion qy = AngleAxis(yDeg, Vector3::Up());
    const Quaternion qz = AngleAxis(zDeg, Vector3::Forward());
    return qy * qx * qz;
}

namespace {
float WrapDegrees(float a)
{
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
    a = std::fmod(a, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360; this brings it back to 0 and keeps
    // the range half open.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}
} // namespace

Vector3 Quaternion::EulerAngles() const
{
    // Inverse of the z-x-y composition above: R = Ry * Rx * Rz.
    const Quaternion q = Normalized();
    // This is the negated row 1, column 2 entry of the rotation matrix, which depends on the x
    // angle alone. A pure 30 degree turn about x has w 0.9659 and x 0.2588, giving 0.5.
    const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // Within about 0.26 degrees of straight up or down, y and z turn about the same line and
    // cannot be told apart. x is snapped to 90 or -90, and the latter comes out as 270 after
    // wrapping.
    if (std::fabs(sinX) >= 0.99999f) {
        // Gimbal lock: put the whole remaining rotation into y.
        ex = std::copysign(Mathf::PI / 2.0f, sinX);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0.0f;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    // The order matters: up cross forward gives right in this left-handed system, while the
    // reverse would mirror the basis.
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f) {
        // forward parallel to up: any perpendicular right will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Right(), f);
    }
    r = r.Normalized();
    // Rebuilt from f and r, so the caller's up need not be perpendicular to forward; it only sets
    // the roll.
    const Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f -> quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves first for a component that is well away from zero, because s divides the
    // others. A half turn about y has diagonal -1, 1, -1 and trace -1, so the third branch runs
    // with s = 4 and y = 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q)
{
    const float n = Dot(q, q);
    if (n < 1e-12f) return Identity();
    // Dividing by the squared length makes this correct for quaternions that are not of unit
    // length.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    // q and -q are the same rotation; flipping b when the dot product is negative takes the
    // shorter way round.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    Quaternion r{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                 a.w + (b.w * sign - a.w) * t};
    // The straight blend cuts inside the unit sphere, so its length has to be restored.
    return r.Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    float cosTheta = Dot(a, b);
    Quaternion bb = b;
    if (cosTheta < 0.0f) {
        cosTheta = -cosTheta;
        bb = {-b.x, -b.y, -b.z, -b.w};
    }
    // For nearly equal rotations sin(theta) approaches 0 and the weights below would lose
    // precision; a straight blend is practically the same there.
    if (cosTheta > 0.9995f) return LerpUnclamped(a, bb, t);
    const float theta = std::acos(cosTheta);
    const float s = std::sin(theta);
    // The weights move along the arc at constant angular speed. At t = 0.5 with theta 60 degrees
    // both are 0.5 / 0.866 = 0.577.
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + bb.x * wb, a.y * wa + bb.y * wb, a.z * wa + bb.z * wb, a.w * wa + bb.w * wb}
        .Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to)
{
    const Vector3 f = from.Normalized(), t = to.Normalized();
    const float d = Vector3::Dot(f, t);
    if (d >= 1.0f - 1e-6f) return Identity();
    // Opposite directions have a vanishing cross product, so a perpendicular axis is picked for
    // the half turn. Right serves unless f lies along it, in which case up does.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), f);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), f);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(f, t);
    // The cross product carries sin and the dot product cos, so adding 1 to w and normalising
    // gives the half-angle form without trigonometry. At 90 degrees the axis part and w are both 1
    // before normalising and 0.7071 after. A zero input vector ends here as the identity.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b)
{
    // The absolute value treats q and -q as equal, which keeps the result between 0 and 180
    // degrees.
    const float d = std::fmin(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    // Differences below roughly 0.16 degrees count as exactly 0, and RotateTowards relies on that
    // to finish.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees)
{
    const float angle = Angle(from, to);
    // Lands exactly on the goal and avoids dividing by zero below.
    if (angle == 0.0f) return to;
    // For rotations 90 degrees apart and a limit of 30, t is 1/3. A negative limit gives a
    // negative t and turns away from the goal.
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, const Quaternion& r, Vector3 s)
{
    Matrix4x4 out;
    // Each column is a scaled axis after rotation, so points are scaled first, then rotated, then
    // moved.
    const Vector3 cx = r * Vector3{s.x, 0, 0};
    const Vector3 cy = r * Vector3{0, s.y, 0};
    const Vector3 cz = r * Vector3{0, 0, s.z};
    out.m[0][0] = cx.x, out.m[0][1] = cx.y, out.m[0][2] = cx.z, out.m[0][3] = 0;
    out.m[1][0] = cy.x, out.m[1][1] = cy.y, out.m[1][2] = cy.z, out.m[1][3] = 0;
    out.m[2][0] = cz.x, out.m[2][1] = cz.y, out.m[2][2] = cz.z, out.m[2][3] = 0;
    out.m[3][0] = t.x, out.m[3][1] = t.y, out.m[3][2] = t.z, out.m[3][3] = 1;
    return out;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar)
{
    Matrix4x4 out;
    const float f = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    // The default matrix is the identity, and its 1 at m[3][3] must go for the perspective divide
    // to work.
    std::memset(out.m, 0, sizeof(out.m));
    out.m[0][0] = f / aspect;
    out.m[1][1] = f;
    // Together with m[3][2] this maps the near plane to -1 and the far plane to 1. With planes 1
    // and 3 the terms are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    out.m[2][2] = (zFar + zNear) / (zNear - zFar);
    // Copies -z into w, the distance in front of the camera that x and y are later divided by.
    out.m[2][3] = -1.0f;
    out.m[3][2] = 2.0f * zFar * zNear / (zNear - zFar);
    return out;
}

Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top, float zNear, float zFar)
{
    // Starts as the identity, so w stays 1 and no perspective arises.
    Matrix4x4 out;
    out.m[0][0] = 2.0f / (right - left);
    out.m[1][1] = 2.0f / (top - bottom);
    out.m[2][2] = -2.0f / (zFar - zNear);
    // Centres the range: for left 0 and right 800, x = 800 gives 2 - 1 = 1 and x = 0 gives -1.
    out.m[3][0] = -(right + left) / (right - left);
    out.m[3][1] = -(top + bottom) / (top - bottom);
    out.m[3][2] = -(zFar + zNear) / (zFar - zNear);
    return out;
}

Matrix4x4 Matrix4x4::View(Vector3 eye, const Quaternion& r)
{
    // World -> camera space, then flip z so the camera looks down -z as GL expects.
    const Quaternion inv = Quaternion::Inverse(r);
    Matrix4x4 rot = TRS(Vector3::Zero(), inv, Vector3::One());
    Matrix4x4 tr = TRS(-eye, Quaternion::Identity(), Vector3::One());
    Matrix4x4 flip = TRS(Vector3::Zero(), Quaternion::Identity(), Vector3{1, 1, -1});
    // Read right to left: move the eye to the origin, undo the camera's rotation, then flip z.
    return flip * rot * tr;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const
{
    // A separate result keeps both operands intact while they are still being read.
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += m[k][r] * o.m[c][k];
            out.m[c][r] = s;
        }
    return out;
}

Vector4 Matrix4x4::operator*(Vector4 v) const
{
    Vector4 out;
    for (int r = 0; r < 4; ++r)
        out[r] = m[0][r] * v.x + m[1][r] * v.y + m[2][r] * v.z + m[3][r] * v.w;
    return out;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    const Vector4 v = *this * Vector4{p.x, p.y, p.z, 1.0f};
    // Points with w = 0 have no finite projection; they are returned undivided.
    const float w = v.w != 0.0f ? v.w : 1.0f;
    return {v.x / w, v.y / w, v.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const
{
    // Skips the divide, which is enough for matrices whose last row is 0, 0, 0, 1, such as those
    // from TRS.
    const Vector4 v = *this * Vector4{p.x, p.y, p.z, 1.0f};
    return {v.x, v.y, v.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 d) const
{
    // w = 0 cancels the translation column; rotation and scale still apply, so the length may
    // change.
    const Vector4 v = *this * Vector4{d.x, d.y, d.z, 0.0f};
    return {v.x, v.y, v.z};
}

Matrix4x4 Matrix4x4::Inverse() const
{
    // Cofactor expansion on the flattened column-major array.
    const float* a = &m[0][0];
    // Receives the transposed cofactors, which become the inverse once divided by the determinant.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // Reuses four cofactors already computed, expanding along the first column.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 out;
    // A matrix that flattens space has no inverse; the identity is returned, with no other sign to
    // the caller.
    if (std::fabs(det) < 1e-20f) return out;
    det = 1.0f / det;
    float* o = &out.m[0][0];
    for (int i = 0; i < 16; ++i)
        o[i] = inv[i] * det;
    return out;
}

} // namespace engine
