#pragma once
#include <functional>
#include <memory>
#include <string_view>

namespace bm {

class SellablePartnerItemData;

// How a stored picture finds the item records behind its identities. The catalogues that hold them
// sit above the shell; the photo booth's catalogue registers the finder when it is made.
class PictureRecordFinder {
public:
    enum class Kind { Clothing, Accessory, Hair, Stage, Pose, Expression };
    using Finder = std::function<std::shared_ptr<SellablePartnerItemData>(Kind, std::string_view uniqueID)>;

    static void Register(Finder finder);   // an empty finder unregisters
    // The record of that kind with that unique id; nothing when none is registered or found.
    static std::shared_ptr<SellablePartnerItemData> Find(Kind kind, std::string_view uniqueID);
};

}  // namespace bm
