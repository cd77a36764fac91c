// Rewrites the app keys from the stored keys record: `keysfile-generator <source tree>`.
#include <iostream>

#include "devtools/samples/keysfile/KeysFileGenerator.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: keysfile-generator <source tree>\n";
        return 2;
    }
    return bm::KeysFileGenerator::Run(bm::KeysFileGenerator::InTree(argv[1]), std::cout, std::cerr);
}
