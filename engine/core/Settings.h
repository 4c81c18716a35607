#pragma once

#include "engine/core/ScopedInstance.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::Engine {

// A setting that does not exist or a value it does not take; the text says which and why.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The build settings. The settings file declares every setting: its value, and optionally a
// pattern its text must match with a phrase saying what it expects, and whether it is a secret
// (never shown). The environment
// (TORVANE_<NAME>) and the command line (--set name=value) override the file, in that order.
class Settings : public ScopedInstance<Settings> {
public:
    static constexpr const char* kKindName = "Settings";
    static constexpr std::string_view kEnvironmentPrefix = "TORVANE_";

    explicit Settings(const std::filesystem::path& file);
    explicit Settings(nlohmann::ordered_json declarations, const std::string& origin = "settings");

    // Throws SettingsError for an unknown name or a value the setting does not take.
    void Set(std::string_view name, std::string_view text);
    // "name=value", as given to --set.
    void SetAssignment(std::string_view assignment);
    // Every TORVANE_<NAME> variable of `environment` (a null-terminated list of "NAME=value").
    void ApplyEnvironment(const char* const* environment);

    bool GetBool(std::string_view name) const;
    std::int64_t GetInt(std::string_view name) const;
    std::string GetString(std::string_view name) const;

    std::vector<std::string> Names() const;
    // One line per setting: name, current value (secrets hidden) and what it is for.
    std::string Describe() const;

private:
    const nlohmann::ordered_json& Declaration(std::string_view name) const;
    const nlohmann::ordered_json& ValueOf(std::string_view name, nlohmann::json::value_t type) const;

    nlohmann::ordered_json _declarations;
};

}  // namespace Torvane::Engine
