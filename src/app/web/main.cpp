// The browser's program: the page's address parameters are the command line; main returns and
// the game goes on in the browser's frames.
#include <iostream>

#include "app/CommandLine.h"
#include "app/web/WebGame.h"
#include "backend/web/WebPage.h"

int main() {
    engine::WebPage::start();
    std::vector<std::string> words =
        brisko::WebGame::commandLine(engine::WebPage::queryParameters());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    auto parsed = brisko::CommandLine::parse(static_cast<int>(words.size()), argv.data());
    // The page has no one to show the usage to but its console; the game plays on defaults.
    if (auto* error = std::get_if<brisko::UsageError>(&parsed)) {
        std::cerr << "brisko: error: the page's parameters: " << error->message
                  << "; playing with the defaults\n";
        parsed = brisko::Options{};
    }
    brisko::WebGame::start(std::get<brisko::Options>(parsed));
    return 0;
}
