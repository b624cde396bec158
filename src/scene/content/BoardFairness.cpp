/*
 * Judges whether a board can be solved fairly and explains each failure in a sentence with the
 * measured and the required value. KindOf sorts a board by its recipes, and that kind decides
 * which rules apply. ShapeFactsOf must run first on the same board, because JudgeBoard reads its
 * facts beside the vision measurements. JudgeCurve looks at difficulties within a level and from
 * one level to the next, and JudgeTextContrast pairs texts with backgrounds. The limits come from
 * kFairness, and an empty list of problems means that no limit was broken.
 */
#include "scene/content/BoardFairness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zelvoria {

namespace {

// The 48 characters are a hard limit: snprintf cuts a longer number short but still ends the text
// properly.
std::string Fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Leaves out rotate, mirror and flip on purpose, since those are what IsTurnBoard examines next. A
// difference in scale makes this false, so a picture both turned and resized is not a turn board.
bool SameShape(const PictureRecipe& a, const PictureRecipe& b) {
    return a.emoji == b.emoji && a.scale == b.scale && a.details == b.details && a.hue == b.hue &&
           a.lightness == b.lightness;
}

// The turn of the odd picture from the same one, in degrees from -180 to 180; mirroring both ways
// is a half turn.
double TurnBetween(const BoardRecord& board) {
    double turn = double(board.oddRecipe.rotate) - double(board.sameRecipe.rotate);
    const bool halfTurn =
        (board.oddRecipe.mirror != board.sameRecipe.mirror) && (board.oddRecipe.flip != board.sameRecipe.flip);
    if (halfTurn) {
        turn += 180.0;
    }
    // fmod keeps the sign of the turn, so both ends need folding: 340 becomes -20 and -340 becomes
    // 20. The half turn is added before this, so 30 degrees with both mirrorings gives 210 and
    // ends as -150.
    turn = std::fmod(turn, 360.0);
    if (turn > 180.0) {
        turn -= 360.0;
    } else if (turn < -180.0) {
        turn += 360.0;
    }
    return turn;
}

// Mirroring on both axes looks the same as turning by 180 degrees, so it counts as a turn even
// when rotate is equal. Mirroring on one axis alone does not.
bool IsTurnBoard(const BoardRecord& board) {
    const bool mirrorChanged = board.oddRecipe.mirror != board.sameRecipe.mirror;
    const bool flipChanged = board.oddRecipe.flip != board.sameRecipe.flip;
    return SameShape(board.sameRecipe, board.oddRecipe) &&
           (board.oddRecipe.rotate != board.sameRecipe.rotate || (mirrorChanged && flipChanged));
}

} // namespace

// The first test that matches wins, so a board with several changes is judged by one kind only.
// Colour is tested before details here, unlike in DifferenceOf, so a board with both a new hue and
// a sticker is Colour. Mirror is what remains at the end, which means two equal recipes also land
// there.
BoardKind KindOf(const BoardRecord& board) {
    const PictureRecipe& same = board.sameRecipe;
    const PictureRecipe& odd = board.oddRecipe;
    if (same.emoji != odd.emoji) {
        return BoardKind::Family;
    }
    if (same.hue != odd.hue || same.lightness != odd.lightness) {
        return BoardKind::Colour;
    }
    if (same.details != odd.details) {
        return BoardKind::Detail;
    }
    if (IsTurnBoard(board)) {
        return BoardKind::Turn;
    }
    if (same.scale != odd.scale) {
        return BoardKind::Scale;
    }
    return BoardKind::Mirror;
}

const char* KindName(BoardKind kind) {
    switch (kind) {
    case BoardKind::Family: return "family";
    case BoardKind::Mirror: return "mirrored";
    case BoardKind::Turn: return "turned";
    case BoardKind::Scale: return "scaled";
    case BoardKind::Detail: return "detail";
    case BoardKind::Colour: return "colour";
    }
    // Reached only by a value outside the listed kinds; it keeps a valid text coming back on every
    // path.
    return "family";
}

