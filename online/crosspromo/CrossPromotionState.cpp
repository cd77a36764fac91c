/*
 * Keeps the last game list and the time it came in, both in memory and in the player preferences,
 * and tells listeners about new answers. SuccesfullCall stores an answer, stamps the time and
 * raises the success event; OnCacheFound raises the same event from what is already held. Both
 * pass on what games() returns, so the age test there decides what listeners get, and they must
 * accept an empty value.
 */
#include "online/crosspromo/CrossPromotionState.h"

#include "framework/clock/NTimeManager.h"
#include "online/crosspromo/CrossPromoData.h"
#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/HtmlColor.h"

namespace bm {
namespace {

struct State {
    std::optional<eng::DateTime> lastUpdated;
    std::optional<QuarnGameList> games;
    eng::Event<std::optional<QuarnGameList>> success;
    eng::Event<std::string> failed;
};

State& S() {
    static State state;
    return state;
}

std::optional<QuarnGameList> Read(const std::string& text) {
    const std::optional<QuarnGames> read = eng::RecordJson::FromJson<QuarnGames>(text);
    // Nothing here means the text was refused; a record without a list also ends as nothing, but a
    // list with no entries is a value and is passed on.
    if (!read) return std::nullopt;
    return read->games;
}

}  // namespace

eng::Color QuarnGame::ColorBG() const { return eng::ParseHtmlColor(colorBG).value_or(eng::Color::white()); }
eng::Color QuarnGame::ColorFG() const { return eng::ParseHtmlColor(colorFG).value_or(eng::Color::white()); }

std::string CrossPromotionState::URL() {
    const std::string& base = CrossPromoServers::Get().gamesBaseUrl;
    return base.empty() ? std::string() : base + "api/game/";
}

std::optional<eng::DateTime> CrossPromotionState::lastUpdated() {
    // The preference is read only while memory holds no time. The text has no seconds, so a time
    // stored at 12:30:45 comes back in a new process as 12:30.
    if (!S().lastUpdated && eng::PlayerPrefs::HasKey(LAST_UPDATED_KEY))
        S().lastUpdated = eng::DateTime::ParseExact(eng::PlayerPrefs::GetString(LAST_UPDATED_KEY), DATE_FORMAT);
    return S().lastUpdated;
}

void CrossPromotionState::SetLastUpdated(std::optional<eng::DateTime> value) {
    S().lastUpdated = value;
    if (!value) return;
    const std::string text = value->ToString(DATE_FORMAT);
    eng::PlayerPrefs::SetString(LAST_UPDATED_KEY, text);
    eng::Log::Info("Last updated: " + text);
}

std::optional<QuarnGameList> CrossPromotionState::games() {
    const std::optional<eng::DateTime> updated = lastUpdated();
    eng::Log::Info("Last updated: " + (updated ? updated->ToString() : std::string()));
    // Exactly one day still counts as fresh: a list stored at 10:00 is given out at 10:00 the next
    // day and withheld at 10:01. The age is tested before the list is read, so an old text is not
    // parsed.
    if (!updated || NTimeManager::CurrentTime() - *updated > eng::TimeSpan::FromDays(1)) return std::nullopt;
    if (!S().games && eng::PlayerPrefs::HasKey(JSON_STRING_KEY)) S().games = Read(eng::PlayerPrefs::GetString(JSON_STRING_KEY));
    return S().games;
}

void CrossPromotionState::SetGames(std::optional<QuarnGameList> value) { S().games = std::move(value); }

eng::Event<std::optional<QuarnGameList>>& CrossPromotionState::SuccessGamesEvent() { return S().success; }
eng::Event<std::string>& CrossPromotionState::FailedGameEvent() { return S().failed; }

void CrossPromotionState::SuccesfullCall(const std::string& response) {
    eng::Log::Info("WWW Succes: " + response);
    eng::PlayerPrefs::SetString(JSON_STRING_KEY, response);
    // The time must be set before the event below, because games() returns nothing without a
    // recent one.
    SetLastUpdated(NTimeManager::CurrentTime());
    std::optional<QuarnGameList> list = Read(response);
    if (!list) return;
    S().games = std::move(list);
    S().success.Invoke(games());
}

void CrossPromotionState::FailedCall(const std::string& error) {
    eng::Log::Info("WWW Error: " + error);
    S().failed.Invoke(error);
}

void CrossPromotionState::OnCacheFound() { S().success.Invoke(games()); }

void CrossPromotionState::ResetForTests() {
    // The preferences and the event listeners stay, so the next lastUpdated() and games() read the
    // stored texts again.
    S().lastUpdated.reset();
    S().games.reset();
}

}  // namespace bm
