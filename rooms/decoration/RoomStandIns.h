#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Math.h"
#include "platform/engine/Texture.h"

namespace bm {

class BackgroundData;

// The room's own forms of three shared facilities it needs before they land in the shell and the
// platform: a pop-in effect, a mesh renderer with per-object texture values, and the world's
// background switch. Each keeps only what the room reads and writes.

// Pops its object in (from scale zero to the scale it had at start) or out (to zero).
class RoomPopEffect : public eng::Component {
public:
    static constexpr float PopDuration = 0.5f;

    // Only when not already in that state.
    void On();
    void Off();
    bool IsOn() const { return isOn; }

    bool isOn = false;

protected:
    void Awake() override;

private:
    eng::Vector3 originalScale = eng::Vector3::one();
};

// A mesh renderer: the shared material and the per-object texture values drawn over it.
class RoomMeshRenderer : public eng::Component {
public:
    struct PropertyBlock {
        std::map<std::string, std::shared_ptr<const eng::Texture>> textures;
    };

    eng::Material sharedMaterial;

    void GetPropertyBlock(PropertyBlock& block) const { block = propertyBlock; }
    void SetPropertyBlock(const PropertyBlock& block) { propertyBlock = block; }

private:
    PropertyBlock propertyBlock;
};

// The area a world tap hits; it takes taps only while enabled.
class TapCollider : public eng::Component {};

// Cross-fades the world's animated background to a record's pattern.
class BackgroundPatternSwitch {
public:
    virtual ~BackgroundPatternSwitch() = default;
    virtual void SwitchPattern(const std::shared_ptr<BackgroundData>& data) = 0;
};

}  // namespace bm
