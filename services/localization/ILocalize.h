#pragma once

namespace bm {

// Anything that redraws itself when the language changes.
class ILocalize {
public:
    virtual ~ILocalize() = default;
    virtual void OnLocalize() = 0;
};

}  // namespace bm
