/*
 * Turns a named operation into a JSON POST and turns the finished request back into data, errors
 * or a failure text. Send returns the started job; the caller waits for it to finish and then
 * passes it to Read.
 */
#include "platform/services/GraphQLClient.h"

namespace eng {

GraphQLClient::GraphQLClient(GraphQLConfig config) : config(std::move(config)) {}

std::shared_ptr<HttpJob> GraphQLClient::Send(const std::string& documentSet, const std::string& operation,
                                             const Json& variables, const std::string& bearerToken,
                                             std::string* why) const {
    // Documents are keyed by both names joined with a dot: "User" and "CurrentUser" look up
    // "User.CurrentUser". An unknown key returns null before any request exists.
    const auto document = config.documents.find(documentSet + "." + operation);
    if (document == config.documents.end()) {
        if (why) *why = "no document " + documentSet + "." + operation;
        return nullptr;
    }
    const Json request{{"query", document->second},
                       {"operationName", operation},
                       {"variables", variables.is_object() ? variables : Json::object()}};
    std::shared_ptr<HttpJob> job = HttpJob::PostBody(config.url, request.dump(), "application/json; charset=UTF-8");
    job->SetHeader("Authorization", "Bearer " + bearerToken);
    job->Send();
    return job;
}

GraphQLAnswer GraphQLClient::Read(const HttpJob& job) {
    GraphQLAnswer answer;
    if (job.Result() != HttpResult::Success) {
        answer.failure = std::string(ToString(job.Result())) + ": " + job.Error();
        return answer;
    }
    const std::optional<Json> body = ParseJson(job.Text());
    // Either key is enough, and an answer with both keeps both, so callers should check HasErrors
    // even when failure is empty.
    if (!body || !body->is_object() || (!body->contains("data") && !body->contains("errors"))) {
        answer.failure = "the answer is no GraphQL response";
        return answer;
    }
    if (body->contains("data")) answer.data = (*body)["data"];
    if (body->contains("errors")) answer.errors = (*body)["errors"];
    return answer;
}

}  // namespace eng
