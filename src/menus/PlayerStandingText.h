#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/PlayModesData.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

namespace zelvoria {

class GameConfiguration;

// The main menu's line under the title: how far the player has come and their best score, read
// from the player record whenever it shows and on every frame, so a record changed anywhere (a
// level finished, a new best, a development reset) is on it the next time it is seen.
class PlayerStandingText : public engine::Component {
public:
    engine::Ref<engine::Text> _text;
    engine::Ref<GameConfiguration> gameConfiguration;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
    [[nodiscard]] double SecondsUntilOwnWork() const override { return kNoOwnWork; }

    // "Level 3 of 52 · best score 1,250"; a player without a score yet reads "no best score yet".
    // Once an endless run has scored, its best follows: "· endless 40 boards, 1,800".
    [[nodiscard]] static std::string Describe(std::int32_t levelReached, std::int32_t levelCount,
                                              std::int32_t highestScore, const EndlessTally& endlessBest = {});

private:
    void Refresh();

    std::optional<std::string> _shown;
    float _fontSize = 0; // the label's own size, for the short line
};

} // namespace zelvoria
