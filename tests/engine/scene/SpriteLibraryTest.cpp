#include "engine/core/Picture.h"
#include "engine/scene/SpriteLibrary.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/TemporaryDirectory.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Torvane::Engine {
namespace {

class SpriteLibraryTest : public Testing::SceneFixture {
protected:
    SpriteLibraryTest() : library(assets.Path()) {
        std::filesystem::create_directories(assets / "sprites" / "icons");
        Write(assets / "sprites" / "icon-token-usdt.png", "PIC 4 2");
        Write(assets / "sprites" / "icons" / "coin.png", "PIC 1 1");
        Write(assets / "sprites" / "broken.png", "not a picture");
        // A valid picture outside the sprites folder, so a key leading here cannot fail merely for
        // want of a file.
        Write(assets / "secret.png", "PIC 9 9");
        // Reads "PIC width height"; anything else is no picture.
        PictureDecoder::Install([this](std::string_view bytes) {
            ++decodes;
            std::istringstream text{std::string(bytes)};
            std::string magic;
            int width = 0;
            int height = 0;
            if (!(text >> magic >> width >> height) || magic != "PIC") {
                throw std::runtime_error("not a PNG");
            }
            return Picture(width, height);
        });
    }
    // The decoder captures this fixture, so it is taken out before the members are destroyed.
    ~SpriteLibraryTest() override { PictureDecoder::Install(nullptr); }

    // The temporary stream closes at the end of the statement, so the bytes are on file before a
    // load reads them.
    static void Write(const std::filesystem::path& file, const std::string& bytes) { std::ofstream(file) << bytes; }

    std::shared_ptr<const Picture> LoadNow(const std::string& key) {
        auto task = SpriteLibrary::Load(key);
        EXPECT_FALSE(task.IsDone());
        loop().RunFrame();
        EXPECT_TRUE(task.IsDone());
        return task.Result();
    }

    Testing::TemporaryDirectory assets;
    // Takes its path from assets, which must therefore be declared first.
    SpriteLibrary library;
    int decodes = 0;
};

TEST_F(SpriteLibraryTest, LoadsAPictureByKeyOnALaterFrameAndSharesItWhileInUse) {
    auto usdt = LoadNow("icon-token-usdt");
    ASSERT_NE(usdt, nullptr);
    EXPECT_EQ(usdt->width, 4);
    EXPECT_EQ(usdt->height, 2);
    EXPECT_EQ(LoadNow("icon-token-usdt"), usdt);
    EXPECT_EQ(decodes, 1);
    ASSERT_NE(LoadNow("icons/coin"), nullptr);

    // Drops the last reference, and the library does not keep the picture alive: the next load
    // decodes again, the third time after the first icon and the coin.
    usdt.reset();
    EXPECT_NE(LoadNow("icon-token-usdt"), nullptr);
    EXPECT_EQ(decodes, 3);
}

TEST_F(SpriteLibraryTest, AMissingUnreadableOrOutsideKeyYieldsNothingAndIsLogged) {
    for (const std::string key :
         {"icon-token-doge", "broken", "../secret", "icons/../../secret", "/etc/passwd", "icon token", ""}) {
        EXPECT_EQ(LoadNow(key), nullptr) << key;
        EXPECT_TRUE(LogContains("missing sprite: " + key)) << key;
    }
    // When decoding throws, the log line also carries the exception's text.
    EXPECT_TRUE(LogContains("missing sprite: broken (not a PNG)"));
}

}  // namespace
}  // namespace Torvane::Engine
