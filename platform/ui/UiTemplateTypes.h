#pragma once

namespace eng {

// Lets templates name the interface toolkit's components: RectTransform, Canvas, CanvasGroup,
// Image, Text, Button, Slider, LayoutElement and GridLayoutGroup. Safe to call again.
void RegisterUiTemplateTypes();

}  // namespace eng
