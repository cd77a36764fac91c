#include "platform/services/Reachability.h"

#include <atomic>

namespace eng {

namespace {
std::atomic<NetworkReachability> current{NetworkReachability::ReachableViaLocalAreaNetwork};
}

NetworkReachability Reachability::Current() { return current.load(); }
void Reachability::Set(NetworkReachability reachability) { current.store(reachability); }

}  // namespace eng