// The share is taken of the picture's own pixels, not of the whole tile: 400 pale pixels among
// 1000 covered ones give 0.4 however much empty space surrounds them. A picture with no covered
// pixel gives 0 instead of dividing by 0.
double NearWhiteShare(const RgbaPicture& picture) {
    long long covered = 0, white = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const RgbaColor& p = picture.At(x, y);
            // Pixels less than half opaque are left out of both counts, so faint edges do not sway
            // the share.
            if (p[3] < 0.5f) {
                continue;
            }
            ++covered;
            const Lab lab = SrgbToLab({p[0], p[1], p[2]});
            // Lightness alone would also catch bright tints; the chroma limit keeps only those
            // close to grey or white.
            const bool pale =
                lab.L >= kFairness.nearWhiteLightness && std::hypot(lab.a, lab.b) < kFairness.nearWhiteChroma;
            white += pale ? 1 : 0;
        }
    }
    return covered == 0 ? 0.0 : double(white) / double(covered);
}

// Near-whiteness is read from the same picture alone, because that is the one covering most of the
// question of how the board looks.
BoardShapeFacts ShapeFactsOf(const BoardRecord& board, const RgbaPicture& same, const RgbaPicture& odd,
                             const RgbaColor& boardColour) {
    BoardShapeFacts facts;
    facts.nearWhiteShare = NearWhiteShare(same);
    facts.boardLightness = SrgbToLab({boardColour[0], boardColour[1], boardColour[2]}).L;
    const BoardKind kind = KindOf(board);
    // Other kinds leave here with oddChangedShare and symmetryTurns as BoardShapeFacts sets them
    // up. JudgeBoard reads those two only for mirror and turn boards, so a new rule that uses them
    // elsewhere must extend this test first.
    if (kind != BoardKind::Mirror && kind != BoardKind::Turn) {
        return facts;
    }
    facts.oddChangedShare = ChangedShare(same, odd, boardColour);
    if (kind == BoardKind::Turn) {
        // Looks for rotational symmetry by turning the picture by 180, 120, 90, 72, 60 and 45
        // degrees and checking that it hardly changes. Only the basic step is stored; JudgeBoard
        // works out its multiples.
        for (const int order : {2, 3, 4, 5, 6, 8}) {
            const double turn = 360.0 / order;
            if (ChangedShare(same, TurnedPicture(same, turn), boardColour) < kFairness.symmetryShare) {
                facts.symmetryTurns.push_back(turn);
            }
        }
    }
    return facts;
}

