#pragma once
#include <functional>
#include <vector>

#include "platform/ui/PointerEvents.h"

namespace eng {

// Hands the pointer events of its object to callbacks bound in code, entry by entry in list order;
// an event kind with no entry does nothing.
class EventTrigger : public PointerHandler {
public:
    enum class EventTriggerType {
        PointerEnter = 0,
        PointerExit = 1,
        PointerDown = 2,
        PointerUp = 3,
        PointerClick = 4,
        Drag = 5,
        BeginDrag = 13,
        EndDrag = 14,
    };
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        std::function<void(PointerEventData&)> callback;
    };

    std::vector<Entry> triggers;

    void OnPointerEnter(PointerEventData& data) override { Raise(EventTriggerType::PointerEnter, data); }
    void OnPointerExit(PointerEventData& data) override { Raise(EventTriggerType::PointerExit, data); }
    void OnPointerDown(PointerEventData& data) override { Raise(EventTriggerType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Raise(EventTriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Raise(EventTriggerType::PointerClick, data); }
    void OnBeginDrag(PointerEventData& data) override { Raise(EventTriggerType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Raise(EventTriggerType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Raise(EventTriggerType::EndDrag, data); }

private:
    void Raise(EventTriggerType type, PointerEventData& data) {
        // A callback may rebind the list, so it is walked over a copy.
        const std::vector<Entry> entries = triggers;
        for (const Entry& entry : entries)
            if (entry.eventID == type && entry.callback) entry.callback(data);
    }
};

}  // namespace eng
