#include "platform/ui/EventSystem.h"

#include <algorithm>

namespace eng {
namespace {

std::vector<EventSystem*>& Existing() {
    static std::vector<EventSystem*> all;
    return all;
}

// Enabled ones, the latest last.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> enabled;
    return enabled;
}

void Erase(std::vector<EventSystem*>& list, EventSystem* e) { list.erase(std::remove(list.begin(), list.end(), e), list.end()); }

}  // namespace

EventSystem::EventSystem() { Existing().push_back(this); }

EventSystem::~EventSystem() {
    Erase(Existing(), this);
    Erase(Enabled(), this);
}

void EventSystem::OnEnable() {
    Erase(Enabled(), this);
    Enabled().push_back(this);
}

void EventSystem::OnDisable() { Erase(Enabled(), this); }

EventSystem* EventSystem::Current() { return Enabled().empty() ? nullptr : Enabled().back(); }

const std::vector<EventSystem*>& EventSystem::All() { return Existing(); }

bool EventSystem::InputAllowed() { return Existing().empty() || Current() != nullptr; }

}  // namespace eng
