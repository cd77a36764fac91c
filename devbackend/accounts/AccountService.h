#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devbackend/RouteGroup.h"

namespace devbackend {

// The maker's account service: POST "/account/graphql" takes a GraphQL request ("query",
// "operationName", "variables") with a bearer token and answers the operations CurrentUser,
// UpdateUser, CreateUser and ScheduleUserDelete for the account the token belongs to. A missing or
// unknown token is answered with a GraphQL error. Tokens are handed out by IssueToken and kept as
// digests only.
class AccountService : public RouteGroup {
public:
    static constexpr const char* Path = "/account/graphql";

    void Mount(LoopbackServer& server) override;
    std::vector<std::string> Report() const override;

    // A new random token for the account `uid` (which need not exist yet: CreateUser makes it).
    std::string IssueToken(const std::string& uid);
    // The account as the service keeps it ("uid", "name", "email", "deviceId", "raw", "avatar",
    // "export"); none when it has none.
    std::optional<nlohmann::ordered_json> Account(const std::string& uid) const;
    void SetAccount(const std::string& uid, nlohmann::ordered_json account);
    // Days until deletion, by account, for every ScheduleUserDelete that reached it.
    std::map<std::string, int> ScheduledDeletions() const;
    // Every operation is answered with this GraphQL error instead; none: answered as usual.
    void SetError(std::optional<std::string> message);
    // The operation names in arrival order.
    std::vector<std::string> Operations() const;

private:
    using Json = nlohmann::ordered_json;
    Json Answer(const std::string& uid, const std::string& operation, const Json& variables);

    mutable std::mutex lock;
    std::map<std::string, std::string> tokens;   // token digest -> account id
    std::map<std::string, Json> accounts;
    std::map<std::string, int> deletions;
    std::optional<std::string> error;
    std::vector<std::string> operations;
};

}  // namespace devbackend
