#include "narrative/dialogue/QuarnCharacter.h"

#include "platform/engine/DataAssets.h"

namespace bm {

std::shared_ptr<QuarnCharacter> QuarnCharacter::Load(std::string_view path) { return eng::DataAssets::Load<QuarnCharacter>(path); }

}  // namespace bm
