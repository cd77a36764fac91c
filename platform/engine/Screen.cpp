#include "platform/engine/Screen.h"

#include <algorithm>
#include <atomic>

namespace eng {
namespace {

constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;
std::atomic<int> screenWidth{kDefaultWidth};
std::atomic<int> screenHeight{kDefaultHeight};

}  // namespace

int Screen::width() { return screenWidth.load(); }
int Screen::height() { return screenHeight.load(); }

void Screen::SetResolution(int width, int height) {
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

void Screen::ResetForTests() { SetResolution(kDefaultWidth, kDefaultHeight); }

}  // namespace eng
