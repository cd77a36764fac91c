#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Random.h"
#include "platform/core/RecordJson.h"

namespace bm {

// Named seeded generators whose seed and draw count live in player preferences, so a run can
// replay the draws of an earlier one; a seed is replaced once its time span has passed. Main thread.
class QuarnRandom {
public:
    class Block {
    public:
        // The saved state under "RandomBlock_" + key, as a JSON object.
        struct SavedData {
            std::string key;   // not part of the record
            int32_t seed = 0;
            int32_t lastStep = 0;
            std::string lastRegenerationDate;
            bool unreadable = false;   // not part of the record
            void OnWrongType(const char*) { unreadable = true; }
            bool Unreadable() const { return unreadable; }
            std::string Key() const { return "RandomBlock_" + key; }
            void Write() const;
        };
        using SpanFromDate = std::function<eng::TimeSpan(const eng::DateTime& lastRegenerationDate)>;

        // The span is `regenerationDate` minus the saved regeneration date.
        Block(std::string key, const eng::DateTime& regenerationDate, bool& regenerationDateReached,
              bool checkForRegenerationEveryStep = false);
        Block(std::string key, const SpanFromDate& span, bool& regenerationDateReached,
              bool checkForRegenerationEveryStep = false);
        Block(std::string key, eng::TimeSpan span, bool& regenerationDateReached,
              bool checkForRegenerationEveryStep = false);

        const std::string& Key() const { return key; }
        eng::TimeSpan TimeBetweenRegeneration() const { return timeBetweenRegeneration; }
        void TimeBetweenRegeneration(eng::TimeSpan span) { timeBetweenRegeneration = span; }
        bool CheckForRegenerationEveryStep() const { return everyStep; }
        void CheckForRegenerationEveryStep(bool value) { everyStep = value; }

        // Stores the span and flag, regenerates when due, and restarts the generator from the
        // saved seed (the saved step is not replayed: see SetSeedStep).
        void Initialize(eng::TimeSpan span, bool& regenerationDateReached, bool checkForRegenerationEveryStep);
        // Zero when the saved date is the minimum or after the game time, or the span has passed.
        eng::TimeSpan LeftTimeForRegeneration();
        // A new nine-digit seed, step 0 and the game time, when the span has passed.
        void CheckForRegeneration();
        // Restarts from the seed and draws `step` times, so the next draws repeat any earlier run's.
        void SetSeedStep(int32_t step);

        // Each draw first counts a step (written), then checks for regeneration when asked to.
        int Next();               // [0, 2^31 - 1)
        int Next(int maximum);    // [0, maximum); 0 when maximum is not above 0
        double Value();           // [0, 1)
        int Range(int minimum, int maximum) { return minimum + Next(maximum - minimum); }

        int32_t Seed();
        void Seed(int32_t seed);
        int32_t LastStep();
        void LastStep(int32_t step);
        eng::DateTime LastRegenerationDate();
        void LastRegenerationDate(const eng::DateTime& date);

        const SavedData& Data();

        ~Block();

    private:
        friend class QuarnRandom;
        void BeginDraw();
        void Write();
        void Store();

        eng::Rng generator{0};
        bool initialized = false;
        SavedData savedData;
        bool holdWrites = false;   // the unreadable text could not be kept aside
        std::string key;
        eng::TimeSpan timeBetweenRegeneration;
        bool everyStep = false;
        bool pending = false;   // changed while writes were deferred, not yet stored
    };

    // While one is held, every block's changes are kept in memory and stored once, when the last
    // one ends: a selection's many draws cost one durable write. A kill before that write repeats
    // the same draws from the stored step, which is sound.
    class DeferWrites {
    public:
        DeferWrites();
        ~DeferWrites();
        DeferWrites(const DeferWrites&) = delete;
        DeferWrites& operator=(const DeferWrites&) = delete;
    };

    static std::shared_ptr<Block> GetBlock(const std::string& key);
    static void SetBlock(std::shared_ptr<Block> block);
    static void ResetForTests();
};

ENG_RECORD(QuarnRandom::Block::SavedData, seed, lastStep, lastRegenerationDate);

}  // namespace bm
