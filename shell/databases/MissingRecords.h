#pragma once
#include <vector>

namespace bm {

class ItemCatalogue;

// Designer data that names a record whose file is gone: a bundle naming it by path, or the item
// database listing an item of an inventory whose other items the catalogues hold records for.
// Catalogues load whole folders, so a deleted record would otherwise vanish without a word. Each
// missing record gets one error line naming its file (or its item and folder) and everything that
// names it; a record reported before is not reported again. Answers how many lines were written.
int ReportMissingRecords(const std::vector<const ItemCatalogue*>& catalogues);

}  // namespace bm
