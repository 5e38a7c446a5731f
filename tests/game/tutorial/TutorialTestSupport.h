// The merge test scene with the tutorial system on top: the merge panel waits for the merge sequence, the hand and
// the blocker are built as the game builds them, and the controller has bound its sequences before the level starts.
#pragma once

#include "../merge/MergeTestSupport.h"

#include "engine/ui/Button.h"
#include "game/merge/upgrades/AddBulletUpgradeElement.h"
#include "game/signals/LevelEvents.h"
#include "game/signals/PointerEvents.h"
#include "game/signals/RunEvents.h"
#include "game/signals/RunOutcomeEvents.h"
#include "game/tutorial/TutorialBuilders.h"
#include "game/tutorial/TutorialResources.h"
#include "game/tutorial/TutorialStepController.h"
#include "game/tutorial/TutorialSteps.h"

#include <regex>
#include <sstream>

namespace TutorialTest {

using Talvex::Tutorial::TutorialStepController;

struct TutorialOptions
{
    int playerLevel = 1;
    int coins = 5;
    // The saved tutorial record; empty: none.
    std::string record;
    // The saved board; empty: the starting board (three level-1 bullets on assembly slots 0, 1, 2).
    std::string board;
};

class TutorialFixture : public MergeTest::MergeFixture
{
protected:
    void BuildTutorialScene(const TutorialOptions& options)
    {
        using namespace Talvex;
        store.SetInt(Persistence::StatKeys::CurrencyAmount, options.coins);
        MergeTest::SceneOptions scene;
        scene.playerLevel = options.playerLevel;
        scene.mergeTutorialDone = false;
        scene.withPanel = true;
        scene.boardText = options.board;
        scene.subscribeSequenceCompleted = [](Merge::MergePanel::SequenceHandler handler) {
            return TutorialStepController::SequenceCompleted.Subscribe(
                [handler = std::move(handler)](Tutorial::TutorialSequence& s) { handler(s.Id()); });
        };
        scene.tutorialRecord = options.record;
        scene.beforeLevel = [this] {
            BuildNavigation();
            {
                engine::Scene::BuildScope scope(Scene());
                controller = &Tutorial::BuildTutorialSystem(Scene(), *panel);
            }
            controller->Initialize();
            // As in the game, the level starts after the merge panel subscribed to the tutorial (a quarter second
            // after it woke).
            Seconds(0.3);
        };
        BuildScene(scene);
    }

    // For fixtures that need navigation managers: built before the tutorial system.
    virtual void BuildNavigation() {}

    Talvex::Tutorial::TutorialHandBehaviour& Hand() { return *Talvex::Tutorial::TutorialResources::Instance()->Hand(); }

    // The tutorial events of the log, one "type sequence [step]" line each.
    std::vector<std::string> TutorialEvents() const
    {
        std::vector<std::string> out;
        std::istringstream lines(engine::EventLog::Captured());
        const std::regex event(R"re("type":"(tutorial_[a-z_]+)","sequence":"([A-Za-z]+)"(,"step":"([A-Za-z]+)")?)re");
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (!std::regex_search(line, m, event)) continue;
            std::string text = m[1].str() + " " + m[2].str();
            if (m[4].matched) text += " " + m[4].str();
            out.push_back(text);
        }
        return out;
    }

    std::string StoredRecord() const { return store.GetString(Talvex::Persistence::StatKeys::TutorialSaveData); }

    Talvex::Merge::AddBulletUpgradeElement& AddBullet()
    {
        return *Scene().FindObjectOfType<Talvex::Merge::AddBulletUpgradeElement>();
    }

    // The node ids of the pair the merge step's hand drags between.
    std::pair<int, int> HandPair()
    {
        const auto pair = Talvex::Tutorial::MergeBulletsStep::MergeablePair();
        auto id = [this](const engine::Transform* t) {
            for (int i = 0; i < Grid().AssemblySlotCount() + Grid().ExtraSlotCount(); ++i)
                if (MergeTest::PlaceableItem* item = Node(i).GetPlaceableItem(); item && &item->GetTransform() == t)
                    return i;
            return -1;
        };
        if (pair.size() != 2) return {-1, -1};
        return {id(pair[0]), id(pair[1])};
    }

    TutorialStepController* controller = nullptr;
};

} // namespace TutorialTest
