/*
 * Puts typed setters and getters on top of the engine's string store. A setter refuses an empty
 * key, turns its value into text and hands both to Store, which encrypts the pair; a getter
 * fetches the entry through StoredValue, decrypts it and parses the text. Key and IV are read
 * again for each cipher call, so nothing is cached here. EncryptDes reports any failure as an
 * empty optional, and its callers decide whether to log, throw or do nothing.
 */
#include "src/utils/UtilsPlayerPrefs.h"

#include "engine/core/Cipher.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Settings.h"
#include "engine/core/Utf8.h"

#include <stdexcept>

namespace Torvane::Utils {
namespace {

namespace Cipher = Engine::Cipher;
using Engine::Log;

// DES takes a key of exactly 8 bytes.
constexpr std::size_t kPassWordLength = 8;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // Setting bit 0x20 folds upper case to lower: 'B' becomes 'b', and 'b' - 'a' + 10 gives 11.
    return (c | 0x20) - 'a' + 10;  // the setting's pattern admits only hexadecimal digits
}

// Only `text` is folded, so `word` must be given in lower-case letters.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((text[i] | 0x20) != word[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string UtilsPlayerPrefs::PassWord() {
    const std::string& identifier = Engine::Device::Current().Identifier();
    if (identifier.size() < kPassWordLength) {
        throw std::runtime_error("the device identifier is shorter than " + std::to_string(kPassWordLength) +
                                 " characters, too short for the preference key");
    }
    return identifier.substr(0, kPassWordLength);
}

std::string UtilsPlayerPrefs::Keys() {
    const std::string hex = Engine::Settings::Current().GetString("prefs_iv");
    std::string iv;
    // Two digits make one byte, so "4f" gives 4 * 16 + 15 = 79 and 16 digits fill the 8-byte IV.
    // The bound i + 1 leaves out an unpaired last digit.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        iv.push_back(static_cast<char>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])));
    }
    return iv;
}

std::optional<std::string> UtilsPlayerPrefs::EncryptDes(std::string_view encryptString) {
    try {
        // PassWord is called inside the try, so here a short device identifier gives an empty
        // result instead of an exception.
        return Cipher::Base64Encode(Cipher::DesCbcEncrypt(encryptString, PassWord(), Keys()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> UtilsPlayerPrefs::DecryptDes(std::string_view decryptString) {
    // Read before the try on purpose of the contract: a short identifier must reach the caller as
    // an exception, not look like an unreadable value.
    const std::string password = PassWord();
    try {
        std::string plain = Cipher::DesCbcDecrypt(Cipher::Base64Decode(decryptString), password, Keys());
        // Bytes that are no text were not made by EncryptDes with this key, like a bad padding.
        return Engine::IsUtf8(plain) ? std::optional<std::string>(std::move(plain)) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void UtilsPlayerPrefs::SetString(std::string_view key, std::optional<std::string_view> str) {
    if (key.empty() || !str) {
        Log::Error("null key or null str");
        return;
    }
    Store(key, *str);
}

std::optional<std::string> UtilsPlayerPrefs::GetString(std::string_view key) {
    if (RefuseEmptyKey(key)) {
        return std::string();
    }
    try {
        const std::string stored = StoredValue(key);
        if (stored.empty()) {
            return std::string();
        }
        // A stored text that fails to decrypt returns nothing without a log line; only exceptions,
        // such as the one from StoredValue, are logged below.
        return DecryptDes(stored);
    } catch (const std::exception& error) {
        Log::Error(std::string("error read string: ") + error.what());
        return std::nullopt;
    }
}

void UtilsPlayerPrefs::SetInt(std::string_view key, int val) {
    if (!RefuseEmptyKey(key)) {
        Store(key, std::to_string(val));
    }
}

int UtilsPlayerPrefs::GetInt(std::string_view key) {
    if (RefuseEmptyKey(key)) {
        return 0;
    }
    try {
        const std::string stored = StoredValue(key);
        if (stored.empty()) {
            return 0;
        }
        // Both a failed decryption and a text that is no integer fall through to the shared log
        // line and the 0 at the end.
        if (const auto text = DecryptDes(stored)) {
            if (const auto value = Engine::ParseNumber<int>(*text)) {
                return *value;
            }
        }
    } catch (const std::exception&) {
        // reported below like an unreadable value
    }
    Log::Error("error change int");
    return 0;
}

void UtilsPlayerPrefs::SetBool(std::string_view key, bool val) {
    if (!RefuseEmptyKey(key)) {
        Store(key, val ? "True" : "False");
    }
}

bool UtilsPlayerPrefs::GetBool(std::string_view key) {
    if (RefuseEmptyKey(key)) {
        return false;
    }
    try {
        const std::string stored = StoredValue(key);
        if (stored.empty()) {
            return false;
        }
        if (const auto text = DecryptDes(stored)) {
            // Accepts either word in any letter case, so "True" as written by SetBool matches;
            // other text falls through to the error and false.
            if (EqualsIgnoringCase(*text, "true") || EqualsIgnoringCase(*text, "false")) {
                return EqualsIgnoringCase(*text, "true");
            }
        }
    } catch (const std::exception&) {
        // reported below like an unreadable value
    }
    Log::Error("error change bool");
    return false;
}

void UtilsPlayerPrefs::DeleteDesKey(std::string_view key) {
    if (RefuseEmptyKey(key)) {
        return;
    }
    // When the name cannot be encrypted, nothing is deleted and nothing is logged.
    if (const auto name = EncryptDes(key)) {
        Engine::PreferenceStore::Current().DeleteKey(*name);
    }
}

// The lookup works because the same key name, password and IV encrypt to the same text each time.
// A random IV would make every stored entry impossible to find.
std::string UtilsPlayerPrefs::StoredValue(std::string_view key) {
    const auto name = EncryptDes(key);
    if (!name) {
        throw std::runtime_error("the key name cannot be encrypted");
    }
    return Engine::PreferenceStore::Current().GetString(*name);
}

void UtilsPlayerPrefs::Store(std::string_view key, std::string_view value) {
    // Both texts are encrypted before the store is touched, so a failure of either leaves the old
    // entry as it was.
    const auto name = EncryptDes(key);
    const auto text = EncryptDes(value);
    if (!name || !text) {
        Log::Error("error write string: the preference cannot be encrypted");
        return;
    }
    Engine::PreferenceStore::Current().SetString(*name, *text);
}

bool UtilsPlayerPrefs::RefuseEmptyKey(std::string_view key) {
    if (key.empty()) {
        Log::Error("null key");
        return true;
    }
    return false;
}

}  // namespace Torvane::Utils
