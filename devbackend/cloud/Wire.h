#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include <httplib.h>

// Small helpers every route of the development backend answers with.
namespace devbackend::wire {

inline void Answer(httplib::Response& response, const nlohmann::ordered_json& body) {
    response.set_content(body.dump(), "application/json");
}

inline void Fail(httplib::Response& response, int status, const std::string& error) {
    response.status = status;
    Answer(response, {{"error", error}});
}

// The request's JSON body; nothing, with a 400 answered, when it is not JSON.
inline std::optional<nlohmann::ordered_json> Body(const httplib::Request& request, httplib::Response& response) {
    nlohmann::ordered_json body = nlohmann::ordered_json::parse(request.body, nullptr, false);
    if (body.is_discarded()) {
        Fail(response, 400, "the body is not JSON");
        return std::nullopt;
    }
    return body;
}

// "wait_ms" of the query, within 0 and the longest long poll.
inline int WaitMilliseconds(const httplib::Request& request, int longest) {
    if (!request.has_param("wait_ms")) return 0;
    try {
        const int asked = std::stoi(request.get_param_value("wait_ms"));
        return asked < 0 ? 0 : (asked > longest ? longest : asked);
    } catch (...) {
        return 0;
    }
}

}  // namespace devbackend::wire
