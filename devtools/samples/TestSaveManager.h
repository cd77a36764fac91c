#pragma once
#include <string>

#include "framework/save/PersistentVariable.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace bm {

class VariableBase;

// The save sample: declares three saved variables, writes two of them on its first frame and logs
// them before and after, and sets a designer-chosen variable to 0 on the keypad-0 key ("0").
class TestSaveManager : public eng::Component {
public:
    static constexpr const char* SampleName = "Bram";

    static const PersistentVariable<std::string>& Name();
    static const PersistentVariable<eng::DateTime>& Date();
    static const PersistentVariable<int32_t>& Days();

    VariableBase* test = nullptr;

    // The change listener of Name.
    static void ChangeVar();

    struct testBase1 {
        std::string idVariable, value;
        testBase1(std::string id, std::string v) : idVariable(std::move(id)), value(std::move(v)) {}
    };
    struct testBase2 {
        std::string idVariable;
        explicit testBase2(std::string id) : idVariable(std::move(id)) {}
    };
    struct testBase3 {
        std::string idVariable, value, data;
        testBase3(std::string id, std::string v, std::string d)
            : idVariable(std::move(id)), value(std::move(v)), data(std::move(d)) {}
    };
    struct testBase4 {
        std::string asd, qwe;
        testBase4(std::string a, std::string q) : asd(std::move(a)), qwe(std::move(q)) {}
    };

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void LogValues();
};

}  // namespace bm
