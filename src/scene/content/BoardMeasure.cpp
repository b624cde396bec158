#include "scene/content/BoardMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace zelvoria {

namespace {

// Totals for one vision on one board colour. Only visible pixels add to them, so the means
// describe the change itself and are not thinned by unchanged pixels.
struct Sums {
    long long visible = 0;
    double difference = 0.0;
    double lightness = 0.0;
};

Srgb Over(const RgbaColor& pixel, const RgbaColor& background) {
    const double a = std::clamp(double(pixel[3]), 0.0, 1.0);
    return {pixel[0] * a + background[0] * (1.0 - a), pixel[1] * a + background[1] * (1.0 - a),
            pixel[2] * a + background[2] * (1.0 - a)};
}

// Premultiplied bilinear sample at a point in pixel units (centres at .5); transparent outside.
RgbaColor Sample(const RgbaPicture& picture, double x, double y) {
    // Shifting by half a pixel puts centres on whole numbers. At x = 2.0 the shifted value is 1.5,
    // so pixels 1 and 2 each get half the weight.
    const double fx = x - 0.5, fy = y - 0.5;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const double tx = fx - x0, ty = fy - y0;
    std::array<double, 4> sum{};
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            const int px = x0 + i, py = y0 + j;
            // Neighbours outside add nothing and the weights are not rescaled, so a picture's
            // border fades towards transparent.
            if (px < 0 || py < 0 || px >= picture.Width() || py >= picture.Height()) {
                continue;
            }
            const double w = (i == 0 ? 1.0 - tx : tx) * (j == 0 ? 1.0 - ty : ty);
            const RgbaColor& p = picture.At(px, py);
            for (std::size_t c = 0; c < 3; ++c) {
                // Weighting by alpha keeps the hidden colour of transparent pixels from tinting
                // the edges; the division at the end restores straight colour.
                sum[c] += w * p[c] * p[3];
            }
            sum[3] += w * p[3];
        }
    }
    if (sum[3] <= 1e-9) {
        return {0, 0, 0, 0};
    }
    return {float(sum[0] / sum[3]), float(sum[1] / sum[3]), float(sum[2] / sum[3]), float(std::min(1.0, sum[3]))};
}

// Half opacity or more counts as part of the picture, which keeps faint edge pixels out of the
// covered area.
bool Covers(const RgbaColor& pixel) { return pixel[3] >= 0.5f; }

// The screen holds 8 bits a channel, so that is what the player's eye gets.
using ScreenColour = std::array<std::uint8_t, 3>;

ScreenColour OnScreen(const RgbaColor& pixel, const RgbaColor& background) {
    const Srgb over = Over(pixel, background);
    return {std::uint8_t(std::lround(std::clamp(over[0], 0.0, 1.0) * 255.0)),
            std::uint8_t(std::lround(std::clamp(over[1], 0.0, 1.0) * 255.0)),
            std::uint8_t(std::lround(std::clamp(over[2], 0.0, 1.0) * 255.0))};
}

// A channel has just 256 possible values here, so the sRGB conversion is done once for each and
// looked up afterwards.
struct LinearTable {
    std::array<double, 256> value{};
    LinearTable() {
        for (std::size_t i = 0; i < value.size(); ++i) {
            value[i] = SrgbToLinear(double(i) / 255.0);
        }
    }
};

Lab SeenLab(const ScreenColour& colour, Vision vision) {
    static const LinearTable kLinear;
    return LinearToLab(
        SimulateLinearVision({kLinear.value[colour[0]], kLinear.value[colour[1]], kLinear.value[colour[2]]}, vision));
}

std::uint32_t KeyOf(const ScreenColour& colour) {
    return std::uint32_t(colour[0]) << 16 | std::uint32_t(colour[1]) << 8 | std::uint32_t(colour[2]);
}

// Where a key lands in a table of 2^bits slots: the high bits of a multiplicative hash, so
// neighbouring colours spread over the table.
std::size_t SlotOf(std::uint64_t key, int bits) { return std::size_t((key * 0x9E3779B97F4A7C15ULL) >> (64 - bits)); }

