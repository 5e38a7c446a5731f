// The player's scene data (data/player.json): where the weapon model sits on the runner, the weapon change sound,
// and the level camera's three views (poses relative to the runner) with the blend between them. LoadPlayerConfig
// checks it all.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Talvex::Runner {

struct WeaponConfig
{
    // The weapon model parent's local position on the runner; the model sits at PlayerController's fixed offset
    // under it.
    std::vector<float> ModelParent{0.35f, 1.75f, 2.3f};
    // A name of a clip, or empty for silence; the clip lasts ChangeSoundLength seconds.
    std::string ChangeSound;
    float ChangeSoundLength = 0.3f;

    template <class V> void Fields(V& v)
    {
        v("ModelParent", ModelParent);
        v("ChangeSound", ChangeSound);
        v("ChangeSoundLength", ChangeSoundLength);
    }
};

// One camera view: local position and Euler angles (degrees) on the runner, vertical field of view.
struct CameraViewConfig
{
    std::vector<float> Position{0.0f, 6.0f, -9.0f};
    std::vector<float> Rotation{28.0f, 0.0f, 0.0f};
    float FieldOfView = 60.0f;

    template <class V> void Fields(V& v)
    {
        v("Position", Position);
        v("Rotation", Rotation);
        v("FieldOfView", FieldOfView);
    }
};

struct CamerasConfig
{
    float BlendTime = 0.6f;
    // Behind and above the board (its root 4.25 behind the runner, its tiles 7 to 13.6 behind), the board low on the
    // screen but clear of the merge panel's buttons and the runner above it. The playing view (6 up, 9 behind, 28
    // degrees down) sees the ground from 5.25 behind the runner on, so no tile is in it once the blend has ended.
    CameraViewConfig Idle{{0.0f, 9.0f, -17.0f}, {50.0f, 0.0f, 0.0f}, 60.0f};
    CameraViewConfig Playing;
    CameraViewConfig EndGame;

    template <class V> void Fields(V& v)
    {
        v("BlendTime", BlendTime);
        v("Idle", Idle);
        v("Playing", Playing);
        v("EndGame", EndGame);
    }
};

struct PlayerConfig
{
    WeaponConfig Weapon;
    CamerasConfig Cameras;

    template <class V> void Fields(V& v)
    {
        v("Weapon", Weapon);
        v("Cameras", Cameras);
    }
};

// Reads and checks the file; on bad data returns false with one line "FILE: 'field': reason" and leaves config as
// it was.
bool LoadPlayerConfig(const std::filesystem::path& file, PlayerConfig& config, std::string& error);
// The same checks on a record already in memory; error is "'field': reason".
bool ValidatePlayerConfig(const PlayerConfig& config, std::string& error);

} // namespace Talvex::Runner
