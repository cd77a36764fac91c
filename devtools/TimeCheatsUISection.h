#pragma once
#include <string>

#include "devtools/CheatsUISection.h"

namespace bm {

// The cheat menu's time panel: shifts the game clock by whole days and hours.
class TimeCheatsUISection : public CheatsUISection {
public:
    // What the tester typed into the two fields.
    std::string daysInputField;
    std::string hoursInputField;

    // The offset becomes days + hours (empty fields count 0), replacing any earlier one; text that
    // is not a whole number changes nothing and reports nothing.
    virtual void OnOverwriteHoursButtonClick();
    virtual void OnResetTimeButtonClick();

protected:
    void Start() override;   // a new panel starts from no offset
};

}  // namespace bm