// How a pair of screen colours differs to one vision.
struct SeenDifference {
    double difference = 0.0; // CIEDE2000
    double lightness = 0.0;  // |ΔL*|
};

// A board's pictures are mostly flat areas of a few colours, and the same picture comes back on
// board after board, so most pixels ask for a pair of screen colours seen before. Each thread
// keeps the answers of its recent pairs (and the Lab of its recent colours), worked out exactly
// as a fresh look would, so a remembered answer is the very same number. Slots are overwritten
// when another key lands on them, which keeps the memory fixed however long the game runs.
class SeenCache {
public:
    SeenCache() : _colours(std::size_t(1) << kColourBits), _pairs(std::size_t(1) << kPairBits) {}

    SeenDifference Difference(const ScreenColour& first, const ScreenColour& second, std::size_t vision) {
        const std::uint64_t key = std::uint64_t(KeyOf(first)) << 24 | KeyOf(second);
        PairSlot& slot = _pairs[SlotOf(key, kPairBits)];
        if (slot.key != key) {
            slot.key = key;
            slot.known = 0;
        }
        const auto bit = std::uint8_t(1U << vision);
        if ((slot.known & bit) == 0) {
            // Copies: looking up the second colour may take the first one's slot.
            const Lab la = Seen(first, vision);
            const Lab lb = Seen(second, vision);
            slot.seen[vision] = {Ciede2000(la, lb), std::abs(la.L - lb.L)};
            slot.known = std::uint8_t(slot.known | bit);
        }
        return slot.seen[vision];
    }

private:
    static constexpr int kColourBits = 14;
    static constexpr int kPairBits = 15;
    static constexpr std::uint64_t kNoKey = ~std::uint64_t(0);

    struct ColourSlot {
        std::uint64_t key = kNoKey;
        std::uint8_t known = 0;
        std::array<Lab, 4> lab{};
    };
    struct PairSlot {
        std::uint64_t key = kNoKey;
        std::uint8_t known = 0;
        std::array<SeenDifference, 4> seen{};
    };

    const Lab& Seen(const ScreenColour& colour, std::size_t vision) {
        const std::uint64_t key = KeyOf(colour);
        ColourSlot& slot = _colours[SlotOf(key, kColourBits)];
        if (slot.key != key) {
            slot.key = key;
            slot.known = 0;
        }
        const auto bit = std::uint8_t(1U << vision);
        if ((slot.known & bit) == 0) {
            slot.lab[vision] = SeenLab(colour, kVisions[vision]);
            slot.known = std::uint8_t(slot.known | bit);
        }
        return slot.lab[vision];
    }

    std::vector<ColourSlot> _colours;
    std::vector<PairSlot> _pairs;
};

// One cache per thread: the boards are made on worker threads, and nothing is shared between them.
SeenCache& ThisThreadsCache() {
    thread_local SeenCache cache;
    return cache;
}

} // namespace

RgbaPicture ScaledPicture(const RgbaPicture& picture, int side) {
    RgbaPicture scaled(side, side);
    if (picture.Width() == side && picture.Height() == side) {
        // At its own size every sample lands on one pixel centre with weight 1, so the bilinear
        // sum comes down to the pixel itself (premultiplied and back, which is exact in doubles).
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const RgbaColor& p = picture.At(x, y);
                if (double(p[3]) <= 1e-9) {
                    continue;
                }
                scaled.Set(x, y, {p[0], p[1], p[2], float(std::min(1.0, double(p[3])))});
            }
        }
        return scaled;
    }
    const double sx = double(picture.Width()) / side, sy = double(picture.Height()) / side;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            scaled.Set(x, y, Sample(picture, (x + 0.5) * sx, (y + 0.5) * sy));
        }
    }
    return scaled;
}

RgbaPicture MirroredPicture(const RgbaPicture& picture) {
    RgbaPicture mirrored(picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            mirrored.Set(x, y, picture.At(picture.Width() - 1 - x, y));
        }
    }
    return mirrored;
}

