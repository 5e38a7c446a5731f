// Owns the game's tutorial sequences: when it starts it binds each to its record in the player data's tutorial save
// data (making {id, not completed, 0} for a sequence without one) and saves; afterwards it saves whenever a step or
// a sequence completes (the record's text, then the dirty stats). One per scene, reached by Instance().
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/tutorial/TutorialSequence.h"

#include <memory>
#include <vector>

namespace Talvex::Tutorial {

class TutorialStepController : public engine::Behaviour
{
public:
    static inline engine::Event<TutorialSequence&> SequenceStarted;
    static inline engine::Event<TutorialSequence&> SequenceCompleted;

    // The current engine's controller; null without one.
    static TutorialStepController* Instance();

    // Scene data, before the controller starts.
    void AddSequence(std::unique_ptr<TutorialSequence> sequence);
    const std::vector<std::unique_ptr<TutorialSequence>>& Sequences() const { return _sequences; }
    TutorialSequence* Find(TutorialSequenceType id) const;

    bool IsInitialized() const { return _isInitialized; }
    void Initialize();
    void Dispose();
    bool IsSequenceActive(TutorialSequenceType type) const;
    bool IsAnySequenceActive() const;
    // Marks every tutorial done and saves.
    void Complete();
    void Save();

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::vector<std::unique_ptr<TutorialSequence>> _sequences;
    Persistence::TutorialSaveData* _saveData = nullptr;
    bool _isInitialized = false;
    std::vector<engine::Subscription> _subscriptions;
};

} // namespace Talvex::Tutorial