// The checks do not stop at the first failure, so one call lists everything that is wrong with a
// board. The measure and the facts must both belong to this board, as nothing here compares them
// with it.
Verdict JudgeBoard(const BoardRecord& board, const BoardMeasure& measure, const BoardShapeFacts& facts) {
    Verdict verdict;
    const FairnessThresholds& t = kFairness;
    const BoardKind kind = KindOf(board);
    const VisionMeasure& normal = measure.Normal();
    // Too few pixels is a problem and merely few is a warning; the else keeps a board from getting
    // both messages for the same count.
    if (normal.visiblePixels < t.minimumVisiblePixels) {
        verdict.problems.push_back("only " + std::to_string(normal.visiblePixels) +
                                   " pixels of the odd tile differ visibly (CIEDE2000 above " +
                                   Fixed(kVisibleDifference, 1) + "), at least " +
                                   std::to_string(t.minimumVisiblePixels) + " needed");
    } else if (normal.visiblePixels < t.comfortableVisiblePixels) {
        verdict.warnings.push_back("only " + std::to_string(normal.visiblePixels) +
                                   " pixels differ visibly, fewer than a comfortable " +
                                   std::to_string(t.comfortableVisiblePixels));
    }
    // A hue change can leave L* untouched, so the lightness rule below would reject boards that
    // are meant to differ in colour alone. Colour boards are asked instead for a change spread
    // over enough of the picture.
    if (kind == BoardKind::Colour) {
        if (measure.faintShare < t.minimumFaintShare) {
            verdict.problems.push_back("the colour change reaches CIEDE2000 " + Fixed(kFaintDifference, 1) +
                                       " on only " + Fixed(measure.faintShare * 100, 0) +
                                       " % of the picture, at least " + Fixed(t.minimumFaintShare * 100, 0) +
                                       " % needed");
        }
    } else {
        if (normal.meanDifference < t.minimumMeanDifference) {
            verdict.problems.push_back("the visible pixels differ by a mean CIEDE2000 of " +
                                       Fixed(normal.meanDifference, 2) + ", at least " +
                                       Fixed(t.minimumMeanDifference, 1) + " needed");
        }
        if (normal.meanLightness < t.minimumMeanLightness) {
            verdict.problems.push_back("the visible pixels differ in lightness by a mean of " +
                                       Fixed(normal.meanLightness, 2) + " L*, at least " +
                                       Fixed(t.minimumMeanLightness, 1) +
                                       " needed outside the colour levels: make it show in brightness too");
        }
    }
    for (Vision v : {Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia}) {
        const VisionMeasure& seen = measure.Seen(v);
        // With no visible pixels in normal vision the ratio is set to 0, which avoids dividing by
        // 0.
        const double ofNormal =
            normal.visiblePixels == 0 ? 0.0 : double(seen.visiblePixels) / double(normal.visiblePixels);
        // Both the count and the ratio must hold. With 400 pixels in normal vision and 100 under a
        // simulation the ratio is 0.25, reported as 25 %, and it can fail even when 100 pixels
        // would be enough by themselves.
        if (seen.visiblePixels < t.minimumVisionPixels || ofNormal < t.minimumVisionShareOfNormal) {
            verdict.problems.push_back("under simulated " + std::string(VisionName(v)) + " only " +
                                       std::to_string(seen.visiblePixels) + " pixels differ visibly (" +
                                       Fixed(ofNormal * 100, 0) + " % of normal vision), at least " +
                                       std::to_string(t.minimumVisionPixels) + " and " +
                                       Fixed(t.minimumVisionShareOfNormal * 100, 0) + " % needed");
        }
    }
    // The stricter of a fixed count and a share of the tile's area applies, so large tiles ask for
    // a larger region. Rounding up keeps the share a true minimum: an area share of 40.96 pixels
    // asks for 41.
    const int coreNeeded =
        std::max(t.minimumCorePixels, int(std::ceil(t.minimumCoreShare * measure.tileSide * measure.tileSide)));
    // Scattered pixels can add up to a good visible count without forming anything the eye can
    // find, hence this separate test of the largest connected region. The message names the
    // simulation except for normal vision.
    for (Vision v : kVisions) {
        const VisionMeasure& seen = measure.Seen(v);
        if (seen.corePixels < coreNeeded) {
            verdict.problems.push_back(
                (v == Vision::Normal ? std::string() : "under simulated " + std::string(VisionName(v)) + " ") +
                "the largest region of the odd tile that differs visibly is only " + std::to_string(seen.corePixels) +
                " px (" + Fixed(seen.coreShare * 100, 1) + " % of the tile) once its edges are worn away, at least " +
                std::to_string(coreNeeded) + " px (" + std::to_string(t.minimumCorePixels) + " px and " +
                Fixed(t.minimumCoreShare * 100, 0) + " % of the tile) needed: scattered specks or a thin outline");
        }
    }
    // Faintness is judged only for a region that is large enough, so a board is not blamed for the
    // colour of a region already too small to count.
    if (normal.corePixels >= coreNeeded && normal.coreDifference < t.minimumCoreDifference) {
        verdict.problems.push_back("the odd tile's region differs by a mean CIEDE2000 of only " +
                                   Fixed(normal.coreDifference, 1) + ", at least " + Fixed(t.minimumCoreDifference, 1) +
                                   " needed: too faint to find among the others");
    }
    // The smaller value is the one required, so a region whose difference reaches
    // coreDifferenceFloor passes however strong it looks in normal vision. If the share were 0.5
    // and the floor 10, a normal difference of 12 would ask for 6, and one of 40 for 10 rather
    // than 20.
    const double differenceNeeded =
        std::min(t.minimumCoreDifferenceOfNormal * normal.coreDifference, t.coreDifferenceFloor);
    for (Vision v : {Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia}) {
        const VisionMeasure& seen = measure.Seen(v);
        // Without a region in normal vision there is nothing to compare the simulated one with.
        if (normal.corePixels > 0 && seen.coreDifference < differenceNeeded) {
            verdict.problems.push_back("under simulated " + std::string(VisionName(v)) +
                                       " the odd tile's region differs by a mean CIEDE2000 of only " +
                                       Fixed(seen.coreDifference, 1) + " against " + Fixed(normal.coreDifference, 1) +
                                       " for normal vision, at least " + Fixed(differenceNeeded, 1) + " (" +
                                       Fixed(t.minimumCoreDifferenceOfNormal * 100, 0) + " % of normal or " +
                                       Fixed(t.coreDifferenceFloor, 0) + ") needed: a colour swap this eye confuses");
        }
    }
    // Both conditions are needed: a pale picture passes on a dark board, and a light board accepts
    // a picture with enough colour or shade.
    if (facts.nearWhiteShare > t.maximumNearWhiteShare && facts.boardLightness > t.lightBoardLightness) {
        verdict.problems.push_back("the picture is " + Fixed(facts.nearWhiteShare * 100, 0) + " % near-white (L* " +
                                   Fixed(t.nearWhiteLightness, 0) + " or more, chroma under " +
                                   Fixed(t.nearWhiteChroma, 0) + ") and melts into the light board (L* " +
                                   Fixed(facts.boardLightness, 0) + "): keep it to darker boards");
    }
    // A symmetric picture looks the same mirrored, leaving no odd tile to find. Equal recipes are
    // tested here too, since KindOf calls them Mirror.
    if (kind == BoardKind::Mirror && facts.oddChangedShare < t.symmetryShare) {
        verdict.problems.push_back("the picture is symmetric: mirrored, it changes on only " +
                                   Fixed(facts.oddChangedShare * 100, 1) + " % of itself");
    }
    if (kind == BoardKind::Turn) {
        const double turn = TurnBetween(board);
        // Starts with the distance from upright, then lets each symmetry offer a nearer match. For
        // a picture that repeats every 90 degrees, a turn of 100 is 1 step plus 10 degrees, so the
        // player sees a turn of just 10.
        double nearest = std::abs(turn);
        double from = 0.0;
        for (const double symmetry : facts.symmetryTurns) {
            const double steps = std::round(turn / symmetry);
            const double away = std::abs(turn - steps * symmetry);
            // Zero steps give a distance equal to the whole turn, which can never be smaller than
            // nearest. So from stays 0 only if upright is the closest match, and the message below
            // relies on that.
            if (away < nearest) {
                nearest = away;
                from = steps * symmetry;
            }
        }
        if (nearest < t.minimumTurnDegrees) {
            verdict.problems.push_back(
                "the odd picture is turned by " + Fixed(turn, 1) + " degrees, only " + Fixed(nearest, 1) + " from " +
                (from == 0.0 ? std::string("upright") : "the picture's own symmetry (" + Fixed(from, 0) + " degrees)") +
                "; at least " + Fixed(t.minimumTurnDegrees, 0) + " needed");
        }
    }
    return verdict;
}

