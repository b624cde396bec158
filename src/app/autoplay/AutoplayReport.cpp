/*
 * Turns the finished counts of one bot run into a single line of JSON, copying the numbers as they
 * stand except for the two durations, which are rounded first.
 */
#include "app/autoplay/AutoplayReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace zelvoria {

namespace {
// Rounds to whole milliseconds, so 12.34567 becomes 12.346 and the report carries no long binary
// fractions.
double Rounded(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }
} // namespace

std::string AutoplayReport::ToJson() const {
    // The ordered type keeps members in the order they are assigned below; the plain json type
    // would sort them by name.
    nlohmann::ordered_json json;
    json["boards"] = boards;
    json["correct"] = correct;
    json["wrong"] = wrong;
    json["timeouts"] = timeouts;
    json["livesLost"] = livesLost;
    json["levelsCompleted"] = levelsCompleted;
    json["gameOvers"] = gameOvers;
    json["interstitialsRequested"] = interstitialsRequested;
    json["interstitialsShown"] = interstitialsShown;
    json["score"] = score;
    json["highestScore"] = highestScore;
    json["diamond"] = diamond;
    json["star"] = star;
    json["life"] = life;
    json["levelIndex"] = levelIndex;
    json["lastUnlockedLevelIndex"] = lastUnlockedLevelIndex;
    json["frames"] = frames;
    json["gameSeconds"] = Rounded(gameSeconds);
    json["wallSeconds"] = Rounded(wallSeconds);
    json["hints"] = hints;
    json["diamondsSpent"] = diamondsSpent;
    json["continues"] = continues;
    json["starsSpent"] = starsSpent;
    // Called without an indent, dump puts everything on one line.
    return json.dump();
}

} // namespace zelvoria
