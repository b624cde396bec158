/*
 * Checks VideoClip without a player or an engine: what an opened clip says about itself, the
 * pictures it decodes in order, and how it refuses input that is no whole clip. The fixture writes
 * a 20-frame clip whose grey levels identify the frames, and the refusal tests damage copies of
 * its bytes. An open result carries either a clip or an error text, so the tests look at clip
 * before they use it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "TestClips.h"
#include "platform/video/VideoClip.h"
#include "support/TempFolder.h"

using namespace video_testing;
using platform::VideoClip;

namespace {

class VideoClipTest : public ::testing::Test {
protected:
    VideoClipTest() { WriteClip(clipPath, 20); }

    testing_support::TempFolder folder;
    std::filesystem::path clipPath = folder.Path() / "clip.mp4";
};

TEST_F(VideoClipTest, AWrittenClipOpensWithItsFramesRateAndLength) {
    platform::VideoClipOpenResult opened = VideoClip::OpenFile(clipPath.string());
    ASSERT_TRUE(opened.clip) << opened.error;
    EXPECT_EQ(opened.clip->Width(), kWidth);
    EXPECT_EQ(opened.clip->Height(), kHeight);
    EXPECT_EQ(opened.clip->FrameCount(), 20);
    EXPECT_DOUBLE_EQ(opened.clip->FrameRate(), 10.0);
    EXPECT_DOUBLE_EQ(opened.clip->Length(), 2.0);
}

TEST_F(VideoClipTest, EveryFrameDecodesInOrderWithItsColours) {
    platform::VideoClipOpenResult opened = VideoClip::OpenFile(clipPath.string());
    ASSERT_TRUE(opened.clip) << opened.error;
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(opened.clip->NextFrameIndex(), i);
        ASSERT_TRUE(opened.clip->DecodeNext(rgba)) << "frame " << i;
        // Four bytes a pixel: 64 x 48 x 4 is 12288.
        ASSERT_EQ(rgba.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
        EXPECT_NEAR(ChannelAt(rgba, 10, 10, 0), GreyOf(i), 4) << "frame " << i;
        EXPECT_NEAR(ChannelAt(rgba, 10, 10, 1), GreyOf(i), 4) << "frame " << i;
        EXPECT_EQ(ChannelAt(rgba, 10, 10, 3), 255);
        // Red on the left, blue on the right: the channels are in RGBA order.
        EXPECT_GT(ChannelAt(rgba, 8, kHeight - 4, 0), 180);
        // Row 44 is in the coloured quarter, and columns 8 and 56 lie on either side of the middle
        // at 32. The colours were written as 220 and 20, so 180 and 60 leave room for the codec's
        // loss, while swapped channels would still fail.
        EXPECT_LT(ChannelAt(rgba, 8, kHeight - 4, 2), 60);
        EXPECT_GT(ChannelAt(rgba, kWidth - 8, kHeight - 4, 2), 180);
        EXPECT_LT(ChannelAt(rgba, kWidth - 8, kHeight - 4, 0), 60);
    }
    EXPECT_FALSE(opened.clip->DecodeNext(rgba)) << "nothing after the last frame";
    // Rewind has to work from the end too, after DecodeNext has already returned false.
    opened.clip->Rewind();
    ASSERT_TRUE(opened.clip->DecodeNext(rgba));
    EXPECT_NEAR(ChannelAt(rgba, 10, 10, 0), GreyOf(0), 4) << "back at the first frame";
}

TEST_F(VideoClipTest, TheSamePicturesMakeTheSameBytes) {
    const std::filesystem::path again = folder.Path() / "again.mp4";
    WriteClip(again, 20);
    const std::vector<std::uint8_t> first = ReadBytes(clipPath);
    // Without this check two files that both read as empty would pass as equal.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, ReadBytes(again));
}

TEST_F(VideoClipTest, BytesThatAreNoWholeClipAreRefusedWithAReason) {
    const std::vector<std::uint8_t> whole = ReadBytes(clipPath);
    std::vector<std::uint8_t> garbage(4096);
    // The fixed seed makes the same garbage on each run, so a failing case can be repeated.
    std::mt19937 random(7);
    for (auto& byte : garbage) {
        byte = static_cast<std::uint8_t>(random());
    }
    const std::string text = "not a video at all\n";
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"first half", std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2))},
        {"last bytes cut", std::vector<std::uint8_t>(whole.begin(), whole.end() - 16)},
        {"random bytes", garbage},
        {"text", std::vector<std::uint8_t>(text.begin(), text.end())},
    };
    // The header kept and the frames scrambled.
    std::vector<std::uint8_t> scrambled = whole;
    // Every third byte of the middle half is replaced; the first and last quarters stay as
    // written. In a file of 12000 bytes that is 2000 bytes, from 3000 up to 8997.
    for (std::size_t i = scrambled.size() / 4; i < scrambled.size() * 3 / 4; i += 3) {
        scrambled[i] = static_cast<std::uint8_t>(random());
    }
    cases.push_back({"scrambled frames", scrambled});
    // Odd eighths only, because four eighths is the "first half" case above.
    for (const std::size_t eighth : {1u, 3u, 5u, 7u}) {
        cases.push_back(
            {"cut at an eighth",
             std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(whole.size() * eighth / 8))});
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bytes are moved out of the case, so c.bytes must not be read after this.
        platform::VideoClipOpenResult opened = VideoClip::Open(std::move(c.bytes));
        // Either outcome is allowed for this case. If the clip is refused, it goes on to the
        // checks below and must give a reason like the others.
        if (std::string(c.name) == "scrambled frames" && opened.clip) {
            // A decoder may take damaged frames as pictures; they must still decode to the end.
            std::vector<std::uint8_t> rgba;
            int frames = 0;
            while (opened.clip->DecodeNext(rgba)) {
                ++frames;
            }
            EXPECT_EQ(frames, opened.clip->FrameCount());
            continue;
        }
        EXPECT_FALSE(opened.clip);
        EXPECT_FALSE(opened.error.empty());
    }
}

TEST_F(VideoClipTest, AMissingFileIsRefusedWithAReason) {
    platform::VideoClipOpenResult opened = VideoClip::OpenFile((folder.Path() / "none.mp4").string());
    EXPECT_FALSE(opened.clip);
    // The exact wording is compared, so a change to the message has to be made here as well.
    EXPECT_EQ(opened.error, "the file is missing or cannot be read");
}

} // namespace