// Takes its own copy of the values, so sorting leaves the caller's play order intact. With an even
// count it averages the middle two: 3, 1, 10, 2 gives 2.5.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// The outer list holds levels and the inner ones their boards in play order, so the order of both
// matters. Indexes start at 0 but messages count from 1.
std::vector<std::string> JudgeCurve(const std::vector<std::vector<double>>& difficulties) {
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < difficulties.size(); ++i) {
        const std::vector<double>& boards = difficulties[i];
        for (std::size_t j = 1; j < boards.size(); ++j) {
            // Equal difficulties pass; only a drop from one board to the next is reported.
            if (boards[j] < boards[j - 1]) {
                problems.push_back("level " + std::to_string(i + 1) + ": board " + std::to_string(j + 1) + " (d " +
                                   Fixed(boards[j], 2) + ") is easier than board " + std::to_string(j) + " (d " +
                                   Fixed(boards[j - 1], 2) + "); a level's boards get harder in play order");
            }
        }
        // Two boards are only each other's neighbours: the rising rule above already judges them.
        for (std::size_t j = 0; j < boards.size() && boards.size() >= 3; ++j) {
            std::vector<double> neighbours;
            // Takes up to two boards on each side, fewer at the ends: the first board is compared
            // with the second and third. The test on j comes before the subtraction because an
            // unsigned j - 2 would wrap to a huge number.
            for (std::size_t k = j >= 2 ? j - 2 : 0; k < std::min(boards.size(), j + 3); ++k) {
                if (k != j) {
                    neighbours.push_back(boards[k]);
                }
            }
            if (neighbours.empty()) {
                continue;
            }
            const double around = Median(neighbours);
            // The median keeps one extreme neighbour from hiding or causing a report. In 1, 2, 6,
            // 3, 4 the third board's neighbours have a median of 2.5, so it stands 3.5 above them.
            if (std::abs(boards[j] - around) > kFairness.maximumNeighbourGap) {
                problems.push_back("level " + std::to_string(i + 1) + ": board " + std::to_string(j + 1) + " (d " +
                                   Fixed(boards[j], 2) + ") is " + Fixed(std::abs(boards[j] - around), 2) +
                                   " from the median of its neighbours (" + Fixed(around, 2) + "), at most " +
                                   Fixed(kFairness.maximumNeighbourGap, 1) +
                                   " allowed: " + (boards[j] > around ? "a spike" : "a dip"));
            }
        }
        // The first level has no predecessor, and an empty level has no real median: Median would
        // return 0 and make the next level look like a sudden wall. A level after an empty one is
        // therefore not compared with any earlier level.
        if (i == 0 || boards.empty() || difficulties[i - 1].empty()) {
            continue;
        }
        const double before = Median(difficulties[i - 1]), now = Median(boards);
        // Rises and falls have separate limits, and a change exactly at the limit passes. In the
        // message, i unchanged is the previous level's number, because printed numbers start at 1.
        if (now - before > kFairness.maximumMedianRise) {
            problems.push_back("level " + std::to_string(i + 1) + ": median d " + Fixed(now, 2) + " is " +
                               Fixed(now - before, 2) + " above level " + std::to_string(i) + "'s " + Fixed(before, 2) +
                               ", at most " + Fixed(kFairness.maximumMedianRise, 1) + " allowed: a sudden wall");
        } else if (before - now > kFairness.maximumMedianFall) {
            problems.push_back("level " + std::to_string(i + 1) + ": median d " + Fixed(now, 2) + " is " +
                               Fixed(before - now, 2) + " below level " + std::to_string(i) + "'s " + Fixed(before, 2) +
                               ", at most " + Fixed(kFairness.maximumMedianFall, 1) + " allowed: the game falls back");
        }
    }
    return problems;
}

