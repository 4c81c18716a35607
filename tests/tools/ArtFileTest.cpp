/*
 * Holds the committed pictures and sounds to the generator that makes them. One parameterised test
 * regenerates each file and compares it with the repository's copy; the others check that the
 * generated folders hold nothing else, that the sprite and sound catalogues have exactly the
 * expected entries, and that the lane picture tiles. A new sprite or sound therefore needs an
 * entry in the expected lists here as well as in its catalogue.
 */
#include "tools/artgen/ArtFile.h"

#include "engine/core/FileBytes.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "tests/support/TemporaryDirectory.h"
#include "tools/artgen/sounds/SoundCatalog.h"
#include "tools/artgen/sprites/SpriteCatalog.h"

#include <gtest/gtest.h>

#include <set>

namespace Torvane::ArtGen {
namespace {

const std::filesystem::path kAssets = TORVANE_ASSETS_DIR;

class CommittedArtTest : public testing::TestWithParam<ArtFile> {};

}  // namespace

// Test names and failures show the file, not the parameter's bytes.
void PrintTo(const ArtFile& file, std::ostream* out) { *out << file.path; }

namespace {

// No binary without its source: regenerating each file gives the one in the repository.
TEST_P(CommittedArtTest, IsWhatTheGeneratorWrites) {
    const ArtFile& file = GetParam();
    const Testing::TemporaryDirectory directory;
    // Written into a fresh temporary directory, so the committed files are not touched by the
    // test.
    file.WriteInto(directory.Path());
    // Stops here when the file is absent, before its bytes are read below.
    ASSERT_TRUE(std::filesystem::exists(kAssets / file.path))
        << file.path << " is not committed; run scripts/make-art and commit the result";

    const std::string generated = Engine::ReadFileBytes(directory / file.path).value();
    const std::string committed = Engine::ReadFileBytes(kAssets / file.path).value();
    if (generated == committed) {
        return;
    }
    // The allowance for different bytes holds for PNG alone; every other kind of file must match
    // byte for byte.
    ASSERT_EQ(file.path.extension(), ".png") << file.path << " differs from what the generator writes";
    // Another build of the PNG encoder may pack the same pixels differently; the pixels must agree.
    const Engine::Picture want = Engine::Sdl::DecodePicture(generated);
    const Engine::Picture have = Engine::Sdl::DecodePicture(committed);
    // The sizes are compared first because equal pixel bytes do not prove equal pictures: 2 by 8
    // and 4 by 4 both have 16 pixels.
    ASSERT_EQ(have.width, want.width) << file.path;
    ASSERT_EQ(have.height, want.height) << file.path;
    EXPECT_TRUE(have.rgba == want.rgba) << file.path << ": the pixels differ from what the generator draws";
}

INSTANTIATE_TEST_SUITE_P(Assets, CommittedArtTest, testing::ValuesIn(ArtFile::All()), [](const auto& info) {
    // Test names may hold only letters, digits and underscores, so "bg-game-lane.png" becomes
    // "bg_game_lane_png". Keeping the extension separates files that share a stem.
    std::string name = info.param.path.stem().string() + "_" + info.param.path.extension().string().substr(1);
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

TEST(ArtFileTest, GeneratedFoldersHoldNothingElse) {
    std::set<std::filesystem::path> generated;
    for (const ArtFile& file : ArtFile::All()) {
        // insert reports false for a path already in the set, which is how two sources for one
        // file are found.
        EXPECT_TRUE(generated.insert(file.path).second) << file.path << " is made twice";
    }
    for (const std::filesystem::path& folder : ArtFile::Folders()) {
        for (const auto& entry : std::filesystem::directory_iterator(kAssets / folder)) {
            // Made relative to the assets folder, the form in which ArtFile gives its paths;
            // otherwise no entry would be found in the set.
            const std::filesystem::path relative = std::filesystem::relative(entry.path(), kAssets);
            EXPECT_TRUE(generated.contains(relative)) << relative << " has no source in tools/artgen";
        }
    }
}

TEST(ArtFileTest, EverySpriteTheGameLoadsIsThereAtItsSize) {
    // Maps each key to its width and height, so the expected list can be checked in any order.
    std::map<std::string, std::pair<int, int>> sizes;
    for (const SpriteSpec& sprite : SpriteCatalog::All()) {
        sizes[sprite.key] = {sprite.width, sprite.height};
    }
    const std::pair<int, int> icon{128, 128};
    const std::pair<int, int> big{256, 256};
    const std::pair<int, int> screen{1080, 1920};
    std::vector<std::pair<std::string, std::pair<int, int>>> expected = {
        {"icon-token-unknown", icon},
        {"icon-prop-1", icon},
        {"icon-prop-2", icon},
        {"icon-prop-3", icon},
        {"barrel-coin", big},
        {"barrel-prop", big},
        {"barrel-token", big},
        {"character", big},
        {"smoke", icon},
        {"hit-spark", icon},
        {"coin-fly", icon},
        {"tutorial-arrow", big},
        {"chest-closed", big},
        {"chest-open", big},
        {"icon-energy", icon},
        {"icon-damage", icon},
        {"icon-rate", icon},
        {"icon-star", icon},
        {"icon-tokens", icon},
        {"icon-member", icon},
        {"bg-login", screen},
        {"bg-home", screen},
        {"bg-game-lane", screen},
        {"bg-screen", screen},
        {"icon-back", icon},
        {"icon-clock", icon},
        {"icon-check", icon},
        {"icon-rank", big},
        {"icon-synthesis", big},
        {"bg-wallet", screen},
        {"icon-withdraw-log", icon},
        {"icon-copy", icon},
        {"icon-chain", icon},
        {"icon-dropdown", icon},
        {"gift-closed", {192, 192}},
        {"gift-open", {192, 192}},
        {"icon-share", icon},
        {"invite-banner", {984, 300}},
        {"button-primary", {512, 160}},
        {"button-secondary", {512, 160}},
        {"panel", {720, 960}},
        {"frame", {512, 512}},
        {"card-empty", {384, 512}},
        {"icon-add", icon},
        {"reveal-rays", {1024, 1024}},
        {"synthesis-circle", {960, 960}},
        {"bg-shop", screen},
        {"shop-gun-stage", big},
        {"badge-in-use", icon},
        {"icon-gun-clock", icon},
        {"icon-hourglass", icon},
        {"icon-sound", icon},
        {"icon-policy", icon},
        {"icon-logout", icon},
        {"icon-exchange", icon},
        {"switch-on", {192, 96}},
        {"switch-off", {192, 96}},
    };
    for (const char* token : {"coin", "diamond", "ticket", "usdt", "weth", "wbtc", "matic"}) {
        expected.push_back({std::string("icon-token-") + token, icon});
    }
    for (const char* feature : {"luck", "shop", "invite", "mining", "task", "mission", "wallet", "mine"}) {
        expected.push_back({std::string("feature-") + feature, big});
    }
    // One loop serves three ranges: avatars run to 8, the four pictures of a gun to 6 and card
    // frames to 3. That adds 8 + 24 + 3 = 35 entries.
    for (int id = 1; id <= 8; ++id) {
        const std::string n = std::to_string(id);
        expected.push_back({"avatar-" + n, big});
        if (id <= 6) {
            expected.insert(
                expected.end(),
                {{"gun-" + n, big}, {"icon-gun-" + n, big}, {"bullet-" + n, icon}, {"card-picture-" + n, big}});
        }
        if (id <= 3) {
            expected.push_back({"card-frame-" + n, {384, 512}});
        }
    }
    for (const auto& [key, size] : expected) {
        // Must stop the test on a missing key: `sizes[key]` below would add it with size 0 by 0
        // and so spoil the count at the end.
        ASSERT_TRUE(sizes.contains(key)) << "no sprite " << key;
        EXPECT_EQ(sizes[key], size) << key;
    }
    // Every expected key has been found by now, so a larger catalogue means a sprite missing from
    // the list above. A key listed twice above would upset this count too.
    EXPECT_EQ(sizes.size(), expected.size()) << "a sprite that nothing expects";
}

TEST(ArtFileTest, EffectsAreShortAndMusicLoopsForHalfAMinute) {
    std::set<std::string> keys;
    for (const SoundSpec& spec : SoundCatalog::All()) {
        keys.insert(spec.key);
        // The sound is synthesised here from its source, so the limits apply to what the generator
        // makes now, not to the committed file.
        const Sound sound = spec.make();
        // Looping music must last 20 to 40 seconds; anything else counts as an effect and may last
        // 1.5 at most.
        if (spec.loops) {
            EXPECT_GE(sound.Seconds(), 20) << spec.key;
            EXPECT_LE(sound.Seconds(), 40) << spec.key;
        } else {
            EXPECT_LE(sound.Seconds(), 1.5) << spec.key;
            // A sound that starts or ends away from silence clicks.
            EXPECT_EQ(sound.samples.front(), 0) << spec.key;
            EXPECT_NEAR(sound.samples.back(), 0, 0.01f) << spec.key;
        }
    }
    // Comparing whole sets catches a missing sound as well as one that nothing expects.
    EXPECT_EQ(keys, (std::set<std::string>{"btn-ok", "icon", "play", "chest", "card", "coin", "shot", "dead",
                                           "barrel-hit", "barrel-broken", "home-bg", "game-bg"}));
}

// The lane is repeated down the screen and across: its edges must meet like any two columns.
TEST(ArtFileTest, TheLaneTilesWithoutASeam) {
    const Engine::Picture lane =
        Engine::Sdl::DecodePicture(Engine::ReadFileBytes(kAssets / "sprites" / "bg-game-lane.png").value());
    // Adds up how far two pixels differ in their first three channels, leaving out the fourth:
    // (10, 20, 30) against (12, 19, 30) gives 2 + 1 + 0 = 3.
    const auto difference = [&](int x0, int y0, int x1, int y1) {
        int sum = 0;
        for (int c = 0; c < 3; ++c) {
            sum += std::abs(lane.Pixel(x0, y0)[c] - lane.Pixel(x1, y1)[c]);
        }
        return sum;
    };
    double seamAcross = 0;
    double inside = 0;
    for (int y = 0; y < lane.height; ++y) {
        // The last column against the first, which become neighbours when the picture is repeated
        // across.
        seamAcross += difference(lane.width - 1, y, 0, y);
        // Two pairs of neighbouring columns show how much the picture varies anyway, one pair at
        // the middle and one at column 100.
        inside += difference(lane.width / 2, y, lane.width / 2 + 1, y) + difference(100, y, 101, y);
    }
    // Both sides are means for one pair of pixels; the inside sum took two pairs a row, hence the
    // 2.0. The seam may exceed the inside by 2: a mean of 5 inside allows 7 at the seam.
    EXPECT_LE(seamAcross / lane.height, inside / (2.0 * lane.height) + 2);
    double seamDown = 0;
    double insideDown = 0;
    for (int x = 0; x < lane.width; ++x) {
        seamDown += difference(x, lane.height - 1, x, 0);
        // One pair of rows a little below the middle is the measure here, so the sum is divided by
        // the width alone.
        insideDown += difference(x, lane.height / 2 + 37, x, lane.height / 2 + 38);
    }
    EXPECT_LE(seamDown / lane.width, insideDown / lane.width + 2);
}

}  // namespace
}  // namespace Torvane::ArtGen
