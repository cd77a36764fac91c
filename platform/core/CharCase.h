#pragma once

namespace eng {

// Language-neutral case of one UTF-16 character: the same on every device whatever its locale,
// so a typed macro reads back alike. A character without a one-character counterpart stays as it is.
class CharCase {
public:
    static char16_t Upper(char16_t c);
    static char16_t Lower(char16_t c);
};

}  // namespace eng
