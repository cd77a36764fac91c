#pragma once
#include <string>
#include <typeindex>
#include <utility>

namespace bm {

// Markers that the design tools read to pick a dedicated field editor; they carry no data.
struct DateAttribute {};
struct EnumerationAttribute {};
struct EnumPopupAttribute {};
struct LayerAttribute {};   // an integer field that holds a layer

// A header drawn above a group of fields by the design tools.
class CustomHeaderAttribute {
public:
    enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

    explicit CustomHeaderAttribute(std::string text, FontStyle style = FontStyle::Normal)
        : CustomHeaderAttribute(std::move(text), 8.f, style) {}
    CustomHeaderAttribute(std::string text, float spacing, FontStyle style = FontStyle::Normal)
        : text(std::move(text)), spacing(spacing), style(style) {}

    std::string text;
    float spacing;
    FontStyle style;
};

// Marks a creation-info record class with the type of record it creates.
class CustomAssetCreationInfoAttribute {
public:
    explicit CustomAssetCreationInfoAttribute(std::type_index targetType) : TargetType(targetType) {}

    std::type_index TargetType;
};

}  // namespace bm
