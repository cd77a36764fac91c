#pragma once
#include <string>

namespace eng {
class Texture;
}

namespace bm {

// What shares a picture's image with a text: the root object's share service, which sits above
// the shell and is reached as Quarn::Share.
class MediaSharer {
public:
    virtual ~MediaSharer() = default;
    // `id` names, for the analytics, the interface the share came from (-1: a photo-booth picture).
    virtual void ShareMediaCustomMessage(const std::string& text, const eng::Texture& texture, int id) = 0;
};

}  // namespace bm
