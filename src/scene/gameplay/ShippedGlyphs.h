#pragma once
// The emoji the game can make boards of while it is played: every emoji one of the shipped board
// pictures shows plainly (no turn, tint or detail), read back from the resources and given to the
// board painter in the font's frame, so the game needs no font of its own.

#include "scene/boards/BoardDrawer.h"
#include "scene/boards/GlyphSource.h"
#include "scene/boards/Image.h"
#include "scene/content/LevelContent.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace zelvoria {

class ShippedGlyphs final : public boards::GlyphSource {
public:
    ShippedGlyphs(const LevelContent& levels, std::filesystem::path resources);

    // Read from the largest plain picture of the emoji the first time it is asked for; throws
    // std::out_of_range when no picture shows it plainly, std::runtime_error when it cannot be read.
    [[nodiscard]] const boards::Image& Glyph(const std::u32string& emoji) override;

    // Every emoji with a plain picture, in code point order (the same list on every machine); the
    // two pictures of a shipped board of another picture of the family are one family.
    [[nodiscard]] std::vector<boards::DrawableEmoji> Catalogue() const;

private:
    struct Source {
        std::string path; // under the resources folder
        int side = 0;
    };

    std::filesystem::path _resources;
    std::map<std::u32string, Source> _plain;
    std::map<std::u32string, std::u32string> _family; // emoji → its family's first emoji
    std::mutex _mutex;
    std::map<std::u32string, boards::Image> _glyphs; // nodes stay put: references handed out stay valid
};

} // namespace zelvoria
