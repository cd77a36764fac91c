/*
 * Logs each callback and changes no state; the flag given to OnHide is ignored.
 */
#include "online/privacy/FacebookTracking.h"

#include "platform/core/Log.h"

namespace bm {

void FacebookTracking::OnInit() {
    eng::Log::Info("FB INITIALIZED AND analitics will be activated");
    eng::Log::Info("FB INITIALIZED");
}

void FacebookTracking::OnHide(bool) { eng::Log::Info("NO idea WTF with this"); }

}  // namespace bm
