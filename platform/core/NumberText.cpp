#include "platform/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <system_error>

namespace eng::NumberText {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A finite non-zero value as its significant digits (no trailing zeros) and decimal exponent,
// rounded to `precision` digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The scientific text of `value` with `digits` significant digits, correctly rounded, read apart.
template <class T>
Decimal Scientific(T value, int digits) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
    const std::string_view text(buf, size_t(r.ptr - buf));
    Decimal d;
    size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (IsDigit(text[i])) d.digits.push_back(text[i]);
    ++i;   // 'e'
    int exponent = 0;
    std::from_chars(text.data() + i + (text[i] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    d.exponent = exponent;
    return d;
}

// `d` cut to `precision` digits, rounding up when the first digit cut is 5 or more.
void RoundUpFromFive(Decimal& d, int precision) {
    const bool up = d.digits[size_t(precision)] >= '5';
    d.digits.resize(size_t(precision));
    if (!up) return;
    size_t k = d.digits.size();
    while (k > 0 && d.digits[k - 1] == '9') d.digits[--k] = '0';
    if (k > 0) {
        ++d.digits[k - 1];
        return;
    }
    d.digits.insert(d.digits.begin(), '1');
    d.digits.pop_back();
    ++d.exponent;
}

// The number of significant digits of the value's exact decimal expansion (finite for every
// binary fraction), given the decimal exponent of its leading digit.
template <class T>
int ExactDigits(T value, int leadingExponent) {
    int binaryExponent = 0;
    const T fraction = std::frexp(std::fabs(value), &binaryExponent);
    constexpr int bits = std::numeric_limits<T>::digits;
    uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, bits));
    int exponent = binaryExponent - bits;   // value = mantissa x 2^exponent
    while (mantissa % 2 == 0) {
        mantissa /= 2;
        ++exponent;
    }
    // mantissa x 2^-k ends k places after the point, its last digit not zero.
    if (exponent < 0) return leadingExponent - exponent + 1;
    // An integer: its trailing zeros pair the twos with the fives of the odd mantissa.
    int fives = 0;
    while (mantissa % 5 == 0) {
        mantissa /= 5;
        ++fives;
    }
    return leadingExponent + 1 - std::min(exponent, fives);
}

// The value rounded to `precision` significant digits, a value lying exactly halfway away from
// zero, as the saved texts' other readers and writers round it (a correctly rounded conversion
// breaks the tie to even). One digit more, correctly rounded, decides unless it reads 5: then the
// value is halfway only when that text is all of it, and otherwise the correctly rounded text holds.
template <class T>
Decimal ToDecimal(T value, int precision) {
    Decimal d = Scientific(value, precision + 1);
    if (d.digits.back() == '5' && ExactDigits(value, d.exponent) > precision + 1) d = Scientific(value, precision);
    else RoundUpFromFive(d, precision);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

template <class T>
std::string FormatGeneral(T value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    const Decimal d = ToDecimal(value, precision);
    std::string out;
    if (d.negative) out.push_back('-');
    if (d.exponent <= -5 || d.exponent >= precision) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            out.push_back('.');
            out.append(d.digits, 1);
        }
        out.push_back('E');
        out.push_back(d.exponent < 0 ? '-' : '+');
        const int e = d.exponent < 0 ? -d.exponent : d.exponent;
        if (e < 10) out.push_back('0');
        out += std::to_string(e);
    } else if (d.exponent >= 0) {
        const size_t intDigits = size_t(d.exponent) + 1;
        if (d.digits.size() <= intDigits) {
            out += d.digits;
            out.append(intDigits - d.digits.size(), '0');
        } else {
            out.append(d.digits, 0, intDigits);
            out.push_back('.');
            out.append(d.digits, intDigits);
        }
    } else {
        out += "0.";
        out.append(size_t(-d.exponent - 1), '0');
        out += d.digits;
    }
    return out;
}

template <class T>
std::optional<T> ParseGeneral(std::string_view text, int precision) {
    const std::string_view s = Trim(text);
    if (s == "Infinity") return std::numeric_limits<T>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<T>::infinity();
    if (s == "NaN") return std::numeric_limits<T>::quiet_NaN();

    // The text without its group separators and "+" signs, in the form from_chars reads.
    std::string clean;
    clean.reserve(s.size());
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        if (negative) clean.push_back('-');
        ++i;
    }
    std::string intDigits, fracDigits;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) intDigits.push_back(s[i]);
        else if (s[i] == ',' && !intDigits.empty()) continue;
        else break;
    }
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && IsDigit(s[i]); ++i) fracDigits.push_back(s[i]);
    }
    if (intDigits.empty() && fracDigits.empty()) return std::nullopt;
    int64_t exponent = 0;
    std::string exponentText;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        const size_t start = i;
        for (; i < s.size() && IsDigit(s[i]); ++i)
            if (exponent < 1'000'000) exponent = exponent * 10 + (s[i] - '0');
        if (i == start) return std::nullopt;
        if (expNegative) exponent = -exponent;
        exponentText = "e" + std::to_string(exponent);
    }
    if (i != s.size()) return std::nullopt;
    clean += intDigits.empty() ? "0" : intDigits;
    if (!fracDigits.empty()) clean += "." + fracDigits;
    clean += exponentText;

    T value{};
    const auto r = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (r.ec == std::errc() && r.ptr == clean.data() + clean.size()) return value;
    if (r.ec != std::errc::result_out_of_range) return std::nullopt;

    // Out of range: below the smallest value reads as zero; above the largest fails, unless it is
    // within the rounding of the largest value's own text.
    const std::string all = intDigits + fracDigits;
    const size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) return negative ? -T(0) : T(0);
    const int64_t e10 = int64_t(intDigits.size()) - 1 - int64_t(first) + exponent;
    if (e10 < 0) return negative ? -T(0) : T(0);
    std::string significant = all.substr(first);
    while (significant.size() > 1 && significant.back() == '0') significant.pop_back();
    const Decimal max = ToDecimal(std::numeric_limits<T>::max(), precision);
    if (e10 == max.exponent && significant <= max.digits)
        return negative ? -std::numeric_limits<T>::max() : std::numeric_limits<T>::max();
    return std::nullopt;
}

template <class I>
std::optional<I> ParseInteger(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    for (const char c : s)
        if (!IsDigit(c)) return std::nullopt;
    std::string digits;
    if (negative) digits.push_back('-');
    digits += s;
    I value{};
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string FormatInt(int64_t value) { return std::to_string(value); }
std::string FormatFloat(float value) { return FormatGeneral(value, 7); }
std::string FormatDouble(double value) { return FormatGeneral(value, 15); }
std::string FormatBool(bool value) { return value ? "True" : "False"; }

std::optional<int32_t> ParseInt(std::string_view text) { return ParseInteger<int32_t>(text); }
std::optional<int64_t> ParseLong(std::string_view text) { return ParseInteger<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseGeneral<float>(text, 7); }
std::optional<double> ParseDouble(std::string_view text) { return ParseGeneral<double>(text, 15); }

std::optional<bool> ParseBool(std::string_view text) {
    const std::string_view s = Trim(text);
    auto equalsCi = [&](std::string_view word) {
        if (s.size() != word.size()) return false;
        for (size_t k = 0; k < s.size(); ++k) {
            char c = s[k];
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
            if (c != word[k]) return false;
        }
        return true;
    };
    if (equalsCi("true")) return true;
    if (equalsCi("false")) return false;
    return std::nullopt;
}

}  // namespace eng::NumberText
