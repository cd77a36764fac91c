/*
 * Turns spans of day blocks into answers about time: which block a moment falls in, whether a list
 * of spans covers it, and which day periods a span touches. Block length and day length come from
 * the game clock's configuration, with a default configuration when there is none. Editing goes
 * through a flat list of blocks that is sorted and cut into spans again. In JSON a span is its
 * range alone, so reading one goes through the constructor that works out the periods.
 */
#include "narrative/engine/NTimeInterval.h"

#include <algorithm>

#include "framework/clock/NTimeManager.h"

namespace bm {

namespace {

template <class J>
void ReadElement(const J& json, NTimeIntervalElement& element) {
    IntRange range;
    if (const auto found = json.find("executionRange"); found != json.end()) found->get_to(range);
    // A fresh element is built, not just its range assigned, because the constructor is what fills
    // belongPeriods. Without the key the default range is used.
    element = NTimeIntervalElement(range);
}

template <class J>
void WriteElement(J& json, const NTimeIntervalElement& element) {
    json = J::object();
    json["executionRange"] = element.executionRange;
}

}  // namespace

const char* DayPeriodName(eDayPeriods period) {
    switch (period) {
        case eDayPeriods::Sunrrise: return "Sunrrise";
        case eDayPeriods::Day: return "Day";
        case eDayPeriods::Night: return "Night";
        case eDayPeriods::none: break;
    }
    return "none";
}

// The periods are worked out once, here. Changing executionRange afterwards leaves belongPeriods
// as it was, so replace the whole element instead.
NTimeIntervalElement::NTimeIntervalElement(IntRange range) : executionRange(range) {
    const std::shared_ptr<TimeConfiguration> config = NTimeManager::Config();
    const TimeConfiguration fallback;
    const TimeConfiguration& day = config ? *config : fallback;
    for (int block : GetBlocks()) {
        const eDayPeriods period = day.GetPeriobByBlockIndex(block);
        // The linear search keeps the order of first appearance, which a sorted set would lose;
        // ToString lists the periods in that order.
        if (std::find(belongPeriods.begin(), belongPeriods.end(), period) == belongPeriods.end())
            belongPeriods.push_back(period);
    }
}

std::vector<int> NTimeIntervalElement::GetBlocks() const {
    std::vector<int> blocks;
    // A range whose start lies after its end gives no blocks, and so no periods either.
    for (int block = executionRange.start; block <= executionRange.end; ++block) blocks.push_back(block);
    return blocks;
}

std::string NTimeIntervalElement::ToString() const {
    std::string periods;
    for (eDayPeriods period : belongPeriods) {
        if (!periods.empty()) periods += ", ";
        periods += DayPeriodName(period);
    }
    return periods + ": " + std::to_string(executionRange.Lenght()) + " (" + std::to_string(executionRange.start) + "-" +
           std::to_string(executionRange.end) + ")";
}

void from_json(const eng::Json& json, NTimeIntervalElement& element) { ReadElement(json, element); }
void to_json(eng::Json& json, const NTimeIntervalElement& element) { WriteElement(json, element); }
void from_json(const eng::OrderedJson& json, NTimeIntervalElement& element) { ReadElement(json, element); }
void to_json(eng::OrderedJson& json, const NTimeIntervalElement& element) { WriteElement(json, element); }

int NTimeInterval::BlockOf(const eng::DateTime& time) {
    const std::shared_ptr<TimeConfiguration> config = NTimeManager::Config();
    int secondsPerBlock = config ? config->blockDuration() : TimeConfiguration().blockDuration();
    int blocksPerDay = config ? config->dayDuration : TimeConfiguration().dayDuration;
    // A configuration without length would divide by zero; the default day stands in for it.
    if (secondsPerBlock <= 0) secondsPerBlock = TimeConfiguration().blockDuration();
    if (blocksPerDay <= 0) blocksPerDay = TimeConfiguration().dayDuration;
    const int64_t seconds = time.TimeOfDay().Ticks() / eng::TimeSpan::TicksPerSecond;
    // With 3600 seconds per block and 24 blocks, 13:30 is 48600 seconds and gives block 13. The
    // remainder keeps the result below blocksPerDay when the configured blocks cover less than a
    // full day: with 20 blocks, 21:00 wraps to block 1.
    return static_cast<int>((seconds / secondsPerBlock) % blocksPerDay);
}

bool NTimeInterval::TimeInRange(const eng::DateTime& time) const { return BlockInRange(BlockOf(time)); }

bool NTimeInterval::BlockInRange(int block) const {
    return std::any_of(intervals.begin(), intervals.end(),
                       [block](const NTimeIntervalElement& e) { return e.HasBlockInRange(block); });
}

std::vector<int> NTimeInterval::GetAllBlocks() const {
    std::vector<int> blocks;
    // Blocks come in the order of the spans, and a block covered by two spans appears twice.
    for (const NTimeIntervalElement& element : intervals)
        for (int block : element.GetBlocks()) blocks.push_back(block);
    return blocks;
}

void NTimeInterval::SetBlockState(int block, bool state) {
    std::vector<int> blocks = GetAllBlocks();
    if (state) {
        blocks.push_back(block);
    } else if (const auto found = std::find(blocks.begin(), blocks.end(), block); found != blocks.end()) {
        blocks.erase(found);
    }
    // Runs are found by comparing neighbours, so the blocks must be ascending first; the spans may
    // be stored in any order.
    std::sort(blocks.begin(), blocks.end());
    intervals.clear();
    size_t runStart = 0;
    // The index goes one past the last block so that the final run is closed too. Blocks 3, 4, 8
    // give the spans 3-4 and 8-8; switching off 6 in 5-7 leaves 5-5 and 7-7. With no blocks left
    // the loop does not run and the list stays empty.
    for (size_t i = 1; i <= blocks.size(); ++i) {
        if (i < blocks.size() && blocks[i] == blocks[i - 1] + 1) continue;
        if (runStart < blocks.size()) intervals.emplace_back(IntRange(blocks[runStart], blocks[i - 1]));
        runStart = i;
    }
}

}  // namespace bm
