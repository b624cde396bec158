/*
 * Checks that picture references, each stored with its file stamp, survive being turned into text
 * or a file and read back. A reference counts as sound only while its stamp is the one recorded.
 * Text in a wrong form gives no entry for the line at fault, and a wrong heading gives none at
 * all.
 */
#include "scene/content/CheckedPictures.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TempFolder.h"

using zelvoria::CheckedPictures;

namespace {

// Stamp(1) is 1, 2, 3, -1, 7: five different values, one negative, so a swapped field or a lost
// sign shows.
platform::FileStamp Stamp(std::uint64_t n) { return {n, n + 1, n + 2, -static_cast<std::int64_t>(n), 7}; }

TEST(CheckedPictures, KeepsEveryPartOfEachStampAndReferencesWithSpacesThroughItsText) {
    CheckedPictures checked;
    checked.Add("levels/01/odd_01.png", Stamp(1));
    checked.Add("levels/my level/same 01.png", Stamp(1'000'000'000'000));
    checked.Add("bad\nname.png", Stamp(3)); // a line of its own could not hold it
    const CheckedPictures read = CheckedPictures::Parse(checked.Text());
    EXPECT_EQ(read.Size(), 2u);
    EXPECT_TRUE(read.IsStillSound("levels/01/odd_01.png", Stamp(1)));
    EXPECT_TRUE(read.IsStillSound("levels/my level/same 01.png", Stamp(1'000'000'000'000)));
    EXPECT_FALSE(read.IsStillSound("levels/01/odd_01.png", Stamp(2)));
    EXPECT_FALSE(read.IsStillSound("levels/01/same_01.png", Stamp(1)));
}

TEST(CheckedPictures, ReadsNothingItCannotTrust) {
    // An empty record's text is the heading alone, so each case built on it tests a single line.
    const std::string good = CheckedPictures().Text();
    for (const std::string& text : {
             std::string(),
             std::string("zelvoria checked pictures 2\n1 2 3 4 5 a.png\n"), // a later form
             good + "1 2 3 4 5 a.png",                                      // cut short: no end of line
             good + "1 2 3 4 a.png\n",                                      // a part missing
             good + "1 2 x 4 5 a.png\n",
             good + "1 2 3 4 5 \n", // no reference
         }) {
        EXPECT_EQ(CheckedPictures::Parse(text).Size(), 0u) << text;
    }
    EXPECT_EQ(CheckedPictures::Parse(good + "junk\n1 2 3 4 5 a.png\n").Size(), 1u) << "a bad line spoils no other";
}

TEST(CheckedPictures, IsWrittenIntoAFolderMadeForItAndReadBack) {
    testing_support::TempFolder temp;
    CheckedPictures checked;
    checked.Add("a.png", Stamp(5));
    // Neither folder above the file exists yet, so Write has to make both.
    const std::filesystem::path file = temp.Path() / "cache" / "zelvoria" / "checked-pictures.txt";
    ASSERT_TRUE(checked.Write(file));
    EXPECT_TRUE(CheckedPictures::Read(file).IsStillSound("a.png", Stamp(5)));
    // A file that is not there reads as an empty record.
    EXPECT_EQ(CheckedPictures::Read(temp.Path() / "none.txt").Size(), 0u);
}

} // namespace
