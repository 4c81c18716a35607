/*
 * Tests clip loading and sound sources against a backend that records sounds instead of playing
 * them. The fixture writes tiny sound files into a temporary folder and gives the backend to
 * Audio, keeping a raw pointer to it. Tests act on the AudioSource and then read the started
 * sounds and the looping voice from the backend.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/AudioSource.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/TemporaryDirectory.h"

#include <fstream>
#include <stdexcept>

namespace Torvane::Engine {
namespace {

using Played = NullAudioBackend::PlayedSound;
using Voice = NullAudioBackend::Voice;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Optional;

// Records like the null backend, but refuses files that are no sound.
class PickyBackend : public NullAudioBackend {
public:
    // The exception text ends up in brackets in the log line about the missing sound, and the load
    // yields null.
    void Prepare(const AudioClip& clip) override {
        if (!clip.Bytes().starts_with("RIFF")) {
            throw std::runtime_error("not a WAV file");
        }
    }
};

class AudioTest : public Testing::SceneFixture {
protected:
    AudioTest() {
        std::filesystem::create_directories(assets / "sounds");
        for (const char* key : {"coin", "game-bg", "btn-ok"}) {
            // PickyBackend looks at the leading RIFF alone, so the rest is filler.
            std::ofstream(assets / "sounds" / (std::string(key) + ".wav")) << "RIFF....WAVE";
        }
        std::ofstream(assets / "sounds" / "broken.wav") << "MP3?";
        auto picky = std::make_unique<PickyBackend>();
        // Taken before the move, which leaves picky null.
        backend = picky.get();
        audio = std::make_unique<Audio>(assets.Path(), std::move(picky));
        camera = Make("Main Camera");
        source = camera->AddComponent<AudioSource>();
    }

    std::shared_ptr<const AudioClip> LoadNow(const std::string& key) {
        auto task = Audio::LoadClip(key);
        // A single frame has to be enough to finish the load.
        loop().RunFrame();
        EXPECT_TRUE(task.IsDone());
        return task.Result();
    }

    // Declared before audio and so destroyed after it, since audio was given this folder's path.
    Testing::TemporaryDirectory assets;
    PickyBackend* backend = nullptr;
    std::unique_ptr<Audio> audio;
    std::shared_ptr<GameObject> camera;
    std::shared_ptr<AudioSource> source;
};

TEST_F(AudioTest, ClipsLoadByKeyAndAMissingOrUnplayableOneYieldsNothing) {
    auto coin = LoadNow("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Key(), "coin");
    // Compares pointers: a repeated load must hand back the same clip object, not an equal copy.
    EXPECT_EQ(LoadNow("coin"), coin);

    EXPECT_EQ(LoadNow("barrel-broken"), nullptr);
    EXPECT_TRUE(LogContains("missing sound: barrel-broken"));
    EXPECT_EQ(LoadNow("broken"), nullptr);
    EXPECT_TRUE(LogContains("missing sound: broken (not a WAV file)"));
    // This path would lead back to the existing coin.wav, so null shows that the key itself is
    // refused.
    EXPECT_EQ(LoadNow("../sounds/coin"), nullptr);
}

TEST_F(AudioTest, ASourcePlaysOneShotsAndALoopWithItsVolumeAndMute) {
    auto music = LoadNow("game-bg");
    auto button = LoadNow("btn-ok");
    source->SetClip(music);
    source->SetLooping(true);
    source->SetVolume(0.3f);
    source->SetMuted(true);
    source->Play();
    source->PlayOneShot(button);
    source->PlayOneShot(nullptr);  // a sound that failed to load stays silent
    source->SetMuted(false);
    source->PlayOneShot(button, 2);

    // The null shot leaves no entry, and muted sounds are recorded with their mute flag. The last
    // shot has volume 0.3 × 2 = 0.6.
    EXPECT_THAT(backend->Played(),
                ElementsAre(Played{"game-bg", false, true, 0.3f, true}, Played{"btn-ok", true, false, 0.3f, true},
                            Played{"btn-ok", true, false, 0.6f, false}));
    // The voice was started muted, so the false here shows that a later SetMuted reaches a sound
    // already playing.
    EXPECT_THAT(backend->VoiceOf(source->VoiceId()), Optional(Voice{"game-bg", true, 0.3f, false}));
    // Volumes are clamped: 4 becomes 1.
    source->SetVolume(4);
    EXPECT_EQ(backend->VoiceOf(source->VoiceId())->volume, 1.0f);

    // Leaving the scene stops the music.
    GameObject::Destroy(*camera);
    EXPECT_EQ(backend->VoiceOf(source->VoiceId()), std::nullopt);
    source->PlayOneShot(button);
    EXPECT_EQ(backend->Played().size(), 3u);
}

TEST_F(AudioTest, TheSilentBackendKeepsOnlyTheLatestStartsOfAProgramThatRunsOn) {
    const auto coin = LoadNow("coin");
    const std::size_t started = NullAudioBackend::kPlayedKept + 5;
    // The shot number doubles as its volume, which tells the entries apart. With 5 more than the
    // limit, shots 0 to 4 drop out and shot 5 comes first. Calling the backend directly avoids the
    // source's clamping.
    for (std::size_t shot = 0; shot < started; ++shot) {
        backend->PlayOneShot(*coin, static_cast<float>(shot), false);
    }
    ASSERT_EQ(backend->Played().size(), NullAudioBackend::kPlayedKept);
    EXPECT_EQ(backend->Played().front().volume, 5.0f) << "the oldest starts go first";
    EXPECT_EQ(backend->Played().back().volume, static_cast<float>(started - 1));
}

TEST_F(AudioTest, ADisabledOrInactiveSourcePlaysNothing) {
    auto coin = LoadNow("coin");
    source->SetEnabled(false);
    source->PlayOneShot(coin);
    source->SetEnabled(true);
    // The source is enabled again but its object is inactive, so the two reasons for silence are
    // tested apart.
    camera->SetActive(false);
    source->SetClip(coin);
    source->Play();
    EXPECT_THAT(backend->Played(), IsEmpty());
}

}  // namespace
}  // namespace Torvane::Engine
