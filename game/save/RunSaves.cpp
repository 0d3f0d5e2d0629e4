/*
 * Saves a run at a story or at a round and brings it back later. The two SaveAt methods gather the
 * state from the live managers and pass it to Write; Read parses it back within the configured
 * limits. Continue then sets the docket and defendant and parks the state in pending, where
 * TakePending hands it out once. Configure comes first, since without a folder nothing is read or
 * written.
 */
#include "game/save/RunSaves.h"
#include "engine/base/Log.h"
#include "engine/storage/FileStore.h"
#include "game/audio/AudioController.h"
#include "game/flow/GameFlowManager.h"
#include "game/flow/MetaPhaseSequencer.h"
#include "game/jury/BenchArea.h"
#include "game/jury/CashManager.h"
#include "game/jury/JurorInteractable.h"

void RunSaves::Configure(std::optional<std::string> saveFolder, RunLimits runLimits) {
    folder = std::move(saveFolder);
    limits = std::move(runLimits);
    pending.reset();
    warnedUnwritable = false;
}

std::string RunSaves::Path() { return folder ? *folder + "/" + FILE_NAME : std::string(); }

// An empty result covers a missing file as well as a refused or unparsable one, but only the
// latter two log a warning and try to move the file aside.
std::optional<RunState> RunSaves::Read() {
    if (!folder) return std::nullopt;
    const std::string path = Path();
    std::string text, error;
    RunState state;
    switch (FileStore::ReadBounded(path, MAX_FILE_BYTES, text, error)) {
        case FileStore::ReadResult::Missing: return std::nullopt;
        case FileStore::ReadResult::Read:
            if (RunStateCodec::Parse(text, path, limits, state, error)) return state;
            break;
        case FileStore::ReadResult::Refused: break;
    }
    std::string aside, asideError;
    if (FileStore::SetAside(path, aside, asideError))
        Log::Warningf("{}; the run cannot be continued (the file is kept as {})", error, aside);
    else
        Log::Warningf("{}; the run cannot be continued ({})", error, asideError);
    return std::nullopt;
}

// Having no folder counts as success, so callers see false only for a real write failure.
bool RunSaves::Write(const RunState& state) {
    if (!folder) return true;
    std::string error;
    if (FileStore::MakeFolders(*folder, error) && FileStore::WriteWhole(Path(), RunStateCodec::Format(state), error)) {
        Log::Debugf("run saved: defendant {}, {}", state.defendant,
                    state.round ? "round " + std::to_string(*state.round) : std::string("story"));
        return true;
    }
    // Once: a full disk must not fill the log at every board.
    if (!warnedUnwritable) Log::Warningf("{}; the run is not saved", error);
    warnedUnwritable = true;
    return false;
}

void RunSaves::Remove() {
    if (!folder) return;
    std::string error;
    if (!FileStore::Remove(Path(), error)) Log::Warning(error);
}

namespace {
// Captures the random state together with the last played sounds; RestoreDraws puts both back, so
// a field added here needs its line there.
void KeepDraws(RunState& state) {
    state.random = Random::GetState();
    if (AudioController* audio = AudioController::Instance()) state.soundVariations = audio->lastPlayedSounds;
}
}  // namespace

void RunSaves::RestoreDraws(const RunState& state) {
    Random::SetState(state.random);
    if (AudioController* audio = AudioController::Instance()) audio->lastPlayedSounds = state.soundVariations;
}

// Leaves round unset, which is how Continue tells a story save from a round save.
void RunSaves::SaveAtStory(int defendant) {
    // The daily case is played once and leaves the saved run alone.
    if (Dockets::Current().IsDaily()) return;
    RunState state;
    state.docket = Dockets::Current();
    state.defendant = defendant;
    KeepDraws(state);
    Write(state);
}

void RunSaves::SaveAtRound(int defendant, int round, bool lastTrialWon) {
    if (Dockets::Current().IsDaily()) return;
    RunState state;
    state.docket = Dockets::Current();
    state.defendant = defendant;
    state.round = round;
    state.lastTrialWon = lastTrialWon;
    // Values whose manager does not exist keep the defaults of RunState, and the save is still
    // written.
    if (CashManager* cash = CashManager::instance.Get()) state.cash = cash->Cash();
    if (GameFlowManager* flow = GameFlowManager::instance.Get(); flow && flow->metaPhaseSequencer)
        state.roundsWon = flow->metaPhaseSequencer->roundsWon;
    if (BenchArea* bench = BenchArea::instance.Get()) {
        // Jurors that are gone are dropped first, so the ids are taken from those still on the
        // bench, in bench order.
        bench->ForgetMissingJurors();
        for (const auto& juror : bench->Jurors())
            if (juror) state.bench.push_back(juror->Data().id);
    }
    KeepDraws(state);
    Write(state);
}

// Returns the name of the scene to go on with: Main for a round save, otherwise the story numbered
// from one, so defendant 2 gives Story_3.
std::string RunSaves::Continue(const RunState& state) {
    pending = state;
    Dockets::Start(state.docket);
    GameFlowManager::defendantIndex = state.defendant;
    return state.round ? std::string("Main") : "Story_" + std::to_string(state.defendant + 1);
}

std::optional<RunState> RunSaves::TakePending() {
    std::optional<RunState> taken = std::move(pending);
    // Needed because a moved-from optional still holds a value; without the reset a second call
    // would return an emptied state instead of nothing.
    pending.reset();
    return taken;
}
