#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

namespace bm {

// Makes its object draw, and mask with, a polygon the designers drew: a sprite of a 1x1 texture
// whose geometry is replaced by `vertices` and `triangles`.
class OverrideSpriteGeometry : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> spriteRenderer;
    std::vector<eng::Vector2> vertices;
    std::vector<uint16_t> triangles;   // three vertex indices per triangle

    // Applies the designer data again, after it changed.
    void ChangeSprite();
    const std::shared_ptr<eng::Sprite>& sprite() const { return made; }

protected:
    void Start() override;

private:
    std::shared_ptr<eng::Sprite> made;
};

// Keeps its front turned to the main camera.
class Billboard : public eng::Component {
private:
    void LateUpdate() override;
};

}  // namespace bm
