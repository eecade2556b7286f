// The brisko program: picks the headless game or the desktop game from the command line.
#include <iostream>

#include "app/CommandLine.h"
#include "app/DesktopGame.h"
#include "app/HeadlessGame.h"

// Usage errors go to standard error with the usage text and return their own exit code.
int main(int argc, char** argv) {
    auto parsed = brisko::CommandLine::parse(argc, argv);
    if (auto* error = std::get_if<brisko::UsageError>(&parsed)) {
        std::cerr << "brisko: " << error->message << "\n\n" << brisko::CommandLine::usage();
        return brisko::HeadlessGame::ExitUsage;
    }
    const auto& options = std::get<brisko::Options>(parsed);
    // Help and version both return before either game starts. Help is tested first, so it wins
    // when both are set, and only the usage text is printed.
    if (options.help) {
        std::cout << brisko::CommandLine::usage();
        return 0;
    }
    if (options.version) {
        std::cout << "brisko " << BRISKO_VERSION << '\n';
        return 0;
    }
    if (options.headless)
        return brisko::HeadlessGame::run(options);
    return brisko::DesktopGame::run(options);
}
