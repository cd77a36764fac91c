/*
 * Turns each GET, POST or PATCH call into a job and passes it to Start, which counts it and runs
 * Request as a routine of this component. Request sends the job, waits for it and hands the
 * finished job to the caller's action. A call with an empty action returns before any job is
 * built, so nothing is sent or counted.
 */
#include "online/http/HttpRequestCore.h"

#include "platform/engine/GameObject.h"
#include "platform/services/Http.h"

namespace bm {

eng::Ref<HttpRequestCore> HttpRequestCore::instance;

// A failed search is not cached, so a component that is loaded later is still found by the next
// call.
HttpRequestCore* HttpRequestCore::Instance() {
    if (instance) return instance.Get();
    HttpRequestCore* found = eng::GameObject::FindObjectOfType<HttpRequestCore>();
    if (found != nullptr) instance = found;
    return found;
}

void HttpRequestCore::OnDestroy() {
    // Only the cached component clears the reference; destroying a second one leaves it alone.
    if (instance.Get() == this) instance = nullptr;
}

std::string HttpRequestCore::ProcessParameters(const Parameters& parameters) {
    if (parameters.empty()) return "";
    std::string query = "?";
    for (const auto& [key, value] : parameters) {
        // A length of 1 means only "?" is there, so the first pair gets no separator: a=1 and
        // b=x&y give "?a=1&b=x%26y".
        if (query.size() > 1) query += '&';
        query += eng::Http::EscapeQuery(key) + "=" + eng::Http::EscapeQuery(value);
    }
    return query;
}

void HttpRequestCore::HTTPGET(const std::string& URL, const Parameters& parameters, Action action) {
    if (!action) return;
    Start(eng::HttpJob::Get(URL + ProcessParameters(parameters)), std::move(action));
}

void HttpRequestCore::HTTPGET(const std::string& URL, Action action) { HTTPGET(URL, {}, std::move(action)); }

void HttpRequestCore::HTTPPOST(const std::string& URL, const eng::HttpForm& formData, Action action) {
    if (!action) return;
    Start(eng::HttpJob::Post(URL, formData), std::move(action));
}

void HttpRequestCore::HTTPPOST(const std::string& URL, std::vector<eng::MultipartSection> formData, Action action) {
    if (!action) return;
    Start(eng::HttpJob::PostMultipart(URL, std::move(formData)), std::move(action));
}

void HttpRequestCore::HTTPPATCH(const std::string& URL, const eng::HttpForm& formData, Action action) {
    if (!action) return;
    std::shared_ptr<eng::HttpJob> job = eng::HttpJob::Post(URL, formData);
    // The method has to change before Start, since the routine it starts sends the job.
    job->SetMethod("PATCH");
    Start(std::move(job), std::move(action));
}

void HttpRequestCore::HTTPPATCH(const std::string& URL, std::vector<eng::MultipartSection> formData, Action action) {
    if (!action) return;
    std::shared_ptr<eng::HttpJob> job = eng::HttpJob::PostMultipart(URL, std::move(formData));
    job->SetMethod("PATCH");
    Start(std::move(job), std::move(action));
}

void HttpRequestCore::Start(std::shared_ptr<eng::HttpJob> job, Action action) {
    ++inFlight;
    StartRoutine(Request(std::move(job), std::move(action)));
}

// Both parameters are taken by value so that the routine's own frame keeps the job and the action
// alive across the waits.
eng::Routine HttpRequestCore::Request(std::shared_ptr<eng::HttpJob> job, Action action) {
    job->Send();
    // Even a request refused before sending answers in a later frame, never inside the call.
    co_await eng::NextFrame{};
    co_await job;
    action(*job);
    // Lowered after the action returns, so an action that reads InFlight() still finds its own
    // request counted.
    --inFlight;
}

}  // namespace bm
