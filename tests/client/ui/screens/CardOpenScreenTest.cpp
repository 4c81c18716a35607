/*
 * Drives the card reveal in simulated time and checks its pace, its sound, its closing and its
 * turning background. A test opens the screen with a list of card levels, lets time pass with
 * RunSeconds, then reads the level on show, the number of sounds played and the number of closes
 * reported. The close counter runs through a whole test, so a second reveal in the same test adds
 * to it.
 */
#include "engine/ui/Label.h"
#include "src/model/MinerCard.h"
#include "src/ui/frame/ScreenOpener.h"
#include "src/ui/screens/miner/CardOpenScreen.h"
#include "tests/client/ui/screens/MinerScreenTest.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;

constexpr double kFrame = 1.0 / 60;

class CardOpenScreenTest : public Testing::MinerScreenTest {
protected:
    // The fixture holds the close subscription, so it does not depend on the caller keeping the
    // returned screen. A second call replaces the subscription, while closes goes on from its
    // earlier count.
    std::shared_ptr<CardOpenScreen> OpenReveal(const std::vector<int>& levels, bool autoClose) {
        std::vector<Model::MinerCard> cards;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            cards.emplace_back(CardRecord(static_cast<int>(40 + i), 2, levels[i]));
        }
        auto reveal = ScreenOpener::Open<CardOpenScreen>(std::string(CardOpenScreen::kScreenName));
        reveal->InitData(std::move(cards), autoClose);
        closed = reveal->OnCloseScreen.Subscribe([this] { ++closes; });
        return reveal;
    }
    std::string ShownLevel() { return ScreenRoot("CardOpenScreen")->Q("CardPanel")->Q<Label>("cardName")->Text(); }

    Engine::Subscription closed;
    int closes = 0;
};

// Runs one frame at a time: a rise in the count of card sounds marks a reveal, and the level read
// in that same frame tells which card it was.
TEST_F(CardOpenScreenTest, EachCardIsRevealedOnceWithTheCardSoundAtAnEvenPaceAndTheRevealThenClosesItself) {
    OpenReveal({1, 2, 3}, true);
    struct Reveal {
        double at;
        std::string level;
    };
    std::vector<Reveal> reveals;
    double now = 0;
    double closedAt = -1;
    // The limit of 20 seconds ends the loop if the screen stays open. closedAt is then still -1,
    // so the check on the last card's stay fails.
    while (now < 20 && closedAt < 0) {
        const int played = OneShots("card");
        RunSeconds(kFrame);
        now += kFrame;
        if (OneShots("card") > played) {
            reveals.push_back({now, ShownLevel()});
        }
        if (!IsOpen("CardOpenScreen")) {
            closedAt = now;
        }
    }

    ASSERT_EQ(reveals.size(), 3u) << "one reveal, and one card sound, per card";
    EXPECT_EQ(reveals[0].level, "Level 1");
    EXPECT_EQ(reveals[1].level, "Level 2");
    EXPECT_EQ(reveals[2].level, "Level 3");
    // An event is noticed at the end of the frame it falls in, so times are compared with a margin
    // of two frames, about 0.033 s.
    EXPECT_NEAR(reveals[0].at, CardOpenScreen::kStartDelayMs / 1000, 2 * kFrame);
    const double pace = reveals[1].at - reveals[0].at;
    EXPECT_GT(pace, CardOpenScreen::kNextCardMs / 1000) << "each card grows in, stays, and goes before the next";
    EXPECT_NEAR(reveals[2].at - reveals[1].at, pace, 2 * kFrame);
    EXPECT_NEAR(closedAt - reveals[2].at, pace, 2 * kFrame) << "the last card stays as long as the others";
    EXPECT_EQ(closes, 1);
}

TEST_F(CardOpenScreenTest, ARevealThatDoesNotCloseItselfWaitsOnTheLastCardForSkip) {
    const auto reveal = OpenReveal({4}, false);
    RunSeconds(10);
    EXPECT_TRUE(IsOpen("CardOpenScreen"));
    EXPECT_EQ(OneShots("card"), 1);
    EXPECT_TRUE(ScreenRoot("CardOpenScreen")->Q("CardPanel")->ClassListContains("scale-1")) << "the card stays shown";
    EXPECT_EQ(ShownLevel(), "Level 4");

    Tap(*ScreenRoot("CardOpenScreen")->Q("SkipBtn"));
    RunSeconds(kFrame);
    EXPECT_FALSE(IsOpen("CardOpenScreen"));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(OneShots("btn-ok"), 1);
}

TEST_F(CardOpenScreenTest, SkipEndsTheRevealAtOnceAndAnEmptyDrawClosesByItself) {
    OpenReveal({1, 2, 3}, true);
    // One second is enough for the first card's sound but not for the second's, so the skip falls
    // in the middle of the reveal and the count has to stay at 1 through the ten seconds that
    // follow.
    RunSeconds(1);
    Tap(*ScreenRoot("CardOpenScreen")->Q("SkipBtn"));
    RunSeconds(10);
    EXPECT_FALSE(IsOpen("CardOpenScreen"));
    EXPECT_EQ(OneShots("card"), 1) << "no card is revealed after the screen closed";
    EXPECT_EQ(closes, 1);

    // Without cards the screen still opens and has to close between 0.4 and 0.6 seconds later,
    // which brings the shared counter from 1 to 2.
    OpenReveal({}, true);
    RunSeconds(0.4);
    EXPECT_TRUE(IsOpen("CardOpenScreen"));
    RunSeconds(0.2);
    EXPECT_FALSE(IsOpen("CardOpenScreen"));
    EXPECT_EQ(closes, 2);
}

TEST_F(CardOpenScreenTest, TheBackgroundTurnsForAsLongAsTheRevealIsOpen) {
    OpenReveal({1}, false);
    const auto background = ScreenRoot("CardOpenScreen")->Q("OpenBg");
    RunSeconds(0.6);
    EXPECT_TRUE(background->ClassListContains("rotating-360"));
    EXPECT_TRUE(LogContains("Start Bg Animation"));
    std::vector<float> angles;
    // Six angles are taken, at 0, 5, 10, 15, 20 and 25 seconds from here; comparing neighbours
    // shows that the turning never stops in between.
    for (int second = 0; second < 30; second += 5) {
        angles.push_back(background->ResolvedStyle().rotate);
        RunSeconds(5);
    }
    // A turn takes longer than five seconds: every sample differs from the one before.
    for (std::size_t i = 1; i < angles.size(); ++i) {
        EXPECT_NE(angles[i], angles[i - 1]) << "sample " << i;
    }
}

}  // namespace
}  // namespace Torvane::UI
