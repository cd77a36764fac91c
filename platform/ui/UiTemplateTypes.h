#pragma once

namespace eng {

// Lets templates name the interface toolkit's components: RectTransform, Canvas, CanvasGroup,
// Image, Text, Button, Slider, Toggle, ScrollRect, LayoutElement, GridLayoutGroup and HorizontalLayoutGroup. Safe to call again.
void RegisterUiTemplateTypes();

}  // namespace eng
