#pragma once

namespace eng {
class GameObject;
}

namespace bm::app {

// The cloud save's scene objects under the main scene's root: the cloud save manager with its two
// cloud components and the shown list, the games service's set-up and the account managers. The
// designer data "scenes/AccountScreen" names the shown and the avatar variables.
void BuildCloudSave(eng::GameObject& main);

// The account screen on the global canvas, behind the HUD's account button: the sign-in,
// create-account and signed-in panels, the conflict panel and a close button.
void BuildAccountScreen(eng::GameObject& canvas);

}  // namespace bm::app
