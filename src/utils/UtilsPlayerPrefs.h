#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Torvane::Utils {

// The client's few persistent values in the engine's preference store, with both the key name and
// the value DES-encrypted under a key taken from the device identifier: an entry written on one
// device is neither found nor readable with another device's identifier. Every value is stored as
// a text; integers as their decimal text, booleans as "True" or "False".
class UtilsPlayerPrefs {
public:
    UtilsPlayerPrefs() = delete;

    // The first 8 characters of the device identifier. Throws when the identifier is shorter.
    static std::string PassWord();
    // The 8 bytes of the DES IV, from the `prefs_iv` setting. They must never change, or the
    // stored values become unreadable.
    static std::string Keys();

    // The Base64 text of the DES-CBC cipher of `encryptString`; nothing if anything fails.
    static std::optional<std::string> EncryptDes(std::string_view encryptString);
    // The text `decryptString` was made from; nothing for bad Base64 or padding, or for bytes that
    // are no UTF-8 text. A device
    // identifier shorter than 8 characters throws.
    static std::optional<std::string> DecryptDes(std::string_view decryptString);

    // A null `str` or an empty key stores nothing and logs the refusal.
    static void SetString(std::string_view key, std::optional<std::string_view> str);
    // An empty text when nothing is stored; nothing when the stored text cannot be read.
    static std::optional<std::string> GetString(std::string_view key);
    static void SetInt(std::string_view key, int val);
    // 0 when nothing is stored or the stored text is no integer.
    static int GetInt(std::string_view key);
    static void SetBool(std::string_view key, bool val);
    // false when nothing is stored or the stored text is no boolean.
    static bool GetBool(std::string_view key);
    static void DeleteDesKey(std::string_view key);

private:
    // The stored (still encrypted) value of `key`; empty when there is none.
    static std::string StoredValue(std::string_view key);
    static void Store(std::string_view key, std::string_view value);
    static bool RefuseEmptyKey(std::string_view key);
};

}  // namespace Torvane::Utils
