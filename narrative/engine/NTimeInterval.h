#pragma once
#include <string>
#include <vector>

#include "framework/clock/TimeConfiguration.h"
#include "framework/utils/IntRange.h"
#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"

namespace bm {

// One span of blocks of the day, both ends included, with the day periods that own its blocks.
class NTimeIntervalElement {
public:
    NTimeIntervalElement() = default;
    // The periods are looked up in the game clock's time configuration.
    explicit NTimeIntervalElement(IntRange range);

    IntRange executionRange;
    std::vector<eDayPeriods> belongPeriods;   // each once, in order of first appearance

    const IntRange& ExecutionRange() const { return executionRange; }
    const std::vector<eDayPeriods>& BelogPeriods() const { return belongPeriods; }
    bool HasBlockInRange(int block) const { return executionRange.InRange(block); }
    std::vector<int> GetBlocks() const;
    // "Night: 3 (20-23)": the periods, the span's length, its first and last block.
    std::string ToString() const;
};

// Designer data gives the span only; the periods are worked out as the element is read.
void from_json(const eng::Json& json, NTimeIntervalElement& element);
void to_json(eng::Json& json, const NTimeIntervalElement& element);
void from_json(const eng::OrderedJson& json, NTimeIntervalElement& element);
void to_json(eng::OrderedJson& json, const NTimeIntervalElement& element);

// The blocks of the day in which something may happen: a list of spans that never wrap past the
// end of the day. An empty list holds no block at all.
class NTimeInterval {
public:
    NTimeInterval() = default;
    explicit NTimeInterval(std::vector<NTimeIntervalElement> elements) : intervals(std::move(elements)) {}

    std::vector<NTimeIntervalElement> intervals;

    const std::vector<NTimeIntervalElement>& Intervals() const { return intervals; }
    // Whether the block of the time of day (seconds since midnight over the seconds per block, within
    // the blocks per day) lies in some span.
    bool TimeInRange(const eng::DateTime& time) const;
    bool BlockInRange(int block) const;
    std::vector<int> GetAllBlocks() const;
    // Switches one block on or off; the spans are rebuilt as runs of consecutive blocks.
    void SetBlockState(int block, bool state);

    // The block of the day `time` falls in under the game clock's configuration.
    static int BlockOf(const eng::DateTime& time);
};
ENG_RECORD(NTimeInterval, intervals);

// The period's name as the clock's enumeration spells it ("Sunrrise", "Day", "Night", "none").
const char* DayPeriodName(eDayPeriods period);

}  // namespace bm
