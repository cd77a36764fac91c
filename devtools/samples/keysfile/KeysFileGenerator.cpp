/*
 * Run reads the stored record, parses it, merges the built-in keys into it and derives three texts
 * from the merged result. Each text is then compared with its file and written only when it
 * differs. All three texts exist before the first write, so a record that fails to read or parse
 * changes nothing on disk.
 */
#include "devtools/samples/keysfile/KeysFileGenerator.h"

#include <cstdio>
#include <ostream>

#include <nlohmann/json.hpp>

#include "devtools/samples/keysfile/VarCheckerData.h"
#include "platform/engine/SafePath.h"

namespace bm {
namespace {

// The framework namespace: its variables are the app keys file the services read.
constexpr const char* kFrameworkNamespace = "RirezUrurizedi";

std::optional<std::string> ReadAll(const std::filesystem::path& file) {
    std::error_code ec;
    // The error code form does not throw; a missing path or a folder simply gives no text.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) return std::nullopt;
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, n);
    // fread answers 0 at the end of the file and on an error alike, so ferror decides whether the
    // text is whole.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) return std::nullopt;
    return text;
}

}  // namespace

KeysFileGenerator::Paths KeysFileGenerator::InTree(const std::filesystem::path& root) {
    return {root / "data" / "VarCheckerData.json", root / "framework" / "tools" / "GeneratedKeysFile.h",
            root / "data" / "AppKeys" / "AppKeys.json"};
}

std::string KeysFileGenerator::AppKeysText(const VarCheckerData& merged) {
    // The ordered form keeps the keys in the record's order; the plain json type would sort them
    // by name.
    nlohmann::ordered_json keys = nlohmann::ordered_json::object();
    const int at = merged.NamespaceIndex(kFrameworkNamespace);
    // Without the namespace the object stays empty and the text is "{}" and a line feed.
    if (at >= 0) {
        const VarCheckerDataMember& member = merged.Class[size_t(at)];
        for (size_t i = 0; i < member.Variable.size(); ++i)
            keys[member.Variable[i]] = i < member.Value.size() ? member.Value[i] : std::string();
    }
    return keys.dump(2) + "\n";
}

std::string KeysFileGenerator::ClassesText(const VarCheckerData& merged) {
    std::string text;
    const std::vector<std::string> lines = merged.GenerateVarsFile();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return text;
}

int KeysFileGenerator::Run(const Paths& paths, std::ostream& out, std::ostream& err) {
    const std::optional<std::string> text = ReadAll(paths.record);
    if (!text) {
        err << "keys file generator: cannot read the keys record " << paths.record << "; nothing was written\n";
        return 1;
    }
    std::string why;
    std::optional<VarCheckerData> record = VarCheckerData::FromJson(*text, &why);
    if (!record) {
        err << "keys file generator: " << paths.record << " is no keys record (" << why
            << "); nothing was written\n";
        return 1;
    }
    // UpdateJSON changes *record in place, so it has to run before ClassesText and AppKeysText
    // read the record below.
    const std::string recordText = VarCheckerData().UpdateJSON(*record);
    const std::pair<const std::filesystem::path*, std::string> files[] = {
        {&paths.record, recordText}, {&paths.classes, ClassesText(*record)}, {&paths.appKeys, AppKeysText(*record)}};
    for (const auto& [file, content] : files) {
        // A missing or unreadable file gives no text, which equals no content, so it counts as out
        // of date.
        if (ReadAll(*file) == content) {
            out << "keys file generator: " << file->string() << " is up to date\n";
            continue;
        }
        if (!eng::SafePath::WriteFileAtomic(*file, content)) {
            err << "keys file generator: cannot write " << *file << "; it keeps what it held\n";
            // Files written earlier in the loop stay written; a later run finds them up to date
            // and goes on to the rest.
            return 1;
        }
        out << "keys file generator: wrote " << file->string() << "\n";
    }
    return 0;
}

}  // namespace bm
