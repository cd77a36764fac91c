/*
 * Splits typed text into a code and parameters and tries the code against a local list, the
 * reward-code server and the cheats server, in that order. A press enters at SendReward, which
 * limits repeated presses and runs local codes itself; other codes pass through OnButtonClick and
 * RedeemCheat to CallSafeCodeCheat, and on to CallQuarnCheat unless the first server grants them.
 * Answers arrive in callbacks. Reward grants and failures return through two static events that
 * PasswordController subscribes to in Awake, while a cheats-server bundle goes to CheatsManager.
 * The claimed code and field are set only while a grant is raised.
 */
#include "devtools/codes/PasswordController.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "devtools/CheatGate.h"
#include "devtools/CheatsManager.h"
#include "devtools/DebugOverlays.h"
#include "framework/tools/KeysFile.h"
#include "online/CCPA.h"
#include "online/http/HttpRequestCore.h"
#include "online/privacy/MWAnalyticsAdapter.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/services/Http.h"
#include "services/Quarn.h"
#include "services/ads/ToolAdsManager.h"

namespace {

// Tests start from the state a new process has: no press seen yet.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::PasswordController", [] { bm::PasswordController::waitToClick = -1; });

}  // namespace

namespace bm {

namespace {

struct CodeServerSettings {
    std::string rewardCodesDomain;
};
// The member's name is also the key looked up in the settings JSON, so renaming one means renaming
// the other.
ENG_RECORD(CodeServerSettings, rewardCodesDomain);

// Three states matter here: no value means the settings file decides, a text replaces its domain,
// and an engaged but empty text turns the reward-code server off, which sends codes straight to
// CallQuarnCheat.
std::optional<std::string>& DomainOverride() {
    static std::optional<std::string> domain;
    return domain;
}

// Works byte by byte; the cast to unsigned char is needed because std::tolower is undefined for
// negative values, which UTF-8 bytes can be. In the default "C" locale only ASCII letters change,
// so Ñ stays as typed.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The length of the code character at `at` (ASCII letters, digits, "-", "_", "@", or ñ/Ñ in
// UTF-8); 0 for any other.
size_t CodeCharacter(std::string_view text, size_t at) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (std::isalnum(c) || c == '-' || c == '_' || c == '@') return 1;
    // The first byte is shared with other accented letters, so the second one decides: ñ (C3 B1)
    // counts as two bytes, while é (C3 A9) ends the code. The size test keeps a cut-off character
    // at the end from being read past.
    if (c == 0xC3 && at + 1 < text.size()) {
        const unsigned char next = static_cast<unsigned char>(text[at + 1]);
        if (next == 0xB1 || next == 0x91) return 2;
    }
    return 0;
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The failure event carries no sender, so every subscribed controller reacts to it, unlike a
// grant, which can be matched to its field.
void Fail() { HttpPasswordRequest::OnFailCheat().Invoke(); }

}  // namespace

eng::Event<const RewardResponse&>& HttpPasswordRequest::OnSuccessCheat() {
    static eng::Event<const RewardResponse&> event;
    return event;
}

namespace {
std::string claimedCode;
// The field whose press sent the claim being answered; none when the claim came from elsewhere or
// its field is gone. Only while OnSuccessCheat is raised.
const HttpPasswordRequest* claimedBy = nullptr;
// The field pressed now, while its press starts a claim.
HttpPasswordRequest* pressing = nullptr;
}  // namespace

const std::string& HttpPasswordRequest::ClaimedCode() { return claimedCode; }
const HttpPasswordRequest* HttpPasswordRequest::ClaimingField() { return claimedBy; }

eng::Event<>& HttpPasswordRequest::OnFailCheat() {
    static eng::Event<> event;
    return event;
}

std::string HttpPasswordRequest::inputText() const {
    if (_inputField) return _inputField->text;
    if (_inputFieldUI) return _inputFieldUI->text;
    return {};
}

// Writes to both fields, while inputText reads the second only when the first is not set.
void HttpPasswordRequest::SetInputText(const std::string& text) {
    if (_inputField) _inputField->SetTextWithoutNotify(text);
    if (_inputFieldUI) _inputFieldUI->SetTextWithoutNotify(text);
}

std::pair<std::string, std::string> HttpPasswordRequest::Split(std::string_view text) {
    size_t end = 0;
    while (end < text.size()) {
        const size_t length = CodeCharacter(text, end);
        if (length == 0) break;
        end += length;
    }
    size_t rest = end;
    while (rest < text.size() && Blank(text[rest])) ++rest;
    // Without a blank right after the run, the text is not a code with parameters and all of it
    // becomes the code. "gift-1 10 x" gives "gift-1" and "10 x"; "a.b 5" stops at the dot and
    // comes back whole with no parameters.
    if (rest == end) return {std::string(text), std::string()};
    // "." stops at a line end, as the pattern does.
    const size_t lineEnd = text.find_first_of("\r\n", rest);
    return {std::string(text.substr(0, end)), std::string(text.substr(rest, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - rest))};
}

std::string HttpPasswordRequest::RewardCodesDomain() {
    if (DomainOverride()) return *DomainOverride();
    CodeServerSettings settings;
    // A missing or non-object settings file leaves the default record, so the domain comes back
    // empty and the caller skips this server.
    if (const std::shared_ptr<const eng::Json> json = eng::Resources::LoadJson(ServerSettingsPath); json && json->is_object())
        eng::RecordJson::Read(*json, settings);
    return settings.rewardCodesDomain;
}

void HttpPasswordRequest::UseServer(std::optional<std::string> domain) { DomainOverride() = std::move(domain); }

std::string HttpPasswordRequest::ClaimIdentifier() {
    if (!CCPA::isMinor()) return eng::DeviceInfo::UniqueIdentifier();
    // A minor's claims must not name the device.
    if (!eng::PlayerPrefs::HasKey(PasswordController::ClaimIdKey))
        eng::PlayerPrefs::SetString(PasswordController::ClaimIdKey, eng::Guid::NewGuid().ToString());
    return eng::PlayerPrefs::GetString(PasswordController::ClaimIdKey);
}

void HttpPasswordRequest::Awake() { BindAcceptButton(); }

void HttpPasswordRequest::BindAcceptButton() {
    if (!_acceptButton) return;
    const eng::Ref<HttpPasswordRequest> self(this);
    // The handle is kept because OnDestroy removes exactly this listener and leaves others on the
    // button alone.
    acceptBinding = _acceptButton->onClick.Add([self] {
        if (self) self->OnButtonClick();
    });
}

void HttpPasswordRequest::OnDestroy() {
    // 0 is the handle's initial value and stands for a button that was never bound.
    if (_acceptButton && acceptBinding != 0) _acceptButton->onClick.Remove(acceptBinding);
}

void HttpPasswordRequest::OnButtonClick() {
    const std::string text = inputText();
    if (text.empty() || HttpRequestCore::Instance() == nullptr) return;
    // RedeemCheat is static and cannot see its field, so the field is passed through this
    // variable. CallSafeCodeCheat copies it into the request before returning, which is why it can
    // be reset right after the call.
    pressing = this;
    RedeemCheat(text);
    pressing = nullptr;
}

void HttpPasswordRequest::RedeemCheat(const std::string& code) {
    const auto [cheat, parameters] = Split(code);
    std::string clean;
    // Parameters are cleaned once here; both server calls receive the cleaned text, and the second
    // is given the same values as the first.
    CheatsManager::CleanParameters(parameters, clean);
    CallSafeCodeCheat(Lower(cheat), clean);
}

void HttpPasswordRequest::CallSafeCodeCheat(const std::string& cheat, const std::string& parameters) {
    HttpRequestCore* core = HttpRequestCore::Instance();
    if (core == nullptr) return;
    const std::string domain = RewardCodesDomain();
    if (domain.empty()) {
        CallQuarnCheat(cheat, parameters);
        return;
    }
    eng::HttpForm form;
    form.AddField("uuid", ClaimIdentifier());
    // The form encodes it; escaping it here as well would send another code.
    form.AddField("reward", cheat);
    // A Ref rather than the raw pointer, because the answer can arrive after the field was
    // destroyed; Get then yields none. A direct call to RedeemCheat, without a press, also has no
    // sender.
    const eng::Ref<HttpPasswordRequest> sender(pressing);
    core->HTTPPOST(domain + "api/claimV2/", form, [cheat, parameters, sender](const eng::HttpJob& request) {
        if (!request.isDone()) {
            Fail();
            return;
        }
        std::string error;
        // A failed request gives no record and is treated like a refusal: the code still goes on
        // to the cheats server. Only a request that is not done ends in Fail at once.
        const std::optional<RewardResponse> record =
            request.Result() == eng::HttpResult::Success ? RewardResponseParser::ParseData(request.Text(), &error)
                                                         : std::nullopt;
        if (!error.empty()) eng::Log::Error("Reward code answer is not readable: " + error);
        // Only a success grants: any other answer may still be a cheat code.
        if (record && record->success == 1 && record->bundles && !record->bundles->empty()) {
            eng::Log::Info("Success");
            // The grant is recorded under the code this claim sent, whatever the field shows by now.
            claimedCode = cheat;
            claimedBy = sender.Get();
            // Listeners run inside this call and must read ClaimedCode and ClaimingField here;
            // both are reset as soon as it returns.
            OnSuccessCheat().Invoke(*record);
            claimedCode.clear();
            claimedBy = nullptr;
            return;
        }
        if (!record) eng::Log::Info("Cheats server response invalid");
        CallQuarnCheat(cheat, parameters);
    });
}

void HttpPasswordRequest::CallQuarnCheat(const std::string& cheat, const std::string& parameters) {
    HttpRequestCore* core = HttpRequestCore::Instance();
    if (core == nullptr) return;
    // Checked before the query is built, so on any other device the code ends as a failure and
    // nothing is sent.
    if (!CheatGate::IsQADevice() || CheatsManager::Domain().empty()) {
        Fail();
        return;
    }
    HttpRequestCore::Parameters query;
    // The device identifier goes into the query only when the subscribed flag is stored as 1; a
    // missing flag counts as 0.
    if (eng::PlayerPrefs::GetInt(CheatsManager::SubscribedKey, 0) == 1)
        query.emplace_back("dui", eng::DeviceInfo::UniqueIdentifier());
    query.emplace_back("bundleName", eng::Application::Identifier());
    query.emplace_back("version", eng::Application::Version());
    query.emplace_back("lrc", std::to_string(CheatsManager::GetCheatUses(cheat)));
    if (!parameters.empty()) query.emplace_back("params", parameters);
    // The code is part of the address here, so it must be escaped, unlike the form field of the
    // reward claim.
    core->HTTPGET(CheatsManager::Domain() + "/game/redeem/" + eng::Http::EscapeQuery(cheat), query,
                  [cheat](const eng::HttpJob& request) {
                      if (!request.isDone() || request.Result() != eng::HttpResult::Success) {
                          eng::Log::Info("Error: " + request.Error());
                          Fail();
                          return;
                      }
                      const auto answer = eng::RecordJson::FromJson<CheatDefinition::CheatResponse>(request.Text());
                      // The body is a bundle: never logged.
                      if (!answer) {
                          eng::Log::Info("QuarnCheats server response invalid");
                          Fail();
                          return;
                      }
                      // An answer can be readable and still grant nothing; both the success mark
                      // and a bundle are required before anything reaches the cheat service.
                      if (answer->success != 1 || !answer->bundle) {
                          eng::Log::Info("Error : the cheats server refused the code");
                          Fail();
                          return;
                      }
                      eng::Log::Info("Success");
                      if (CheatsManager* service = CheatsManager::Instance())
                          service->RedeemCheckedCheats("cheats server", answer->bundle->json, answer->bundle->signature, cheat);
                  });
}

// ---- the controller

void PasswordController::Awake() {
    const eng::Ref<PasswordController> self(this);
    // Subscribes to static events that outlive this object, so both handles are kept for
    // OnDestroy. The Ref test covers a call that arrives once the controller is gone.
    onSuccess = OnSuccessCheat().Add([self](const RewardResponse& reward) {
        if (self) self->OnRewardSuccess(reward);
    });
    onFail = OnFailCheat().Add([self] {
        if (self) self->OnRewardFail();
    });
    // The base call reaches the BindAcceptButton override below, so the button is bound to
    // SendReward.
    HttpPasswordRequest::Awake();
}

void PasswordController::OnDestroy() {
    OnSuccessCheat().Remove(onSuccess);
    OnFailCheat().Remove(onFail);
    HttpPasswordRequest::OnDestroy();
}

// Replaces the base binding so that a press meets the press limits and the local codes before any
// server. The handle goes into the same acceptBinding, which lets the base OnDestroy release it.
void PasswordController::BindAcceptButton() {
    if (!_acceptButton) return;
    const eng::Ref<PasswordController> self(this);
    acceptBinding = _acceptButton->onClick.Add([self] {
        if (self) self->SendReward();
    });
}

// Frees the entry after BusySeconds even if no answer has come, so a lost request cannot block it
// for good.
eng::Routine PasswordController::Timeout() {
    co_await eng::WaitForSecondsRealtime{BusySeconds};
    TimeoutCheat();
}

void PasswordController::SendReward() {
    // Real time since start-up: a scene change must not let a second press through.
    const double now = eng::Time::RealtimeSinceStartup();
    // The stamp is static and so shared by all controllers. After a press at 10.0 s, one at 10.3 s
    // is dropped without moving the stamp, and one at 10.5 s passes. A negative stamp means no
    // press yet, and a stamp ahead of the clock is ignored.
    if (waitToClick >= 0 && now >= waitToClick && now - waitToClick < ClickGap) return;
    waitToClick = now;
    if (isCheatBeingProcessed) return;
    isCheatBeingProcessed = true;
    // The previous timer must stop first; left running, it would clear the busy flag early for
    // this press.
    StopRoutine(timeout);
    timeout = StartRoutine(Timeout());
    const std::string text = inputText();
    // The flag is already set, so after an empty entry, as after a local code, it is the timeout
    // that clears it.
    if (text.empty()) return;
    const auto [code, parameters] = Split(text);
    // The local codes work on any device, without a network; what they do is harmless.
    if (IsCheat(code)) {
        CheckLocalCheats(code, parameters);
        return;
    }
    OnButtonClick();
}

bool PasswordsControllerBase::IsCheat(const std::string& code) const {
    return std::find(cheats.begin(), cheats.end(), code) != cheats.end();
}

void PasswordController::CheckLocalCheats(const std::string& code, const std::string& parameter) {
    eng::Log::Info("CheckLocalCheats");
    std::string clean;
    CheatsManager::CleanParameters(parameter, clean);
    MWAnalyticsAdapter::SendEvent("Cheater", AnalyticsData{{"Code", AnalyticsValue(code)}});
    // These are separate tests, not a chain, so codes configured with the same text would all take
    // effect.
    if (code == gimmeAllCode) GimmeAllCheat();
    if (code == flipMarkingsCode) PointerInput::SetActive(!PointerInput::Visible(), false);
    if (code == drawBladeMarkingsCode) PointerInput::SetActive(!PointerInput::Visible(), true);
    // The advert text may sit anywhere inside the code. The empty test is needed because an empty
    // text is found in every string and would show an advert for each local code.
    if (!showAdText.empty() && code.find(showAdText) != std::string::npos) {
        if (ToolAdsManager* ads = Quarn::Ads<ToolAdsManager>()) ads->ShowVideoAd(nullptr, "");
    }
}

// Walks the comma-separated entries and compares whole ones. In "gift1,gift10," the entries are
// read from positions 0 and 6, so "gift1" is found and "gift" is not. An empty list gives false.
bool PasswordController::CodeUsed(const std::string& code) {
    const std::string used = eng::PlayerPrefs::GetString(CodesUsedKey, "");
    size_t start = 0;
    while (start < used.size()) {
        const size_t comma = used.find(',', start);
        const size_t end = comma == std::string::npos ? used.size() : comma;
        if (used.compare(start, end - start, code) == 0 && end - start == code.size()) return true;
        start = end + 1;
    }
    return false;
}

void PasswordController::OnRewardSuccess(const RewardResponse& reward) {
    // Another field's claim is that field's to grant.
    if (ClaimingField() != nullptr && ClaimingField() != this) return;
    if (reward.game == KeysFile::ProjectName()) {
        // The code the server granted; outside an answer, the code part of the typed text.
        const std::string key = !ClaimedCode().empty() ? ClaimedCode() : Lower(Split(inputText()).first);
        if (!CodeUsed(key)) {
            // Recorded before the bundles are handed out, so a repeated answer for the same code
            // finds it used. The trailing comma separates it from the next entry.
            eng::PlayerPrefs::SetString(CodesUsedKey, eng::PlayerPrefs::GetString(CodesUsedKey, "") + key + ",");
            SetInputText(reward.reply);
            CheckExistingRewardBundlesAndDo(reward);
            isCheatBeingProcessed = false;
            return;
        }
    }
    // Reached when the reward belongs to another game or the code was used before; nothing is
    // granted, and the busy flag is left to the timeout.
    SetInputText("u.u");
}

void PasswordController::OnRewardFail() {
    SetInputText("WRONG CODE!");
    isCheatBeingProcessed = false;
}

void PasswordController::OnRewardFailed(const std::string&) { OnRewardFail(); }

namespace {

// LoadLocalCodes fills this by position, so the order of the members matters: the four texts share
// a type, and swapping two would compile and exchange their codes.
struct LocalCodes {
    std::vector<std::string> cheats;
    std::string gimmeAllCode, flipMarkingsCode, drawBladeMarkingsCode, showAdText;
    bool wrongType = false;   // not part of the record
    void OnWrongType(const char*) { wrongType = true; }
};
ENG_RECORD(LocalCodes, cheats, gimmeAllCode, flipMarkingsCode, drawBladeMarkingsCode, showAdText);

}  // namespace

bool PasswordController::LoadLocalCodes(std::string_view resourcePath) {
    const std::shared_ptr<const eng::Json> json = eng::Resources::LoadJson(resourcePath);
    if (!json || !json->is_object()) return false;
    // Starts from the current values, so whatever the read does not touch keeps them.
    LocalCodes codes{cheats, gimmeAllCode, flipMarkingsCode, drawBladeMarkingsCode, showAdText};
    eng::RecordJson::Read(*json, codes);
    // One value of the wrong type rejects the whole file. The members are assigned only after this
    // test, so the controller never holds a mix of old and half-read codes.
    if (codes.wrongType) {
        eng::Log::Error("The local codes at " + std::string(resourcePath) + " are not readable; the controller keeps its own");
        return false;
    }
    cheats = std::move(codes.cheats);
    gimmeAllCode = std::move(codes.gimmeAllCode);
    flipMarkingsCode = std::move(codes.flipMarkingsCode);
    drawBladeMarkingsCode = std::move(codes.drawBladeMarkingsCode);
    showAdText = std::move(codes.showAdText);
    return true;
}

// The base method calls GiveGems and GiveCoins virtually, so the overrides below run for each
// matching bundle.
void TuftlingPasswordController::CheckExistingRewardBundlesAndDo(const RewardResponse& reward) {
    PasswordController::CheckExistingRewardBundlesAndDo(reward);
}
void TuftlingPasswordController::GiveGems(const RewardResponseData& bundle) { PasswordController::GiveGems(bundle); }
void TuftlingPasswordController::GiveCoins(const RewardResponseData& bundle) { PasswordController::GiveCoins(bundle); }
void TuftlingPasswordController::DoSpecialReward(int quantity) { PasswordController::DoSpecialReward(quantity); }

void PasswordController::CheckExistingRewardBundlesAndDo(const RewardResponse& reward) {
    if (!reward.bundles) return;
    for (const RewardResponseData& bundle : *reward.bundles) {
        std::string type = bundle.reward_type;
        // Reward types match in any letter case: "gems" and "Gems" both become "GEMS". A type not
        // listed below is passed over.
        for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (type == "GEMS") {
            GiveGems(bundle);
        } else if (type == "COINS") {
            GiveCoins(bundle);
        } else if (type == "AGEGATE") {
            // Clamped before the comparison, so the value compared is the one that would be
            // stored.
            const int age = std::clamp(bundle.quantity, CCPA::MinStoredAge, CCPA::MaxStoredAge);
            // A code may make the player younger (more protected), never older.
            const std::optional<int> stored = CCPA::StoredAge();
            // With 12 stored, a code for 15 is refused and one for 10 is written, given that both
            // lie within the limits. Without a stored age the code sets it. Only this bundle is
            // skipped; later ones still count.
            if (stored && age > *stored) {
                eng::Log::Warning("An age code may not raise the stored age");
                continue;
            }
            eng::PlayerPrefs::SetInt(CCPA::PlayerAgeKey, age);
        }
    }
}

namespace {

bool Alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool Alpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Two or more characters, letter or digit at both ends, letters, digits, "_", "." or "-" between.
bool DomainName(std::string_view text) {
    if (text.size() < 2 || !Alnum(text.front()) || !Alnum(text.back())) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return Alnum(c) || c == '_' || c == '.' || c == '-'; });
}

