#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/flowchart/DialogInput.h"
#include "platform/flowchart/SayDialog.h"
#include "platform/flowchart/Writer.h"

namespace bm {

// A say dialog's pacing hook: the say command hands it a line's final text before the line is
// said. It finds the dialog, its input and its writer on its own object.
class DialogPacingConfigurator : public eng::Component {
public:
    virtual void ConfigurePacing(const std::string& finalText) = 0;

protected:
    void Awake() override {
        dialog = gameObject()->GetComponent<eng::SayDialog>();
        dialogInput = gameObject()->GetComponent<eng::DialogInput>();
        writer = gameObject()->GetComponent<eng::Writer>();
    }

    eng::Ref<eng::SayDialog> dialog;
    eng::Ref<eng::DialogInput> dialogInput;
    eng::Ref<eng::Writer> writer;
};

}  // namespace bm
