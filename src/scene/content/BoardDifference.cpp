/*
 * Names what sets the odd picture apart by comparing the two recipes field by field and returning
 * at the first mismatch. The order of the tests is therefore a ranking: a picture both turned and
 * tinted is reported as Turned. DetailDifference is consulted only for a detail of the odd recipe
 * that the same recipe does not hold.
 */
#include "scene/content/BoardDifference.h"

namespace zelvoria {

namespace {

PuzzleDifference DetailDifference(const PictureDetail& detail) {
    switch (detail.kind) {
    case PictureDetailKind::Sticker: return PuzzleDifference::StickerAdded;
    case PictureDetailKind::Erase: return PuzzleDifference::PieceMissing;
    case PictureDetailKind::Shade: return PuzzleDifference::PatchShaded;
    }
    return PuzzleDifference::Unknown;
}

} // namespace

PuzzleDifference DifferenceOf(const PictureRecipe& same, const PictureRecipe& odd) {
    if (odd.emoji != same.emoji) {
        return PuzzleDifference::OtherPicture;
    }
    if (odd.mirror != same.mirror || odd.flip != same.flip) {
        return PuzzleDifference::Mirrored;
    }
    if (odd.rotate != same.rotate) {
        return PuzzleDifference::Turned;
    }
    if (odd.scale != same.scale) {
        return PuzzleDifference::Resized;
    }
    if (odd.details != same.details) {
        // The odd picture's own detail, the one the same picture lacks.
        for (const PictureDetail& detail : odd.details) {
            bool shared = false;
            for (const PictureDetail& other : same.details) {
                shared = shared || other == detail;
            }
            if (!shared) {
                return DetailDifference(detail);
            }
        }
        // Every detail of the odd picture is also in the same one, as when the odd recipe merely
        // has one fewer.
        return PuzzleDifference::Unknown;
    }
    if (odd.hue != same.hue) {
        return PuzzleDifference::Tinted;
    }
    if (odd.lightness != same.lightness) {
        return PuzzleDifference::LighterOrDarker;
    }
    return PuzzleDifference::Unknown;
}

} // namespace zelvoria
