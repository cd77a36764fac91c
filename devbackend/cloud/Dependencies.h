#pragma once
#include <atomic>

#include "devbackend/RouteGroup.h"

namespace devbackend {

// What the device answers to the backend client's dependency check: 0 (available) to 7.
class Dependencies : public RouteGroup {
public:
    void Mount(LoopbackServer& server) override;
    void SetStatus(int status) { answer = status; }
    int Status() const { return answer; }

private:
    std::atomic<int> answer{0};
};

}  // namespace devbackend
