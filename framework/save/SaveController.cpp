/*
 * Keeps the saved values as text in a list, with a map from GUID to list position, and tracks
 * whether they still need writing out. A write marks the state dirty, raises the generation and
 * restarts a timer whose callback goes to SaveManager. SerializeList turns the list into JSON and
 * reports the generation it covered; FinishWriteBack takes that number and clears the dirty flag
 * only if nothing was written since. The mutex, flag, generation and timer are shared by all
 * controllers, and the mutex guards their value lists. The variable definitions are not under that
 * mutex, and their lookup maps are filled by IndexDefinitions.
 */
#include "framework/save/SaveController.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>
#include <mutex>

#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/core/WorkerTimer.h"

namespace bm {
namespace {

struct RunState {
    std::mutex mutex;
    bool dirty = false;
    uint64_t generation = 0;   // counts value writes, so a write-back knows what it covered
    std::unique_ptr<eng::WorkerTimer> timer;   // last: stopped before the rest goes at exit
};

// Created at the first call, which C++ makes thread-safe for a local static.
RunState& Run() {
    static RunState state;
    return state;
}

// The caller must hold the mutex, as two threads could otherwise both find the timer empty and
// create one each.
eng::WorkerTimer& TimerLocked(RunState& s) {
    if (!s.timer)
        s.timer = std::make_unique<eng::WorkerTimer>(std::chrono::milliseconds(SaveController::saveVarTimer),
                                                     [] { SaveController::OnTimedEvent(); });
    return *s.timer;
}

// Length of the valid UTF-8 sequence at s[i], 0 when it is not one.
size_t Utf8Length(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    const auto cont = [&](size_t k) { return k < s.size() && (b(k) & 0xC0) == 0x80; };
    // 0xC0 and 0xC1 are left out because they could only start overlong forms. `cont` checks the
    // bounds first, so a sequence cut off by the end of the text gives 0 instead of reading past
    // it.
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(i + 1) || !cont(i + 2)) return 0;
        if (c == 0xE0 && b(i + 1) < 0xA0) return 0;   // overlong
        if (c == 0xED && b(i + 1) > 0x9F) return 0;   // surrogates
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
        // Below 0x90 the sequence would be an overlong form; after 0xF4 a second byte above 0x8F
        // would go past U+10FFFF, the last code point.
        if (c == 0xF0 && b(i + 1) < 0x90) return 0;
        if (c == 0xF4 && b(i + 1) > 0x8F) return 0;
        return 4;
    }
    return 0;
}

// The save text written into a buffer sized ahead, so each piece is a plain store.
class TextBuffer {
public:
    explicit TextBuffer(size_t expected) { text.resize(expected); }
    // Room for `n` more bytes at Cursor().
    void Room(size_t n) {
        // Growing may move the text, so a pointer from Cursor() is valid only until the next Room
        // or Append. At least doubling keeps the number of copies low.
        if (text.size() - used < n) text.resize(std::max(text.size() * 2, used + n));
    }
    char* Cursor() { return text.data() + used; }
    // Code that writes through the raw pointer must report its end here, or the next piece
    // overwrites what it wrote.
    void Moved(char* cursor) { used = static_cast<size_t>(cursor - text.data()); }
    void Append(std::string_view piece) {
        Room(piece.size());
        std::memcpy(Cursor(), piece.data(), piece.size());
        used += piece.size();
    }
    std::string Finish() {
        // Cuts off the unused rest of the buffer, which would otherwise end up in the text as zero
        // bytes. The text is moved out, so this is the last call on a buffer.
        text.resize(used);
        return std::move(text);
    }

private:
    std::string text;
    size_t used = 0;
};