// Tests each text against each background without stopping at a failure, so 3 texts on 2
// backgrounds can give up to 6 messages. Only red, green and blue are passed on; alpha plays no
// part in the result.
std::vector<std::string> JudgeTextContrast(const std::vector<LevelText>& texts,
                                           const std::vector<RgbaColor>& backgrounds) {
    std::vector<std::string> problems;
    for (const LevelText& text : texts) {
        for (const RgbaColor& background : backgrounds) {
            const double contrast = WcagContrast({text.colour[0], text.colour[1], text.colour[2]},
                                                 {background[0], background[1], background[2]});
            if (contrast < kFairness.minimumTextContrast) {
                problems.push_back(text.what + " (" + Fixed(text.colour[0], 2) + ", " + Fixed(text.colour[1], 2) +
                                   ", " + Fixed(text.colour[2], 2) + ") on the background (" + Fixed(background[0], 2) +
                                   ", " + Fixed(background[1], 2) + ", " + Fixed(background[2], 2) +
                                   ") has a contrast of " + Fixed(contrast, 2) + ":1, at least " +
                                   Fixed(kFairness.minimumTextContrast, 1) +
                                   ":1 needed: change the level's text or background colour");
            }
        }
    }
    return problems;
}

// Builds a single line without a line break at its end, for the caller to place. Shares are stored
// as fractions and multiplied by 100 here, and the three simulated visions keep the same order in
// each slashed group, so the columns can be read against each other.
std::string DescribeMeasure(const BoardMeasure& measure) {
    const VisionMeasure& normal = measure.Normal();
    std::string text = "d " + Fixed(measure.difficulty, 2) + "  visible " + std::to_string(normal.visiblePixels) +
                       " px (" + Fixed(normal.share * 100, 1) + " %)  dE " + Fixed(normal.meanDifference, 1) + "  dL " +
                       Fixed(normal.meanLightness, 1);
    text += "  protan/deutan/tritan " + std::to_string(measure.Seen(Vision::Protanopia).visiblePixels) + "/" +
            std::to_string(measure.Seen(Vision::Deuteranopia).visiblePixels) + "/" +
            std::to_string(measure.Seen(Vision::Tritanopia).visiblePixels) + " px";
    text += "  core " + std::to_string(normal.corePixels) + " px (" + Fixed(normal.coreShare * 100, 1) + " %) dE " +
            Fixed(normal.coreDifference, 1);
    const VisionMeasure& p = measure.Seen(Vision::Protanopia);
    const VisionMeasure& d = measure.Seen(Vision::Deuteranopia);
    const VisionMeasure& t = measure.Seen(Vision::Tritanopia);
    text += "  protan/deutan/tritan core " + std::to_string(p.corePixels) + "/" + std::to_string(d.corePixels) + "/" +
            std::to_string(t.corePixels) + " px dE " + Fixed(p.coreDifference, 1) + "/" + Fixed(d.coreDifference, 1) +
            "/" + Fixed(t.coreDifference, 1);
    return text;
}

} // namespace zelvoria
