/*
 * Turns the JSON list of sounds into entries, checking each one's name, file, length and role on
 * the way. Read fetches the text and hands it to Parse, which walks the document through
 * ContentNode and fills the catalogue; Find and NamesForRole then search the finished list. The
 * list of known roles both decides which roles are accepted and supplies the choices named in the
 * error texts. An entry's table is derived from its role and is not a field of the file.
 */
#include "scene/content/SoundCatalogue.h"

#include "scene/content/ContentLimits.h"
#include "scene/content/ContentNode.h"
#include "scene/content/LevelContent.h"

#include <algorithm>

namespace zelvoria {

namespace {

std::string JoinRoles() {
    std::string text;
    for (std::string_view role : SoundCatalogue::KnownRoles()) {
        // The text is empty only before the first role, so the separator goes between roles and
        // never at either end.
        text += text.empty() ? "" : ", ";
        text += role;
    }
    return text;
}

// A new playlist role has to be added here as well as in KnownRoles; otherwise it would be
// accepted but filed under Sounds.
bool IsPlaylistRole(std::string_view role) {
    return role == "mainBackgroundMusicPlaylist" || role == "gameBackgroundMusicPlaylist" ||
           role == "customBackgroundMusicPlaylist";
}

} // namespace

const std::vector<std::string_view>& SoundCatalogue::KnownRoles() {
    // Built on the first call and shared afterwards. The views point at string literals, so they
    // stay valid for the whole run.
    static const std::vector<std::string_view> roles = {
        // The configuration record's sound fields and lists.
        "mainBackgroundMusicPlaylist", "gameBackgroundMusicPlaylist", "findOddSucceedSounds", "findOddFailedSounds",
        "oneLifeGoneSound", "timeSingleTickSound", "timeTickSound", "countDownSound", "timeIsUpSound",
        "nextLevelBeginsSound", "hearbeatSound", "gameOverSound", "snooringSound", "fireSound", "collisionSound",
        "allLevelsCompletedSound", "notEnoughDiamondSound", "notEnoughStarSound", "rewardEarnedSound",
        "buttonClickedSound", "buttonBackClickedSound",
        // The score manager's and the message window's own sounds.
        "_earnedDiamondSound", "_earnedScoreSound", "_decrementDiamondSound", "_earnedStarSound", "_decrementStarSound",
        "_errorMessageSound",
        // Sounds that levels and boards name in content/levels.json.
        "customBackgroundMusicPlaylist", "customFindOddSucceedSound", "customFindOddFailedSound"};
    return roles;
}

SoundTable SoundCatalogue::TableForRole(std::string_view role) {
    return IsPlaylistRole(role) ? SoundTable::BackgroundMusics : SoundTable::Sounds;
}

SoundCatalogue SoundCatalogue::Read(const std::filesystem::path& file) {
    return Parse(ReadContentFile(file, "the sound catalogue"), ContentFileLabel(file));
}

SoundCatalogue SoundCatalogue::Parse(std::string_view text, std::string_view fileLabel) {
    const ContentNode::Json document = ContentNode::ParseDocument(text, fileLabel);
    const ContentNode root(document, "", fileLabel);
    root.ExpectObject("an object with \"sampleRate\" and \"sounds\"");
    // A top-level "note" is accepted but not read, which leaves room for a remark in the file.
    root.RejectUnknownFields({"sampleRate", "sounds", "note"});
    SoundCatalogue catalogue;
    // Without this field the rate stays at the class's default of 44100.
    if (auto rate = root.Optional("sampleRate")) {
        catalogue._sampleRate = rate->AsInteger(8000, 192000, "a sample rate in Hz, such as 44100");
    }
    const ContentNode sounds = root.Require("sounds", "an object of sounds by name");
    for (const auto& [name, node] : sounds.Members("an object of sounds by name", ContentLimits::kSounds, "sounds")) {
        node.ExpectObject("a sound: an object with \"file\", \"length\" and \"role\"");
        node.RejectUnknownFields({"file", "length", "role", "loop"});
        // all_of is true for an empty range, so the empty name needs its own test. "door_1"
        // passes, while "Door_1" fails on its capital.
        const bool nameUsable = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        });
        if (!nameUsable) {
            node.Fail("a sound's name is written with a-z, 0-9 and _ only");
        }
        SoundEntry entry;
        entry.name = name;
        // The name fixes the path: "door_1" may only have "sounds/door_1.wav" or
        // "sounds/door_1.ogg".
        const std::string fileExpectation = "\"sounds/" + name + ".wav\" or \"sounds/" + name + ".ogg\"";
        const ContentNode file = node.Require("file", fileExpectation);
        entry.file = file.AsText(fileExpectation);
        if (entry.file != "sounds/" + name + ".wav" && entry.file != "sounds/" + name + ".ogg") {
            file.Fail("expected " + fileExpectation + " (a clip is named after its file), found '" + entry.file + "'");
        }
        entry.length = node.Require("length", "seconds").AsNumber(0.01, 600.0, "a length in seconds from 0.01 to 600");
        const std::string roleExpectation = "a role (known: " + JoinRoles() + ")";
        const ContentNode role = node.Require("role", roleExpectation);
        entry.role = role.AsText(roleExpectation);
        const auto& known = KnownRoles();
        // This test comes before TableForRole, which answers Sounds for any text it does not
        // recognise and so would hide a misspelt role.
        if (std::find(known.begin(), known.end(), entry.role) == known.end()) {
            role.Fail("unknown role '" + entry.role + "' (known: " + JoinRoles() + ")");
        }
        entry.table = TableForRole(entry.role);
        if (auto loop = node.Optional("loop")) {
            entry.loop = loop->AsFlag();
        }
        catalogue._sounds.push_back(std::move(entry));
    }
    // There is no entry to blame here, so the failure is reported on the "sounds" node itself.
    if (catalogue._sounds.empty()) {
        sounds.Fail("expected at least one sound");
    }
    return catalogue;
}

// Compares exact spelling from the front and gives nullptr when nothing matches. The pointer leads
// into the catalogue's own vector, so it must not outlive the catalogue.
const SoundEntry* SoundCatalogue::Find(std::string_view name) const {
    const auto it =
        std::find_if(_sounds.begin(), _sounds.end(), [&](const SoundEntry& entry) { return entry.name == name; });
    return it == _sounds.end() ? nullptr : &*it;
}

// Returns copies of the names, which stay usable without the catalogue. A role with no sounds, or
// an unknown one, gives an empty list.
std::vector<std::string> SoundCatalogue::NamesForRole(std::string_view role) const {
    std::vector<std::string> names;
    for (const SoundEntry& entry : _sounds) {
        if (entry.role == role) {
            names.push_back(entry.name);
        }
    }
    return names;
}

} // namespace zelvoria
