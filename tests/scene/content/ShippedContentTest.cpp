// The content and resources the game ships: enough levels and boards, every grid in use, every
// board playable without colour vision, the named animations complete and moving, and every
// catalogued sound present, clean and, for music, long enough to loop.

#include "effects/NamedAnimations.h"
#include "scene/content/BoardFairness.h"
#include "scene/content/BoardGeometry.h"
#include "scene/content/ContentCheck.h"
#include "scene/content/LevelContent.h"
#include "scene/content/Loudness.h"
#include "scene/content/LuminanceDifference.h"
#include "scene/content/SoundCatalogue.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sndfile.h>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both roots come from macros that the build has to define. The JSON lists are read from the
// first, and the relative file references found in them are joined onto the second.
const fs::path kContent = fs::path(ZELVORIA_SOURCE_DIR) / "content";
const fs::path kResources = fs::path(ZELVORIA_RESOURCES_DIR);

// A picture flattened row by row with four floats from 0 to 1 for each pixel, so pixel (x, y)
// starts at (y * width + x) * 4. A default Frame, zero wide and without values, is what a failed
// load returns.
struct Frame {
    int width = 0;
    int height = 0;
    // Colour is stored multiplied by alpha, so a fully transparent pixel is 0, 0, 0, 0 whatever
    // colour its file holds, and a change nobody can see does not count as movement.
    std::vector<float> premultiplied; // r, g, b, a per pixel
};

// A file that cannot be read is recorded with ADD_FAILURE, which does not stop the test. The
// caller therefore has to check the width before it reads any pixel.
Frame LoadFrame(const fs::path& file) {
    Frame frame;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) {
        ADD_FAILURE() << "cannot load " << file << ": " << IMG_GetError();
        return frame;
    }
    // RGBA32 means the bytes r, g, b, a in that order in memory on any byte order, so the offsets
    // 0 to 3 used below hold whatever format the file had.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    frame.width = rgba->w;
    frame.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        // The pitch is the length of a row in bytes and may include padding after the last pixel,
        // so rows are found by pitch and not by 4 * w.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const float a = float(row[4 * x + 3]) / 255.0f;
            for (int c = 0; c < 3; ++c) {
                frame.premultiplied.push_back(float(row[4 * x + c]) / 255.0f * a);
            }
            frame.premultiplied.push_back(a);
        }
    }
    SDL_FreeSurface(rgba);
    return frame;
}

// Mean absolute difference over all channel values: 0 for equal pictures, 1 at most. One pixel of
// a 10 x 10 frame going from transparent to opaque white changes 4 of 400 values by 1, which gives
// 0.01. Frame a must not be empty, and b is read at a's indices, so both need the same size.
double MeanDifference(const Frame& a, const Frame& b) {
    double total = 0.0;
    for (std::size_t i = 0; i < a.premultiplied.size(); ++i) {
        total += std::abs(a.premultiplied[i] - b.premultiplied[i]);
    }
    return total / double(a.premultiplied.size());
}

// Alpha is the fourth value of a pixel, hence the + 3: in a frame 128 wide, pixel (1, 1) has its
// alpha at (128 + 1) * 4 + 3 = 519. There is no bounds check, so x and y must lie inside the
// frame.
float Alpha(const Frame& frame, int x, int y) {
    return frame.premultiplied[std::size_t((y * frame.width + x) * 4 + 3)];
}

struct Clip {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples; // interleaved
    // A frame here is one sample for each channel, so 88200 stereo samples are 44100 frames. The
    // zero test lets a clip that failed to load answer 0 instead of dividing by zero.
    [[nodiscard]] std::size_t Frames() const { return channels == 0 ? 0 : samples.size() / std::size_t(channels); }
};

// Works like LoadFrame: a failed open is recorded, the test goes on, and the caller gets an empty
// clip that it has to rule out before dividing by the sample rate.
Clip LoadClip(const fs::path& file) {
    Clip clip;
    SF_INFO info{};
    SNDFILE* in = sf_open(file.string().c_str(), SFM_READ, &info);
    if (in == nullptr) {
        // There is no handle to ask after a failed open; with a null one libsndfile reports the
        // error of that open.
        ADD_FAILURE() << "cannot open " << file << ": " << sf_strerror(nullptr);
        return clip;
    }
    clip.sampleRate = info.samplerate;
    clip.channels = info.channels;
    // libsndfile counts in frames, while the buffer holds single samples, so its size is frames
    // times channels. The read below takes its count in frames again and scales integer formats to
    // the range -1 to 1, which the peak and loudness limits rely on.
    clip.samples.resize(std::size_t(info.frames * info.channels));
    sf_readf_float(in, clip.samples.data(), info.frames);
    sf_close(in);
    return clip;
}

