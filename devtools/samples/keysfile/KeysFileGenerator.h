#pragma once
#include <filesystem>
#include <iosfwd>

namespace bm {

class VarCheckerData;

// The development tool that keeps the app keys: it merges the built-in keys into the stored keys
// record, then writes the record back, the generated C++ KeysFile classes and the app keys file the
// game reads (the framework namespace's variables). A record that cannot be read writes nothing.
class KeysFileGenerator {
public:
    struct Paths {
        std::filesystem::path record;    // the stored keys record (JSON)
        std::filesystem::path classes;   // the generated C++ source
        std::filesystem::path appKeys;   // the app keys file (JSON)
    };
    // The three files of a source tree.
    static Paths InTree(const std::filesystem::path& root);

    // 0 when every file holds what it should; otherwise a clear error on `err` and 1. Files whose
    // content is already right are left untouched.
    static int Run(const Paths& paths, std::ostream& out, std::ostream& err);
    // The app keys file's text for the merged record: the framework namespace's variables, in order.
    static std::string AppKeysText(const VarCheckerData& merged);
    // The generated source's text: its lines joined by line feeds.
    static std::string ClassesText(const VarCheckerData& merged);
};

}  // namespace bm
