/*
 * Resizes the rectangle to the sprite's width and height, or leaves it alone without a sprite.
 */
#include "engine/Image.h"

#include "engine/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    if (sprite && transform() != nullptr) {
        transform()->SetSize({static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
    }
}

} // namespace engine
