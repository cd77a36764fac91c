/*
 * Exercises the cheat registry end to end: lists its methods, logs the list as JSON, then builds
 * two invocations of one entry and runs them.
 */
#include "devtools/TestCheatComponent.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace bm {

void TestCheatComponent::GetMethodsInfo() {
    methods = CheatMethodInvoker::GetAllCheatMethods();
    LogExport();
}

void TestCheatComponent::LogExport() const {
    // A set exportedJson only keeps the log quiet; its text is not read here.
    if (exportedJson) return;
    eng::OrderedJson json;
    eng::RecordJson::Write(json, ExportedCheatMethodsData{methods});
    // The replace handler puts a replacement character where a string is not valid UTF-8; the
    // default handler would throw.
    eng::Log::Error(json.dump(4, ' ', false, eng::OrderedJson::error_handler_t::replace));
}

std::optional<ImportedCheatMethodsData> TestCheatComponent::Invocations() const {
    if (methods.size() < 4) return std::nullopt;
    const CheatMethodInfo& fourth = methods[3];
    return ImportedCheatMethodsData{{CheatMethodInvoker::GetInvokeInfo(fourth, {int32_t{130}, std::string("Hola prro")}),
                                     CheatMethodInvoker::GetInvokeInfo(fourth, {int32_t{214341}, std::string("Tobug prro")})}};
}

void TestCheatComponent::InvokeMethod() {
    // A list that is already filled is reused, so GetMethodsInfo need not run first, but calling
    // it is what refreshes the list.
    if (methods.empty()) methods = CheatMethodInvoker::GetAllCheatMethods();
    const std::optional<ImportedCheatMethodsData> invocations = Invocations();
    if (!invocations) {
        eng::Log::Error("The registry lists fewer than four cheat operations: nothing to invoke");
        return;
    }
    LogExport();
    for (const CheatMethodInvokeInfo& invocation : invocations->methods) CheatMethodInvoker::Invoke(invocation);
}

}  // namespace bm
