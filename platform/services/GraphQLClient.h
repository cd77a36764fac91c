#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "platform/services/HttpJob.h"

namespace eng {

// A GraphQL client's configuration: the service's address and its documents, each named by its
// document set and operation ("User.CurrentUser").
struct GraphQLConfig {
    std::string url;
    std::map<std::string, std::string> documents;
};

// What a GraphQL request came to: the answer's "data" and "errors", or why there is none (a failed
// transfer or an answer that is no GraphQL response). `failure` never holds the token.
struct GraphQLAnswer {
    std::optional<std::string> failure;
    Json data;     // null when absent
    Json errors;   // null when absent
    bool HasErrors() const { return errors.is_array() && !errors.empty(); }
};

// Sends GraphQL operations over the web requests: a JSON POST of "query", "operationName" and
// "variables", with the bearer token in the "Authorization" header. Main thread only.
class GraphQLClient {
public:
    explicit GraphQLClient(GraphQLConfig config);

    // The started request; nothing, with the reason in `why`, when the configuration has no such
    // document.
    std::shared_ptr<HttpJob> Send(const std::string& documentSet, const std::string& operation, const Json& variables,
                                  const std::string& bearerToken, std::string* why = nullptr) const;
    // The finished request read as a GraphQL answer.
    static GraphQLAnswer Read(const HttpJob& job);

    const GraphQLConfig& Config() const { return config; }

private:
    GraphQLConfig config;
};

}  // namespace eng