// Keeps the original size, so corners turned past the border are lost and uncovered ones become
// transparent. At 90 degrees the pixel right of the centre is read from above it, which shows the
// clockwise direction.
RgbaPicture TurnedPicture(const RgbaPicture& picture, double degrees) {
    RgbaPicture turned(picture.Width(), picture.Height());
    const double angle = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(angle), s = std::sin(angle);
    const double cx = picture.Width() / 2.0, cy = picture.Height() / 2.0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            // Where this pixel comes from: the turn undone (y grows downwards, so clockwise on screen).
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            turned.Set(x, y, Sample(picture, cx + c * dx + s * dy, cy - s * dx + c * dy));
        }
    }
    return turned;
}

double ChangedShare(const RgbaPicture& first, const RgbaPicture& second, const RgbaColor& background) {
    const int width = std::min(first.Width(), second.Width()), height = std::min(first.Height(), second.Height());
    long long covered = 0, changed = 0;
    SeenCache& cache = ThisThreadsCache();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const RgbaColor& a = first.At(x, y);
            const RgbaColor& b = second.At(x, y);
            if (!Covers(a) && !Covers(b)) {
                continue;
            }
            ++covered;
            const ScreenColour sa = OnScreen(a, background), sb = OnScreen(b, background);
            if (sa != sb && cache.Difference(sa, sb, 0).difference > kVisibleDifference) {
                ++changed;
            }
        }
    }
    return covered == 0 ? 0.0 : double(changed) / double(covered);
}

Region LargestCore(const std::vector<float>& differences, int side) {
    const auto at = [side](int x, int y) { return std::size_t(y) * std::size_t(side) + std::size_t(x); };
    const auto visible = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < side && y < side && differences[at(x, y)] > kVisibleDifference;
    };
    std::vector<std::uint8_t> core(differences.size(), 0);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            bool kept = visible(x, y);
            for (int dy = -kCoreErosion; dy <= kCoreErosion && kept; ++dy) {
                for (int dx = -kCoreErosion; dx <= kCoreErosion && kept; ++dx) {
                    kept = visible(x + dx, y + dy);
                }
            }
            core[at(x, y)] = kept ? 1 : 0;
        }
    }
    Region largest;
    std::vector<int> stack;
    for (int start = 0; start < side * side; ++start) {
        if (core[std::size_t(start)] != 1) {
            continue;
        }
        // Flood the region from here, marking its pixels as counted (2).
        Region region;
        double total = 0.0;
        core[std::size_t(start)] = 2;
        stack.assign(1, start);
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            ++region.pixels;
            total += differences[std::size_t(p)];
            const int px = p % side, py = p / side;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = px + dx, ny = py + dy;
                    if (nx < 0 || ny < 0 || nx >= side || ny >= side || core[at(nx, ny)] != 1) {
                        continue;
                    }
                    core[at(nx, ny)] = 2;
                    stack.push_back(ny * side + nx);
                }
            }
        }
        region.meanDifference = total / double(region.pixels);
        if (region.pixels > largest.pixels) {
            largest = region;
        }
    }
    return largest;
}

