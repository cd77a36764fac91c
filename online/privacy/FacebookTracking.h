#pragma once
#include "platform/engine/Component.h"

namespace bm {

// The callbacks a social network's SDK would call after its start and when it hides the game;
// nothing calls them and they only log.
class FacebookTracking : public eng::Component {
public:
    void OnInit();
    void OnHide(bool isGameShown);
};

// A scene object of an analytics service the game no longer sends to.
class VantorAnalyticsManager : public eng::Component {};

}  // namespace bm
