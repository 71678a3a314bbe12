// toyshelf: the game's executable.
#include <cstdio>
#include <string>
#include <vector>

#include "app/runner.h"

// Bad arguments print the reason and the usage to stderr and exit with 2; asked-for help goes to
// stdout and exits with 0. Otherwise the run's own code is returned.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    toyshelf::RunnerOptions options;
    try {
        options = toyshelf::parseRunnerOptions(args);
    } catch (const toyshelf::UsageError& e) {
        std::fprintf(stderr, "toyshelf: %s\n%s", e.what(), toyshelf::runnerUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", toyshelf::runnerUsage().c_str());
        return 0;
    }
    return toyshelf::runToyshelf(options);
}
