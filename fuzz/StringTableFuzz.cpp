#include "engine/ui/FontMetrics.h"
#include "fuzz/FuzzSupport.h"
#include "platform/AssetStringTables.h"
#include "src/utils/TextFormat.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

// A string table in the asset directory, which a player may edit: the translation of a locale over
// the shipped English one, as the client selects it at start; then every text shown the way a
// label shows it, filled in where a screen fills it, and laid out in narrow and unbounded widths.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Torvane::Engine::UI::FontMetrics;
    using Torvane::Utils::TextFormat;
    Torvane::Fuzz::Quiet();
    static const auto folder = [] {
        const auto strings = Torvane::Fuzz::ScratchDirectory() / "strings";
        std::filesystem::create_directories(strings / "UI");
        std::filesystem::copy_file(std::filesystem::path(TORVANE_ASSETS_DIR) / "strings" / "UI" / "en.json",
                                   strings / "UI" / "en.json");
        return strings;
    }();
    Torvane::Fuzz::WriteScratchFile("strings/UI/fz.json", Torvane::Fuzz::AsText(data, size));
    Torvane::Platform::AssetStringTables tables(folder);
    tables.SelectLocale("fz-FZ");
    auto& font = FontMetrics::Default();
    for (const auto& [key, text] : tables.GetTable("UI")->AllEntries()) {
        const std::string shown = TextFormat::Composite(text, {"12.5", "USDT"});
        font.Layout(shown, 36, 240);
        font.Layout(shown, 24, std::numeric_limits<float>::infinity());
    }
    return 0;
}
