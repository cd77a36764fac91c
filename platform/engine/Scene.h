#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class SceneManager;
namespace detail {
struct Lifecycle;
}

// A loaded (or once loaded) scene: it owns its root objects. Scenes are made by SceneManager and
// stay valid for the engine's life, so a Scene& kept after an unload reads isLoaded() == false.
class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return sceneName; }
    int buildIndex() const { return index; }   // -1 when the scene has none
    int handle() const { return handleId; }
    bool isLoaded() const { return loaded; }
    int rootCount() const { return static_cast<int>(roots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class SceneManager;
    friend struct detail::Lifecycle;
    Scene(std::string n, int buildIdx, int handleValue);

    std::string sceneName;
    int index;
    int handleId;
    bool loaded = false;
    bool unloading = false;
    bool persistent = false;
    std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace eng
