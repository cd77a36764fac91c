#pragma once
#include "platform/engine/Component.h"

namespace bm {

// A scene object that shows one item record of type T with a selected variant of type A.
template <class T, class A>
class PartnerItem : public eng::Component {
public:
    const T& Data() const { return data; }
    const A& SelectedDataVariant() const { return selectedDataVariant; }

    // A subclass stores the values and refreshes its view.
    virtual void SetItem(T /*newData*/, A /*variant*/) {}
    virtual void SetSelectedVariant(A /*variant*/) {}

protected:
    T data{};
    A selectedDataVariant{};
};

}  // namespace bm
