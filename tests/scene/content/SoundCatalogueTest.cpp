/*
 * Parses small JSON texts with SoundCatalogue and checks both what comes out and what is refused.
 * One test reads a valid catalogue back through its accessors, covering order, roles, tables and
 * defaults. The other feeds in texts that must fail and compares the start of the message, which
 * ErrorOf hands over as a string.
 */
#include "scene/content/SoundCatalogue.h"

#include "scene/content/ContentError.h"

#include <gtest/gtest.h>
#include <string>

using zelvoria::ContentError;
using zelvoria::SoundCatalogue;

namespace {

constexpr const char* kLabel = "content/sounds.json";

// Turns the outcome of a parse into text: the ContentError's message, or a marker that matches
// none of the expected messages, so input accepted by mistake fails the comparison.
std::string ErrorOf(const std::string& text) {
    try {
        (void)SoundCatalogue::Parse(text, kLabel);
    } catch (const ContentError& error) {
        return error.what();
    }
    return "(no error)";
}

} // namespace

TEST(SoundCatalogue, KeepsFileOrderTablesAndRoles) {
    const SoundCatalogue catalogue = SoundCatalogue::Parse(R"({
        "sampleRate": 22050,
        "sounds": {
            "music_b": {"file": "sounds/music_b.wav", "length": 20.5, "role": "mainBackgroundMusicPlaylist",
                        "loop": true},
            "music_a": {"file": "sounds/music_a.wav", "length": 21, "role": "mainBackgroundMusicPlaylist"},
            "yes": {"file": "sounds/yes.ogg", "length": 0.3, "role": "findOddSucceedSounds"}
        }})",
                                                           kLabel);
    EXPECT_EQ(catalogue.SampleRate(), 22050);
    ASSERT_EQ(catalogue.Sounds().size(), 3u);
    // music_b stands first in the text, so a catalogue sorted by name would return the pair the
    // other way round.
    EXPECT_EQ(catalogue.NamesForRole("mainBackgroundMusicPlaylist"), (std::vector<std::string>{"music_b", "music_a"}));
    const zelvoria::SoundEntry* music = catalogue.Find("music_b");
    ASSERT_NE(music, nullptr);
    // The JSON names no table; it has to follow from the role.
    EXPECT_EQ(music->table, zelvoria::SoundTable::BackgroundMusics);
    EXPECT_TRUE(music->loop);
    EXPECT_DOUBLE_EQ(music->length, 20.5);
    const zelvoria::SoundEntry* yes = catalogue.Find("yes");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->table, zelvoria::SoundTable::Sounds);
    // The entry leaves loop out, which must read as false.
    EXPECT_FALSE(yes->loop);
    EXPECT_EQ(yes->file, "sounds/yes.ogg");
    EXPECT_EQ(catalogue.Find("no"), nullptr);
}

TEST(SoundCatalogue, RefusesEntriesThatCannotBeWired) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // No case gives a sampleRate, so its absence must not be what gets reported. "Tap Sound" also
    // disagrees with its file name, so the check on the name has to win over the one on the file.
    const Case cases[] = {
        {R"({"sounds": {"tap": {"file": "sounds/tap.wav", "length": 0.1, "role": "buttonClickSound"}}})",
         "content/sounds.json: sounds.tap.role: unknown role 'buttonClickSound' (known: "},
        {R"({"sounds": {"tap": {"file": "sounds/click.wav", "length": 0.1, "role": "buttonClickedSound"}}})",
         "content/sounds.json: sounds.tap.file: expected \"sounds/tap.wav\" or \"sounds/tap.ogg\" (a clip is "
         "named "
         "after its file), found 'sounds/click.wav'"},
        {R"({"sounds": {"tap": {"file": "sounds/tap.wav", "length": 0, "role": "buttonClickedSound"}}})",
         "content/sounds.json: sounds.tap.length: expected a length in seconds from 0.01 to 600, found 0"},
        {R"({"sounds": {"Tap Sound": {"file": "sounds/tap.wav", "length": 0.1,
                                      "role": "buttonClickedSound"}}})",
         "content/sounds.json: sounds.Tap Sound: a sound's name is written with a-z, 0-9 and _ only"},
        {R"({"sounds": {"tap": {"file": "sounds/tap.wav", "role": "buttonClickedSound"}}})",
         "content/sounds.json: sounds.tap.length: missing (expected seconds)"},
        {R"({"sounds": {}})", "content/sounds.json: sounds: expected at least one sound"},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf(c.text);
        // rfind from position 0 can only match at the very start, so this is a prefix test and the
        // list after "known: " is left open.
        EXPECT_EQ(message.rfind(c.expected, 0), 0u) << "for " << c.text << "\n got: " << message;
    }
}
