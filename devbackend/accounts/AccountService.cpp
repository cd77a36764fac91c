/*
 * Answers GraphQL operations on accounts held in memory. The handler parses a request, records its
 * operation name, turns its bearer token into an account id through the digest map, and only then
 * runs the operation on that account. One mutex guards the maps, the forced error and the
 * operation list; the public methods that touch them lock it for themselves.
 */
#include "devbackend/accounts/AccountService.h"

#include "devbackend/Secrets.h"
#include "devbackend/cloud/Wire.h"

namespace devbackend {
namespace {

using Json = nlohmann::ordered_json;

Json GraphQLError(const std::string& message) {
    return Json{{"errors", Json::array({Json{{"message", message}}})}, {"data", nullptr}};
}

// The text member of a payload, or empty.
std::string Text(const Json& payload, const char* key) {
    const auto it = payload.find(key);
    return it != payload.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void AccountService::Mount(LoopbackServer& server) {
    server.Post(Path, [this](const httplib::Request& request, httplib::Response& response) {
        const std::optional<Json> body = wire::Body(request, response);
        if (!body) return;
        // A missing or wrongly typed member becomes an empty name or, for the variables, an empty
        // object, so such input meets the ordinary checks below instead of throwing.
        const std::string operation =
            body->is_object() && body->contains("operationName") && (*body)["operationName"].is_string()
                ? (*body)["operationName"].get<std::string>()
                : std::string();
        const Json variables = body->is_object() && body->contains("variables") && (*body)["variables"].is_object()
                                   ? (*body)["variables"]
                                   : Json::object();
        const std::string authorization = request.get_header_value("Authorization");
        const std::string scheme = "Bearer ";
        // Held until the answer is made, since Answer reads and changes the maps without locking.
        // The mutex is not recursive, so Answer must not call the public methods that lock it.
        std::lock_guard guard(lock);
        // Recorded before the checks below, so refused requests count in Operations and Report as
        // well.
        operations.push_back(operation);
        if (error) return wire::Answer(response, GraphQLError(*error));
        // rfind at position 0 matches only a prefix, and "Bearer " with nothing after it is
        // refused too. From "Bearer abc" the 7 characters of the scheme are cut and "abc" is
        // digested.
        if (authorization.rfind(scheme, 0) != 0 || authorization.size() == scheme.size())
            return wire::Answer(response, GraphQLError("not authorised"));
        const auto owner = tokens.find(secrets::Digest(authorization.substr(scheme.size())));
        if (owner == tokens.end()) return wire::Answer(response, GraphQLError("not authorised"));
        // The account id comes from the token and not from the variables, so a request acts on its
        // token's account only.
        wire::Answer(response, Answer(owner->second, operation, variables));
    });
}

AccountService::Json AccountService::Answer(const std::string& uid, const std::string& operation,
                                            const Json& variables) {
    const Json payload = variables.contains("payload") && variables["payload"].is_object() ? variables["payload"]
                                                                                           : Json::object();
    const auto account = accounts.find(uid);
    // An account not created yet gives a null "me", not an error.
    if (operation == "CurrentUser")
        return Json{{"data", {{"me", account == accounts.end() ? Json(nullptr) : account->second}}}};
    if (operation == "CreateUser") {
        // A second creation answers false and leaves the account as it was.
        if (account != accounts.end()) return Json{{"data", {{"createUser", false}}}};
        accounts[uid] = Json{{"uid", uid},
                             {"name", Text(payload, "name")},
                             {"email", Text(payload, "email")},
                             {"deviceId", Text(payload, "deviceId")},
                             {"raw", ""},
                             {"avatar", ""},
                             {"export", ""}};
        return Json{{"data", {{"createUser", true}}}};
    }
    if (operation == "UpdateUser") {
        if (account == accounts.end()) return GraphQLError("no such user");
        // All five members are replaced: a payload with only "name" sets the other four to empty
        // strings. "uid" and "export" stay.
        for (const char* key : {"name", "email", "deviceId", "avatar", "raw"}) account->second[key] = Text(payload, key);
        return Json{{"data", {{"updateUser", account->second}}}};
    }
    if (operation == "ScheduleUserDelete") {
        if (account == accounts.end()) return Json{{"errors", Json::array({Json{{"message", "no such user"}}})},
                                                   {"data", {{"scheduleUserDelete", false}}}};
        // Only the number of days is noted; the account itself stays. A later request replaces the
        // earlier number, and a missing or non-integer one counts as 0.
        deletions[uid] = variables.contains("days") && variables["days"].is_number_integer() ? variables["days"].get<int>()
                                                                                              : 0;
        return Json{{"data", {{"scheduleUserDelete", true}}}};
    }
    return GraphQLError("unknown operation");
}

std::string AccountService::IssueToken(const std::string& uid) {
    const std::string token = secrets::RandomToken();
    std::lock_guard guard(lock);
    // Only the digest is kept, so the token cannot be read back later. An account may have several
    // tokens; a new one does not cancel the others.
    tokens[secrets::Digest(token)] = uid;
    return token;
}

std::optional<nlohmann::ordered_json> AccountService::Account(const std::string& uid) const {
    std::lock_guard guard(lock);
    const auto it = accounts.find(uid);
    if (it == accounts.end()) return std::nullopt;
    return it->second;
}

void AccountService::SetAccount(const std::string& uid, nlohmann::ordered_json account) {
    std::lock_guard guard(lock);
    // Replaces the whole account without checking it; the value must be an object, since
    // UpdateUser assigns its members by name.
    accounts[uid] = std::move(account);
}

std::map<std::string, int> AccountService::ScheduledDeletions() const {
    std::lock_guard guard(lock);
    return deletions;
}

void AccountService::SetError(std::optional<std::string> message) {
    std::lock_guard guard(lock);
    error = std::move(message);
}

std::vector<std::string> AccountService::Operations() const {
    std::lock_guard guard(lock);
    return operations;
}

std::vector<std::string> AccountService::Report() const {
    std::lock_guard guard(lock);
    if (operations.empty()) return {};
    return {"account service: " + std::to_string(operations.size()) + " operations"};
}

}  // namespace devbackend
