#include "platform/core/CharCase.h"

#include <locale.h>
#include <wctype.h>

namespace eng {
namespace {

// The C library's Unicode locale maps by the character tables alone, never by a language; without
// it only ASCII letters change case.
locale_t UnicodeLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

template <class Map>
char16_t Mapped(char16_t c, Map map, char16_t asciiFrom, char16_t asciiTo) {
    if (c >= 0xD800 && c <= 0xDFFF) return c;   // half of a pair: no case of its own
    if (const locale_t locale = UnicodeLocale()) {
        const wint_t mapped = map(static_cast<wint_t>(c), locale);
        return mapped <= 0xFFFF && !(mapped >= 0xD800 && mapped <= 0xDFFF) ? static_cast<char16_t>(mapped) : c;
    }
    return c >= asciiFrom && c < asciiFrom + 26 ? static_cast<char16_t>(c - asciiFrom + asciiTo) : c;
}

}  // namespace

char16_t CharCase::Upper(char16_t c) { return Mapped(c, towupper_l, u'a', u'A'); }
char16_t CharCase::Lower(char16_t c) { return Mapped(c, towlower_l, u'A', u'a'); }

}  // namespace eng
