#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/driver/DriverSyntaxError.h"
#include "engine/core/Settings.h"

#include <exception>
#include <iostream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
    using namespace Torvane;
#if defined(__GLIBC__)
    // Pictures, textures and frames of a megabyte and more are mapped on their own, so that what a
    // screen gives back goes back to the system. Left to itself, glibc raises this threshold once
    // such a block is freed and keeps the next ones in the heap, where they stay after use.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    App::Options options;
    try {
        options = App::ParseCommandLine({argv + 1, argv + argc});
    } catch (const App::UsageError& error) {
        std::cerr << "torvane: " << error.what() << "\n" << App::UsageText();
        return 2;
    }
    try {
        if (options.help) {
            App::PrintHelp(options, std::cout);
            return 0;
        }
        return App::RunApplication(options);
    } catch (const App::Driver::DriverSyntaxError& error) {
        std::cerr << "torvane: " << error.what() << "\n";
        return 2;
    } catch (const Engine::SettingsError& error) {
        std::cerr << "torvane: " << error.what() << "\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "torvane: " << error.what() << "\n";
        return 1;
    }
}
