#pragma once

namespace bm {

// A dialogue menu that holds the device's back key while it is active: the popup stack leaves the
// key alone then. The dialogue subsystem's menu dialog components implement it.
class IMenuDialog {
public:
    virtual ~IMenuDialog() = default;
};

}  // namespace bm
