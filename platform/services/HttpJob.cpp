/*
 * Carries a web request over libcurl from a described job to a final result. The factories fill in
 * a job, Send turns it into an easy handle on one shared multi handle, and a table maps that
 * handle back to its job. Nothing moves between calls: isDone drives the multi handle and finishes
 * whichever jobs its messages belong to, so polling one job can complete another. Abort and the
 * destructor take a running job out of the table, which holds plain pointers.
 */
#include "platform/services/HttpJob.h"

#include <curl/curl.h>
#include <map>

#include "platform/services/Http.h"

namespace eng {

struct HttpJob::Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the mime body and the header list,
    // which libcurl does not copy. It must already be off the multi handle by then.
    ~Transfer() {
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (mime != nullptr) curl_mime_free(mime);
        if (headerList != nullptr) curl_slist_free_all(headerList);
    }
};

namespace {

// Every running transfer of the main thread, on one multi handle.
struct Transfers {
    CURLM* multi = nullptr;
    // Not owning: an entry lives from a successful Send until the job finishes or aborts, so no
    // pointer outlives its job.
    std::map<CURL*, HttpJob*> jobs;

    Transfers() {
        detail::InitCurlOnce();
        multi = curl_multi_init();
    }
    ~Transfers() { curl_multi_cleanup(multi); }
};

Transfers& T() {
    static Transfers transfers;
    return transfers;
}

// libcurl treats a return other than the byte count it passed as a write error, so the full count
// goes back. A body can arrive in several chunks, hence the append.
size_t Collect(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Time-outs, failed name lookups and certificate errors fall to the default and count as
// connection errors.
HttpResult KindOf(CURLcode code) {
    switch (code) {
        case CURLE_OK: return HttpResult::Success;
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_WRITE_ERROR: return HttpResult::DataProcessingError;
        default: return HttpResult::ConnectionError;
    }
}

}  // namespace

const char* ToString(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress: return "InProgress";
        case HttpResult::Success: return "Success";
        case HttpResult::ConnectionError: return "ConnectionError";
        case HttpResult::ProtocolError: return "ProtocolError";
        case HttpResult::DataProcessingError: return "DataProcessingError";
    }
    return "Unknown";
}

void HttpForm::AddField(std::string name, std::string value) {
    fields.push_back(Field{std::move(name), std::move(value), false, {}, {}});
}

void HttpForm::AddBinaryData(std::string name, std::string bytes, std::string fileName, std::string contentType) {
    fields.push_back(Field{std::move(name), std::move(bytes), true, std::move(fileName), std::move(contentType)});
}

bool HttpForm::HasBinaryData() const {
    for (const Field& f : fields)
        if (f.binary) return true;
    return false;
}

std::string HttpForm::UrlEncoded() const {
    std::string out;
    for (const Field& f : fields) {
        // Even a field with an empty name and value adds "=", so a non-empty string means that a
        // separator is due.
        if (!out.empty()) out += '&';
        out += Http::EscapeQuery(f.name) + "=" + Http::EscapeQuery(f.value);
    }
    return out;
}

HttpJob::HttpJob(std::string url, std::string method) : url(std::move(url)), method(std::move(method)) {}

HttpJob::~HttpJob() { Abort(); }

std::shared_ptr<HttpJob> HttpJob::Get(std::string url) {
    return std::shared_ptr<HttpJob>(new HttpJob(std::move(url), "GET"));
}

std::shared_ptr<HttpJob> HttpJob::Post(std::string url, const HttpForm& form) {
    // One binary field turns the whole form into a multipart body; its text fields then go without
    // a file name and so stay plain sections.
    if (form.HasBinaryData()) {
        std::vector<MultipartSection> sections;
        for (const HttpForm::Field& f : form.Fields())
            sections.push_back(MultipartSection{f.name, f.value, f.binary ? f.fileName : "", f.contentType});
        return PostMultipart(std::move(url), std::move(sections));
    }
    std::shared_ptr<HttpJob> job(new HttpJob(std::move(url), "POST"));
    job->requestBody = form.UrlEncoded();
    job->requestContentType = "application/x-www-form-urlencoded";
    return job;
}

std::shared_ptr<HttpJob> HttpJob::PostMultipart(std::string url, std::vector<MultipartSection> sections) {
    std::shared_ptr<HttpJob> job(new HttpJob(std::move(url), "POST"));
    job->sections = std::move(sections);
    job->multipart = true;
    return job;
}

std::shared_ptr<HttpJob> HttpJob::PostBody(std::string url, std::string body, std::string contentType) {
    std::shared_ptr<HttpJob> job(new HttpJob(std::move(url), "POST"));
    job->requestBody = std::move(body);
    job->requestContentType = std::move(contentType);
    return job;
}

