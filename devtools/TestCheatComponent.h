#pragma once
#include <optional>
#include <string>
#include <vector>

#include "devtools/CheatMethods.h"
#include "platform/engine/Component.h"

namespace bm {

// What a developer exports of the registry, and the matching list of invocations to import.
struct ExportedCheatMethodsData {
    std::vector<CheatMethodInfo> methods;
};
struct ImportedCheatMethodsData {
    std::vector<CheatMethodInvokeInfo> methods;
};
ENG_RECORD(ExportedCheatMethodsData, methods);
ENG_RECORD(ImportedCheatMethodsData, methods);

// A developer's check of the registry from a scene of their own; nothing in the game makes one.
class TestCheatComponent : public eng::Component {
public:
    std::vector<CheatMethodInfo> methods;
    std::optional<std::string> exportedJson;   // a text asset; while unset the export is logged
    std::optional<std::string> importedJson;   // not read

    // Fills `methods` from the registry and logs their export.
    void GetMethodsInfo();
    // Runs the fourth listed operation twice, with (130, "Hola prro") and (214341, "Tobug prro").
    void InvokeMethod();
    // The two invocations InvokeMethod runs; none while the registry lists fewer than four.
    std::optional<ImportedCheatMethodsData> Invocations() const;

private:
    void LogExport() const;
};

}  // namespace bm
