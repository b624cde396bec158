#pragma once
// The animated emoji player on the headless engine, with the sheets the tests use, and ways to
// read off what the image shows frame by frame.

#include <string>
#include <vector>

#include "effects/AnimatedEmojiScene.h"
#include "effects/ImageAnimatedGif.h"

namespace effects_testing {

struct Showing {
    std::string shown;
    int frames = 0;
};

// Display frames are much shorter than a sheet's frames unless a test says otherwise, so the
// time each picture stays up can be read off to within one display frame.
class ImageAnimatedGifTest : public effects_testing::AnimatedEmojiScene {
protected:
    static constexpr double kFrame = 1.0 / 600.0;
    ImageAnimatedGifTest() : ImageAnimatedGifTest(kFrame) {}
    explicit ImageAnimatedGifTest(double frameSeconds) : AnimatedEmojiScene(frameSeconds) {
        for (const char* sheet : {"Heart-red", "Heart-broken", "Rocket", "Sleep", "Collision"}) {
            AddSheet(sheet, zelvoria::ImageAnimatedGif::GetAnimatedGifFrameSize(sheet));
        }
    }

    // The player's first activation, then its frames.
    zelvoria::ImageAnimatedGif* Play(zelvoria::ImageAnimatedGif* player) {
        player->gameObject()->SetActive(true);
        headless.AdvanceFrames(1);
        DeliverFrames();
        return player;
    }

    // What is shown, frame by frame, grouped into runs of the same picture; the picture up now
    // counts as the first frame.
    std::vector<Showing> Record(int frames) {
        std::vector<Showing> runs{{Shown(*image), 1}};
        for (int i = 0; i < frames; ++i) {
            headless.AdvanceFrames(1);
            if (Shown(*image) == runs.back().shown) {
                ++runs.back().frames;
            } else {
                runs.push_back({Shown(*image), 1});
            }
        }
        return runs;
    }

    // Until the object hides (or `limit` frames): the picture after each frame.
    std::vector<std::string> ShownUntilHidden(int limit) {
        std::vector<std::string> shown{Shown(*image)};
        for (int i = 0; i < limit && image->gameObject()->activeSelf(); ++i) {
            headless.AdvanceFrames(1);
            if (image->gameObject()->activeSelf()) {
                shown.push_back(Shown(*image));
            }
        }
        return shown;
    }
};

// Every display frame is longer than any sheet's frame: each one advances exactly one picture.
class ImageAnimatedGifOneFrameEach : public ImageAnimatedGifTest {
protected:
    ImageAnimatedGifOneFrameEach() : ImageAnimatedGifTest(0.11) {}
};

inline std::vector<std::string> Sequence(const std::string& sheet, std::vector<int> frames) {
    std::vector<std::string> names;
    for (int frame : frames) {
        names.push_back(FrameName(sheet, frame));
    }
    return names;
}

inline std::vector<int> Range(int first, int last) {
    std::vector<int> values;
    for (int value = first; value <= last; ++value) {
        values.push_back(value);
    }
    return values;
}

} // namespace effects_testing
