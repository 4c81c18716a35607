#include "engine/ui/ViewLibrary.h"
#include "engine/ui/ViewTemplate.h"
#include "fuzz/FuzzSupport.h"
#include "src/ui/custom_controls/CustomControls.h"

#include <cstddef>
#include <cstdint>

// A view file as the view library reads it, with the shipped style sheets and the client's custom
// elements known, then instantiated the way a screen opens it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Torvane::Engine::UI::ViewLibrary;
    Torvane::Fuzz::UseClientServices();
    static ViewLibrary& library = []() -> ViewLibrary& {
        Torvane::UI::CustomControls::RegisterCustomControls();
        static ViewLibrary shipped;
        return shipped;
    }();
    if (const auto view =
            ViewLibrary::ParseView(Torvane::Fuzz::AsText(data, size), "FuzzView", "FuzzView.xml", &library)) {
        view->Instantiate();
    }
    return 0;
}
