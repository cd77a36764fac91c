#pragma once
#include <string>
#include <vector>

namespace bm {

class Enumeration;

// What stands for an enumeration's run-time type: its name and its members in declaration order.
// Each enumeration class keeps one, listing its own static members.
class EnumerationType {
public:
    EnumerationType(std::string name, std::vector<const Enumeration*> members);

    const std::string& Name() const { return name; }
    const std::vector<const Enumeration*>& Members() const { return members; }

private:
    std::string name;
    std::vector<const Enumeration*> members;
};

}  // namespace bm
