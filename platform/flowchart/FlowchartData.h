#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Json.h"
#include "platform/core/RecordJson.h"

namespace eng {

class Flowchart;

struct IntVar {
    std::string key;
    int32_t value = 0;
};
ENG_RECORD(IntVar, key, value);
struct FloatVar {
    std::string key;
    float value = 0.f;
};
ENG_RECORD(FloatVar, key, value);
struct BoolVar {
    std::string key;
    bool value = false;
};
ENG_RECORD(BoolVar, key, value);
struct StringVar {
    std::string key;
    std::string value;
};
ENG_RECORD(StringVar, key, value);

// A date-time variable's saved value, written as {"key": ..., "value": "yyyy-MM-dd HH:mm:ss.fffffff"}
// so it reads back to the tick.
struct DateTimeVar {
    std::string key;
    DateTime value;
    const std::string& Key() const { return key; }
    const DateTime& Value() const { return value; }
};
void to_json(Json& json, const DateTimeVar& var);
void to_json(OrderedJson& json, const DateTimeVar& var);
void from_json(const Json& json, DateTimeVar& var);
void from_json(const OrderedJson& json, DateTimeVar& var);

// The saved values of a flowchart's own variables (Private and Public; Global values are shared
// and SaveManager ones live in the game's save), by kind.
struct FlowchartData {
    std::string flowchartName;
    std::vector<IntVar> intVars;
    std::vector<FloatVar> floatVars;
    std::vector<BoolVar> boolVars;
    std::vector<StringVar> stringVars;
    std::vector<DateTimeVar> dateTimeVars;

    static FlowchartData Encode(const Flowchart& flowchart);
    // Writes the saved values into the flowchart's variables of the same key and kind; the others
    // are left as they are.
    static void Decode(const FlowchartData& data, Flowchart& flowchart);
};
ENG_RECORD(FlowchartData, flowchartName, intVars, floatVars, boolVars, stringVars, dateTimeVars);

}  // namespace eng
