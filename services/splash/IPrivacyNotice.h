#pragma once

namespace bm {

// What the splash needs of the privacy notice on its template: show it, and learn when it is gone.
class IPrivacyNotice {
public:
    virtual ~IPrivacyNotice() = default;
    virtual void SetGDPRStatus(bool value) = 0;
    virtual bool IsGDPROn() const = 0;
};

}  // namespace bm
