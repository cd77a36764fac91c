/*
 * Keeps seeded random blocks whose seed, draw count and regeneration date are stored in the player
 * preferences. A block loads its record on first use through Data(), which the accessors call
 * before they touch savedData. Initialize then decides whether a fresh seed is due and starts the
 * generator from the saved one. A draw passes through BeginDraw, which counts the step before the
 * generator yields its number. Changes are stored at once or, while a DeferWrites is held, the
 * block waits in one shared list that the outermost DeferWrites empties.
 */
#include "narrative/engine/QuarnRandom.h"

#include <algorithm>
#include <map>
#include <vector>

#include "framework/clock/NTimeManager.h"
#include "framework/save/ValueText.h"
#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "shell/registry/SaveDataManager.h"

namespace bm {
namespace {

std::map<std::string, std::shared_ptr<QuarnRandom::Block>>& Blocks() {
    static std::map<std::string, std::shared_ptr<QuarnRandom::Block>> blocks;
    return blocks;
}

// The state behind DeferWrites: how many are held at the moment, and the blocks waiting to be
// stored. The pointers don't own their blocks, so a block has to leave the list before it dies.
struct Deferred {
    int depth = 0;
    std::vector<QuarnRandom::Block*> pending;
};

Deferred& DeferredWrites() {
    static Deferred deferred;
    return deferred;
}

// Nine digits, the first never zero, most significant first.
int32_t NewSeed() {
    // The result lies between 100000000 and 999999999, which fits an int32_t without overflow.
    int32_t seed = eng::Random::Range(1, 10);
    for (int i = 0; i < 8; ++i) seed = seed * 10 + eng::Random::Range(0, 10);
    return seed;
}

}  // namespace

void QuarnRandom::Block::SavedData::Write() const {
    eng::PlayerPrefs::SetString(Key(), eng::RecordJson::ToJson(*this));
}

QuarnRandom::Block::Block(std::string key, const eng::DateTime& regenerationDate, bool& regenerationDateReached,
                          bool checkForRegenerationEveryStep)
    : key(std::move(key)) {
    // The saved date is read before Initialize can replace it. With a saved date of 1 May and a
    // regeneration date of 8 May the span is 7 days.
    Initialize(regenerationDate - LastRegenerationDate(), regenerationDateReached, checkForRegenerationEveryStep);
}

QuarnRandom::Block::Block(std::string key, const SpanFromDate& span, bool& regenerationDateReached,
                          bool checkForRegenerationEveryStep)
    : key(std::move(key)) {
    Initialize(span(LastRegenerationDate()), regenerationDateReached, checkForRegenerationEveryStep);
}

QuarnRandom::Block::Block(std::string key, eng::TimeSpan span, bool& regenerationDateReached,
                          bool checkForRegenerationEveryStep)
    : key(std::move(key)) {
    Initialize(span, regenerationDateReached, checkForRegenerationEveryStep);
}

const QuarnRandom::Block::SavedData& QuarnRandom::Block::Data() {
    if (initialized) return savedData;
    // Set before reading, so the preferences are consulted once per block, even when nothing is
    // stored or the text can't be read.
    initialized = true;
    savedData = SavedData{};
    savedData.key = key;
    // The minimum date makes a block without a record count as due, so its first check gives it a
    // seed.
    savedData.lastRegenerationDate = ValueText::Format(eng::DateTime::MinValue());
    const std::string text = eng::PlayerPrefs::GetString(savedData.Key());
    if (text.empty()) return savedData;
    const std::string asideKey = savedData.Key() + ".Unreadable";
    StoredRecord<SavedData> stored = ReadStoredRecord<SavedData>(text, asideKey.c_str(), savedData.Key().c_str());
    if (stored.record) {
        savedData = std::move(*stored.record);
        // The key isn't part of the record, so the loaded copy lacks it; without this line the
        // next write would go to the wrong preference.
        savedData.key = key;
    } else {
        // If the unreadable text could be kept aside, the defaults may overwrite it. If not,
        // writing is held back so that the only copy survives.
        holdWrites = !stored.kept;
    }
    return savedData;
}

QuarnRandom::Block::~Block() {
    if (!pending) return;
    Deferred& d = DeferredWrites();
    // Leaves the list first, or the end of the DeferWrites would call Store through a dangling
    // pointer. The waiting change is then stored here.
    d.pending.erase(std::remove(d.pending.begin(), d.pending.end(), this), d.pending.end());
    Store();
}

void QuarnRandom::Block::Write() {
    Deferred& d = DeferredWrites();
    if (d.depth > 0) {
        // The flag keeps a block in the list once, however many changes it sees.
        if (!pending) d.pending.push_back(this);
        pending = true;
        return;
    }
    Store();
}

void QuarnRandom::Block::Store() {
    // Cleared even when the write is held back: a flag left set would keep the next deferred
    // change out of the list.
    pending = false;
    if (holdWrites) {
        eng::Log::Error("<color=red>The random block " + key + " is not saved: its unreadable saved state could "
                        "not be kept aside and is left as it is</color>");
        return;
    }
    savedData.Write();
}

void QuarnRandom::Block::Initialize(eng::TimeSpan span, bool& regenerationDateReached,
                                    bool checkForRegenerationEveryStep) {
    timeBetweenRegeneration = span;
    everyStep = checkForRegenerationEveryStep;
    // Has to be asked before the check below, which moves the date to now and so hides that the
    // span had passed.
    regenerationDateReached = LeftTimeForRegeneration() == eng::TimeSpan::Zero();
    CheckForRegeneration();
    // Built after the check, so that a seed just replaced is the one used.
    generator = eng::Rng(uint32_t(Seed()));
}

eng::TimeSpan QuarnRandom::Block::LeftTimeForRegeneration() {
    const eng::DateTime last = LastRegenerationDate();
    const eng::DateTime now = NTimeManager::CurrentTime();
    // A saved date later than the game time, as after the clock was set back, counts as due
    // instead of blocking regeneration until the clock catches up.
    if (last == eng::DateTime::MinValue() || last > now) return eng::TimeSpan::Zero();
    // With a date of 10:00 and a span of 24 hours, 09:00 the next day leaves 1 hour; 11:00 gives
    // minus 1 hour, which is returned as zero.
    const eng::TimeSpan left = (last + timeBetweenRegeneration) - now;
    return left < eng::TimeSpan::Zero() ? eng::TimeSpan::Zero() : left;
}

void QuarnRandom::Block::CheckForRegeneration() {
    if (LeftTimeForRegeneration() != eng::TimeSpan::Zero()) return;
    Seed(NewSeed());
    LastStep(0);
    LastRegenerationDate(NTimeManager::CurrentTime());
}

void QuarnRandom::Block::SetSeedStep(int32_t step) {
    // Resetting the count and replaying the steps each ask for a write: 500 steps would cost 501.
    // Held to the end of the function, this makes them one.
    const DeferWrites oneWrite;
    LastStep(0);
    generator = eng::Rng(uint32_t(Seed()));
    // The replay counts the steps up again from 0. As the parameter is a copy, a caller can pass
    // LastStep() itself.
    for (int32_t i = 0; i < step; ++i) Next();
}

void QuarnRandom::Block::BeginDraw() {
    Data();
    ++savedData.lastStep;
    Write();
    if (everyStep) CheckForRegeneration();
}

// Every kind of draw takes one 53-bit number, the same engine words whatever the kind, so a replay
// by count (SetSeedStep) lands where any mix of draws left off. The scaling favours no value by more
// than maximum / 2^53.
int QuarnRandom::Block::Next() { return Next(0x7FFFFFFF); }

int QuarnRandom::Block::Next(int maximum) {
    // Drawn before the maximum is looked at, so a call that returns 0 for an empty range still
    // uses up one step and replays stay aligned.
    const double u = Value();
    if (maximum <= 0) return 0;
    // A value of 0.75 with a maximum of 10 gives 7. The clamp below holds the result to maximum -
    // 1.
    const int drawn = int(u * double(maximum));
    return drawn < maximum ? drawn : maximum - 1;
}

double QuarnRandom::Block::Value() {
    BeginDraw();
    return generator.NextDouble();
}

int32_t QuarnRandom::Block::Seed() { return Data().seed; }

void QuarnRandom::Block::Seed(int32_t seed) {
    Data();
    savedData.seed = seed;
    Write();
}

int32_t QuarnRandom::Block::LastStep() { return Data().lastStep; }

void QuarnRandom::Block::LastStep(int32_t step) {
    Data();
    savedData.lastStep = step;
    Write();
}

eng::DateTime QuarnRandom::Block::LastRegenerationDate() {
    // An unreadable date counts as never regenerated, so the next check makes a fresh seed.
    return ValueText::ParseDateTime(Data().lastRegenerationDate).value_or(eng::DateTime::MinValue());
}

void QuarnRandom::Block::LastRegenerationDate(const eng::DateTime& date) {
    Data();
    savedData.lastRegenerationDate = ValueText::Format(date);
    Write();
}

std::shared_ptr<QuarnRandom::Block> QuarnRandom::GetBlock(const std::string& key) {
    // Uses find, because the index operator would leave a null entry behind for an unknown key.
    auto it = Blocks().find(key);
    return it == Blocks().end() ? nullptr : it->second;
}

void QuarnRandom::SetBlock(std::shared_ptr<Block> block) {
    if (!block) return;
    const std::string key = block->Key();
    // Replaces a block already held under this key; the old one lives on only while someone else
    // shares it.
    Blocks()[key] = std::move(block);
}

QuarnRandom::DeferWrites::DeferWrites() { ++DeferredWrites().depth; }

QuarnRandom::DeferWrites::~DeferWrites() {
    Deferred& d = DeferredWrites();
    // Only the outermost holder stores, so nested ones can be used freely.
    if (--d.depth > 0) return;
    std::vector<Block*> pending;
    // The shared list is emptied before storing, ready for the next deferral.
    pending.swap(d.pending);
    for (Block* block : pending) block->Store();
}

// Drops the registry's hold on its blocks; the records in the preferences stay.
void QuarnRandom::ResetForTests() { Blocks().clear(); }

}  // namespace bm
