/*
 * Declares one function per group of sprites. Each takes no arguments and returns its specs by
 * value, so the caller owns the list and may move out of it. They must keep one common signature,
 * because the catalogue puts them in a single braced list and calls them in a loop.
 */
#pragma once

#include "tools/artgen/sprites/SpriteSpec.h"

#include <vector>

namespace Torvane::ArtGen {

// The sprites by kind, each kind drawn in the file of its name.
std::vector<SpriteSpec> TokenIconSprites();
std::vector<SpriteSpec> PropIconSprites();
std::vector<SpriteSpec> BarrelSprites();
std::vector<SpriteSpec> GunSprites();
std::vector<SpriteSpec> CharacterSprites();
std::vector<SpriteSpec> BulletSprites();
std::vector<SpriteSpec> EffectSprites();
std::vector<SpriteSpec> InterfaceSprites();
std::vector<SpriteSpec> CardSprites();
std::vector<SpriteSpec> CardPictureSprites();
std::vector<SpriteSpec> AvatarSprites();
std::vector<SpriteSpec> FeatureIconSprites();
std::vector<SpriteSpec> StatIconSprites();
std::vector<SpriteSpec> ChestSprites();
std::vector<SpriteSpec> MinerIconSprites();
std::vector<SpriteSpec> LuckBoxSprites();
std::vector<SpriteSpec> BackgroundSprites();
std::vector<SpriteSpec> ShopSprites();
std::vector<SpriteSpec> WalletSprites();
std::vector<SpriteSpec> TeamSprites();
std::vector<SpriteSpec> ProfileSprites();

}  // namespace Torvane::ArtGen
