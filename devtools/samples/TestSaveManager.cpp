#include "devtools/samples/TestSaveManager.h"

#include "framework/save/SaveManager.h"
#include "framework/save/ValueText.h"
#include "framework/save/VariableBase.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/Input.h"

namespace bm {
namespace {

// Name's listener, kept so it is registered once however often a sample starts.
struct Listeners {
    VariableBase* name = nullptr;
    eng::EventHandle nameHandle = 0;
};
Listeners& Registered() {
    static Listeners listeners;
    return listeners;
}
[[maybe_unused]] const bool reset = eng::ProcessState::AddReset("TestSaveManager", [] { Registered() = Listeners{}; });

}  // namespace

const PersistentVariable<std::string>& TestSaveManager::Name() {
    static const PersistentVariable<std::string> name("c3ef3f30-2d12-47bb-824d-eb53d1d46b3a", "User", "Name", "");
    return name;
}

const PersistentVariable<eng::DateTime>& TestSaveManager::Date() {
    static const PersistentVariable<eng::DateTime> date("2b193a9e-4e8b-48db-afc0-2e3c5e04a768", "User", "Date",
                                                        eng::DateTime::MinValue());
    return date;
}

const PersistentVariable<int32_t>& TestSaveManager::Days() {
    static const PersistentVariable<int32_t> days("3d69df4e-4e87-4b92-b3c0-9a9848945ee3", "User", "Days", 0);
    return days;
}

void TestSaveManager::ChangeVar() { eng::Log::Info("Remaking File"); }

void TestSaveManager::LogValues() {
    eng::Log::Info(ValueText::Format(Date().Value()));
    eng::Log::Info(Name().Value());
}

void TestSaveManager::Start() {
    [[maybe_unused]] const int32_t days = SaveManager::GetPersistentVariable<int32_t>("User", "Days", 0);
    Listeners& listeners = Registered();
    VariableBase* name = Name().Body();
    if (listeners.name != nullptr && listeners.name == name) listeners.name->ChangeVariableEvent.Remove(listeners.nameHandle);
    if (name != nullptr) {
        listeners.name = name;
        listeners.nameHandle = name->ChangeVariableEvent.Add(&TestSaveManager::ChangeVar);
    } else {
        eng::Log::Warning("TestSaveManager: the save definitions hold no \"User\" : \"Name\"");
    }
    LogValues();
    Date().Value(eng::DateTime::Now());
    Name().Value(SampleName);
    LogValues();
}

void TestSaveManager::Update() {
    if (eng::Input::GetKeyDown('0') && test != nullptr) test->SetValue(int32_t{0});
}

void TestSaveManager::OnDestroy() {
    Listeners& listeners = Registered();
    // ChangeVar only ever listens to Name; `test` never had it.
    if (listeners.name != nullptr) listeners.name->ChangeVariableEvent.Remove(listeners.nameHandle);
    listeners = Listeners{};
}

}  // namespace bm