// Writes the byte at s[i], which is not plain text, and answers how many bytes of s it took.
size_t WriteSpecial(char*& out, std::string_view s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
        const size_t length = Utf8Length(s, i);
        // One broken byte is replaced and skipped, not the whole supposed sequence, so valid text
        // right after it is kept.
        if (length == 0) {
            std::memcpy(out, "\xEF\xBF\xBD", 3);
            out += 3;
            return 1;
        }
        std::memcpy(out, s.data() + i, length);
        out += length;
        return length;
    }
    char shortForm = 0;
    switch (c) {
        case '"': shortForm = '"'; break;
        case '\\': shortForm = '\\'; break;
        case '\b': shortForm = 'b'; break;
        case '\f': shortForm = 'f'; break;
        case '\n': shortForm = 'n'; break;
        case '\r': shortForm = 'r'; break;
        case '\t': shortForm = 't'; break;
        default: break;
    }
    *out++ = '\\';
    if (shortForm) {
        *out++ = shortForm;
    } else {
        static const char digits[] = "0123456789abcdef";
        const char code[5] = {'u', '0', '0', digits[c >> 4], digits[c & 0xF]};
        std::memcpy(out, code, sizeof code);
        out += sizeof code;
    }
    return 1;
}

bool Plain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

// A JSON string; broken UTF-8 becomes U+FFFD so the save always reads back. Plain bytes go over
// sixteen at a time; only the bytes that need a look are taken one by one.
void AppendJsonString(TextBuffer& buffer, std::string_view s) {
    const size_t n = s.size();
    // Six bytes out for one in at most (a control character as \u00XX), the quotes, and slack
    // for the sixteen-byte stores.
    buffer.Room(6 * n + 2 + 16);
    const char* p = s.data();
    char* out = buffer.Cursor();
    *out++ = '"';
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), space = _mm_set1_epi8(0x20);
    while (i + 16 <= n) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // All sixteen bytes are stored before they are checked. If one is special, `out` moves
        // past the plain ones before it and the rest is overwritten by what follows.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
        // Signed compare: bytes from 0x80 up count as below the space too, so they get a look.
        const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                                             _mm_cmplt_epi8(bytes, space));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(special));
        if (mask == 0) {
            i += 16;
            out += 16;
            continue;
        }
        // The lowest set bit is the first special byte. For `abc"` at the start of a block the
        // mask has bit 3 as its lowest, so three bytes are kept and the quote is escaped.
        const unsigned plain = static_cast<unsigned>(__builtin_ctz(mask));
        i += plain;
        out += plain;
        i += WriteSpecial(out, s, i);
    }
#endif
    // Takes the last bytes, fewer than sixteen, or the whole string where SSE2 is not available.
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (Plain(c)) {
            *out++ = static_cast<char>(c);
            ++i;
        } else {
            i += WriteSpecial(out, s, i);
        }
    }
    *out++ = '"';
    buffer.Moved(out);
}

}  // namespace

SaveController::SaveController(const SaveController& other)
    : initialDate(other.initialDate),
      Variables(other.Variables),
      Collections(other.Collections),
      VariablesId(other.VariablesId),
      VariablesStringId(other.VariablesStringId) {
    // The value list and its map are copied together under the lock, so that the positions in the
    // map fit the copied list. They cannot go into the initialiser list, which runs before the
    // lock is taken.
    std::lock_guard lock(Run().mutex);
    UserValuesCollection = other.UserValuesCollection;
    UserValuesCollectionID = other.UserValuesCollectionID;
}

SaveController& SaveController::operator=(const SaveController& other) {
    if (this == &other) return *this;
    initialDate = other.initialDate;
    Variables = other.Variables;
    Collections = other.Collections;
    VariablesId = other.VariablesId;
    VariablesStringId = other.VariablesStringId;
    std::lock_guard lock(Run().mutex);
    UserValuesCollection = other.UserValuesCollection;
    UserValuesCollectionID = other.UserValuesCollectionID;
    return *this;
}

// Replaces the text of a known GUID or appends a new entry. The dirty flag is set even when the
// new text equals the old one.
void SaveController::SetVariableValue(const eng::Guid& id, std::string text) {
    RunState& s = Run();
    std::lock_guard lock(s.mutex);
    s.dirty = true;
    ++s.generation;
    if (const auto it = UserValuesCollectionID.find(id); it != UserValuesCollectionID.end()) {
        UserValuesCollection[it->second].value = std::move(text);
    } else {
        // The position is taken before the append: with three entries the new one gets 3, the slot
        // emplace_back then fills.
        UserValuesCollectionID.emplace(id, UserValuesCollection.size());
        UserValuesCollection.emplace_back(id.ToString(), std::move(text));
    }
    eng::WorkerTimer& timer = TimerLocked(s);
    // The timer is stopped and started anew with each write, under the same lock as the change, so
    // the flag, the list and the timer stay in step.
    timer.Stop();
    timer.Start();
}

