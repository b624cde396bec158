#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Render.h"

namespace zelvoria {

// A row of slots filled with animated emoji players or plain pictures, one entry per slot, or,
// with `showGhostImage`, each entry followed by a faint copy in the next slot.
class ImageFilmRulo : public engine::Component {
public:
    // Scene-set.
    std::vector<engine::Ref<engine::GameObject>> imageElementContainers;
    engine::Ref<engine::Image> imageTemplate;      // carries an ImageAnimatedGif for SetGifNames
    engine::Ref<engine::Image> imageGhostTemplate; // the faint copy after each entry
    bool showGhostImage = false;

    // A request that is empty or does not fit the slots is ignored.
    void SetGifNames(const std::vector<std::string>& gifNames);
    void SetSprites(const std::vector<engine::SpritePtr>& sprites);
    // Entries the strip holds: the slots, or half of them with ghost images.
    [[nodiscard]] std::int32_t GetImageElementsSize() const;

private:
    using FillEntry = std::function<void(engine::Image& clone, std::size_t entry)>;
    void Fill(std::size_t entries, const FillEntry& fill);
    void FillSlot(std::size_t slot, const engine::Ref<engine::Image>& imageTemplateToClone, std::size_t entry,
                  const FillEntry& fill);
};

} // namespace zelvoria
