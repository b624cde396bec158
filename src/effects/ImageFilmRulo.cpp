/*
 * Clones a template into each slot and lets a callback give the clone its content, so animations
 * and plain pictures share one layout path. With ghosts, entry n takes slots 2n and 2n + 1.
 */
#include "effects/ImageFilmRulo.h"

#include "effects/ImageAnimatedGif.h"

namespace zelvoria {

std::int32_t ImageFilmRulo::GetImageElementsSize() const {
    // Halving rounds down: seven slots hold three entries with ghosts, and the last slot stays
    // unused.
    const auto slots = static_cast<std::int32_t>(imageElementContainers.size());
    return showGhostImage ? slots / 2 : slots;
}

void ImageFilmRulo::SetGifNames(const std::vector<std::string>& gifNames) {
    Fill(gifNames.size(), [&gifNames](engine::Image& clone, std::size_t entry) {
        if (auto* player = clone.GetComponent<ImageAnimatedGif>()) {
            player->Init(gifNames[entry], false);
        }
    });
}

void ImageFilmRulo::SetSprites(const std::vector<engine::SpritePtr>& sprites) {
    Fill(sprites.size(), [&sprites](engine::Image& clone, std::size_t entry) { clone.sprite = sprites[entry]; });
}

void ImageFilmRulo::Fill(std::size_t entries, const FillEntry& fill) {
    // This check keeps the unchecked slot indexing in `FillSlot` within bounds.
    if (entries == 0 || entries > static_cast<std::size_t>(GetImageElementsSize())) {
        return;
    }
    for (std::size_t entry = 0; entry < entries; ++entry) {
        const std::size_t slot = showGhostImage ? 2 * entry : entry;
        FillSlot(slot, imageTemplate, entry, fill);
        if (showGhostImage) {
            FillSlot(slot + 1, imageGhostTemplate, entry, fill);
        }
    }
}

void ImageFilmRulo::FillSlot(std::size_t slot, const engine::Ref<engine::Image>& imageTemplateToClone,
                             std::size_t entry, const FillEntry& fill) {
    // An empty slot reference or template skips only this slot; later entries keep their places.
    engine::GameObject* container = imageElementContainers[slot].get();
    if (container == nullptr || !imageTemplateToClone) {
        return;
    }
    container->SetActive(true);
    engine::Image* clone = engine::Instantiate(imageTemplateToClone.get(), container);
    if (clone == nullptr) {
        return;
    }
    // Activated before `fill` because `ImageAnimatedGif::Init` requests frames at once only for a
    // shown player.
    clone->gameObject()->SetActive(true);
    fill(*clone, entry);
}

} // namespace zelvoria
