/*
 * Carries the settings for a variable picker on a text field: which text to filter by, or which
 * collections and types to offer, plus three flags for the editor's controls. Each constructor
 * fills its own filter data and passes the three flags through one shared helper. Whatever a
 * constructor does not set keeps the default written at the member.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace bm {

// Marks a designer text field that holds a variable's GUID text; steers only how the editor offers variables.
struct VariableBaseProperty {
    explicit VariableBaseProperty(std::string variableProperty_, bool filterCollection_ = true, bool filterType_ = true,
                                  bool autocomplete = true, bool dropdown_ = true, bool multiple_ = false)
        : variableProperty(std::move(variableProperty_)), filterCollection(filterCollection_), filterType(filterType_) {
        VariableBasePropertyInitialice(autocomplete, dropdown_, multiple_);
    }
    // Without this a text literal would pick the all-flags constructor.
    explicit VariableBaseProperty(const char* variableProperty_, bool filterCollection_ = true, bool filterType_ = true,
                                  bool autocomplete = true, bool dropdown_ = true, bool multiple_ = false)
        : VariableBaseProperty(std::string(variableProperty_), filterCollection_, filterType_, autocomplete, dropdown_,
                               multiple_) {}
    // Fills the two lists but leaves filterCollection and filterType false; those flags belong to
    // the constructors that take a text.
    VariableBaseProperty(std::vector<std::string> collections_, std::vector<int> types_, bool autocomplete = true,
                         bool dropdown_ = true, bool multiple_ = false)
        : collections(std::move(collections_)), types(std::move(types_)) {
        VariableBasePropertyInitialice(autocomplete, dropdown_, multiple_);
    }
    explicit VariableBaseProperty(bool autocomplete = true, bool dropdown_ = true, bool multiple_ = false) {
        VariableBasePropertyInitialice(autocomplete, dropdown_, multiple_);
    }

    // The const char* constructor reaches this through the std::string one, so it runs once per
    // object.
    void VariableBasePropertyInitialice(bool autocomplete, bool dropdown_, bool multiple_) {
        autoacomplete = autocomplete;
        dropdown = dropdown_;
        multiple = multiple_;
    }

    bool multiple = false;
    bool autoacomplete = true;
    bool dropdown = true;
    std::string variableProperty;
    // False here, yet true by default in the text constructors: "Coins" alone gives both filters
    // on, while a lone false gives autoacomplete off and both filters off.
    bool filterCollection = false;
    bool filterType = false;
    std::vector<std::string> collections;
    std::vector<int> types;
};

}  // namespace bm