// Root mean square over a range given in frames, with the samples of every channel pooled into one
// figure. The range must lie inside the clip and hold at least one frame, since the sum is divided
// by its sample count.
double Rms(const Clip& clip, std::size_t firstFrame, std::size_t frames) {
    double total = 0.0;
    for (std::size_t i = firstFrame * std::size_t(clip.channels);
         i < (firstFrame + frames) * std::size_t(clip.channels); ++i) {
        total += double(clip.samples[i]) * clip.samples[i];
    }
    return std::sqrt(total / double(frames * std::size_t(clip.channels)));
}

} // namespace

// The counts are floors, so content may grow freely. The set of grid sizes is exact: a missing
// size fails, and so does a new one such as 8.
TEST(ShippedContent, HasTwentyLevelsAndAHundredAndFiftyBoardsOverEveryGrid) {
    const zelvoria::LevelContent content = zelvoria::LevelContent::Read(kContent / "levels.json");
    EXPECT_GE(content.PuzzleLevels().size(), 20u);
    EXPECT_GE(content.BoardCount(), 150);
    std::set<int> grids;
    for (const zelvoria::LevelRecord& level : content.PuzzleLevels()) {
        for (const zelvoria::BoardRecord& board : level.puzzleLevelDataList) {
            grids.insert(board.gridSize);
        }
    }
    EXPECT_EQ(grids, (std::set<int>{2, 3, 4, 5, 6, 7}));
}

TEST(ShippedContent, HasSixHundredMeasuredBoardsInFiftyLevelsFromTwoByTwoToSevenBySeven) {
    const zelvoria::LevelContent content = zelvoria::LevelContent::Read(kContent / "levels.json");
    EXPECT_GE(content.PuzzleLevels().size(), 50u);
    EXPECT_GE(content.BoardCount(), 600);
    std::set<int> grids;
    for (const zelvoria::LevelRecord& level : content.PuzzleLevels()) {
        for (std::size_t j = 0; j < level.puzzleLevelDataList.size(); ++j) {
            const zelvoria::BoardRecord& board = level.puzzleLevelDataList[j];
            grids.insert(board.gridSize);
            // An assertion, not an expectation, because the next line reads through the optional.
            ASSERT_TRUE(board.measure.has_value()) << "level " << level.puzzleLevelId << " board " << j + 1;
            // The stored measure has to belong to the tile size in use now. If TileSideOnScreen
            // changes, the boards must be measured again or this fails.
            EXPECT_EQ(board.measure->tileSide, zelvoria::TileSideOnScreen(board.gridSize));
        }
    }
    EXPECT_EQ(grids, (std::set<int>{2, 3, 4, 5, 6, 7}));
}

TEST(ShippedContent, DifficultyRisesAsASawtoothWithoutAWallOrAFall) {
    const zelvoria::LevelContent content = zelvoria::LevelContent::Read(kContent / "levels.json");
    // One inner list per level, in playing order, as the comparisons of neighbouring levels below
    // need.
    std::vector<std::vector<double>> difficulties;
    for (const zelvoria::LevelRecord& level : content.PuzzleLevels()) {
        difficulties.emplace_back();
        for (const zelvoria::BoardRecord& board : level.puzzleLevelDataList) {
            // A board without a measure counts as 0.0, so each list keeps one entry per board and
            // positions still match.
            difficulties.back().push_back(board.measure ? board.measure->difficulty : 0.0);
        }
    }
    ASSERT_GE(difficulties.size(), 2u);
    // Each problem JudgeCurve returns becomes a failure of its own, so one run shows them all.
    for (const std::string& problem : zelvoria::JudgeCurve(difficulties)) {
        ADD_FAILURE() << problem;
    }
    int startsBelowTheLastEnd = 0;
    // Compares the first board of a level with the last board of the level before, so there is one
    // comparison fewer than there are levels. With 50 levels the floor is 50 * 3 / 4 = 37 in whole
    // numbers, and at least 38 of the 49 starts have to be easier. Levels must not be empty, as
    // front and back are read directly.
    for (std::size_t i = 1; i < difficulties.size(); ++i) {
        startsBelowTheLastEnd += difficulties[i].front() < difficulties[i - 1].back() ? 1 : 0;
    }
    // A sawtooth: most levels begin a little easier than the one before ended.
    EXPECT_GT(startsBelowTheLastEnd, int(difficulties.size()) * 3 / 4);
    // Medians keep one unusually hard or easy board from deciding the comparison of the first
    // level with the last.
    EXPECT_GT(zelvoria::Median(difficulties.back()), zelvoria::Median(difficulties.front()) + 4.0);
}

