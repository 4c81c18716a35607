#pragma once

#include "engine/ui/Element.h"

#include <optional>
#include <string>

namespace Torvane::Engine::UI {

// An element that shows a picture as its background; an automatic size takes the picture's.
class Image : public Element {
public:
    static constexpr std::string_view kTypeName = "Image";

    Image() : Element(kTypeName) {}

    void SetSprite(std::string key);
    std::optional<Size> IntrinsicSize() const override;
};

}  // namespace Torvane::Engine::UI
