/*
 * Keeps a board item's level, label and bullet model in step, and carries out the merge of two
 * items. A level change destroys the old model, then refreshes the label, builds the new model as
 * a child and corrects the scale. A merge starts on the target in TryMerge and finishes in Merge,
 * either at once or from the animator's callback, with _isMergePending set in between. Changes are
 * passed on to the item's node, which announces them.
 */
#include "game/merge/PlaceableItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/merge/BulletLibrary.h"
#include "game/merge/MergeAnimator.h"
#include "game/merge/PlaceableItemView.h"
#include "game/merge/PlaceableNode.h"

namespace Talvex::Merge {

PlaceableNode* PlaceableItem::GetNode() const
{
    return _placeableNode.Get();
}

void PlaceableItem::SetView(PlaceableItemView* view)
{
    _placeableItemView = view;
}

void PlaceableItem::ChangeLevel(std::int32_t level)
{
    _partLevel = level;
    DestroyModel();
    HandleModels();
}

void PlaceableItem::UpdatePartInfo(std::int32_t partLevel)
{
    ChangeLevel(partLevel);
    if (PlaceableNode* node = _placeableNode.Get()) node->InvokeNodeChanged();
}

bool PlaceableItem::CanMerge(const PlaceableItem& placeableItem) const
{
    // A pending item on either side is refused: a level 3 target waiting to become 4 still reports
    // 3 and would otherwise match another 3.
    if (&placeableItem == this || _isMergePending || placeableItem._isMergePending) return false;
    if (placeableItem._partLevel != _partLevel) return false;
    const BulletLibrary* library = BulletLibrary::Instance();
    if (!library) {
        engine::Log::Error("PlaceableItem: no BulletLibrary in the scene; nothing merges");
        return false;
    }
    return !library->IsLevelMax(_partLevel);
}

bool PlaceableItem::TryMerge(PlaceableItem& placeableItem, bool isMergingWithMain)
{
    if (!CanMerge(placeableItem)) return false;
    if (PlaceableNode* draggedNode = placeableItem._placeableNode.Get()) {
        // The node is cleared only while it still holds the dragged item. If it holds another one
        // by now, clearing would make it forget that item, so just the change is announced.
        if (draggedNode->GetPlaceableItem() == &placeableItem)
            draggedNode->ClearNode();
        else
            draggedNode->InvokeNodeChanged();
    }
    _isMergePending = true;
    // The item may be gone when the animation ends, so the callback goes through a Ref and then
    // does nothing.
    const engine::Ref<PlaceableItem> self(this);
    MergeAnimator* animator = MergeAnimator::instance();
    auto levelUp = [self] {
        if (PlaceableItem* target = self.Get()) target->Merge();
    };
    if (animator)
        animator->AnimateMerge(*this, placeableItem, levelUp, isMergingWithMain);
    else
        levelUp();
    return true;
}

void PlaceableItem::Merge()
{
    // Cleared before LevelUp, so that listeners of Merged no longer see the item as merging.
    _isMergePending = false;
    LevelUp();
    if (PlaceableNode* node = _placeableNode.Get()) node->InvokeNodeChanged();
}

void PlaceableItem::LevelUp()
{
    DestroyModel();
    ++_partLevel;
    HandleModels();
    Merged.Invoke();
}

void PlaceableItem::SetGrid(PlaceableNode& node)
{
    _placeableNode = &node;
    HandleActiveModel();
    node.InvokeNodeChanged();
}

void PlaceableItem::SetOnHand(bool toggle)
{
    _isOnHand = toggle;
    HandleActiveModel();
}

void PlaceableItem::HandleModels()
{
    if (PlaceableItemView* view = _placeableItemView.Get()) view->UpdateLevelText(_partLevel);
    // A level of 0 or less gets its label but no model, and the scale is left alone.
    if (_partLevel <= 0) return;
    InstantiateNewPartModels();
    HandleActiveModel();
}

void PlaceableItem::InstantiateNewPartModels()
{
    const BulletLibrary* library = BulletLibrary::Instance();
    if (!library) {
        engine::Log::Error("PlaceableItem: no BulletLibrary in the scene; the item shows no model");
        return;
    }
    const std::string name = library->GetBulletGO(_partLevel);
    if (name.empty()) return;
    engine::Transform& self = GetTransform();
    // The old reference is overwritten, so DestroyModel has to run first, as in ChangeLevel and
    // LevelUp; otherwise the earlier model would stay as a child that nothing points to.
    _mergeTableModel =
        GetGameObject().GetScene().Instantiate(name, self.Position(), engine::Quaternion::Identity(), &self);
}

engine::Vector3 PlaceableItem::UnitLocalScale() const
{
    const engine::Transform* parent = GetTransform().Parent();
    return parent ? parent->InverseTransformVector(engine::Vector3::One()) : engine::Vector3::One();
}

void PlaceableItem::HandleActiveModel()
{
    GetTransform().SetLocalScale(UnitLocalScale());
}

void PlaceableItem::Assemble()
{
    Assembled.Invoke();
}

void PlaceableItem::DestroyModel()
{
    engine::GameObject* model = _mergeTableModel.Get();
    _mergeTableModel.Reset();
    if (!model) return;
    // Hidden at once: the destruction itself waits for the end of the frame.
    model->SetActive(false);
    model->GetScene().Destroy(*model);
}

} // namespace Talvex::Merge
