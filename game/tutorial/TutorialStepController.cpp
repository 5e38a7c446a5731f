/*
 * Binds each sequence to its save record, passes sequence events on through static events, and
 * saves on progress. The engine's Start callback runs Initialize and OnDestroy runs Dispose, both
 * guarded by _isInitialized. Sequences therefore have to be added before Start, as one added later
 * gets neither a record nor subscriptions.
 */
#include "game/tutorial/TutorialStepController.h"

#include "game/persistence/PlayerData.h"
#include "game/persistence/velstats/PlayerStats.h"
#include "game/tutorial/TutorialController.h"
#include "game/utilities/Singleton.h"

namespace Talvex::Tutorial {

TutorialStepController* TutorialStepController::Instance()
{
    return ZephonUtils::SceneInstance<TutorialStepController>::Remembered();
}

void TutorialStepController::Awake()
{
    ZephonUtils::SceneInstance<TutorialStepController>::Claim(*this);
}

void TutorialStepController::Start()
{
    Initialize();
}

void TutorialStepController::OnDestroy()
{
    Dispose();
}

void TutorialStepController::AddSequence(std::unique_ptr<TutorialSequence> sequence)
{
    if (sequence) _sequences.push_back(std::move(sequence));
}

TutorialSequence* TutorialStepController::Find(TutorialSequenceType id) const
{
    for (const auto& sequence : _sequences)
        if (sequence->Id() == id) return sequence.get();
    return nullptr;
}

void TutorialStepController::Initialize()
{
    if (_isInitialized) return;
    _saveData = &Persistence::PlayerData::Instance().TutorialSaveData();
    for (const auto& sequence : _sequences) {
        bool hasRecord = false;
        for (const Persistence::TutorialSequenceData& record : _saveData->Sequences)
            hasRecord = hasRecord || record.Id == sequence->Id();
        // Appending here is possible although earlier sequences are already bound, because they
        // look their record up by id on each use.
        if (!hasRecord) _saveData->Sequences.push_back({sequence->Id(), false, 0});
        sequence->Initialize(*_saveData);
    }
    for (const auto& sequence : _sequences)
        _subscriptions.push_back(sequence->StepCompleted.Subscribe([this] { Save(); }));
    for (const auto& sequence : _sequences)
        _subscriptions.push_back(sequence->Completed.Subscribe([this](TutorialSequence& completed) {
            // Listeners run before the save, so player data they change in the tutorial record is
            // included. A sequence that raises Completed twice is passed on and saved twice.
            SequenceCompleted.Invoke(completed);
            Save();
        }));
    for (const auto& sequence : _sequences)
        _subscriptions.push_back(
            sequence->Started.Subscribe([](TutorialSequence& started) { SequenceStarted.Invoke(started); }));
    // Stores records just added, even if no step ever completes.
    Save();
    _isInitialized = true;
}

void TutorialStepController::Dispose()
{
    if (!_isInitialized) return;
    _isInitialized = false;
    // Disposing a sequence raises no Completed and leaves its record as it was, so an open
    // tutorial stays open.
    for (const auto& sequence : _sequences)
        sequence->Dispose();
    _subscriptions.clear();
    TutorialController::StopActiveTutorial();
}

// A sequence still waiting for a popup or overlay to close is not active yet, since the flag is
// set only after its first step has started.
bool TutorialStepController::IsSequenceActive(TutorialSequenceType type) const
{
    for (const auto& sequence : _sequences)
        if (sequence->Id() == type && sequence->IsActive()) return true;
    return false;
}

bool TutorialStepController::IsAnySequenceActive() const
{
    for (const auto& sequence : _sequences)
        if (sequence->IsActive()) return true;
    return false;
}

void TutorialStepController::Complete()
{
    // Includes sequences that never started; those already completed raise Completed again but are
    // not logged again.
    for (const auto& sequence : _sequences)
        sequence->Complete();
    Save();
}

void TutorialStepController::Save()
{
    Persistence::PlayerData::Instance().SaveTutorialSaveData();
    VelStats::PlayerStats::SaveDirtyStats();
}

} // namespace Talvex::Tutorial