// Empty both when the GUID has no entry and when its entry holds null. The text is returned as a
// copy, so it stays valid after the lock is released.
std::optional<std::string> SaveController::GetVariableValue(const eng::Guid& id) const {
    std::lock_guard lock(Run().mutex);
    const auto it = UserValuesCollectionID.find(id);
    if (it == UserValuesCollectionID.end()) return std::nullopt;
    return UserValuesCollection[it->second].value;
}

// Also drops the dirty flag, so changes not yet written out no longer count as pending.
void SaveController::StopSaveTimer() {
    RunState& s = Run();
    std::lock_guard lock(s.mutex);
    s.dirty = false;
    if (s.timer) s.timer->Stop();
}

void SaveController::OnTimedEvent() { SaveManager::WriteBackFromTimer(); }

bool SaveController::IsDirty() {
    RunState& s = Run();
    std::lock_guard lock(s.mutex);
    return s.dirty;
}

bool SaveController::TimerRunning() {
    RunState& s = Run();
    std::lock_guard lock(s.mutex);
    return s.timer && s.timer->Enabled();
}

// The generation is read under the same lock as the list, so the number describes exactly the
// values in the text. The caller may pass null when it does not need it.
std::string SaveController::SerializeList(uint64_t* generation) const {
    RunState& s = Run();
    std::lock_guard lock(s.mutex);
    if (generation) *generation = s.generation;
    // Room for a quarter of the text to be escapes, so a save of records (quotes every few bytes)
    // is written without growing the buffer on the way.
    size_t size = 2;
    // An estimate, not a limit: a 36-character id with a 100-byte value counts 48 + 36 + 125 = 209
    // bytes, and TextBuffer grows if that falls short.
    for (const UserVariableBase& e : UserValuesCollection)
        size += 48 + e.idVariable.size() + (e.value ? e.value->size() + e.value->size() / 4 : 0);
    TextBuffer out(size);
    out.Append("[");
    bool first = true;
    for (const UserVariableBase& e : UserValuesCollection) {
        out.Append(first ? std::string_view("{\"value\":") : std::string_view(",{\"value\":"));
        first = false;
        // A missing value is written as null and an empty text as "", so the two stay distinct in
        // the save.
        if (e.value) AppendJsonString(out, *e.value);
        else out.Append("null");
        out.Append(",\"IdVariable\":");
        AppendJsonString(out, e.idVariable);
        out.Append("}");
    }
    out.Append("]");
    return out.Finish();
}

// Swaps in a whole list and rebuilds the map from it. The state is not marked dirty by this.
void SaveController::ReplaceList(std::vector<UserVariableBase> list) {
    std::vector<std::string> repeated;
    {
        RunState& s = Run();
        std::lock_guard lock(s.mutex);
        // A write-back that serialised the former list now holds an outdated number, so it cannot
        // clear the dirty flag for the new one.
        ++s.generation;
        UserValuesCollection = std::move(list);
        UserValuesCollectionID.clear();
        UserValuesCollectionID.reserve(UserValuesCollection.size());
        for (size_t i = 0; i < UserValuesCollection.size(); ++i) {
            // The first of two entries with one GUID is the one read and written; the other is kept as it is.
            if (!UserValuesCollectionID.emplace(UserValuesCollection[i].IdVariable(), i).second)
                repeated.push_back(UserValuesCollection[i].idVariable);
        }
    }
    // Logged after the lock is released, so other threads do not wait for the log.
    for (const std::string& id : repeated)
        eng::Log::Warning("The save holds two entries for " + id + "; the first one is used");
}

