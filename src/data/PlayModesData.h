#pragma once

#include <string>
#include <string_view>

namespace zelvoria {

// What the play modes keep of the player, in an entry of its own beside the record
// ("playModes"), so the record's format stays as it is: for now the relaxed-mode setting. Loaded on
// first use; an entry that cannot be read is kept aside (as a damaged record is) and the defaults
// are used; every change is handed to the record's save writer at once. Main thread only.
class PlayModesData {
public:
    static constexpr std::string_view kPlayModesKey = "playModes";

    PlayModesData() = delete;

    // Relaxed mode: the levels with no countdown and no lives. Off until the player turns it on.
    [[nodiscard]] static bool IsRelaxed();
    static void SetRelaxed(bool relaxed);

    // The entry's text for these values: {"relaxed":false}.
    [[nodiscard]] static std::string ToJson(bool relaxed);

    // Drops the cached values; the next read loads the entry again (a new start of the game).
    static void ResetInMemoryState();

private:
    static void Load();
    static void Save();

    inline static bool _loaded = false;
    inline static bool _relaxed = false;
};

} // namespace zelvoria
