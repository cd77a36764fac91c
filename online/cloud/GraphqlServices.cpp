/*
 * Sends the player's account operations to a GraphQL service and hands the answers to callbacks.
 * An operation first checks for the shared AuthToken, then passes through Request, which sends it,
 * and Await, a coroutine that sorts failures from answers. Without a token the operation ends at
 * once, and the registered FirebaseManager is asked for one. The client is made from config on
 * first use, so config has to be filled in before the first request.
 */
#include "online/cloud/GraphqlServices.h"

#include <algorithm>
#include <array>

#include <openssl/rand.h>

#include "online/backend/FirebaseManager.h"
#include "platform/core/Base64.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"

namespace bm {
namespace {

// The token and the instance are static and outlive the component, so the reset has to clear them.
// The variable exists only so that the registration runs during static initialisation.
[[maybe_unused]] const bool reset = eng::ProcessState::AddReset("GraphqlServices", [] {
    GraphqlServices::AuthToken.clear();
    GraphqlServices::Instance = nullptr;
});

// A missing key and a value that is not a text both read as empty, so a record with gaps still
// gives a usable User.
std::string TextOf(const eng::Json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

User UserOf(const eng::Json& me) {
    User user;
    user.uid = TextOf(me, "uid");
    user.name = TextOf(me, "name");
    user.email = TextOf(me, "email");
    user.deviceId = TextOf(me, "deviceId");
    user.raw = TextOf(me, "raw");
    user.avatar = TextOf(me, "avatar");
    // export is a C++ keyword and cannot name a member, hence the different name on the C++ side.
    user.exportText = TextOf(me, "export");
    return user;
}

// The member of the answer's data, or null.
eng::Json DataMember(const eng::GraphQLAnswer& answer, const char* key) {
    // Null stands for data that is no object, for an absent member and for a member that is null,
    // so callers test for the type or the value they need.
    if (!answer.data.is_object()) return nullptr;
    const auto it = answer.data.find(key);
    return it == answer.data.end() ? eng::Json(nullptr) : *it;
}

void Run(const GraphqlServices::Callback& callback) {
    if (callback) callback();
}

}  // namespace

void GraphqlServices::Awake() {
    if (!Instance) Instance = this;
}

// Awake lets the first component win, so only the holder may clear Instance; destroying a second
// component leaves the first one registered.
void GraphqlServices::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

eng::GraphQLClient& GraphqlServices::GraphClient() {
    if (!client) client = std::make_unique<eng::GraphQLClient>(config);
    return *client;
}

// A file without a "documents" object is refused, but smaller gaps pass: a missing url stays
// empty, and a document that is not a text is skipped.
std::optional<eng::GraphQLConfig> GraphqlServices::ConfigFromResource(const std::string& path) {
    const std::shared_ptr<const eng::Json> file = eng::Resources::LoadJson(path);
    if (!file || !file->is_object() || !file->contains("documents") || !(*file)["documents"].is_object()) {
        eng::Log::Error("graphql: no client configuration at " + path);
        return std::nullopt;
    }
    eng::GraphQLConfig read;
    read.url = TextOf(*file, "url");
    for (const auto& [name, text] : (*file)["documents"].items())
        if (text.is_string()) read.documents[name] = text.get<std::string>();
    return read;
}

// False means the operation must not be sent now. The callers then return without running any
// callback, so the operation has to be started again once AuthToken is filled.
bool GraphqlServices::HasToken() const {
    if (!AuthToken.empty()) return true;
    if (FirebaseManager* manager = FirebaseManager::Registered()) manager->GetToken();
    return false;
}

// onNoUser runs for a failed request and also for a good answer whose "me" is not an object, so it
// does not tell the two apart.
void GraphqlServices::CurrentUserQuery(UserCallback onUser, Callback onNoUser) {
    if (!HasToken()) return;
    eng::Log::Info("graphql: User.CurrentUser.Query");
    Request(
        "CurrentUser", eng::Json::object(),
        [onUser, onNoUser](const eng::GraphQLAnswer& answer) {
            const eng::Json me = DataMember(answer, "me");
            if (me.is_object()) {
                if (onUser) onUser(UserOf(me));
            } else {
                Run(onNoUser);
            }
        },
        onNoUser);
}

// Makes two requests in a row: the update is sent only after the query has found a user. The
// component may be destroyed while the query is under way, so the callback holds a Ref and checks
// it instead of using this; if it is gone, neither callback runs.
void GraphqlServices::ChangeUser(std::string userName, std::string email, std::string avatar, std::string raw,
                                 Callback onSuccess, Callback onNoUser) {
    const eng::Ref<GraphqlServices> self(this);
    CurrentUserQuery(
        [self, userName, email, avatar, raw, onSuccess, onNoUser](const User& user) {
            GraphqlServices* services = self.Get();
            if (services == nullptr) return;
            eng::Log::Info("loaded user with uid: " + user.uid);
            const eng::Json payload{{"name", NameOrGuest(userName)},
                                    {"email", email},
                                    {"deviceId", GetCloudDeviceId()},
                                    {"avatar", avatar},
                                    {"raw", raw}};
            eng::Log::Info("graphql: User.UpdateUser.Mutation");
            services->Request(
                "UpdateUser", eng::Json{{"payload", payload}},
                [onSuccess](const eng::GraphQLAnswer&) { Run(onSuccess); }, onNoUser);
        },
        onNoUser);
}

void GraphqlServices::CreateUserMutation(std::string userName, std::string email, Callback onSuccess,
                                         Callback onFailure) {
    if (!HasToken()) return;
    const std::string name = NameOrGuest(userName);
    eng::Log::Info("graphql: User.CreateUser.Mutation, name: " + name + ", email: " + email);
    const eng::Json payload{{"name", name}, {"email", email}, {"deviceId", GetCloudDeviceId()}};
    Request(
        "CreateUser", eng::Json{{"payload", payload}},
        [onSuccess, onFailure](const eng::GraphQLAnswer& answer) {
            // Only a plain true counts as created. False, null, a missing member or a value of
            // another type runs onFailure.
            const bool created = DataMember(answer, "createUser") == true;
            eng::Log::Error(created ? "True" : "False");
            Run(created ? onSuccess : onFailure);
        },
        onFailure);
}

void GraphqlServices::ScheduleUserDelete(std::function<void(bool)> onDone) {
    if (!HasToken()) return;
    Request(
        "ScheduleUserDelete", eng::Json{{"days", 0}},
        [onDone](const eng::GraphQLAnswer& answer) {
            // Errors are logged but do not decide the result: onDone gets true exactly when the
            // member is true, even if errors came with it.
            if (answer.HasErrors()) eng::Log::Error("there were an issue with deleting user");
            if (onDone) onDone(DataMember(answer, "scheduleUserDelete") == true);
        },
        [onDone] {
            if (onDone) onDone(false);
        });
}

// When no job can be made, onFailure runs before this method returns, so a caller must be ready
// for its callback during the call itself.
void GraphqlServices::Request(const std::string& operation, eng::Json variables, AnswerHandler onAnswer,
                              Callback onFailure) {
    std::string why;
    std::shared_ptr<eng::HttpJob> job = GraphClient().Send(DocumentSet, operation, variables, AuthToken, &why);
    if (!job) {
        eng::Log::Error("graphql: " + why);
        Run(onFailure);
        return;
    }
    StartRoutine(Await(std::move(job), operation, std::move(onAnswer), std::move(onFailure)));
}

// The parameters are taken by value because the coroutine keeps them in its frame across the wait;
// references could dangle by the time the answer arrives. ScheduleUserDelete is let through with
// errors and no data, so that its own handler logs them and reports false.
eng::Routine GraphqlServices::Await(std::shared_ptr<eng::HttpJob> job, std::string operation, AnswerHandler onAnswer,
                                    Callback onFailure) {
    co_await job;
    const eng::GraphQLAnswer answer = eng::GraphQLClient::Read(*job);
    // Errors without data are no answer to go by.
    if (!answer.failure && answer.HasErrors() && answer.data.is_null() && operation != "ScheduleUserDelete") {
        eng::Log::Error("graphql: " + std::string(DocumentSet) + "." + operation + " was answered with errors");
        Run(onFailure);
        co_return;
    }
    if (answer.failure) {
        eng::Log::Error("graphql: " + std::string(DocumentSet) + "." + operation + " failed: " + *answer.failure);
        Run(onFailure);
        co_return;
    }
    // Unlike onFailure, this is called without a check for an empty function, so Request needs a
    // real answer handler from each caller.
    onAnswer(answer);
}

std::string GraphqlServices::NameOrGuest(const std::string& userName) {
    if (!userName.empty()) return userName;
    // Whole seconds since the start of 1970, so one day after it the name would be "guest86400".
    // Two calls within the same second give the same name.
    const int64_t seconds =
        (eng::DateTime::UtcNow().Ticks() - eng::DateTime(1970, 1, 1).Ticks()) / eng::TimeSpan::TicksPerSecond;
    return "guest" + std::to_string(seconds);
}

// The id is made once and then read back from PlayerPrefs, so it stays the same for as long as the
// stored value does. On failure the result is empty and nothing is stored, so the next call tries
// again.
std::string GraphqlServices::GetCloudDeviceId() {
    const std::string stored = eng::PlayerPrefs::GetString(CloudDeviceIdKey);
    if (!stored.empty()) return stored;
    std::array<unsigned char, 16> bytes{};
    // RAND_bytes returns 1 only on success; after any other result the array must not be used, as
    // it could still be the zeros it started with.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        eng::Log::Error("graphql: the cryptographic random source failed; no device id is made");
        return "";
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);   // a version-4 GUID's bytes
    // Keeps the low six bits and sets the top two to 10: 0xFF becomes 0xBF and 0x00 becomes 0x80.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string id = eng::Base64::Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Sixteen bytes encode to 24 characters, the last two being '='. Dropping those leaves 22, and
    // fewer for each '+' removed, so the length is not fixed and the text cannot be relied on to
    // decode back to the bytes.
    id.erase(std::remove_if(id.begin(), id.end(), [](char c) { return c == '=' || c == '+'; }), id.end());
    eng::PlayerPrefs::SetString(CloudDeviceIdKey, id);
    return id;
}

}  // namespace bm
