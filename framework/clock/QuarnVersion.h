#pragma once
#include <array>
#include <string>
#include <string_view>

namespace bm {

// A four-part version number: major, minor, build, revision.
class QuarnVersion {
public:
    QuarnVersion() = default;
    QuarnVersion(int major, int minor, int build, int revision);
    // The first four runs of decimal digits, in order; a part without a run is 0 ("r10-beta3" is 10.3.0.0).
    explicit QuarnVersion(std::string_view value);

    void SetVersion(int major, int minor, int build, int revision);
    void SetVersion(std::string_view value);

    int Major() const { return codeVersion[0]; }
    int Minor() const { return codeVersion[1]; }
    int Build() const { return codeVersion[2]; }
    int Revision() const { return codeVersion[3]; }
    std::array<int, 4>& GetArray() { return codeVersion; }   // the array itself, not a copy

    std::string ToString() const;   // "1.4.0.12"
    bool Equals(const QuarnVersion& other) const { return codeVersion == other.codeVersion; }

    // Equal when the four numbers are.
    bool operator==(const QuarnVersion& other) const { return Equals(other); }
    bool operator<(const QuarnVersion& other) const { return codeVersion < other.codeVersion; }
    bool operator>(const QuarnVersion& other) const { return other < *this; }
    bool operator<=(const QuarnVersion& other) const { return !(other < *this); }
    bool operator>=(const QuarnVersion& other) const { return !(*this < other); }
    QuarnVersion& operator++();   // the revision grows by one, in place

private:
    std::array<int, 4> codeVersion{0, 0, 0, 0};
};

}  // namespace bm
