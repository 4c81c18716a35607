#include "engine/core/Settings.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

// A settings file as the program reads it at start, then every setting read back as each type.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Torvane::Engine::Settings;
    using Torvane::Engine::SettingsError;
    const auto file = Torvane::Fuzz::WriteScratchFile("settings.json", Torvane::Fuzz::AsText(data, size));
    try {
        Settings settings(file);
        settings.Describe();
        for (const auto& name : settings.Names()) {
            try {
                settings.GetString(name);
                settings.GetInt(name);
                settings.GetBool(name);
            } catch (const SettingsError&) {
                // A setting read as a type it does not have says so.
            }
            try {
                settings.Set(name, "1");
            } catch (const SettingsError&) {
                // A value the setting's pattern refuses.
            }
        }
    } catch (const SettingsError&) {
        // A file that declares no usable settings is refused at start, naming the setting.
    }
    return 0;
}
