// The device: boots the game's first scene, runs frames for a stretch of game time, then pauses and quits it.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/Device.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    std::filesystem::path exeDir;
    {
        std::error_code ec;
        exeDir = std::filesystem::canonical("/proc/self/exe", ec).parent_path();
        if (ec) exeDir = std::filesystem::path(args.empty() ? "." : args[0]).parent_path();
    }
    const auto parsed = bm::app::ParseOptions(args, exeDir);
    if (!parsed.options) {
        std::fprintf(stderr, "brackenmoor: %s\n%s", parsed.error.c_str(), bm::app::UsageText().c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(bm::app::UsageText().c_str(), stdout);
        return 0;
    }
    try {
        return bm::app::RunDevice(*parsed.options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brackenmoor: %s\n", e.what());
        return 1;
    }
}
