// zelvoria_asset_generator: paints and synthesizes the game's packaged resources from the
// designer's content files.
//
//   zelvoria_asset_generator --content content/ --resources build/resources/ [--font FILE]

#include "EmojiAnimations.h"
#include "EmojiFont.h"
#include "JobPool.h"
#include "MusicTracks.h"
#include "PictureRenderer.h"
#include "Provenance.h"
#include "SoundBuffer.h"
#include "SoundEffects.h"
#include "effects/NamedAnimations.h"
#include "scene/content/ContentError.h"
#include "scene/content/LevelContent.h"
#include "scene/content/SoundCatalogue.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path content;
    fs::path resources;
    fs::path font = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
};

// The folders the generator owns inside the resources folder; each run rebuilds them from scratch
// so a picture dropped from the content does not linger.
const std::vector<std::string_view> kOwnedFolders = {"levels", zelvoria::kNamedAnimationsFolder, "sounds"};
constexpr std::string_view kProvenanceFile = "LICENSE-AND-PROVENANCE.txt";

// Each level's pictures are one job; a path shared by several boards is painted by the first.
void AddPictureJobs(tools::EmojiFont& font, const zelvoria::LevelContent& levels, const fs::path& resources,
                    std::vector<std::function<void()>>& jobs, int& count) {
    // Shared by all levels, not reset for each one, so two picture jobs never write the same file.
    std::set<std::string> claimed;
    for (const zelvoria::LevelRecord& level : levels.PuzzleLevels()) {
        // Holds pointers to the recipes, not copies, so the level content must stay alive until
        // the jobs have run. The flag picks the button renderer over the board renderer.
        std::vector<std::pair<std::string, std::pair<const zelvoria::PictureRecipe*, bool>>> pictures;
        const auto claim = [&](const std::string& path, const zelvoria::PictureRecipe& recipe, bool button) {
            if (claimed.insert(path).second) { // the reader made sure a shared path has one recipe
                pictures.push_back({path, {&recipe, button}});
            }
        };
        claim(level.puzzleLevelSpriteReference, level.buttonRecipe, true);
        for (const zelvoria::BoardRecord& board : level.puzzleLevelDataList) {
            claim(board.puzzleSameObjectSpriteReference, board.sameRecipe, false);
            claim(board.puzzleOddObjectSpriteReference, board.oddRecipe, false);
        }
        // Counts only newly claimed paths. A level whose button is new and whose boards repeat
        // pictures from earlier levels adds 1.
        count += static_cast<int>(pictures.size());
        // The list is moved into the job because the local one ends with this loop pass; font and
        // resources are captured by reference and belong to the caller.
        jobs.push_back([&font, &resources, pictures = std::move(pictures)] {
            for (const auto& [path, what] : pictures) {
                const auto& [recipe, button] = what;
                const tools::Image picture =
                    button ? tools::RenderLevelButton(font, *recipe) : tools::RenderBoardPicture(font, *recipe);
                tools::SavePng(picture, resources / path);
            }
        });
    }
}

// One job renders a whole animation and then saves its frames, so all the images of that loop are
// in memory together. The count grows by frames, not by jobs: an animation of 24 frames adds 24.
void AddAnimationJobs(tools::EmojiFont& font, const fs::path& resources, std::vector<std::function<void()>>& jobs,
                      int& count) {
    for (const zelvoria::NamedAnimation& animation : zelvoria::kNamedAnimations) {
        count += animation.frameCount;
        jobs.push_back([&font, &resources, animation] {
            const std::vector<tools::Image> images =
                tools::RenderNamedAnimation(font, animation.name, animation.frameCount);
            for (int i = 0; i < animation.frameCount; ++i) {
                tools::SavePng(images[std::size_t(i)],
                               resources / zelvoria::NamedAnimationFramePath(animation.name, i));
            }
        });
    }
}

// Every catalogue entry needs a voice here, and a piece of music is as long as it was composed.
void CheckCatalogue(const zelvoria::SoundCatalogue& catalogue, const std::string& label) {
    // The first bad entry throws, so one run reports one mistake, with the file's label and the
    // entry's name in front.
    for (const zelvoria::SoundEntry& entry : catalogue.Sounds()) {
        const std::string place = label + ": sounds." + entry.name;
        // The size test comes first because the subtraction would wrap around for a name shorter
        // than four characters. The comparison is case-sensitive: "pop.WAV" is refused.
        if (entry.file.size() < 4 || entry.file.compare(entry.file.size() - 4, 4, ".wav") != 0) {
            throw zelvoria::ContentError(place + ".file: the asset generator writes WAV files (\"sounds/" + entry.name +
                                         ".wav\")");
        }
        if (entry.table == zelvoria::SoundTable::BackgroundMusics) {
            // An empty result means the name is not a known track; the message then lists the
            // known names so that a typing slip is easy to spot.
            const auto length = tools::MusicTrackLength(entry.name);
            if (!length) {
                std::string known;
                for (std::string_view name : tools::MusicTrackNames()) {
                    known += (known.empty() ? "" : ", ") + std::string(name);
                }
                throw zelvoria::ContentError(place + ": the asset generator has no music track '" + entry.name +
                                             "' (known: " + known + ")");
            }
            // The tolerance lets a length written as a rounded decimal pass: against 48, an entry
            // of 48.0004 is accepted and one of 48.001 is refused.
            if (std::abs(*length - entry.length) > 0.0005) {
                throw zelvoria::ContentError(place + ".length: expected " + std::to_string(*length) +
                                             " (the track's bars at its tempo), found " + std::to_string(entry.length));
            }
        } else if (!tools::HasSoundEffect(entry.name)) {
            std::string known;
            for (std::string_view name : tools::SoundEffectNames()) {
                known += (known.empty() ? "" : ", ") + std::string(name);
            }
            throw zelvoria::ContentError(place + ": the asset generator has no sound effect '" + entry.name +
                                         "' (known: " + known + ")");
        }
    }
}

