#pragma once
#include <functional>
#include <memory>
#include <string>

#include "online/cloud/CloudRecords.h"
#include "platform/core/Json.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/GraphQLClient.h"

namespace bm {

// The maker's account service over GraphQL: reads the signed-in account, creates one, updates it
// and schedules its deletion. Every request carries the bearer token AuthToken, which lives in memory
// only and is never logged; with an empty token nothing is sent, no callback runs and the backend
// manager is asked for a fresh token. A request that fails or is answered with errors and no data
// reaches the operation's failure callback once and changes nothing. No game code calls it.
class GraphqlServices : public eng::Component {
public:
    static constexpr const char* CloudDeviceIdKey = "CloudDeviceId";
    static constexpr const char* DocumentSet = "User";
    // The documents with an empty address: a build sets the service's address.
    static constexpr const char* ConfigResource = "AccountService/GraphqlConfig";

    using UserCallback = std::function<void(const User&)>;
    using Callback = std::function<void()>;

    static inline eng::Ref<GraphqlServices> Instance;
    static inline std::string AuthToken;

    eng::GraphQLConfig config;

    // The client made from `config` on first use, and kept.
    eng::GraphQLClient& GraphClient();
    // The documents and address of a configuration resource; none when it is missing or unreadable.
    static std::optional<eng::GraphQLConfig> ConfigFromResource(const std::string& path);

    void CurrentUserQuery(UserCallback onUser, Callback onNoUser);
    void ChangeUser(std::string userName, std::string email, std::string avatar, std::string raw, Callback onSuccess,
                    Callback onNoUser);
    void CreateUserMutation(std::string userName, std::string email, Callback onSuccess, Callback onFailure);
    void ScheduleUserDelete(std::function<void(bool)> onDone);

    // The per-install id: 16 bytes of the system's cryptographic random source in Base64 without
    // "=" and "+", made on first use and kept in the player preferences.
    static std::string GetCloudDeviceId();
    // The name sent for an empty user name: "guest" and the UTC seconds since 1970.
    static std::string NameOrGuest(const std::string& userName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using AnswerHandler = std::function<void(const eng::GraphQLAnswer&)>;
    // False, having asked the backend manager for a token, when there is none to send.
    bool HasToken() const;
    // Sends the operation; the handler gets every answer that came back as GraphQL, `onFailure`
    // every other end.
    void Request(const std::string& operation, eng::Json variables, AnswerHandler onAnswer, Callback onFailure);
    eng::Routine Await(std::shared_ptr<eng::HttpJob> job, std::string operation, AnswerHandler onAnswer,
                       Callback onFailure);

    std::unique_ptr<eng::GraphQLClient> client;
};

}  // namespace bm
