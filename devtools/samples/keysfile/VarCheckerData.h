#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace bm {

// One namespace's variables as edited: names and values, kept at equal length and matched by
// position.
struct VarCheckerDataMember {
    std::vector<std::string> Variable;
    std::vector<std::string> Value;

    VarCheckerDataMember() = default;
    // Row 0 the names, row 1 the values (a missing value is the empty text).
    explicit VarCheckerDataMember(const std::vector<std::vector<std::string>>& table);
    VarCheckerDataMember(std::vector<std::string> variable, std::vector<std::string> value);

    // Appends the pair when the name is not empty and not yet present.
    void AddVariable(const std::string& name, const std::string& value);
    void RemoveVariable(const std::string& name);
    void RemoveVariable(int index);

    bool operator==(const VarCheckerDataMember&) const = default;
};

// The app keys' designer record: the built-in namespaces and variables with their defaults, and the
// namespaces and variables as edited. It yields the merged stored record and the source text of one
// static KeysFile class per namespace. A development tool: the game never runs it.
class VarCheckerData {
public:
    static constexpr const char* ResourcePath = "VarCheckerData";
    static constexpr size_t kBuiltIn = 4;
    using Table = std::vector<std::vector<std::string>>;   // row 0 names, row 1 defaults

    std::string comment;
    std::array<std::string, kBuiltIn> Collections;
    std::array<Table, kBuiltIn> Vars;
    std::vector<VarCheckerDataMember> Class;
    std::vector<std::string> Namespace;

    // The built-in set: every built-in namespace with its defaults.
    VarCheckerData();

    // The packaged record, read once and kept; the built-in set, with an error logged, when it is
    // missing or unreadable.
    static const VarCheckerData& Instance();
    // The stored record in its JSON form; nothing, with the reason in `why`, when the text is not
    // one: no JSON object, namespaces and members of different counts, names and values of different
    // counts, a name that is no identifier, or a name given twice. The header comment is always the
    // built-in one.
    static std::optional<VarCheckerData> FromJson(const std::string& text, std::string* why = nullptr);

    bool IsSystemCollection(int position, int& ColIndex) const;
    bool IsSystemCollection(const std::string& name, int& ColIndex) const;
    bool IsSystemVar(int collection, int variable) const;
    bool IsSystemVar(int collection, const std::string& name) const;
    bool IsSystemVar(const std::string& collection, int variable) const;
    bool IsSystemVar(const std::string& collection, const std::string& name) const;
    // The built-in default of the edited variable at `index` of the namespace.
    std::optional<std::string> DefaultValue(const std::string& collection, int index) const;
    // The edited value of the variable in the namespace.
    std::optional<std::string> GetStativVar(const std::string& collection, const std::string& name) const;

    // Adds the built-in namespaces and variables that the stored record lacks, each looked up by its
    // name, and answers the record's JSON. What the record holds beyond them stays, and so do its
    // values of built-in variables.
    std::string UpdateJSON(VarCheckerData& toCompare) const;
    // The lines of the generated C++ source: the comment, then a struct KeysFile per namespace with
    // variables, inside a namespace block unless its name is empty. Every value is escaped as a C++
    // string literal.
    std::vector<std::string> GenerateVarsFile() const;

    // The record's JSON, members by field name.
    std::string ToJson() const;
    // The position of the namespace in `Namespace`, or -1.
    int NamespaceIndex(const std::string& name) const;

private:
    const Table* BuiltInTable(const std::string& collection) const;
};

// The text as a C++ string literal's contents: quotes, backslashes and control characters escaped.
std::string EscapeCppString(const std::string& text);

}  // namespace bm