namespace {

// Both tiles as the screen shows them on one board colour, and which pixels either picture covers.
struct OnBoard {
    std::vector<ScreenColour> same, odd;
    std::vector<std::uint8_t> inked;
    long long covered = 0;
};

OnBoard ShownOn(const RgbaPicture& sameTile, const RgbaPicture& oddTile, const RgbaColor& background) {
    OnBoard shown;
    const std::size_t area = std::size_t(sameTile.Width()) * std::size_t(sameTile.Height());
    shown.same.reserve(area);
    shown.odd.reserve(area);
    shown.inked.reserve(area);
    for (int y = 0; y < sameTile.Height(); ++y) {
        for (int x = 0; x < sameTile.Width(); ++x) {
            const RgbaColor& a = sameTile.At(x, y);
            const RgbaColor& b = oddTile.At(x, y);
            const bool inked = Covers(a) || Covers(b);
            shown.covered += inked ? 1 : 0;
            shown.inked.push_back(inked ? 1 : 0);
            // Where the pictures agree (most of the tile) the screen shows the same colour twice.
            const ScreenColour sa = OnScreen(a, background);
            shown.same.push_back(sa);
            shown.odd.push_back(a == b ? sa : OnScreen(b, background));
        }
    }
    return shown;
}

// One vision's figures over every board colour, each kept from the colour that shows the least;
// normal vision's pass also finds the faint share.
void MeasureVision(std::size_t v, const std::vector<OnBoard>& boards, int tileSide, BoardMeasure& measure) {
    const double tilePixels = double(tileSide) * tileSide;
    std::vector<float> differences;
    SeenCache& cache = ThisThreadsCache();
    bool first = true;
    for (const OnBoard& shown : boards) {
        Sums s;
        differences.assign(shown.same.size(), 0.0f);
        long long faint = 0;
        for (std::size_t p = 0; p < shown.same.size(); ++p) {
            const ScreenColour& sa = shown.same[p];
            const ScreenColour& sb = shown.odd[p];
            if (sa == sb) {
                continue;
            }
            const SeenDifference seenDifference = cache.Difference(sa, sb, v);
            const double difference = seenDifference.difference;
            differences[p] = float(difference);
            if (v == 0 && difference >= kFaintDifference && shown.inked[p] != 0) {
                ++faint;
            }
            if (difference > kVisibleDifference) {
                ++s.visible;
                s.difference += difference;
                s.lightness += seenDifference.lightness;
            }
        }
        VisionMeasure seen;
        seen.visiblePixels = int(s.visible);
        seen.share = double(s.visible) / tilePixels;
        seen.meanDifference = s.visible == 0 ? 0.0 : s.difference / double(s.visible);
        seen.meanLightness = s.visible == 0 ? 0.0 : s.lightness / double(s.visible);
        VisionMeasure& kept = measure.vision[v];
        const VisionMeasure before = kept;
        if (first || seen.visiblePixels < kept.visiblePixels) {
            kept = seen;
        }
        const Region core = LargestCore(differences, tileSide);
        if (first || core.pixels < before.corePixels) {
            kept.corePixels = core.pixels;
            kept.coreShare = double(core.pixels) / tilePixels;
            kept.coreDifference = core.meanDifference;
        } else {
            kept.corePixels = before.corePixels;
            kept.coreShare = before.coreShare;
            kept.coreDifference = before.coreDifference;
        }
        if (v == 0) {
            const double faintShare = shown.covered == 0 ? 0.0 : double(faint) / double(shown.covered);
            measure.faintShare = first ? faintShare : std::min(measure.faintShare, faintShare);
        }
        first = false;
    }
}

// The measure, with the simulated deficiencies only once normal vision's difficulty is known to
// be wanted: they cost three times what normal vision does.
BoardMeasure Measure(const RgbaPicture& same, const RgbaPicture& odd, int gridSize, int tileSide,
                     const std::vector<RgbaColor>& boardColours, const std::function<bool(double)>& wanted) {
    BoardMeasure measure;
    measure.tileSide = tileSide;
    const RgbaPicture sameTile = ScaledPicture(same, tileSide);
    const RgbaPicture oddTile = ScaledPicture(odd, tileSide);
    std::vector<OnBoard> boards;
    boards.reserve(boardColours.size());
    for (const RgbaColor& background : boardColours) {
        boards.push_back(ShownOn(sameTile, oddTile, background));
    }
    MeasureVision(0, boards, tileSide, measure);
    measure.difficulty = std::log(double(gridSize) * gridSize / double(std::max(1, measure.Normal().corePixels)));
    if (wanted(measure.difficulty)) {
        for (std::size_t v = 1; v < kVisions.size(); ++v) {
            MeasureVision(v, boards, tileSide, measure);
        }
    }
    return measure;
}

} // namespace

BoardMeasure MeasureBoard(const RgbaPicture& same, const RgbaPicture& odd, int gridSize, int tileSide,
                          const std::vector<RgbaColor>& boardColours, bool normalVisionOnly) {
    return Measure(same, odd, gridSize, tileSide, boardColours,
                   [normalVisionOnly](double) { return !normalVisionOnly; });
}

BoardMeasure MeasureBoardNear(const RgbaPicture& same, const RgbaPicture& odd, int gridSize, int tileSide,
                              const std::vector<RgbaColor>& boardColours, double target, double window) {
    return Measure(same, odd, gridSize, tileSide, boardColours,
                   [target, window](double difficulty) { return std::abs(difficulty - target) <= window; });
}

} // namespace zelvoria
