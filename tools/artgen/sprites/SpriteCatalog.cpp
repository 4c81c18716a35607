/*
 * Joins the specs of all the sprite groups into one list, and renders a single spec on a fresh
 * canvas of that spec's size.
 */
#include "tools/artgen/sprites/SpriteCatalog.h"

#include "tools/artgen/sprites/SpriteGroups.h"

namespace Torvane::ArtGen {

std::vector<SpriteSpec> SpriteCatalog::All() {
    std::vector<SpriteSpec> all;
    // The order here is the order of the result, and a group left out never reaches it.
    for (auto group : {TokenIconSprites, PropIconSprites,    BarrelSprites,    GunSprites,    CharacterSprites,
                       BulletSprites,    EffectSprites,      InterfaceSprites, CardSprites,   CardPictureSprites,
                       AvatarSprites,    FeatureIconSprites, StatIconSprites,  ChestSprites,  MinerIconSprites,
                       LuckBoxSprites,   BackgroundSprites,  ShopSprites,      WalletSprites, TeamSprites,
                       ProfileSprites}) {
        for (SpriteSpec& sprite : group()) {
            // The group's list is a temporary, so its specs can be moved out.
            all.push_back(std::move(sprite));
        }
    }
    return all;
}

Engine::Picture SpriteCatalog::Render(const SpriteSpec& sprite) {
    Canvas canvas(sprite.width, sprite.height);
    sprite.draw(canvas);
    return canvas.ToPicture();
}

}  // namespace Torvane::ArtGen
