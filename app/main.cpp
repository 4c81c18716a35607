#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/driver/DriverSyntaxError.h"
#include "engine/core/Settings.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    using namespace Torvane;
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
