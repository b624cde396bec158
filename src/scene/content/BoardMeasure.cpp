#include "scene/content/BoardMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace zelvoria {

namespace {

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
    const double fx = x - 0.5, fy = y - 0.5;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const double tx = fx - x0, ty = fy - y0;
    std::array<double, 4> sum{};
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            const int px = x0 + i, py = y0 + j;
            if (px < 0 || py < 0 || px >= picture.Width() || py >= picture.Height()) {
                continue;
            }
            const double w = (i == 0 ? 1.0 - tx : tx) * (j == 0 ? 1.0 - ty : ty);
            const RgbaColor& p = picture.At(px, py);
            for (std::size_t c = 0; c < 3; ++c) {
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

bool Covers(const RgbaColor& pixel) { return pixel[3] >= 0.5f; }

// The screen holds 8 bits a channel, so that is what the player's eye gets.
using ScreenColour = std::array<std::uint8_t, 3>;

ScreenColour OnScreen(const RgbaColor& pixel, const RgbaColor& background) {
    const Srgb over = Over(pixel, background);
    return {std::uint8_t(std::lround(std::clamp(over[0], 0.0, 1.0) * 255.0)),
            std::uint8_t(std::lround(std::clamp(over[1], 0.0, 1.0) * 255.0)),
            std::uint8_t(std::lround(std::clamp(over[2], 0.0, 1.0) * 255.0))};
}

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

} // namespace

RgbaPicture ScaledPicture(const RgbaPicture& picture, int side) {
    RgbaPicture scaled(side, side);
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
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const RgbaColor& a = first.At(x, y);
            const RgbaColor& b = second.At(x, y);
            if (!Covers(a) && !Covers(b)) {
                continue;
            }
            ++covered;
            const ScreenColour sa = OnScreen(a, background), sb = OnScreen(b, background);
            if (sa != sb && Ciede2000(SeenLab(sa, Vision::Normal), SeenLab(sb, Vision::Normal)) > kVisibleDifference) {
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

BoardMeasure MeasureBoard(const RgbaPicture& same, const RgbaPicture& odd, int gridSize, int tileSide,
                          const std::vector<RgbaColor>& boardColours, bool normalVisionOnly) {
    BoardMeasure measure;
    measure.tileSide = tileSide;
    const RgbaPicture sameTile = ScaledPicture(same, tileSide);
    const RgbaPicture oddTile = ScaledPicture(odd, tileSide);
    const double tilePixels = double(tileSide) * tileSide;
    const std::size_t visions = normalVisionOnly ? 1 : kVisions.size();
    bool first = true;
    const std::size_t tileArea = std::size_t(tileSide) * std::size_t(tileSide);
    std::array<std::vector<float>, 4> differences;
    for (const RgbaColor& background : boardColours) {
        std::array<Sums, 4> sums{};
        for (std::size_t v = 0; v < visions; ++v) {
            differences[v].assign(tileArea, 0.0f);
        }
        long long covered = 0, faint = 0;
        for (int y = 0; y < tileSide; ++y) {
            for (int x = 0; x < tileSide; ++x) {
                const RgbaColor& a = sameTile.At(x, y);
                const RgbaColor& b = oddTile.At(x, y);
                const bool inked = Covers(a) || Covers(b);
                covered += inked ? 1 : 0;
                const ScreenColour sa = OnScreen(a, background), sb = OnScreen(b, background);
                if (sa == sb) {
                    continue;
                }
                for (std::size_t v = 0; v < visions; ++v) {
                    const Lab la = SeenLab(sa, kVisions[v]), lb = SeenLab(sb, kVisions[v]);
                    const double difference = Ciede2000(la, lb);
                    differences[v][std::size_t(y) * std::size_t(tileSide) + std::size_t(x)] = float(difference);
                    if (v == 0 && difference >= kFaintDifference && inked) {
                        ++faint;
                    }
                    if (difference > kVisibleDifference) {
                        Sums& s = sums[v];
                        ++s.visible;
                        s.difference += difference;
                        s.lightness += std::abs(la.L - lb.L);
                    }
                }
            }
        }
        for (std::size_t v = 0; v < visions; ++v) {
            const Sums& s = sums[v];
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
            const Region core = LargestCore(differences[v], tileSide);
            if (first || core.pixels < before.corePixels) {
                kept.corePixels = core.pixels;
                kept.coreShare = double(core.pixels) / tilePixels;
                kept.coreDifference = core.meanDifference;
            } else {
                kept.corePixels = before.corePixels;
                kept.coreShare = before.coreShare;
                kept.coreDifference = before.coreDifference;
            }
        }
        const double faintShare = covered == 0 ? 0.0 : double(faint) / double(covered);
        measure.faintShare = first ? faintShare : std::min(measure.faintShare, faintShare);
        first = false;
    }
    measure.difficulty = std::log(double(gridSize) * gridSize / double(std::max(1, measure.Normal().corePixels)));
    return measure;
}

} // namespace zelvoria
