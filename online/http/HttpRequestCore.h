#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/HttpJob.h"

namespace bm {

// The small HTTP client the online features share. Each request runs as a routine of this
// component, so its action is called on the main thread in a later frame, once, with the finished
// request, whatever became of it. Requests stop with the component, and then their actions are
// never called. Every request ends within the transport's time-out. Main thread only.
class HttpRequestCore : public eng::Component {
public:
    // Query parameters in the order they were added.
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    // The finished request: result kind, error text, response code and body. It lives until the
    // action returns; an action that needs any of it later copies it.
    using Action = std::function<void(const eng::HttpJob& request)>;

    // The cached component, else the first one among the loaded objects; never made here, so
    // nothing when the scene holds none.
    static HttpRequestCore* Instance();

    // GET of URL + ProcessParameters(parameters). Nothing at all without an action.
    void HTTPGET(const std::string& URL, const Parameters& parameters, Action action);
    void HTTPGET(const std::string& URL, Action action);
    // POST of a form of named fields (URL-encoded, multipart once it holds binary data), or of
    // multipart sections; PATCH is the same with the method changed.
    void HTTPPOST(const std::string& URL, const eng::HttpForm& formData, Action action);
    void HTTPPOST(const std::string& URL, std::vector<eng::MultipartSection> formData, Action action);
    void HTTPPATCH(const std::string& URL, const eng::HttpForm& formData, Action action);
    void HTTPPATCH(const std::string& URL, std::vector<eng::MultipartSection> formData, Action action);

    // "" for no parameters; otherwise "?" and key=value pairs joined by "&", keys and values
    // percent-encoded as query components, so no value can add pairs, paths or fragments.
    static std::string ProcessParameters(const Parameters& parameters);

    // Requests sent whose actions have not run yet.
    int InFlight() const { return inFlight; }

protected:
    void OnDestroy() override;

private:
    void Start(std::shared_ptr<eng::HttpJob> job, Action action);
    eng::Routine Request(std::shared_ptr<eng::HttpJob> job, Action action);

    static eng::Ref<HttpRequestCore> instance;
    int inFlight = 0;
};

}  // namespace bm