TEST(ShippedContent, NoPairOfPicturesTwiceAndNoBasePictureWithinFiftyBoards) {
    const zelvoria::LevelContent content = zelvoria::LevelContent::Read(kContent / "levels.json");
    // Writes a recipe as text so that recipes can be compared in a set. Spaces keep neighbouring
    // fields from running together, and every detail is appended in order. The painted size is
    // left out, so the same pair at another size still counts as a repeat. Floating-point fields
    // carry six significant digits, so smaller differences do not make a new pair.
    const auto key = [](const zelvoria::PictureRecipe& r) {
        std::ostringstream text;
        for (char32_t c : r.emoji) {
            text << std::hex << std::uint32_t(c) << ' ';
        }
        text << r.scale << ' ' << r.rotate << ' ' << r.mirror << ' ' << r.flip << ' ' << r.hue << ' ' << r.lightness;
        for (const zelvoria::PictureDetail& d : r.details) {
            text << ' ' << int(d.kind) << ' ' << d.x << ' ' << d.y << ' ' << d.size << ' ' << d.amount;
        }
        return text.str();
    };
    std::set<std::string> pairs;
    std::map<std::u32string, int> lastUse;
    // Counts boards across the whole game and is not reset at a level, so the distance of fifty
    // also holds over level borders.
    int index = 0;
    for (const zelvoria::LevelRecord& level : content.PuzzleLevels()) {
        for (const zelvoria::BoardRecord& board : level.puzzleLevelDataList) {
            SCOPED_TRACE("level " + std::to_string(level.puzzleLevelId) + ", board " + std::to_string(index + 1) +
                         " of the game");
            // The insertion reports false when the pair is already there. The same picture comes
            // first in the text, so a pair with its two roles swapped counts as another pair.
            EXPECT_TRUE(pairs.insert(key(board.sameRecipe) + " / " + key(board.oddRecipe)).second);
            // Only the emoji of the repeated tiles is tracked, not that of the odd one. An emoji
            // used at index 10 may come back at index 60 at the earliest.
            if (const auto last = lastUse.find(board.sameRecipe.emoji); last != lastUse.end()) {
                EXPECT_GE(index - last->second, 50);
            }
            // The old index is stored and then advanced, which is why this has to stay the last
            // use of index in the loop.
            lastUse[board.sameRecipe.emoji] = index++;
        }
    }
}

TEST(ShippedContent, BoardTimesGrowFromQuickEarlyBoardsToTheDefault) {
    const zelvoria::LevelContent content = zelvoria::LevelContent::Read(kContent / "levels.json");
    const auto& levels = content.PuzzleLevels();
    float previous = 0.0f;
    for (const zelvoria::LevelRecord& level : levels) {
        // Every level must carry its own time, because the lines below and the two checks after
        // the loop read the optional directly.
        ASSERT_TRUE(level.customMaxTime.has_value()) << "level " << level.puzzleLevelId;
        // Equal times on neighbouring levels are fine; only a drop fails.
        EXPECT_GE(*level.customMaxTime, previous) << "level " << level.puzzleLevelId;
        EXPECT_LE(*level.customMaxTime, 15.0f);
        previous = *level.customMaxTime;
    }
    EXPECT_LT(*levels.front().customMaxTime, 10.0f);
    // The exact comparison works because 15 has an exact float value. With the rising order above,
    // a level may reach the limit early but then has to stay there.
    EXPECT_EQ(*levels.back().customMaxTime, 15.0f);
}