bool SaveController::FinishWriteBack(uint64_t generation) {
    RunState& s = Run();
    std::lock_guard lock(s.mutex);
    // Example: the text was made at generation 5 and a write raised it to 6 meanwhile. The numbers
    // differ, and that newer value still waits for its own write-back.
    if (s.generation != generation) return false;   // a later write stays dirty, its timer running
    s.dirty = false;
    if (s.timer) s.timer->Stop();
    return true;
}

// Marks the state dirty again and starts the timer, creating it if no write has done so yet. The
// generation stays, since no value changed.
void SaveController::RetryWriteBack() {
    RunState& s = Run();
    std::lock_guard lock(s.mutex);
    s.dirty = true;
    TimerLocked(s).Start();
}

void SaveController::ResetRunState() { StopSaveTimer(); }

// Returns a copy, so the caller can go through it without the lock and does not see later writes.
std::vector<UserVariableBase> SaveController::GetUserValues() const {
    std::lock_guard lock(Run().mutex);
    return UserValuesCollection;
}

size_t SaveController::UserValuesCount() const {
    std::lock_guard lock(Run().mutex);
    return UserValuesCollection.size();
}

// The pointer leads into Variables and lasts only as long as that element stays in place. Null
// when the GUID has no definition.
VariableBase* SaveController::GetVariable(const eng::Guid& id) {
    const auto it = VariablesId.find(id);
    return it == VariablesId.end() ? nullptr : &Variables[it->second];
}

// Looks up the text as the definition spells it, without parsing it as a GUID.
VariableBase* SaveController::GetVariable(std::string_view idText) {
    const auto it = VariablesStringId.find(std::string(idText));
    return it == VariablesStringId.end() ? nullptr : &Variables[it->second];
}

bool SaveController::ExistVariable(const eng::Guid& id) const { return VariablesId.count(id) > 0; }

bool SaveController::ExistVariable(std::string_view idText) const { return VariablesStringId.count(std::string(idText)) > 0; }

// An unknown collection gives the empty GUID instead of an error, so callers have to test for it.
eng::Guid SaveController::GetVariableID(std::string_view collection, std::string_view variable) const {
    const Collection* c = Collections.GetCollection(collection);
    return c ? c->GetVariableID(variable) : eng::Guid::Empty();
}

std::vector<VariableBase*> SaveController::VariablesFromOwner(VarOwner owner) {
    std::vector<VariableBase*> out;
    for (VariableBase& v : Variables)
        if (v.Owner() == owner) out.push_back(&v);
    return out;
}

std::vector<eng::Guid> SaveController::VariablesIDFromOwner(VarOwner owner) const {
    std::vector<eng::Guid> out;
    for (const VariableBase& v : Variables)
        if (v.Owner() == owner) out.push_back(v.IdVariable());
    return out;
}

// Rebuilds the lookup maps from the definitions and must run again after Variables or Collections
// change, because the maps hold positions.
void SaveController::IndexDefinitions() {
    Collections.CollectionsNames.clear();
    VariablesId.clear();
    VariablesStringId.clear();
    // The collections come first, as the loop over the variables looks them up by name.
    for (size_t i = 0; i < Collections.Collections.size(); ++i)
        Collections.ReindexColection(&Collections.Collections[i], static_cast<int>(i));
    for (size_t i = 0; i < Variables.size(); ++i) {
        VariableBase& v = Variables[i];
        const eng::Guid id = eng::Guid::Parse(v.idVariable).value_or(eng::Guid::Empty());
        v.guidVariable = id;
        if (id.IsEmpty()) {
            eng::Log::Error("The save definition " + v.FullPath() + " has no valid GUID and cannot be reached");
            continue;
        }
        // emplace keeps an existing entry, so of two definitions with one GUID the first stays
        // reachable.
        VariablesId.emplace(id, i);
        VariablesStringId.emplace(v.idVariable, i);
        // Adds the variable to its collection unless it is listed there already, so running this
        // again does not add it twice.
        if (Collection* c = Collections.GetCollection(v.nameCollection); c && !c->ContainVariable(id)) c->AddVarID(v);
    }
}

}  // namespace bm
