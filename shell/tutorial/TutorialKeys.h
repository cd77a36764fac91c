#pragma once
#include <string>

namespace bm {

// The tutorial steps; a step's key is its block id.
enum class TutorialKeys : int {
    None = 0,
    OpenEgg = 9814,
    SetName = 8074,
    Closet = 6527,
    TaskPopup = 2266,
    WelcomeMessage = 7053,
};

enum class TutorialBlockStateType : int { Triggered = 0, Finished = 1 };

inline std::string TutorialBlockStateTypeName(TutorialBlockStateType type) {
    return type == TutorialBlockStateType::Triggered ? "Triggered" : "Finished";
}

}  // namespace bm