void HttpJob::SetMethod(std::string newMethod) {
    if (!sent) method = std::move(newMethod);
}

void HttpJob::SetHeader(std::string name, std::string value) {
    if (!sent) headers.emplace_back(std::move(name), std::move(value));
}

void HttpJob::Send() {
    if (sent) return;
    // Set before the address check, so a refused job cannot be sent again or changed any more.
    sent = true;
    if (const auto refusal = Http::RefusalOf(url)) {
        Finish(HttpResult::ConnectionError, 0, *refusal);
        return;
    }
    transfer = std::make_unique<Transfer>();
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    if (easy == nullptr) {
        Finish(HttpResult::ConnectionError, 0, "the transfer could not be made");
        return;
    }
    detail::ConfigureTransfer(easy, url, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
    // libcurl keeps this pointer and Collect appends through it, so the job must stay where it is
    // while the transfer runs.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    if (multipart) {
        transfer->mime = curl_mime_init(easy);
        for (const MultipartSection& s : sections) {
            curl_mimepart* part = curl_mime_addpart(transfer->mime);
            curl_mime_name(part, s.name.c_str());
            curl_mime_data(part, s.data.data(), s.data.size());
            if (!s.fileName.empty()) curl_mime_filename(part, s.fileName.c_str());
            if (!s.contentType.empty()) curl_mime_type(part, s.contentType.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer->mime);
    } else if (method != "GET" || !requestContentType.empty()) {
        // The size has to be set before COPYPOSTFIELDS, which then copies exactly that many bytes;
        // otherwise the copy would stop at the first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(requestBody.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, requestBody.c_str());
        transfer->headerList = curl_slist_append(transfer->headerList, ("Content-Type: " + requestContentType).c_str());
    }
    // Replaces only the verb; a PostBody job set to PUT still sends the body set up above.
    if (method != "GET" && method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    for (const auto& [name, value] : headers)
        transfer->headerList = curl_slist_append(transfer->headerList, (name + ": " + value).c_str());
    if (transfer->headerList != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);
    if (curl_multi_add_handle(T().multi, easy) != CURLM_OK) {
        Finish(HttpResult::ConnectionError, 0, "the transfer could not be started");
        return;
    }
    // Entered only after the multi handle took the transfer, so Abort can read an entry as proof
    // that there is something to remove.
    T().jobs[easy] = this;
}

// A finished job has no transfer left, so aborting it changes nothing and its result stays. A
// running one leaves done false for good.
void HttpJob::Abort() {
    if (transfer && transfer->easy != nullptr && T().jobs.erase(transfer->easy) > 0)
        curl_multi_remove_handle(T().multi, transfer->easy);
    transfer.reset();
}

void HttpJob::Finish(HttpResult kind, long status, std::string errorText) {
    result = kind;
    code = status;
    error = std::move(errorText);
    done = true;
}

bool HttpJob::isDone() const {
    if (done || !sent) return done;
    Transfers& t = T();
    int running = 0;
    curl_multi_perform(t.multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(t.multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Handle and outcome are copied out first: the message is no longer valid once its handle
        // is removed from the multi handle.
        CURL* easy = message->easy_handle;
        const CURLcode outcome = message->data.result;
        curl_multi_remove_handle(t.multi, easy);
        const auto found = t.jobs.find(easy);
        if (found == t.jobs.end()) continue;
        HttpJob* job = found->second;
        t.jobs.erase(found);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (outcome != CURLE_OK) {
            // libcurl may leave the buffer empty, and then the general text for the code stands
            // in. The buffer belongs to the transfer, so Finish must copy the text before the
            // reset below.
            const char* detail = job->transfer->errorBuffer[0] != '\0' ? job->transfer->errorBuffer
                                                                       : curl_easy_strerror(outcome);
            job->Finish(KindOf(outcome), status, detail);
        } else if (status >= 400) {
            // A 404 gives "HTTP/1.1 404", while 399 and below count as success; the body received
            // stays readable through Text either way.
            job->Finish(HttpResult::ProtocolError, status, "HTTP/1.1 " + std::to_string(status));
        } else {
            job->Finish(HttpResult::Success, status, "");
        }
        job->transfer.reset();
    }
    return done;
}

// Only waits: the transfers are finished by a later isDone call.
void HttpJob::WaitForTraffic(std::chrono::milliseconds most) {
    if (T().jobs.empty()) return;
    curl_multi_poll(T().multi, nullptr, 0, static_cast<int>(most.count()), nullptr);
}

int HttpJob::Running() { return static_cast<int>(T().jobs.size()); }

}  // namespace eng
