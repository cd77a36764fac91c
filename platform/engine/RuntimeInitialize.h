#pragma once
#include <functional>
#include <string>

namespace eng {

// The engine's start-up hook: methods registered here run once in every run of the engine, right
// after its first scene has loaded (its objects awake, none started yet), in registration order.
class RuntimeInitialize {
public:
    // A method registered again under the same name replaces the first.
    static void AfterFirstSceneLoad(std::string name, std::function<void()> method);
    static void RunAfterFirstSceneLoad();   // the engine's call
    static void ClearForTests();
};

}  // namespace eng
