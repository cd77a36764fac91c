#pragma once

namespace bm {

// The wear reactions the partner plays when it puts something on.
enum class DressupAnimationType : int { Full = 0, Bottom = 1, Hands = 2, Shoes = 3, Back = 4, Tail = 5 };

}  // namespace bm
