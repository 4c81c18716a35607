/*
 * Plays barrels and flying coins in a running game scene and checks what a player would see and
 * hear: health, sounds, effects, texts, icons and movement. The fixture starts a game and empties
 * the lane, after which each test places its own barrels or coins and advances the loop by frames
 * or seconds. Results are read from the objects themselves, from the rewards they announce, and
 * from running counts of sounds and created objects. Since those counts cover the whole scene, a
 * test takes a starting value or a fresh SeenObjects before it acts. Expected times and positions
 * assume sixty frames per second.
 */
#include "engine/scene/Animator.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextLabel.h"
#include "src/game/Bullet.h"
#include "src/game/FlyCoin.h"
#include "src/game/scene/GameTemplates.h"
#include "tests/client/game/GameTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Torvane::Game {
namespace {

using Model::PropType;
using Testing::GameTest;
using Testing::SeenObjects;

// The parameters are set before the game starts, because the start is what uses them. The lane is
// cleared afterwards, so barrels already spawned cannot mix with the ones a test places.
class BarrelTest : public GameTest {
protected:
    BarrelTest() {
        UseGameParam(OnlyTheFirstBarrel());
        StartGame();
        ClearLane();
    }

    // Returns a reference into the barrel's child object, valid while that object exists. The
    // barrel must have the label child with its text component.
    static const Engine::TextLabel& HealthLabel(const Barrel& barrel) {
        return *barrel.GetGameObject().GetChild(Barrel::kHealthLabelChild).GetComponent<Engine::TextLabel>();
    }
};

TEST_F(BarrelTest, BulletsWearDownItsHealthAndATokenBarrelTakesDamageOnlyFromPiercingOnes) {
    struct Case {
        const char* what;
        Model::BarrelReward reward;
        std::int32_t health;
        std::int32_t damage;
        bool canPenetrate;
        // Health is not held at zero: 3 less two hits of 2 ends at -1, and the barrel breaks at
        // zero or below.
        std::int32_t healthLeft;
        int hitsTaken;  // hits that dealt damage: one hit sound each
        bool broken;
        // Six ignored bullets at 0, 0.25 and so on up to 1.25 seconds give two texts: one with the
        // first bullet and one with the fifth, a second later.
        std::size_t switchWeaponTexts;
    };
    // Six bullets a quarter of a second apart; a broken barrel takes no more of them.
    const std::vector<Case> cases{
        {"coin barrel to exactly 0", CoinReward(10), 4, 2, false, 0, 2, true, 0},
        {"coin barrel past 0", CoinReward(10), 3, 2, false, -1, 2, true, 0},
        {"token barrel, plain bullets", TokenReward("usdt", 0.5f), 3, 2, false, 3, 0, false, 2},
        {"token barrel, piercing bullets", TokenReward("usdt", 0.5f), 3, 2, true, -1, 2, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh barrel for each case, so health and the animator's play count start anew.
        const auto barrel = PlaceBarrel(c.reward, 60, c.health);
        const auto animator = barrel->GetGameObject().GetComponent<Engine::Animator>();
        int payouts = 0;
        const auto paid = barrel->OnReward.Subscribe(
            [&](std::int32_t, const std::string&, float, PropType, std::int64_t) { ++payouts; });
        // Both watchers are set up before the first shot, so their counts hold what appears during
        // this case.
        SeenObjects texts(loop(), scenes, std::string(GameTemplates::kFloatingText));
        SeenObjects effects(loop(), scenes, std::string(GameTemplates::kHitEffect));
        // Sound counts run on through the whole test, so later checks use the difference from
        // these starting values.
        const int hitSounds = OneShots("barrel-hit");
        const int breakSounds = OneShots("barrel-broken");

        int bulletsFired = 0;
        for (int i = 0; i < 6; ++i) {
            // Counts just the bullets that could meet the barrel: two in the cases where it
            // breaks, all six for the plain bullets. The checks on animation and effects use this
            // number.
            if (!barrel->IsBroken()) {
                FireAt(*barrel, c.damage, c.canPenetrate);
                ++bulletsFired;
            }
            // This pause also lets the bullet land, so the next IsBroken() check already knows its
            // result.
            loop().RunFrames(15);
        }
        RunSeconds(1);  // the last effects and texts run out

        EXPECT_EQ(barrel->Health(), c.healthLeft);
        EXPECT_EQ(barrel->IsBroken(), c.broken);
        // A barrel pays once when it breaks, not once per hit; an unbroken one pays nothing.
        EXPECT_EQ(payouts, c.broken ? 1 : 0);
        EXPECT_EQ(OneShots("barrel-hit") - hitSounds, c.hitsTaken);
        EXPECT_EQ(OneShots("barrel-broken") - breakSounds, c.broken ? 1 : 0);
        // Every bullet that met the barrel played "hit", showed its effect and is gone; so are the
        // effects.
        EXPECT_EQ(animator->PlayCount(), bulletsFired);
        EXPECT_EQ(animator->CurrentState(), Barrel::kHitState);
        EXPECT_EQ(effects.Count(), static_cast<std::size_t>(bulletsFired));
        EXPECT_EQ(effects.GoneCount(), effects.Count());
        // Bullets of the player's own gun may still be in flight, so the search looks only at
        // those with the x at which the barrel stands.
        const auto bullets = scene().FindObjectsWithTag(Bullet::kTag);
        EXPECT_TRUE(std::none_of(bullets.begin(), bullets.end(),
                                 [](const auto& bullet) { return bullet->GetTransform().Position().x == kAsideX; }));
        // At most one "Switch Weapon" a second of game time, however many bullets it ignores.
        EXPECT_EQ(texts.Count(), c.switchWeaponTexts);
        // The token barrel of the third case is still whole and has to go before the next barrel
        // is placed.
        ClearLane();
    }
}

TEST_F(BarrelTest, ItRollsItsSpeedEverySecondShowingItsHealthAndLeavesPastThePlayerWithoutPaying) {
    const auto barrel = PlaceBarrel(CoinReward(10), 90, 7);
    int payouts = 0;
    const auto paid =
        barrel->OnReward.Subscribe([&](std::int32_t, const std::string&, float, PropType, std::int64_t) { ++payouts; });
    const float speed = barrel->Speed();
    // The body is a child of its own, so its turning can be read apart from the barrel's movement.
    const Engine::Transform& body = barrel->GetGameObject().GetChild(Barrel::kBodyChild).GetTransform();

    RunSeconds(5);
    // Speed is in units per second along z, towards the player; x must not change on the way.
    EXPECT_NEAR(barrel->GetTransform().Position().z, 90 - 5 * speed, 1e-3f);
    EXPECT_FLOAT_EQ(barrel->GetTransform().Position().x, kAsideX);
    EXPECT_EQ(HealthLabel(*barrel).text, "7");
    // The body turns 100 degrees per unit rolled, backwards about its own z axis.
    const float turned = std::fmod(100 * 5 * speed, 360.0f);
    // With a speed of 12, five seconds turn the body 6000 degrees, which leaves 240 after full
    // turns. As it turns backwards, the angle reads 360 - 240 = 120.
    EXPECT_NEAR(body.LocalEulerAngles().z, 360 - turned, 0.05f);

    // Below z −10 it is removed, paying nothing.
    RunSeconds((90 + 10) / speed - 5 - 0.05);
    // The wait above ends 0.05 seconds before the barrel reaches z -10, counting the five seconds
    // already run. At a speed of 12 that is 100 / 12 - 5 - 0.05, about 3.28 seconds. The next 0.1
    // seconds carry it past the edge.
    EXPECT_FALSE(barrel->GetGameObject().IsDestroyed());
    RunSeconds(0.1);
    EXPECT_TRUE(barrel->GetGameObject().IsDestroyed());
    EXPECT_EQ(payouts, 0);
    EXPECT_EQ(controller().Coin(), 0);
}

TEST_F(BarrelTest, ATokenOrPropBarrelShowsItsIconAndAMissingPictureLeavesThePanelEmpty) {
    struct Case {
        Model::BarrelReward reward;
        std::string icon;
    };
    // A token icon is named after its symbol and a prop icon after the number of its type, so the
    // names fix Bomb as 3 and Scatter as 2. A coin barrel asks for no icon.
    const std::vector<Case> cases{{TokenReward("usdt", 1), "icon-token-usdt"},
                                  {PropReward(PropType::Bomb), "icon-prop-3"},
                                  {PropReward(PropType::Scatter), "icon-prop-2"},
                                  {CoinReward(5), ""}};
    for (const Case& c : cases) {
        const auto barrel = PlaceBarrel(c.reward, 150);
        loop().RunFrames(2);
        const auto panel =
            barrel->GetGameObject().GetChild(Barrel::kIconPanelChild).GetComponent<Engine::SpriteRenderer>();
        // The key stays set although no picture was found for it; the missing picture shows in the
        // null pointer and in the log.
        EXPECT_EQ(panel->spriteKey, c.icon);
        EXPECT_EQ(panel->picture, nullptr);
        if (!c.icon.empty()) {
            EXPECT_TRUE(LogContains("missing sprite: " + c.icon));
        }
    }
}

TEST_F(BarrelTest, AFlyCoinBurstsAroundTheMiddleAndFliesToItsTotalOnTheScreen) {
    // The target is where the coin ends its flight, in screen pixels. Coins go to half the width
    // and nine tenths of the height (540, 1728), usdt and wbtc to a quarter and 85 percent (270,
    // 1632). An unknown symbol gets the origin and a substitute icon.
    struct Case {
        std::string symbol;
        Engine::Vector3 target;
        std::string sprite;
    };
    // Screen of 1080 × 1920; y up from the bottom.
    const std::vector<Case> cases{{"coin", {540, 1728, 0}, "coin-fly"},
                                  {"usdt", {270, 1632, 0}, "icon-token-usdt"},
                                  {"wbtc", {270, 1632, 0}, "icon-token-wbtc"},
                                  {"doge", {0, 0, 0}, "icon-token-unknown"}};
    const auto canvas = scene().Find(GameController::kCanvasName);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        const auto object = scenes.Instantiate(GameTemplates::kFlyCoin, canvas.get());
        const auto coin = object->GetComponent<FlyCoin>();
        coin->InitFlyCoin(c.symbol);
        const Engine::Transform& transform = object->GetTransform();
        // The start is the middle of the width and 40 percent of the height: 0.4 × 1920 = 768.
        EXPECT_EQ(transform.Position(), (Engine::Vector3{540, 768, 0}));
        const float degrees = transform.EulerAngles().z;
        // The starting rotation varies but is a whole number of degrees; the tolerance covers the
        // conversion to angles and back.
        EXPECT_NEAR(degrees, std::round(degrees), 0.01f);
        EXPECT_EQ(coin->TargetPosition(), c.target);
        EXPECT_EQ(object->GetComponent<Engine::SpriteRenderer>()->spriteKey, c.sprite);

        RunSeconds(FlyCoin::kBurstSeconds);
        const Engine::Vector3 burst = transform.Position();
        // The burst position is random, so only its range is checked: 540 ± 360 across, a third of
        // the width each way, and 960 ± 96 up, a twentieth of the height each way.
        EXPECT_GE(burst.x, 180);
        EXPECT_LE(burst.x, 900);
        EXPECT_GE(burst.y, 864);
        EXPECT_LE(burst.y, 1056);

        RunSeconds(FlyCoin::kFlightSeconds - 1.0 / 60);
        // One frame before the flight ends the coin must still exist, already smaller than its
        // full size. Two more frames take it past the end.
        EXPECT_FALSE(object->IsDestroyed());
        EXPECT_LT(transform.LocalScale().x, 1);
        loop().RunFrames(2);
        EXPECT_TRUE(object->IsDestroyed());
        // An exact comparison: the coin has to finish on the target itself, not merely close to
        // it.
        EXPECT_EQ(transform.Position(), c.target);
    }
}

}  // namespace
}  // namespace Torvane::Game
