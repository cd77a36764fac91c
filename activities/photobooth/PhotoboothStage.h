#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace bm {

// The root of a stage scene: the backdrop the photo booth loads beside its own scene.
class PhotoboothStage : public eng::Component {
public:
    std::string stageName;   // the stage record's asset name, which is the scene's name
};

// Builds a stage scene from its designer data: a root named after the stage with its props, each a
// named object at a place, turn and scale.
void BuildPhotoboothStageScene(const std::string& resourcePath);

}  // namespace bm