TEST(ShippedContent, LevelsSayWhatTheyAskFor) {
    const zelvoria::LevelContent content = zelvoria::LevelContent::Read(kContent / "levels.json");
    std::ifstream file(kContent / "levels.json");
    // The notes are read from the raw JSON while the names come from the parsed content, so entry
    // i of "levels" has to be the i-th puzzle level in both.
    const nlohmann::json document = nlohmann::json::parse(file);
    std::set<std::string> names;
    for (std::size_t i = 0; i < content.PuzzleLevels().size(); ++i) {
        EXPECT_TRUE(names.insert(content.PuzzleLevels()[i].puzzleLevelName).second);
        // An absent note becomes an empty string, so the two searches fail with a message instead
        // of the lookup throwing.
        const std::string note = document["levels"][i].value("note", "");
        EXPECT_NE(note.find("the odd one is "), std::string::npos) << note;
        EXPECT_NE(note.find(" s a board"), std::string::npos) << note;
    }
}

TEST(ShippedContent, BoardsGetBiggerAlongTheLevels) {
    const zelvoria::LevelContent content = zelvoria::LevelContent::Read(kContent / "levels.json");
    const auto& levels = content.PuzzleLevels();
    int previousLargest = 0;
    std::vector<double> meanTiles;
    for (const zelvoria::LevelRecord& level : levels) {
        int largest = 0;
        double tiles = 0.0;
        for (const zelvoria::BoardRecord& board : level.puzzleLevelDataList) {
            largest = std::max(largest, board.gridSize);
            tiles += board.TileCount();
        }
        // Compares the biggest grid of each level, not the average, so small boards may be mixed
        // in as long as the top size does not drop.
        EXPECT_GE(largest, previousLargest) << "level " << level.puzzleLevelId << " tops out below the one before";
        previousLargest = largest;
        meanTiles.push_back(tiles / double(level.puzzleLevelDataList.size()));
    }
    // A new kind of difference may start a little smaller, but each third of the game is bigger
    // than the one before.
    const std::size_t third = meanTiles.size() / 3;
    // Averages the levels from `from` up to but not including `to`. The last third takes the
    // remainder: with 50 levels a third is 16, and the ranges are 0 to 16, 16 to 32 and 32 to 50.
    // The range must not be empty.
    const auto meanOf = [&](std::size_t from, std::size_t to) {
        double sum = 0.0;
        for (std::size_t i = from; i < to; ++i) {
            sum += meanTiles[i];
        }
        return sum / double(to - from);
    };
    EXPECT_LT(meanOf(0, third), meanOf(third, 2 * third));
    EXPECT_LT(meanOf(third, 2 * third), meanOf(2 * third, meanTiles.size()));
    EXPECT_EQ(levels.front().puzzleLevelDataList.front().gridSize, 2);
    EXPECT_EQ(levels.back().puzzleLevelDataList.back().gridSize, 7);
}

TEST(ShippedContent, DifferencesGetSubtlerAlongTheLevels) {
    // The first levels swap the emoji for a cousin; the last ones keep it and change it only slightly.
    const zelvoria::LevelContent content = zelvoria::LevelContent::Read(kContent / "levels.json");
    const auto& levels = content.PuzzleLevels();
    // True only if every board of the level swaps its emoji; keepsEmoji is the opposite extreme,
    // so a level that mixes both kinds satisfies neither.
    const auto swapsEmoji = [](const zelvoria::LevelRecord& level) {
        return std::all_of(level.puzzleLevelDataList.begin(), level.puzzleLevelDataList.end(),
                           [](const zelvoria::BoardRecord& b) { return b.sameRecipe.emoji != b.oddRecipe.emoji; });
    };
    const auto keepsEmoji = [](const zelvoria::LevelRecord& level) {
        return std::all_of(level.puzzleLevelDataList.begin(), level.puzzleLevelDataList.end(),
                           [](const zelvoria::BoardRecord& b) { return b.sameRecipe.emoji == b.oddRecipe.emoji; });
    };
    EXPECT_TRUE(swapsEmoji(levels.front()));
    EXPECT_TRUE(keepsEmoji(levels.back()));
    // The middle level, index 25 of 50, already has to keep its emoji, so the swaps must be over
    // by then.
    EXPECT_TRUE(keepsEmoji(levels[levels.size() / 2]));
}

