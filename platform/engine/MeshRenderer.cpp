/*
 * Stores shader overrides by name, where setting a name again replaces its value and reading an
 * unset one gives a fallback, and reports when a renderer goes out of sight.
 */
#include "platform/engine/MeshRenderer.h"

namespace eng {

void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
    textures.insert_or_assign(std::string(name), std::move(texture));
}

void MaterialPropertyBlock::SetColor(std::string_view name, Color color) {
    colors.insert_or_assign(std::string(name), color);
}

std::shared_ptr<const Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    const auto it = textures.find(name);
    // A texture stored as nullptr reads the same as an unset one; HasTexture tells them apart.
    return it != textures.end() ? it->second : nullptr;
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    const auto it = colors.find(name);
    return it != colors.end() ? it->second : Color::clear();
}

bool MaterialPropertyBlock::HasTexture(std::string_view name) const { return textures.find(name) != textures.end(); }
bool MaterialPropertyBlock::HasColor(std::string_view name) const { return colors.find(name) != colors.end(); }

void MaterialPropertyBlock::Clear() {
    textures.clear();
    colors.clear();
}

void Renderer::SetVisible(bool value) {
    if (visible == value) return;
    visible = value;
    // The flag is already changed here, so a listener that asks isVisible() gets false.
    if (!visible) becameInvisible.Invoke();
}

}  // namespace eng
