/*
 * Stores a sprite key as the inline background image and reports the resolved picture's dimensions
 * as the intrinsic size, or none without a picture.
 */
#include "engine/ui/Image.h"

namespace Torvane::Engine::UI {

void Image::SetSprite(std::string key) {
    Style().SetBackgroundImage({nullptr, std::move(key)});
    MarkLayoutDirty();
}

std::optional<Size> Image::IntrinsicSize() const {
    const auto& picture = ResolvedStyle().backgroundImage.picture;
    if (!picture) {
        return std::nullopt;
    }
    return Size{static_cast<float>(picture->width), static_cast<float>(picture->height)};
}

}  // namespace Torvane::Engine::UI