TEST(ShippedContent, EveryBoardPassesTheContentCheck) {
    std::ostringstream out, err;
    // A zero result is not enough: anything written to the error stream fails too, and the normal
    // output has to hold a line ending in ": ok".
    EXPECT_EQ(zelvoria::RunContentCheck(kContent, kResources, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_NE(out.str().find(": ok\n"), std::string::npos) << out.str();
}

TEST(ShippedContent, EveryOddPictureStandsOutToEveryColourVisionOnBothBoardColours) {
    // Measured here from the pictures, apart from the content check: the odd tile shows on the
    // light and the dark board, to people with each common colour-vision deficiency too, and
    // outside the colour levels it shows in lightness, not only in hue.
    const zelvoria::LevelContent content = zelvoria::LevelContent::Read(kContent / "levels.json");
    const zelvoria::RgbaColor light{1, 1, 1, 1};
    const zelvoria::RgbaColor dark{0.18f, 0.20f, 0.26f, 1};
    for (const zelvoria::LevelRecord& level : content.PuzzleLevels()) {
        // Every third board: the content check measures them all.
        for (std::size_t j = 0; j < level.puzzleLevelDataList.size(); j += 3) {
            const zelvoria::BoardRecord& board = level.puzzleLevelDataList[j];
            SCOPED_TRACE("level " + std::to_string(level.puzzleLevelId) + " board " + std::to_string(j + 1));
            const auto same = zelvoria::RgbaPicture::Load(kResources / board.puzzleSameObjectSpriteReference);
            const auto odd = zelvoria::RgbaPicture::Load(kResources / board.puzzleOddObjectSpriteReference);
            ASSERT_TRUE(same && odd);
            EXPECT_EQ(same->Width(), odd->Width());
            // A board's own grid colour takes the place of white as the light background, so the
            // picture is judged on the colour it is shown on. The dark background is the same for
            // every board.
            const zelvoria::BoardMeasure m =
                zelvoria::MeasureBoard(*same, *odd, board.gridSize, zelvoria::TileSideOnScreen(board.gridSize),
                                       {board.customPuzzleObjectsGridColor.value_or(light), dark});
            EXPECT_GE(m.Normal().visiblePixels, 150);
            // The floor for each deficiency is relative to normal vision: if 400 pixels are
            // visible normally, at least 240 have to stay visible.
            for (zelvoria::Vision v :
                 {zelvoria::Vision::Protanopia, zelvoria::Vision::Deuteranopia, zelvoria::Vision::Tritanopia}) {
                EXPECT_GE(m.Seen(v).visiblePixels, 0.6 * m.Normal().visiblePixels) << zelvoria::VisionName(v);
            }
            // Colour boards are excused because their difference may lie in hue alone; every other
            // kind has to differ in lightness as well.
            if (zelvoria::KindOf(board) != zelvoria::BoardKind::Colour) {
                EXPECT_GE(m.Normal().meanLightness, 3.0);
            }
        }
    }
}

TEST(ShippedContent, NamedAnimationsHaveExactlyTheirFramesAndMoveInALoop) {
    for (const zelvoria::NamedAnimation& animation : zelvoria::kNamedAnimations) {
        SCOPED_TRACE(std::string(animation.name));
        const fs::path folder = kResources / zelvoria::kNamedAnimationsFolder / animation.name;
        ASSERT_TRUE(fs::is_directory(folder));
        // Counts every entry of the folder, so a leftover file fails even when all the expected
        // frames are there.
        const auto files = std::distance(fs::directory_iterator(folder), fs::directory_iterator{});
        EXPECT_EQ(files, animation.frameCount);

        std::vector<Frame> frames;
        for (int i = 0; i < animation.frameCount; ++i) {
            const fs::path file = kResources / zelvoria::NamedAnimationFramePath(animation.name, i);
            ASSERT_TRUE(fs::exists(file)) << file;
            frames.push_back(LoadFrame(file));
            const Frame& frame = frames.back();
            // Stops before the corner checks, which would index into an empty frame after a failed
            // load.
            ASSERT_GT(frame.width, 0);
            EXPECT_EQ(frame.width, frame.height) << "frame " << i << " is not square";
            EXPECT_EQ(frame.width, frames.front().width);
            // Alpha is never negative, so the sum is zero only if all four corners are fully
            // transparent.
            EXPECT_EQ(Alpha(frame, 0, 0) + Alpha(frame, frame.width - 1, 0) + Alpha(frame, 0, frame.height - 1) +
                          Alpha(frame, frame.width - 1, frame.height - 1),
                      0.0f)
                << "frame " << i << " has no transparent background";
        }
        // It moves: most neighbouring frames differ, and no frame stands still for long.
        double largestStep = 0.0;
        // A step under 1e-4 counts as standing still. The limit is a whole-number division: with
        // 30 frames it is 7, so at most 6 steps may be still.
        int stills = 0;
        for (std::size_t i = 1; i < frames.size(); ++i) {
            const double step = MeanDifference(frames[i - 1], frames[i]);
            largestStep = std::max(largestStep, step);
            stills += step < 1e-4 ? 1 : 0;
        }
        EXPECT_GT(largestStep, 2e-3);
        EXPECT_LT(stills, animation.frameCount / 4);
        // It loops: from the last frame back to the first is a step like any other.
        const double closing = MeanDifference(frames.back(), frames.front());
        // The way back to the first frame is held against the animation's own largest step, so a
        // fast animation may close with a bigger change than a slow one.
        EXPECT_LE(closing, 2.0 * largestStep) << "the loop jumps from the last frame to the first";
    }
}

TEST(ShippedContent, EveryCataloguedSoundIsThereAsLongAsListedAndClean) {
    const zelvoria::SoundCatalogue catalogue = zelvoria::SoundCatalogue::Read(kContent / "sounds.json");
    for (const zelvoria::SoundEntry& entry : catalogue.Sounds()) {
        SCOPED_TRACE(entry.name);
        // The file name without its extension has to be the catalogue name, so renaming a sound
        // means renaming both.
        EXPECT_EQ(fs::path(entry.file).stem().string(), entry.name);
        const Clip clip = LoadClip(kResources / entry.file);
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_EQ(clip.sampleRate, 44100);
        // A millisecond of tolerance is about 44 frames at 44100 Hz, enough for a length rounded
        // in the catalogue.
        EXPECT_NEAR(double(clip.Frames()) / clip.sampleRate, entry.length, 0.001);
        float peak = 0.0f;
        for (const float s : clip.samples) {
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_LE(peak, 0.9f) << "too loud or clipping";
        EXPECT_GE(peak, 0.1f) << "too quiet to hear";
    }
}

TEST(ShippedContent, EffectsAndMusicAreMatchedByLoudnessWithHeadroom) {
    const zelvoria::SoundCatalogue catalogue = zelvoria::SoundCatalogue::Read(kContent / "sounds.json");
    // Filled while the sounds are measured, so that the alternatives of one role can be compared
    // afterwards.
    std::map<std::string, std::vector<double>> alternatives; // role → loudness of each of its sounds
    for (const zelvoria::SoundEntry& entry : catalogue.Sounds()) {
        SCOPED_TRACE(entry.name);
        const Clip clip = LoadClip(kResources / entry.file);
        ASSERT_FALSE(clip.samples.empty());
        const bool music = entry.table == zelvoria::SoundTable::BackgroundMusics;
        const double loudness = zelvoria::IntegratedLoudness(clip.samples, clip.channels, clip.sampleRate);
        // Music is aimed 5 LU below the effects: it may lie between -22 and -20, an effect between
        // -17 and -15.
        EXPECT_NEAR(loudness, music ? -21.0 : -16.0, 1.0) << "LUFS";
        EXPECT_LE(zelvoria::SamplePeakDbfs(clip.samples), -1.0) << "dBFS";
        // Between the samples too: a player's converter draws the waveform through them.
        EXPECT_LE(zelvoria::TruePeakDbtp(clip.samples, clip.channels), -1.0) << "dBTP";
        alternatives[entry.role].push_back(loudness);
    }
    for (const auto& [role, loudness] : alternatives) {
        const auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
        // Sounds sharing a role are compared with each other: -16.8 and -15.4 are 1.4 apart and
        // pass.
        EXPECT_LE(*loudest - *quietest, 2.0) << role << ": its sounds differ by more than 2 LU";
    }
    // Indexing a map adds an empty entry for a missing role, so the size is 0 and the check fails
    // cleanly. It has to come after the loop above, which reads the quietest and loudest of each
    // list and needs at least one value.
    EXPECT_GE(alternatives["findOddFailedSounds"].size(), 3u);
}

TEST(ShippedContent, MusicTracksAreLongAndLoopWithoutAJumpOrAGap) {
    const zelvoria::SoundCatalogue catalogue = zelvoria::SoundCatalogue::Read(kContent / "sounds.json");
    int tracks = 0;
    for (const zelvoria::SoundEntry& entry : catalogue.Sounds()) {
        if (entry.table != zelvoria::SoundTable::BackgroundMusics) {
            continue;
        }
        SCOPED_TRACE(entry.name);
        ++tracks;
        const Clip clip = LoadClip(kResources / entry.file);
        ASSERT_GT(clip.Frames(), 0u);
        EXPECT_GE(double(clip.Frames()) / clip.sampleRate, 20.0);
        // The level of the whole track is the yardstick for the seam checks below. In decibels an
        // rms of 0.1 is -20, inside the allowed window of -35 to -12.
        const double rms = Rms(clip, 0, clip.Frames());
        EXPECT_GT(20 * std::log10(rms), -35.0) << "too quiet";
        EXPECT_LT(20 * std::log10(rms), -12.0) << "too loud for background music";
        // No silence at the seam: the last and the first tenth of a second still sound.
        const auto tenth = std::size_t(clip.sampleRate / 10);
        // At 44100 Hz a tenth is 4410 frames. Each end must keep more than a fifth of the track's
        // overall level, so a fade to silence at either end fails.
        EXPECT_GT(Rms(clip, clip.Frames() - tenth, tenth), 0.2 * rms);
        EXPECT_GT(Rms(clip, 0, tenth), 0.2 * rms);
        // No click at the seam: the step from the last sample to the first is an ordinary one.
        std::vector<double> steps;
        // Multiplying by the channel count steps from frame to frame within the first channel.
        // Neighbours in the interleaved buffer belong to different channels and would not show the
        // movement of the waveform.
        const auto channels = static_cast<std::size_t>(clip.channels);
        for (std::size_t i = 1; i < clip.Frames(); ++i) {
            steps.push_back(std::abs(clip.samples[i * channels] - clip.samples[(i - 1) * channels]));
        }
        std::sort(steps.begin(), steps.end());
        // The step that 99 of 100 do not exceed, which needs the sorted order. A track of 882000
        // frames has 881999 steps, and index 873179 is taken. Using the very largest step instead
        // would let one sharp attack excuse a click at the seam.
        const double typical = steps[steps.size() * 99 / 100];
        for (int c = 0; c < clip.channels; ++c) {
            // Joins the track to itself: the first sample of the channel against the same channel
            // in the last frame, the two values that meet when the track repeats.
            const double seam =
                std::abs(clip.samples[std::size_t(c)] -
                         clip.samples[(clip.Frames() - 1) * std::size_t(clip.channels) + std::size_t(c)]);
            EXPECT_LE(seam, typical) << "channel " << c;
        }
    }
    // Also keeps the test from passing with nothing checked if no entry belongs to the music
    // table.
    EXPECT_GE(tracks, 4);
}

TEST(ShippedContent, TheCatalogueCoversEverySoundTheGameAsksFor) {
    const zelvoria::SoundCatalogue catalogue = zelvoria::SoundCatalogue::Read(kContent / "sounds.json");
    // These strings are looked up as roles in the catalogue, so their spelling and leading
    // underscores have to match it exactly. A role renamed in one place must be renamed in the
    // other.
    const char* single[] = {"oneLifeGoneSound",       "timeSingleTickSound",
                            "timeTickSound",          "countDownSound",
                            "timeIsUpSound",          "nextLevelBeginsSound",
                            "hearbeatSound",          "gameOverSound",
                            "snooringSound",          "fireSound",
                            "collisionSound",         "allLevelsCompletedSound",
                            "notEnoughDiamondSound",  "notEnoughStarSound",
                            "rewardEarnedSound",      "buttonClickedSound",
                            "buttonBackClickedSound", "_earnedDiamondSound",
                            "_earnedScoreSound",      "_decrementDiamondSound",
                            "_earnedStarSound",       "_decrementStarSound",
                            "_errorMessageSound"};
    for (const char* role : single) {
        // Exactly one: a missing sound fails, and so does a second one for a role that has no
        // choice to make.
        EXPECT_EQ(catalogue.NamesForRole(role).size(), 1u) << role;
    }
    EXPECT_GE(catalogue.NamesForRole("findOddSucceedSounds").size(), 3u);
    EXPECT_GE(catalogue.NamesForRole("findOddFailedSounds").size(), 3u);
    EXPECT_GE(catalogue.NamesForRole("mainBackgroundMusicPlaylist").size(), 2u);
    EXPECT_GE(catalogue.NamesForRole("gameBackgroundMusicPlaylist").size(), 2u);
}

TEST(ShippedContent, TheLicenceAndProvenanceNoteShipsWithTheResources) {
    std::ifstream note(kResources / "LICENSE-AND-PROVENANCE.txt");
    // The extra parentheses keep this from being read as a function declaration. If the file
    // cannot be opened the text is empty and all three searches fail.
    const std::string text((std::istreambuf_iterator<char>(note)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("SIL Open Font License"), std::string::npos);
    EXPECT_NE(text.find("fonts-noto-color-emoji"), std::string::npos);
    EXPECT_NE(text.find("synthesized"), std::string::npos);
}

TEST(ShippedContent, AShortTasteOfTwoByTwoThenTheGridsComeQuickly) {
    const zelvoria::LevelContent content = zelvoria::LevelContent::Read(kContent / "levels.json");
    const auto& levels = content.PuzzleLevels();
    ASSERT_GE(levels.size(), 2u);
    EXPECT_LE(levels.front().puzzleLevelDataList.size(), 8u) << "the first level is a short one";
    std::map<int, int> firstBoardOf; // grid -> board of the game, from 1
    int index = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        for (const zelvoria::BoardRecord& board : levels[i].puzzleLevelDataList) {
            ++index;
            // try_emplace leaves an existing entry alone, so the map keeps the first board of each
            // grid.
            firstBoardOf.try_emplace(board.gridSize, index);
            // Works in both directions: every board of the first level has to be 2x2, and no board
            // of a later level may be.
            EXPECT_EQ(board.gridSize == 2, i == 0) << "level " << i + 1 << ": 2x2 only in the first level";
        }
    }
    // A real search within the first minutes: 3x3 by about the 20th board, 5x5 by about the
    // 100th, 7x7 by about the 250th.
    EXPECT_LE(firstBoardOf[3], 20);
    EXPECT_LE(firstBoardOf[5], 110);
    EXPECT_LE(firstBoardOf[7], 260);
}

TEST(ShippedContent, EveryColourLevelKeepsAShapeAmongItsBoards) {
    const zelvoria::LevelContent content = zelvoria::LevelContent::Read(kContent / "levels.json");
    int colourLevels = 0;
    for (const zelvoria::LevelRecord& level : content.PuzzleLevels()) {
        const auto& boards = level.puzzleLevelDataList;
        const auto colour = std::count_if(boards.begin(), boards.end(), [](const zelvoria::BoardRecord& b) {
            return zelvoria::KindOf(b) == zelvoria::BoardKind::Colour;
        });
        if (colour == 0) {
            continue;
        }
        ++colourLevels;
        // Strictly fewer colour boards than boards, so at least one board of the level can be
        // solved without telling colours apart.
        EXPECT_LT(colour, std::ptrdiff_t(boards.size())) << "level " << level.puzzleLevelId << " is colour alone";
    }
    EXPECT_GE(colourLevels, 10);
}

TEST(ShippedContent, TheBigTilesPicturesArePaintedAtTheSizeTheyAreDrawn) {
    const zelvoria::LevelContent content = zelvoria::LevelContent::Read(kContent / "levels.json");
    int big = 0;
    for (const zelvoria::LevelRecord& level : content.PuzzleLevels()) {
        for (const zelvoria::BoardRecord& board : level.puzzleLevelDataList) {
            SCOPED_TRACE("level " + std::to_string(level.puzzleLevelId) + " " + board.puzzleOddObjectSpriteReference);
            const int side = zelvoria::TileSideOnScreen(board.gridSize);
            // A picture is never drawn bigger than it was painted.
            const int expected = std::max(side, 128);
            big += side > 128 ? 1 : 0;
            for (const std::string& reference :
                 {board.puzzleSameObjectSpriteReference, board.puzzleOddObjectSpriteReference}) {
                const auto picture = zelvoria::RgbaPicture::Load(kResources / reference);
                ASSERT_TRUE(picture.has_value());
                EXPECT_EQ(picture->Width(), expected);
                EXPECT_EQ(picture->Height(), expected);
            }
        }
    }
    // Makes sure the larger size was really exercised. Without it the test could pass with every
    // picture at 128.
    EXPECT_GT(big, 20);
}
