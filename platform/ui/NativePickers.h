#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace eng {

// The phone's own date and time pickers, shown above the game. A picker reports every value the
// user settles on while it is up, and once more when it closes, with or without a value.
class INativePickers {
public:
    using OnDate = std::function<void(int year, int month, int day)>;
    using OnTime = std::function<void(int hour, int minute)>;
    using OnClosed = std::function<void()>;

    virtual ~INativePickers() = default;
    // Opens at that day (month 1-12). `onPicked` and `onClosed` come on the main thread.
    virtual void ShowDatePicker(int year, int month, int day, OnDate onPicked, OnClosed onClosed) = 0;
    // Opens at that hour (0-23) and minute.
    virtual void ShowTimePicker(int hour, int minute, OnTime onPicked, OnClosed onClosed) = 0;
};

// Without a phone: the open picker is kept until a test or a script answers it. One picker is up at
// a time; opening another closes the first, as a phone's does. Thread-safe.
class HeadlessPickers : public INativePickers {
public:
    enum class Kind { Date, Time };
    struct Shown {
        Kind kind = Kind::Date;
        int a = 0, b = 0, c = 0;   // year, month, day, or hour, minute, 0: where it opened or was last set
    };

    void ShowDatePicker(int year, int month, int day, OnDate onPicked, OnClosed onClosed) override;
    void ShowTimePicker(int hour, int minute, OnTime onPicked, OnClosed onClosed) override;

    std::optional<Shown> Open() const;   // the picker up now
    int Opened() const;                  // pickers shown so far

    // Sets the open date picker to a real day and reports it; it stays up. False, and nothing is
    // reported, when no date picker is up or the day does not exist.
    bool PickDate(int year, int month, int day);
    // Sets the open time picker and reports it; false when none is up or the time is not one.
    bool PickTime(int hour, int minute);
    // Closes the open picker (done or cancelled alike); false when none is up.
    bool Close();

private:
    struct Up {
        Shown shown;
        OnDate onDate;
        OnTime onTime;
        OnClosed onClosed;
    };
    void Replace(Up next);
    mutable std::mutex mutex;
    std::optional<Up> up;
    int opened = 0;
};

// The pickers the game talks to; headless ones until others are set.
class NativePickers {
public:
    static std::shared_ptr<INativePickers> Current();
    static void Set(std::shared_ptr<INativePickers> pickers);   // nullptr: fresh headless ones
};

}  // namespace eng
