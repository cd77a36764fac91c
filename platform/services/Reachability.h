#pragma once

namespace eng {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What the device reports of its network. A headless machine reports its local network until
// told otherwise; tests flip it to play a phone that lost its signal.
class Reachability {
public:
    static NetworkReachability Current();
    static void Set(NetworkReachability reachability);
};

}  // namespace eng
