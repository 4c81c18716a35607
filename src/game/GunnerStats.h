#pragma once

#include <cstdint>

namespace Torvane::Game {

// The numbers of the player's record that a game plays by: the equipped gun and the skills. The
// game reads them where it needs them (the chest flag and the damage at every shot), so a record
// that arrives during a game counts from then on.
struct GunnerStats {
    // Shots per second.
    std::int32_t rate = 3;
    // Health a bullet takes from a barrel.
    std::int32_t damage = 1;
    // The equipped gun, from 1.
    std::int32_t equipId = 1;
    // The gun's bullets pierce token barrels.
    bool isChest = false;
    // Level of the fire-rate skill: the difficulty a game starts at.
    std::int32_t rateLevel = 1;

    // From the player's record as the data manager last cached it; before any has arrived, a new
    // player's numbers (the free default gun, first levels).
    static GunnerStats Read();
};

}  // namespace Torvane::Game
