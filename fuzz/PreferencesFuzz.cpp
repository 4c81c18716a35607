#include "engine/core/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"
#include "src/data/DataManager.h"
#include "src/utils/UtilsFirebase.h"
#include "src/utils/UtilsPlayerPrefs.h"

#include <cstddef>
#include <cstdint>

// The preference file as the client finds it at start, then every value the client reads from it
// (DES-encrypted names and values under the device's key).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Torvane::Data::DataManager;
    Torvane::Fuzz::UseClientServices();
    const auto file = Torvane::Fuzz::WriteScratchFile("prefs.json", Torvane::Fuzz::AsText(data, size));
    {
        const Torvane::Engine::PreferenceStore preferences(file);
        auto& manager = DataManager::Instance();
        manager.GetToken();
        manager.GetSoundOff();
        manager.GetTutorialDone();
        manager.GetIosReviewVer();
        Torvane::Utils::UtilsPlayerPrefs::GetString(Torvane::Utils::UtilsFirebase::kDynamicLinkPreference);
    }
    DataManager::ResetForTests();
    return 0;
}
