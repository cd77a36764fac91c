/*
 * Registers the two marker components with the template system during static initialization,
 * through the header's inline constant, which needs the bool returned here.
 */
#include "narrative/engine/NSceneMarkers.h"

#include "platform/engine/Template.h"

namespace bm {

bool RegisterNarrativeSceneMarkers() {
    eng::TemplateTypes::Register<NCharacter>("NCharacter", [](NCharacter& c, const eng::TemplateValues& v) {
        v.Read("characterId", c.characterId);
        v.Read("characterName", c.characterName);
        v.Read("characterPortrait", c.characterPortrait);
    });
    eng::TemplateTypes::Register<NBackgroundSpawnPoint>("NBackgroundSpawnPoint");
    return true;
}

}  // namespace bm
