#include "data/ModeStandings.h"

#include "data/PlayModesData.h"

namespace zelvoria {

ModeStandings ReadModeStandings() {
    ModeStandings standings;
    // A figure the player has not made yet is left out, so the statistics screen shows no empty line.
    if (PlayModesData::GetLastDailyDate()) {
        standings.dailyStreak = PlayModesData::GetDailyStreak();
    }
    const EndlessTally best = PlayModesData::GetBestEndlessRun();
    if (best.boards > 0 || best.score > 0) {
        standings.bestEndlessRun = EndlessRunBest{best.boards, best.score};
    }
    return standings;
}

} // namespace zelvoria
