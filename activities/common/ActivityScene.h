#pragma once

namespace bm {

class ProjectAudioManager;
class TransitionBackground;
class SceneNavigationManager;

// What every activity scene asks of the main scene's globals as it opens and closes; each does
// nothing when the global it needs is not there.
namespace activityscene {

TransitionBackground* Curtain();
SceneNavigationManager* Navigation();
ProjectAudioManager* Cues();
// The world's finger trail, off while an activity is open.
void AirDragTrail(bool on);
// The HUD's soft-currency counter, hidden while an activity is open.
void SoftCurrencyCounter(bool show);
// The global currency panel.
void GlobalCurrencyDisplay(bool show);

}  // namespace activityscene
}  // namespace bm
