#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// What became of a web request.
enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
const char* ToString(HttpResult result);

// A form of named fields: sent URL-encoded, or as a multipart body once it holds binary data.
class HttpForm {
public:
    struct Field {
        std::string name;
        std::string value;
        bool binary = false;
        std::string fileName;
        std::string contentType;
    };

    void AddField(std::string name, std::string value);
    void AddBinaryData(std::string name, std::string bytes, std::string fileName = "file.dat",
                       std::string contentType = "application/octet-stream");
    bool HasBinaryData() const;
    const std::vector<Field>& Fields() const { return fields; }
    std::string UrlEncoded() const;   // "a=1&b=x%20y", in the order the fields were added

private:
    std::vector<Field> fields;
};

// One section of a multipart body.
struct MultipartSection {
    std::string name;
    std::string data;
    std::string fileName;      // empty: a plain field
    std::string contentType;   // empty: none given
};

// One web request over libcurl, polled on the main thread without blocking: a routine awaits it
// (`co_await job;`) and resumes in the frame it finishes. A status of 400 or more is a protocol
// error; a refused address, a failed connection or the transfer time-out is a connection error; a
// body that cannot be decoded is a data-processing error. An aborted or dropped job never finishes.
// Main thread only.
class HttpJob {
public:
    static std::shared_ptr<HttpJob> Get(std::string url);
    static std::shared_ptr<HttpJob> Post(std::string url, const HttpForm& form);
    static std::shared_ptr<HttpJob> PostMultipart(std::string url, std::vector<MultipartSection> sections);
    // A POST of `body` as it stands, sent with the content type given (a JSON query, say).
    static std::shared_ptr<HttpJob> PostBody(std::string url, std::string body, std::string contentType);
    ~HttpJob();
    HttpJob(const HttpJob&) = delete;
    HttpJob& operator=(const HttpJob&) = delete;

    // Before Send.
    void SetMethod(std::string method);
    void SetHeader(std::string name, std::string value);

    // Starts the transfer; an address the transport refuses finishes at once as a connection error,
    // without anything sent. A second Send does nothing.
    void Send();
    void Abort();

    // Moves every running transfer on and reports whether this one has finished.
    bool isDone() const;
    HttpResult Result() const { return result; }
    const std::string& Error() const { return error; }   // empty on success
    long Code() const { return code; }                    // 0 when no answer came
    const std::string& Text() const { return body; }
    const std::string& Url() const { return url; }
    const std::string& Method() const { return method; }

    // Waits up to `most` for traffic on the running transfers (tests and a device with nothing else
    // to do between frames); returns at once when none runs.
    static void WaitForTraffic(std::chrono::milliseconds most);
    static int Running();   // transfers started and not finished

    // Not for callers: the transfer table's view of a job.
    struct Transfer;

private:
    HttpJob(std::string url, std::string method);
    void Finish(HttpResult kind, long status, std::string errorText);

    std::string url;
    std::string method;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string requestBody;
    std::string requestContentType;
    std::vector<MultipartSection> sections;
    bool multipart = false;
    bool sent = false;
    mutable bool done = false;
    HttpResult result = HttpResult::InProgress;
    std::string error;
    long code = 0;
    std::string body;
    std::unique_ptr<Transfer> transfer;
};

}  // namespace eng
