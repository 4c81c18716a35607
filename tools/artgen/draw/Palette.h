/*
 * Opaque colours made by Hex, to be used by name in fills and gradients. From gold to wood, each
 * family has a light, a middle and a dark tone, so a gradient can stay within one hue. Changing a
 * value recolours whatever is drawn with it.
 */
#pragma once

#include "tools/artgen/draw/Colors.h"

namespace Torvane::ArtGen::Palette {

// The one set of colours every sprite picks from, so the game reads as one piece.
constexpr Color kInk = Hex(0x1d1233);  // outlines and shadows
// Highlights get their transparency from the opacity of the fill, not from this constant.
constexpr Color kWhite = Hex(0xffffff);
constexpr Color kCream = Hex(0xfff6dc);

// Coin passes through all three tones, while GoldStar blends straight from light to dark.
constexpr Color kGoldLight = Hex(0xffe45c);
constexpr Color kGold = Hex(0xffb400);
constexpr Color kGoldDark = Hex(0xd97a00);

constexpr Color kRedLight = Hex(0xff7a6b);
constexpr Color kRed = Hex(0xf0313f);
constexpr Color kRedDark = Hex(0xa8143a);

constexpr Color kOrangeLight = Hex(0xffb35c);
constexpr Color kOrange = Hex(0xff7a1a);
constexpr Color kOrangeDark = Hex(0xc94a00);

constexpr Color kGreenLight = Hex(0x8dff6a);
constexpr Color kGreen = Hex(0x2ed158);
constexpr Color kGreenDark = Hex(0x12894a);

constexpr Color kTealLight = Hex(0x6dffd8);
constexpr Color kTeal = Hex(0x1cc7a3);
constexpr Color kTealDark = Hex(0x0a7f74);

constexpr Color kCyanLight = Hex(0x9ef3ff);
constexpr Color kCyan = Hex(0x2cc8ff);
constexpr Color kCyanDark = Hex(0x0a78d6);

constexpr Color kBlueLight = Hex(0x7fb2ff);
constexpr Color kBlue = Hex(0x3a6dff);
constexpr Color kBlueDark = Hex(0x2039b8);

constexpr Color kPurpleLight = Hex(0xd49bff);
constexpr Color kPurple = Hex(0x9a45ff);
constexpr Color kPurpleDark = Hex(0x5a1fb8);

constexpr Color kPinkLight = Hex(0xff9fd8);
constexpr Color kPink = Hex(0xff4fb0);
constexpr Color kPinkDark = Hex(0xc01f7a);

constexpr Color kGreyLight = Hex(0xe4e6f0);
constexpr Color kGrey = Hex(0xa3a8bd);
constexpr Color kGreyDark = Hex(0x636a85);

// The bomb's cap and the pickaxe's head run from the light tone to the dark one.
constexpr Color kSteelLight = Hex(0xdfe8f5);
constexpr Color kSteel = Hex(0x8d9bb5);
constexpr Color kSteelDark = Hex(0x4b5672);

constexpr Color kWoodLight = Hex(0xe0a062);
constexpr Color kWood = Hex(0xb56c32);
constexpr Color kWoodDark = Hex(0x7a3f1c);

constexpr Color kSkin = Hex(0xffc896);
constexpr Color kSkinShade = Hex(0xe89a6a);

// Here the top is the darker end.
constexpr Color kNightTop = Hex(0x2a1160);
constexpr Color kNightBottom = Hex(0x6b2fc9);

}  // namespace Torvane::ArtGen::Palette