void AddSoundJobs(const zelvoria::SoundCatalogue& catalogue, const fs::path& resources,
                  std::vector<std::function<void()>>& jobs, int& count) {
    for (const zelvoria::SoundEntry& entry : catalogue.Sounds()) {
        ++count;
        // The entry is captured by reference, so the catalogue must outlive the jobs; the sample
        // rate is copied.
        jobs.push_back([&resources, &entry, rate = catalogue.SampleRate()] {
            const bool music = entry.table == zelvoria::SoundTable::BackgroundMusics;
            // Music is made as a loop whatever its entry says, an effect only when its entry asks
            // for it.
            tools::SoundBuffer buffer(rate, entry.length, music ? 2 : 1, entry.loop || music);
            if (music) {
                tools::SynthesizeMusicTrack(entry.name, buffer);
            } else {
                tools::SynthesizeSoundEffect(entry.name, buffer);
            }
            // Every effect as loud as every other, the music a little quieter under them.
            buffer.NormalizeLoudness(music ? tools::kMusicLoudness : tools::kEffectLoudness, tools::kPeakCeiling);
            // Saved last, so the file holds the levelled sound and not the raw synthesis.
            buffer.SaveWav(resources / entry.file);
        });
    }
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Every option takes a value, so a last word with nothing after it is an error. This test
        // also keeps the argv[++i] reads below in range.
        if (i + 1 >= argc) {
            return false;
        }
        if (argument == "--content") {
            options.content = argv[++i];
        } else if (argument == "--resources") {
            options.resources = argv[++i];
        } else if (argument == "--font") {
            options.font = argv[++i];
        } else {
            return false;
        }
    }
    // The two folders are required; the font may be left out because it has a default path. An
    // option given twice keeps its last value.
    return !options.content.empty() && !options.resources.empty();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: zelvoria_asset_generator --content DIR --resources DIR [--font FILE]\n";
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    try {
        const fs::path levelsFile = options.content / "levels.json";
        const fs::path soundsFile = options.content / "sounds.json";
        // Both content files are read and checked, and the font is opened, before any old folder
        // is removed. A mistake in the content therefore leaves the previous resources in place.
        const zelvoria::LevelContent levels = zelvoria::LevelContent::Read(levelsFile);
        const zelvoria::SoundCatalogue sounds = zelvoria::SoundCatalogue::Read(soundsFile);
        CheckCatalogue(sounds, zelvoria::ContentFileLabel(soundsFile));

        tools::EmojiFont font(options.font);
        fs::create_directories(options.resources);
        // Only the owned folders are emptied; other files in the resources folder stay. A folder
        // that does not exist yet, as on a first run, is no error for remove_all.
        for (std::string_view folder : kOwnedFolders) {
            fs::remove_all(options.resources / folder);
        }
        // The longest jobs, the music, go first so that no thread is left with one at the end.
        std::vector<std::function<void()>> jobs;
        // Raised on this thread while jobs are queued and never touched by the jobs themselves, so
        // they need no lock.
        int pictures = 0, frames = 0, clips = 0;
        AddSoundJobs(sounds, options.resources, jobs, clips);
        AddAnimationJobs(font, options.resources, jobs, frames);
        AddPictureJobs(font, levels, options.resources, jobs, pictures);
        // hardware_concurrency may return 0 when the number is unknown, hence the floor of one
        // thread. The jobs refer to font, levels, sounds and options, which all live in this
        // function.
        tools::RunJobs(jobs, std::max(1u, std::thread::hardware_concurrency()));
        {
            std::ofstream provenance(options.resources / kProvenanceFile, std::ios::binary | std::ios::trunc);
            // The stream is tested once, after writing: a file that failed to open makes this
            // write fail as well.
            provenance << tools::ProvenanceText();
            if (!provenance) {
                throw std::runtime_error("cannot write " + (options.resources / kProvenanceFile).string());
            }
        }
        // Printed cut to tenths, not rounded: 12.37 seconds shows as 12.3.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cout << "zelvoria_asset_generator: " << pictures << " pictures, " << frames << " animation frames, "
                  << clips << " sounds in " << options.resources.string() << " (" << int(seconds * 10) / 10.0
                  << " s)\n";
        return 0;
    } catch (const zelvoria::ContentError& error) {
        // Printed without the program's name, since the errors raised by the catalogue check
        // already begin with the content file's label.
        std::cerr << error.what() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "zelvoria_asset_generator: " << error.what() << "\n";
    }
    // Both handlers end up here, so a failed run returns 1, apart from 2 for a wrong command line
    // and 0 for success.
    return 1;
}