// Two or more characters, letters at both ends, letters and dots between.
bool TopLevel(std::string_view text) {
    if (text.size() < 2 || !Alpha(text.front()) || !Alpha(text.back())) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return Alpha(c) || c == '.'; });
}

}  // namespace

// Checks the part before "@" in either its quoted or its plain form, then looks for a dot that
// splits the rest into a domain name and a top level.
bool PasswordController::IsValidEmail(std::string_view email) {
    if (email.empty() || email.front() == '.') return false;
    size_t at = 0;
    if (email.front() == '"') {
        at = 1;
        while (true) {
            if (at >= email.size()) return false;
            const char c = email[at];
            if (c == '"') break;
            // A backslash is valid only before a quote, a carriage return or another backslash.
            // Both characters are skipped together, so an escaped quote does not end the quoted
            // part.
            if (c == '\\') {
                if (at + 1 >= email.size()) return false;
                const char escaped = email[at + 1];
                if (escaped != '"' && escaped != '\r' && escaped != '\\') return false;
                at += 2;
                continue;
            }
            if (c == '\r') return false;
            ++at;
        }
        ++at;   // past the closing quote
    } else {
        static constexpr std::string_view extra = "!#$%&'*+/=?^_`{|}~-";
        while (at < email.size() && (Alnum(email[at]) || email[at] == '.' || extra.find(email[at]) != std::string_view::npos)) {
            // Rejects two dots in a row; the test after the loop rejects a dot right before the
            // "@".
            if (email[at] == '.' && at > 0 && email[at - 1] == '.') return false;
            ++at;
        }
        if (at > 0 && email[at - 1] == '.') return false;
    }
    if (at >= email.size() || email[at] != '@') return false;
    const std::string_view domain = email.substr(at + 1);
    // Each dot is tried as the split, since the right side allows no digits. For "x1.co2.org" the
    // first dot fails on "co2.org", and the second gives "x1.co2" and "org", which passes.
    for (size_t dot = domain.find('.'); dot != std::string_view::npos; dot = domain.find('.', dot + 1))
        if (DomainName(domain.substr(0, dot)) && TopLevel(domain.substr(dot + 1))) return true;
    return false;
}

}  // namespace bm
