/*
 * Checks the icon button's heart beat by watching its style class frame by frame on the test loop,
 * and its icon, title and dot as set by view attributes or by default. Beats turns the class
 * changes into a list of timed flips. The timing test measures the gaps between those flips; the
 * other tests only ask whether there were any.
 */
#include "engine/scene/Random.h"
#include "engine/ui/Label.h"
#include "src/ui/custom_controls/FeatureIconButton.h"
#include "tests/client/ui/ClientUiTest.h"

namespace Torvane::UI::CustomControls {
namespace {

using namespace Engine::UI;

class FeatureIconButtonTest : public Testing::ClientUiTest {
protected:
    FeatureIconButtonTest() : page(OpenHomePage()) {}

    // The times at which the icon's heart-beat class came on and went off, over `seconds`.
    std::vector<std::pair<double, bool>> Beats(const Element& icon, double seconds) {
        std::vector<std::pair<double, bool>> beats;
        // Only changes count: an icon that is already grown when the watch starts adds nothing
        // until it shrinks.
        bool grown = icon.ClassListContains(FeatureIconButton::kHeartBeatClass);
        const double start = loop().GetTime().RealTime();
        while (loop().GetTime().RealTime() - start < seconds) {
            loop().RunFrame();
            // The class is read once after each frame, so a flip is noted at the end of the frame
            // in which it happened. That rounding is why the timing checks allow two frames of
            // slack.
            if (icon.ClassListContains(FeatureIconButton::kHeartBeatClass) != grown) {
                grown = !grown;
                beats.emplace_back(loop().GetTime().RealTime() - start, grown);
            }
        }
        return beats;
    }

    std::shared_ptr<TemplateContainer> page;
};

TEST_F(FeatureIconButtonTest, TheIconGrowsHoldsShrinksAndGrowsAgainAtOnce) {
    constexpr double kFrame = 1.0 / 60;
    // Fixed seeds make the random waits repeatable, and three of them try more than one sequence.
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        Engine::Random::Seed(seed);
        auto button = std::make_shared<FeatureIconButton>();
        page->Add(button);
        button->SetupHeartBeat(true);
        const auto beats = Beats(*button->Q("FeatureIcon"), 6);

        // This has to be an ASSERT, since the lines below index into the list. Eight flips also
        // make sure that several full beats are compared.
        ASSERT_GE(beats.size(), 8u) << "seed " << seed;
        EXPECT_GE(beats[0].first, 1.0) << "seed " << seed;
        // The first growth comes 1.0 to 1.2 s after the start; two frames of slack move the upper
        // limit to about 1.233 s.
        EXPECT_LT(beats[0].first, 1.2 + 2 * kFrame) << "seed " << seed;
        // From one change to the next: a grown icon waits for its transition and a hold of 200 to
        // 299 ms; a shrunk one only for its transition.
        double longest = 0;
        double shortest = 10;
        for (std::size_t i = 1; i < beats.size(); ++i) {
            EXPECT_NE(beats[i].second, beats[i - 1].second);
            const double gap = beats[i].first - beats[i - 1].first;
            // The earlier flip tells which state the gap was spent in: true means that the icon
            // had just grown, so this gap includes the hold.
            if (beats[i - 1].second) {
                shortest = std::min(shortest, gap);
            } else {
                longest = std::max(longest, gap);
            }
        }
        // Both kinds of gap contain a transition, so subtracting one from the other leaves the
        // hold, here between about 0.167 and 0.333 s with the slack. Setting the shortest grown
        // gap against the longest shrunk one makes the lower limit hold for every pair.
        EXPECT_GT(shortest - longest, 0.2 - 2 * kFrame) << "seed " << seed;
        EXPECT_LT(shortest - longest, 0.3 + 2 * kFrame) << "seed " << seed;
        button->RemoveFromHierarchy();
    }
}

TEST_F(FeatureIconButtonTest, AButtonWithoutHeartBeatStaysStillAndStoppingEndsTheBeat) {
    auto still = std::make_shared<FeatureIconButton>();
    page->Add(still);
    still->SetupHeartBeat(false);
    EXPECT_TRUE(Beats(*still->Q("FeatureIcon"), 3).empty());

    auto beating = std::make_shared<FeatureIconButton>();
    page->Add(beating);
    beating->SetupHeartBeat(true);
    const auto icon = beating->Q("FeatureIcon");
    // Waits until the icon is grown, so that stopping has to take the class off and not merely
    // refrain from adding it again.
    while (!icon->ClassListContains(FeatureIconButton::kHeartBeatClass)) {
        loop().RunFrame();
    }
    beating->SetupHeartBeat(false);
    // No frame runs between the stop and this check, so SetupHeartBeat(false) itself must remove
    // the class.
    EXPECT_FALSE(icon->ClassListContains(FeatureIconButton::kHeartBeatClass));
    EXPECT_TRUE(Beats(*icon, 3).empty());
}

TEST_F(FeatureIconButtonTest, ViewAttributesSetTheIconTitleAndDot) {
    const auto controls = AddPage("Controls", "Controls");
    const auto feature = controls->Q<FeatureIconButton>("Feature");
    ASSERT_NE(feature, nullptr);
    EXPECT_TRUE(feature->Q("FeatureIcon")->ClassListContains("feature-icon-img-shop"));
    EXPECT_EQ(feature->Q<Label>("FeatureTitle")->Text(), "Shop");
    EXPECT_TRUE(Shown(*feature->Q("NotifyIcon")));
    // The class and text checks above read the element directly, but the sprite comes from the
    // computed style and needs a style pass first.
    ScenePanel().Refresh();
    EXPECT_EQ(feature->Q("FeatureIcon")->GetComputedStyle().backgroundImage.sprite, "feature-shop");

    const auto defaults = controls->Q<FeatureIconButton>("Defaults");
    EXPECT_TRUE(defaults->Q("FeatureIcon")->ClassListContains("feature-icon-img-luck"));
    EXPECT_EQ(defaults->Q<Label>("FeatureTitle")->Text(), "Title");
    EXPECT_FALSE(Shown(*defaults->Q("NotifyIcon")));
    // Two seconds are enough because the first growth comes within about 1.2 s.
    EXPECT_FALSE(Beats(*defaults->Q("FeatureIcon"), 2).empty()) << "the heart beat is on by default";
    defaults->SetNotify(true);
    EXPECT_TRUE(Shown(*defaults->Q("NotifyIcon")));
}

}  // namespace
}  // namespace Torvane::UI::CustomControls
