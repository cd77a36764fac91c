/*
 * Holds one finder for the whole process and passes lookups to it; without a finder, or with an
 * empty id, the result is null.
 */
#include "shell/pictures/PictureRecordFinder.h"

#include "shell/items/SellablePartnerItemData.h"

namespace bm {
namespace {

// Built on the first call, so Register works even during static initialisation.
PictureRecordFinder::Finder& Current() {
    static PictureRecordFinder::Finder finder;
    return finder;
}

}  // namespace

void PictureRecordFinder::Register(Finder finder) { Current() = std::move(finder); }

std::shared_ptr<SellablePartnerItemData> PictureRecordFinder::Find(Kind kind, std::string_view uniqueID) {
    if (!Current() || uniqueID.empty()) return nullptr;
    return Current()(kind, uniqueID);
}

}  // namespace bm
