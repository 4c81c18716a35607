/*
 * Checks how settings are declared, overridden and described. A JSON object declares each name
 * with a default value, whose type decides what later texts are accepted, and optionally a
 * pattern, a description and a secret mark. Environment variables and name=value assignments then
 * replace the defaults. Whatever does not fit raises a SettingsError naming the setting and the
 * expectation.
 */
#include "engine/core/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace Torvane::Engine {
namespace {

// The raw string keeps both backslashes; JSON reduces them to one, so the regular expression sees
// \x20-\x7e, the range from space to tilde.
nlohmann::ordered_json Declarations() {
    return nlohmann::ordered_json::parse(R"({
        "debug": {"value": false},
        "retries": {"value": 3},
        "request_key": {"value": "abcde", "pattern": "^[\\x20-\\x7e]{5}$", "expects": "5 printable ASCII characters",
                        "secret": true},
        "dev_origin": {"value": ""}
    })");
}

TEST(SettingsTest, CommandLineAndEnvironmentOverrideTheFile) {
    Settings settings(Declarations());
    // The prefix is removed and the rest matched in lower case, so TORVANE_DEBUG sets debug. HOME
    // lacks the prefix and is passed over. The null pointer ends the list, as in a process
    // environment.
    const char* environment[] = {"HOME=/root", "TORVANE_DEV_ORIGIN=https://127.0.0.1:9000", "TORVANE_DEBUG=true",
                                 nullptr};
    settings.ApplyEnvironment(environment);
    settings.SetAssignment("retries=5");
    settings.SetAssignment("request_key=Zz9!a");

    EXPECT_TRUE(settings.GetBool("debug"));
    EXPECT_EQ(settings.GetInt("retries"), 5);
    EXPECT_EQ(settings.GetString("request_key"), "Zz9!a");
    EXPECT_EQ(settings.GetString("dev_origin"), "https://127.0.0.1:9000");
}

TEST(SettingsTest, RefusesUnknownNamesAndBadValuesNamingTheSettingAndWhatItExpects) {
    struct Case {
        const char* assignment;
        const char* message;
    };
    const Case cases[] = {
        {"debug=maybe", "setting 'debug' expects true or false, not 'maybe'"},
        {"retries=3x", "setting 'retries' expects a whole number, not '3x'"},
        {"request_key=toolong", "setting 'request_key' expects 5 printable ASCII characters, not 'toolong'"},
        {"colour=red", "unknown setting 'colour'; the settings are: debug, retries, request_key, dev_origin"},
        {"novalue", "--set expects name=value, not 'novalue'"},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so no assignment can influence the next one.
        Settings settings(Declarations());
        try {
            settings.SetAssignment(c.assignment);
            ADD_FAILURE() << c.assignment << " was accepted";
        } catch (const SettingsError& error) {
            // The whole message is compared, including the list of known names in their order of
            // declaration.
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(SettingsTest, RefusesADeclarationItCannotUseNamingTheSettingAndTheMember) {
    struct Case {
        const char* declaration;
        const char* message;
    };
    // The first message covers a value of an unusable type. In the second case a{2,1} is refused
    // because its lower bound exceeds its upper one.
    const Case cases[] = {
        {R"({"value": null})", "needs an object with a \"value\" that is a boolean, a whole number or a text"},
        {R"({"value": "a", "pattern": "a{2,1}"})", "has a \"pattern\" that is no regular expression"},
        {R"({"value": "a", "pattern": 5})", "needs a text as its \"pattern\""},
        {R"({"value": "a", "about": ["x"]})", "needs a text as its \"about\""},
        {R"({"value": "a", "secret": "yes"})", "needs true or false as its \"secret\""},
    };
    for (const auto& c : cases) {
        const auto declarations = nlohmann::ordered_json{{"key", nlohmann::ordered_json::parse(c.declaration)}};
        try {
            // The constructor itself has to throw; the second argument is the source name that
            // opens the message.
            Settings settings(declarations, "file.json");
            ADD_FAILURE() << c.declaration << " was accepted";
        } catch (const SettingsError& error) {
            // Calling rfind with position 0 tests for a prefix, so further detail may follow the
            // expected words.
            EXPECT_EQ(std::string(error.what()).rfind(std::string("file.json: setting 'key' ") + c.message, 0), 0u)
                << error.what();
        }
    }
}

TEST(SettingsTest, RefusesAnEnvironmentVariableThatNamesNoSetting) {
    Settings settings(Declarations());
    // A prefixed variable is meant for this program, so an unknown one is an error, unlike HOME in
    // the test above.
    const char* environment[] = {"TORVANE_COLOUR=red", nullptr};
    EXPECT_THROW(settings.ApplyEnvironment(environment), SettingsError);
}

TEST(SettingsTest, DescriptionHidesSecrets) {
    const Settings settings(Declarations());
    const std::string text = settings.Describe();
    EXPECT_NE(text.find("request_key = (secret)"), std::string::npos);
    // Searches the whole description, so the default of the secret setting may not appear in any
    // other place either.
    EXPECT_EQ(text.find("abcde"), std::string::npos);
}

TEST(SettingsTest, TheProjectSettingsFileDeclaresWhatTheClientReads) {
    // Reads the real settings file instead of the sample above, so renaming or removing one of
    // these names there fails here.
    const Settings settings(std::filesystem::path(TORVANE_ASSETS_DIR) / "settings.json");
    for (const char* name :
         {"debug", "prod_origin", "dev_origin", "ca_file", "request_key", "prefs_iv", "version", "oauth_client_id",
          "ad_app_id", "ad_app_key", "ad_placement_id", "terms_url", "privacy_url"}) {
        // Only the presence of the names is checked, not their values.
        const auto names = settings.Names();
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

}  // namespace
}  // namespace Torvane::Engine
