/*
 * Extends the common refresh with a row of circles and an icon. The subclass supplies the block
 * size through InitializeLevelsPerSegmentCount, which is expected to call
 * SetLevelsPerSegmentCount; UpdateSegmentsUI then turns the level into a number of filled circles.
 */
#include "game/merge/upgrades/SegmentedUpgradeElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Talvex::Merge {

namespace {
void Show(const engine::Ref<engine::Image>& image, bool shown)
{
    if (image) image->GetGameObject().SetActive(shown);
}
} // namespace

void SegmentedUpgradeElement::Start()
{
    InitializeLevelsPerSegmentCount();
}

void SegmentedUpgradeElement::SetLevelsPerSegmentCount(std::int32_t count)
{
    _levelsPerSegmentCount = count;
    _isInitialized = true;
}

void SegmentedUpgradeElement::EnsureInitialized()
{
    // A refresh can come before Start, for example from a coin change, so the block size is
    // fetched on demand. Only SetLevelsPerSegmentCount sets the flag.
    if (!_isInitialized) InitializeLevelsPerSegmentCount();
}

void SegmentedUpgradeElement::UpdateElement()
{
    UpdateTexts();
    UpdateInteractivity();
    UpdateSegmentsUI();
    UpdateUpgradeIcon();
}

void SegmentedUpgradeElement::UpdateSegmentsUI()
{
    EnsureInitialized();
    // A block size below 1 would divide by zero; a damaged negative level fills nothing.
    const std::int32_t perSegment = _levelsPerSegmentCount > 0 ? _levelsPerSegmentCount : 1;
    // With blocks of 4, level 6 fills 2 circles and level 8 fills none. A level of -3 gives -3,
    // which the next line turns into 0.
    const std::int32_t filled = GetLevelOfUpgrade() % perSegment;
    FillUpgradeCircles(filled > 0 ? filled : 0);
}

void SegmentedUpgradeElement::FillUpgradeCircles(std::int32_t filledCount)
{
    for (std::size_t i = 0; i < _segmentedCircles.size(); ++i) {
        // The comparison is signed, so a negative count fills nothing; a count above the row's
        // length fills every circle.
        const bool filled = static_cast<std::int64_t>(i) < filledCount;
        Show(_segmentedCircles[i].filledCircle, filled);
        Show(_segmentedCircles[i].emptyCircle, !filled);
    }
}

} // namespace Talvex::Merge
