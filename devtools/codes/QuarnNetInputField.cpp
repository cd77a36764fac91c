/*
 * Takes the text typed into the promo field and settles it as a secret word, a cheater code or a
 * claim posted to a server. An answer travels from OnPromoLoad to NetState, which raises one of
 * two static events, and the field's handlers turn that event into a short text. The claim needs a
 * woken QuarnNetActions, since Awake registers it as the shared instance, and the field hears
 * outcomes only between its own Awake and OnDestroy. Server address, game name and cheater codes
 * come from one JSON resource.
 */
#include "devtools/codes/QuarnNetInputField.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "online/crosspromo/QuarnCrossActions.h"
#include "online/http/HttpRequestCore.h"
#include "online/privacy/MWAnalyticsAdapter.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace bm {

namespace {

struct LegacyPromoSettings {
    std::string claimDomain;
    std::string gameName;
    std::vector<std::string> cheaterCodes;
};
ENG_RECORD(LegacyPromoSettings, claimDomain, gameName, cheaterCodes);

// Nullopt for a resource that is absent or not a JSON object. The field then keeps its built-in
// defaults, while ClaimDomain gives an empty address and no claim is sent.
std::optional<LegacyPromoSettings> Settings() {
    const std::shared_ptr<const eng::Json> json = eng::Resources::LoadJson(QuarnNetActions::SettingsPath);
    if (!json || !json->is_object()) return std::nullopt;
    LegacyPromoSettings settings;
    eng::RecordJson::Read(*json, settings);
    return settings;
}

// Nullopt means "use the setting". An empty string is a real override: ClaimDomain returns it as
// it is, and CallPromoCode then stops before posting.
std::optional<std::string>& DomainOverride() {
    static std::optional<std::string> domain;
    return domain;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, so the char goes through
    // unsigned char first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

eng::Event<const Reward&>& NetState::SuccesfullPromoEvent() {
    static eng::Event<const Reward&> event;
    return event;
}

eng::Event<const std::string&>& NetState::FailedPromoEvent() {
    static eng::Event<const std::string&> event;
    return event;
}

void NetState::SuccesfullCall(const std::string& response) {
    eng::Log::Info("WWW Succes: " + response);
    const std::optional<Reward> reward = eng::RecordJson::FromJson<Reward>(response);
    // Nothing to tell from an answer that is no reward.
    if (!reward) {
        eng::Log::Warning("The promo answer is not a reward");
        return;
    }
    if (!SuccesfullPromoEvent().Empty()) SuccesfullPromoEvent().Invoke(*reward);
}

void NetState::FailedCall(const std::string& error) {
    eng::Log::Info("WWW Error: " + error);
    if (!FailedPromoEvent().Empty()) FailedPromoEvent().Invoke(error);
}

std::string NetState::SlugKey(std::string_view s) {
    std::string key = Lower(s);
    // Only the space character goes; tabs and line breaks stay. "Red Fox 7" becomes "redfox7".
    key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
    return key;
}

// ---- the claim

void QuarnNetActions::Awake() {
    // The first component to wake keeps the place; a second one does not replace it.
    if (!stored) stored = eng::Ref<QuarnNetActions>(this);
}

void QuarnNetActions::OnDestroy() {
    // Only the registered component clears the reference, so destroying a duplicate leaves the
    // working instance in place.
    if (stored.Get() == this) stored = nullptr;
}

std::string QuarnNetActions::ClaimDomain() {
    if (DomainOverride()) return *DomainOverride();
    const std::optional<LegacyPromoSettings> settings = Settings();
    return settings ? settings->claimDomain : std::string();
}

void QuarnNetActions::UseServer(std::optional<std::string> domain) { DomainOverride() = std::move(domain); }

std::string QuarnNetActions::RandomIdentifier() {
    std::string parts[7];
    // The upper bound is exclusive, so each part has exactly four digits and the identifier keeps
    // a fixed length of 31 characters.
    for (std::string& part : parts) part = std::to_string(eng::Random::Range(1000, 10000));
    return parts[0] + "-" + parts[1] + "-" + parts[2] + parts[3] + parts[4] + "-" + parts[5] + parts[6];
}

void QuarnNetActions::CallPromoCode(const std::string& promoCode) {
    if (promoCode.empty()) return;
    QuarnCrossActions* cross = QuarnCrossActions::instance();
    const std::string game = cross ? cross->GameName() : std::string();
    HttpRequestCore* core = HttpRequestCore::Instance();
    if (game.empty() || core == nullptr) return;
    const std::string domain = ClaimDomain();
    if (domain.empty()) {
        eng::Log::Warning("No promo claim server in this build");
        return;
    }
    eng::HttpForm form;
    form.AddField("uuid", RandomIdentifier());
    form.AddField("reward", promoCode);
    form.AddField("gameName", game);
    // ClaimPath has no leading slash, so the domain must bring the trailing one. The callback is
    // static, so handling the answer does not depend on this component.
    core->HTTPPOST(domain + ClaimPath, form, &OnPromoLoad);
}

void QuarnNetActions::OnPromoLoad(const eng::HttpJob& response) {
    const eng::HttpResult result = response.Result();
    // Only these two results count as failures. Whatever else arrives goes on as text, and
    // SuccesfullCall drops it if it does not parse as a reward.
    if (result == eng::HttpResult::ConnectionError || result == eng::HttpResult::ProtocolError) NetState::FailedCall(response.Error());
    else NetState::SuccesfullCall(response.Text());
}

// ---- the field

void QuarnNetInputField::Awake() {
    if (!_inputField && gameObject()) _inputField = gameObject()->GetComponent<eng::InputField>();
    if (const std::optional<LegacyPromoSettings> settings = Settings()) {
        // Empty settings never overwrite the defaults, so a partly filled resource changes just
        // what it names.
        if (!settings->gameName.empty()) gameName = settings->gameName;
        if (!settings->cheaterCodes.empty()) cheaterCodes = settings->cheaterCodes;
    }
    // The handlers test this reference before each call, and the handles they return are kept
    // because OnDestroy needs them to unsubscribe.
    const eng::Ref<QuarnNetInputField> self(this);
    onSuccess = NetState::SuccesfullPromoEvent().Add([self](const Reward& reward) {
        if (self) self->OnRewardSuccess(reward);
    });
    onFail = NetState::FailedPromoEvent().Add([self](const std::string& error) {
        if (self) self->OnRewardFailed(error);
    });
}

void QuarnNetInputField::OnDestroy() {
    NetState::SuccesfullPromoEvent().Remove(onSuccess);
    NetState::FailedPromoEvent().Remove(onFail);
}

void QuarnNetInputField::OnEnable() { Show(""); }

void QuarnNetInputField::Show(const std::string& text) {
    // Plain text: a server's reply never carries markup into the field.
    if (_inputField) _inputField->SetTextWithoutNotify(text);
}

// The order decides the outcome: secret words match in any letter case, cheater codes only
// exactly, and the rest is claimed. "viewbonzad" is therefore not the default code "ViewBonzAd"
// and goes to the server.
void QuarnNetInputField::CallPromoCode() {
    QuarnNetActions* actions = QuarnNetActions::instance();
    if (actions == nullptr || !_inputField) return;
    const std::string text = _inputField->text;
    const std::string lower = Lower(text);
    for (const SecretPassword& secret : secretKeys)
        if (Lower(secret.secret) == lower) {
            MWAnalyticsAdapter::SendEvent("Secret:_" + text);
            return;
        }
    if (std::find(cheaterCodes.begin(), cheaterCodes.end(), text) != cheaterCodes.end()) {
        MWAnalyticsAdapter::SendEvent("Cheater", AnalyticsData{{"Code", AnalyticsValue(text)}});
        Show("Cheater cheater!");
        return;
    }
    actions->CallPromoCode(text);
}

void QuarnNetInputField::OnRewardSuccess(const Reward& reward) {
    eng::Log::Info("Reward: " + reward.game);
    // The reply is shown only when the reward names exactly this field's game, letter case
    // included.
    Show(reward.game != gameName ? "Wrong game!" : reward.reply);
}

void QuarnNetInputField::OnRewardFailed(const std::string&) { Show("u.u"); }

}  // namespace bm
