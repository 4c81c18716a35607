/*
 * Puts values in through UtilsPlayerPrefs, then checks what comes back, what the preference file
 * on disk holds and what was logged. Names and values are both encrypted under the first eight
 * bytes of the device identifier, so the results hang on the fixture's device, settings and
 * preferences. Tests that compare the whole log depend on the exact order of the calls before it.
 */
#include "engine/core/FileBytes.h"
#include "engine/core/Hex.h"
#include "src/data/DataManager.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/client/ClientTest.h"
#include "tests/client/OpenSslCommand.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace Torvane::Utils {
namespace {

using Testing::ClientTest;
using ::testing::HasSubstr;
using ::testing::Not;

class UtilsPlayerPrefsTest : public ClientTest {
protected:
    // The tests call this straight after a setter, which must therefore have written the file
    // before it returns.
    std::string PreferenceFile() const { return Engine::ReadFileBytes(preferences.File()).value(); }
};

TEST_F(UtilsPlayerPrefsTest, ValuesComeBackWhileTheFileHoldsNeitherKeyNamesNorValuesInTheClear) {
    UtilsPlayerPrefs::SetInt("tutorial", 4);
    UtilsPlayerPrefs::SetBool("soundOff", true);
    UtilsPlayerPrefs::SetString("token", "tk-secret-value");

    EXPECT_EQ(UtilsPlayerPrefs::GetInt("tutorial"), 4);
    EXPECT_TRUE(UtilsPlayerPrefs::GetBool("soundOff"));
    EXPECT_EQ(UtilsPlayerPrefs::GetString("token"), "tk-secret-value");
    const std::string file = PreferenceFile();
    // The stored 4 is not searched for, as a lone digit can turn up in Base64 text by chance.
    for (const char* clear : {"tutorial", "soundOff", "True", "token", "tk-secret-value"}) {
        EXPECT_THAT(file, Not(HasSubstr(clear)));
    }

    struct stat info {};
    ASSERT_EQ(::stat(preferences.File().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(preferences.File().parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(UtilsPlayerPrefsTest, EntriesAreDesCbcUnderTheDeviceKeyAsTheOpensslCommandLineReadsThem) {
    UtilsPlayerPrefs::SetInt("tutorial", 4);

    const auto stored = Testing::ClientTest::Json::parse(PreferenceFile());
    ASSERT_EQ(stored.size(), 1u);
    // OpenSSL 3 keeps single DES in the legacy provider, and naming one provider stops the default
    // one from loading by itself, so both are listed. -K wants hex: eight key bytes become 16
    // digits.
    const std::string options = "enc -d -des-cbc -provider legacy -provider default -a -A -K " +
                                Engine::Hex(device->Identifier().substr(0, 8)) + " -iv " +
                                settings.GetString("prefs_iv");
    EXPECT_EQ(Testing::RunOpenSsl(options, stored.begin().key(), directory.Path()), "tutorial");
    EXPECT_EQ(Testing::RunOpenSsl(options, stored.begin().value().get<std::string>(), directory.Path()), "4");
}

TEST_F(UtilsPlayerPrefsTest, UnreadableOrAbsentValuesFallBackAndOnlyUnreadableOnesAreLogged) {
    EXPECT_FALSE(UtilsPlayerPrefs::GetBool("never"));
    EXPECT_EQ(UtilsPlayerPrefs::GetInt("never"), 0);
    EXPECT_EQ(UtilsPlayerPrefs::GetString("never"), "");
    EXPECT_TRUE(LogLines().empty());

    UtilsPlayerPrefs::SetString("word", "maybe");
    EXPECT_FALSE(UtilsPlayerPrefs::GetBool("word"));
    EXPECT_EQ(UtilsPlayerPrefs::GetInt("word"), 0);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"error change bool", "error change int"}));

    UtilsPlayerPrefs::SetString("flag", "tRuE");
    EXPECT_TRUE(UtilsPlayerPrefs::GetBool("flag"));

    // A value whose cipher text was damaged cannot be decrypted.
    const auto name = *UtilsPlayerPrefs::EncryptDes("word");
    // Bypasses the encryption to overwrite the entry. Twelve Base64 characters with one pad make 8
    // bytes, a whole DES block, so the length does not give the damage away.
    preferences.SetString(name, "AAAAAAAAAAA=");
    EXPECT_EQ(UtilsPlayerPrefs::GetString("word"), std::nullopt);

    // Nor is one that decrypts to bytes that are no text: a stored token like that is no token.
    UtilsPlayerPrefs::SetString("token", "tk-\xff\xfe");
    EXPECT_EQ(UtilsPlayerPrefs::GetString("token"), std::nullopt);
    EXPECT_EQ(Data::DataManager::Instance().GetToken(), std::nullopt) << "the player signs in again";
}

TEST_F(UtilsPlayerPrefsTest, AnotherDeviceFindsNothing) {
    UtilsPlayerPrefs::SetString("token", "tk");
    // Destroys the old device first; assignment alone would build the new one while the old still
    // exists.
    device.reset();
    device = std::make_unique<Engine::Device>(directory / "other-device", "1.0.0", "en-US");

    // The new identifier changes the key, so the name "token" encrypts differently and is not
    // found: the result is the empty string of an absent entry, not nullopt.
    EXPECT_EQ(UtilsPlayerPrefs::GetString("token"), "");
}

TEST_F(UtilsPlayerPrefsTest, NullValuesAndEmptyKeysAreRefusedAndLogged) {
    UtilsPlayerPrefs::SetString("token", "kept");

    UtilsPlayerPrefs::SetString("token", std::nullopt);
    UtilsPlayerPrefs::SetString("", "x");
    UtilsPlayerPrefs::SetInt("", 1);
    EXPECT_EQ(UtilsPlayerPrefs::GetString(""), "");
    EXPECT_FALSE(UtilsPlayerPrefs::GetBool(""));

    EXPECT_EQ(UtilsPlayerPrefs::GetString("token"), "kept");
    // Two lines from SetString, then one each from SetInt, GetString and GetBool on the empty key;
    // reading "token" back adds none.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"null key or null str", "null key or null str", "null key",
                                                    "null key", "null key"}));
}

}  // namespace
}  // namespace Torvane::Utils
