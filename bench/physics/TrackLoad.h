// The benchmark's load, shared by both engines: a long track along +z with 1000 kinematic spheres in nine lanes
// moving forward every step (wrapping at the end), 200 static trigger boxes across the middle lanes, 50 dynamic
// boxes in a side lane that are kicked upwards every 25 steps, and one ground slab. 50 Hz.
#pragma once

namespace track {

constexpr int kSpheres = 1000;
constexpr int kLanes = 9;
constexpr float kSphereRadius = 0.5f;
constexpr float kSphereSpeed = 0.1f; // per step
constexpr float kTrackLength = 1000.0f;

constexpr int kTriggers = 200;
constexpr float kTriggerSpacing = 5.0f;
constexpr float kTriggerHalf[3] = {2.0f, 1.0f, 0.5f};

constexpr int kBoxes = 50;
constexpr float kBoxSpacing = 20.0f;
constexpr float kBoxX = 7.0f;
constexpr int kKickEvery = 25;
constexpr float kKickSpeed = 4.0f;

constexpr float kGroundHalf[3] = {15.0f, 0.5f, 550.0f};
constexpr float kGroundCenterZ = 500.0f;

constexpr float kStep = 0.02f;

struct Point
{
    float x, y, z;
};

inline Point SphereStart(int i)
{
    return {-4.0f + float(i % kLanes), kSphereRadius, float(i / kLanes) * float(kLanes)};
}
inline float Wrap(float z)
{
    return z >= kTrackLength ? z - kTrackLength : z;
}
inline Point TriggerAt(int i)
{
    return {0.0f, 1.0f, kTriggerSpacing * float(i)};
}
inline Point BoxStart(int i)
{
    return {kBoxX, 1.0f + float(i % 5), kBoxSpacing * float(i)};
}

} // namespace track
