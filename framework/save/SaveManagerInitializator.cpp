/*
 * Awake initializes the save store; Start then destroys the game object, whose work is done.
 */
#include "framework/save/SaveManagerInitializator.h"

#include "framework/save/SaveManager.h"
#include "platform/engine/Object.h"

namespace bm {

void SaveManagerInitializator::Awake() { SaveManager::Initialize(); }

void SaveManagerInitializator::Start() { eng::Destroy(gameObject()); }

}  // namespace bm
