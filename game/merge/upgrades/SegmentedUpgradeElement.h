// An upgrade element that also shows the progress within a block of levels as a row of circles: level mod the
// block size circles are filled, so the level that completes a block shows every circle empty again.
#pragma once

#include "engine/core/Object.h"
#include "game/merge/upgrades/BaseUpgradeElement.h"

#include <cstdint>
#include <vector>

namespace engine {
class Image;
}

namespace Talvex::Merge {

// One circle of the row: only one of the two images is shown at a time.
struct UpgradeCircle
{
    engine::Ref<engine::Image> emptyCircle;
    engine::Ref<engine::Image> filledCircle;
};

class SegmentedUpgradeElement : public BaseUpgradeElement
{
public:
    // Scene data.
    void SetSegmentedCircles(std::vector<UpgradeCircle> circles) { _segmentedCircles = std::move(circles); }
    const std::vector<UpgradeCircle>& SegmentedCircles() const { return _segmentedCircles; }
    std::int32_t LevelsPerSegmentCount() const { return _levelsPerSegmentCount; }
    bool IsInitialized() const { return _isInitialized; }

    // Texts, button, circles, icon.
    void UpdateElement() override;
    virtual void InitializeLevelsPerSegmentCount() = 0;
    virtual void UpdateUpgradeIcon() = 0;

    void UpdateSegmentsUI();
    // Circles [0, filledCount) filled, the rest empty.
    void FillUpgradeCircles(std::int32_t filledCount);

protected:
    SegmentedUpgradeElement() = default;

    void Start() override;
    void SetLevelsPerSegmentCount(std::int32_t count);
    void EnsureInitialized();

private:
    std::vector<UpgradeCircle> _segmentedCircles;
    std::int32_t _levelsPerSegmentCount = 4;
    bool _isInitialized = false;
};

} // namespace Talvex::Merge
