/*
 * Checks that preferences survive a restart, an interrupted write and a damaged file. A second
 * PreferenceStore on the same path plays the restart, with the first one destroyed beforehand. The
 * write observer is called at each step of replacing the file, and throwing from it plays a crash
 * at that point.
 */
#include "engine/core/PreferenceStore.h"
#include "tests/support/DeepJson.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fstream>

namespace Torvane::Engine {
namespace {

using Testing::TemporaryDirectory;

// Not derived from std::exception, so a handler for that type does not swallow it on the way to
// the test.
struct PlayedCrash {};

TEST(PreferenceStoreTest, ValuesSurviveARestart) {
    TemporaryDirectory directory;
    {
        PreferenceStore store(directory / "prefs.json");
        store.SetString("a", "1");
        store.SetString("b", "2");
        store.DeleteKey("a");
    }
    PreferenceStore reopened(directory / "prefs.json");
    EXPECT_FALSE(reopened.HasKey("a"));
    // An absent key reads as an empty text, so only HasKey tells it from a stored empty one.
    EXPECT_EQ(reopened.GetString("a"), "");
    EXPECT_EQ(reopened.GetString("b"), "2");
}

TEST(PreferenceStoreTest, CrashAtAnyStepOfAWriteLeavesTheOldOrTheNewContents) {
    for (const auto crashAt : {AtomicFile::Step::TemporaryOpened, AtomicFile::Step::HalfWritten,
                               AtomicFile::Step::Written, AtomicFile::Step::Synced, AtomicFile::Step::Renamed}) {
        TemporaryDirectory directory;
        const auto file = directory / "prefs.json";
        {
            PreferenceStore store(file);
            store.SetString("token", "old");
            // Installed after the first write, so "old" is completely stored before a crash is
            // played.
            store.SetWriteObserver([crashAt](AtomicFile::Step step) {
                if (step == crashAt) {
                    throw PlayedCrash{};
                }
            });
            EXPECT_THROW(store.SetString("token", "new"), PlayedCrash);
        }
        PreferenceStore reopened(file);
        const std::string value = reopened.GetString("token");
        // The rename is what puts the new contents under the real name. A crash at any of the four
        // earlier steps has to leave "old".
        const bool renamed = crashAt == AtomicFile::Step::Renamed;
        EXPECT_EQ(value, renamed ? "new" : "old") << "crash at step " << static_cast<int>(crashAt);
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp")) << "the unfinished write is gone";
    }
}

TEST(PreferenceStoreTest, FileIsPrivateToItsOwner) {
    TemporaryDirectory directory;
    PreferenceStore store(directory / "prefs.json");
    store.SetString("token", "secret");

    struct stat info {};
    ASSERT_EQ(::stat((directory / "prefs.json").c_str(), &info), 0);
    // The mask drops the file type bits; 0600 lets the owner read and write and gives nobody else
    // access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(PreferenceStoreTest, UnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    // One text breaks off, the other is nested too deeply; both must take the same way out.
    for (const std::string& contents : {std::string("{\"token\": 5"), "{\"token\": " + Testing::NestedArrays() + "}"}) {
        TemporaryDirectory directory;
        std::ofstream(directory / "prefs.json") << contents;

        PreferenceStore store(directory / "prefs.json");

        EXPECT_EQ(store.GetString("token"), "") << contents.substr(0, 20);
        // The damaged file is kept under another name, so its contents are not lost when the store
        // writes again.
        EXPECT_TRUE(std::filesystem::exists(directory / "prefs.json.unreadable")) << contents.substr(0, 20);
    }
}

}  // namespace
}  // namespace Torvane::Engine
