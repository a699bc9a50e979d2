/*
 * Runs HTTP requests on one curl multi handle that moves on when poll() is called. start() gives a
 * request an easy handle and stores it in inFlight_, whose shared pointer keeps it alive while
 * curl holds a raw pointer to it; a request that cannot start goes to failedEarly_ instead. poll()
 * tells the early failures, refills the byte budget, resumes paused transfers and lets curl feed
 * receive(), then finishes every ended request before it delivers any. Finishing, cancelling and
 * destruction all release a transfer through detach().
 */
#include "engine/services/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <stdexcept>

#include "engine/util/Guarded.h"
#include "engine/util/Log.h"
#include "engine/util/Trace.h"

namespace engine {

namespace {

// The length is passed along, so a zero byte inside the text is escaped too instead of ending it.
// The buffer belongs to curl and goes back through curl_free.
std::string escaped(const std::string& text) {
    char* out = curl_easy_escape(nullptr, text.data(), int(text.size()));
    std::string result = out ? out : "";
    curl_free(out);
    return result;
}

// Curl's global state is per process, so several clients share one initialisation, and it must
// come before any handle is made.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpClient::HttpClient(Options options) : options_(options) {
    // Curl reads 0 as "no limit": a wrong setting must never mean an endless wait.
    if (options_.connectTimeoutMs <= 0 || options_.timeoutMs <= 0)
        throw std::invalid_argument("HTTP timeouts must be above 0 ms");
    if (options_.maxBodyBytes == 0 || options_.bytesPerPoll == 0 || options_.lowSpeedBytesPerSecond <= 0 ||
        options_.lowSpeedSeconds <= 0)
        throw std::invalid_argument("HTTP limits must be above 0");
    initialiseCurlOnce();
    // A null handle is not fatal here: start() then sends each request to failedEarly_, so callers
    // still get their callback with an error.
    multi_ = curl_multi_init();
    if (!multi_) Log::write("[Http] cannot start the HTTP client; every request will fail");
}

HttpClient::~HttpClient() {
    // Callbacks are dropped first, so none runs once the client is going away. detach() also
    // clears each client_, so a caller that still holds a request can call close() later without
    // reaching this object. The multi handle goes last, after its easy handles have left it.
    auto requests = std::move(inFlight_);
    for (auto& [easy, request] : requests) {
        request->callback_ = nullptr;
        detach(*request);
    }
    if (multi_) curl_multi_cleanup(multi_);
}

std::string HttpClient::encodeForm(const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += escaped(name) + "=" + escaped(value);
    }
    return body;
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url, HttpRequest::Callback callback) {
    return start(std::make_shared<HttpRequest>("GET", url, std::move(callback)), nullptr);
}

std::shared_ptr<HttpRequest> HttpClient::post(const std::string& url, const Fields& fields,
                                              HttpRequest::Callback callback) {
    std::string body = encodeForm(fields);
    return start(std::make_shared<HttpRequest>("POST", url, std::move(callback)), &body);
}

std::shared_ptr<HttpRequest> HttpClient::start(std::shared_ptr<HttpRequest> request, const std::string* postBody) {
    Trace::emit("http", {{"method", request->method()}, {"url", request->url()}});
    request->easy_ = multi_ ? curl_easy_init() : nullptr;
    // The order matters: configure() needs the easy handle, and curl gets the request only when
    // its settings were accepted. After a failure client_ stays null and the request's destructor
    // frees the easy handle.
    if (!request->easy_ || !configure(*request, postBody) || curl_multi_add_handle(multi_, request->easy_) != CURLM_OK) {
        request->response_.error = "cannot start the request";
        // Told at the next poll and not here, so a callback never runs inside get() or post(),
        // before the caller holds the returned request.
        failedEarly_.push_back(request);
        return request;
    }
    request->client_ = this;
    inFlight_[request->easy_] = request;
    return request;
}

bool HttpClient::configure(HttpRequest& request, const std::string* postBody) {
    CURL* easy = request.easy_;
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, request.url().c_str()) == CURLE_OK;
    // Answers of the services name further URLs; never let one reach a local file or another scheme.
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options_.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, options_.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, options_.lowSpeedSeconds);
    // A declared length past the limit fails before any byte; the decoded bytes are counted too.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options_.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::receive);
    // Curl keeps this bare pointer and the error buffer below until the handle is released, so the
    // request must neither move nor die before detach().
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.errorBuffer_);
    if (postBody) {
        // The size goes first, since curl copies that many bytes at COPYPOSTFIELDS and would
        // otherwise stop at a zero byte. The copy is needed because the body is a local of post().
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, long(postBody->size()));
        ok = ok && curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, postBody->c_str()) == CURLE_OK;
    }
    return ok;
}

// A request closed before its early failure was told has no callback left and is not counted.
size_t HttpClient::pending() const {
    auto waiting = std::count_if(failedEarly_.begin(), failedEarly_.end(),
                                 [](const auto& request) { return request->pending(); });
    return inFlight_.size() + size_t(waiting);
}

// Curl's write callback: any return other than the full byte count, or the pause code, fails the
// transfer.
size_t HttpClient::receive(char* data, size_t size, size_t count, void* user) {
    auto& request = *static_cast<HttpRequest*>(user);
    HttpClient& client = *request.client_;
    size_t n = size * count;
    std::string& body = request.response_.body;
    // The body never passes the limit, so the subtraction cannot wrap. With a limit of 1000 and
    // 900 bytes held, a chunk of 100 fits and one of 101 ends the transfer.
    if (n > client.options_.maxBodyBytes - body.size()) {
        request.tooLarge_ = true;
        return 0;  // curl ends the transfer with a write error
    }
    if (client.budget_ == 0) {
        request.paused_ = true;
        return CURL_WRITEFUNC_PAUSE;  // curl keeps these bytes and hands them again when resumed
    }
    // A chunk is taken whole even when less budget is left: with 10 left, a chunk of 16 is stored
    // and the budget becomes 0, so the next chunk pauses.
    client.budget_ -= std::min(client.budget_, n);
    body.append(data, n);
    return n;
}

void HttpClient::resumePaused() {
    // Copied first: resuming runs the write callback, which may pause a transfer again.
    std::vector<std::shared_ptr<HttpRequest>> paused;
    for (auto& [easy, request] : inFlight_)
        if (request->paused_) paused.push_back(request);
    for (auto& request : paused) {
        // Cleared before the call, because receive() may run inside it and set the flag again.
        request->paused_ = false;
        if (request->easy_) curl_easy_pause(request->easy_, CURLPAUSE_CONT);
    }
}

void HttpClient::poll() {
    // Moved out first: a callback may start a request that fails early too, and that one goes into
    // the emptied list for the next poll.
    auto early = std::move(failedEarly_);
    failedEarly_.clear();
    for (auto& request : early) deliver(request);
    if (!multi_ || inFlight_.empty()) return;

    // Must be set before resumePaused(), which can already deliver bytes and spend it.
    budget_ = options_.bytesPerPoll;
    resumePaused();
    int running = 0;
    curl_multi_perform(multi_, &running);
    std::vector<std::pair<std::shared_ptr<HttpRequest>, CURLcode>> done;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        auto it = inFlight_.find(message->easy_handle);
        // The result is copied now, as curl's message does not outlive the removal of its handle
        // in finish(). The shared pointer keeps the request alive until its callback has run.
        if (message->msg == CURLMSG_DONE && it != inFlight_.end()) done.emplace_back(it->second, message->data.result);
    }
    // All are detached first, so that a callback closing another finished request only silences it.
    for (auto& [request, code] : done) finish(*request, code);
    for (auto& entry : done) deliver(entry.first);
}

void HttpClient::wait(int timeoutMs) {
    // A paused transfer has bytes waiting already: the next poll has work without the network.
    bool paused = std::any_of(inFlight_.begin(), inFlight_.end(), [](const auto& entry) { return entry.second->paused_; });
    if (multi_ && !inFlight_.empty() && failedEarly_.empty() && !paused)
        curl_multi_poll(multi_, nullptr, 0, timeoutMs, nullptr);
}

void HttpClient::finish(HttpRequest& request, int curlCode) {
    long status = 0;
    // Read before detach() frees the handle.
    curl_easy_getinfo(request.easy_, CURLINFO_RESPONSE_CODE, &status);
    auto& response = request.response_;
    response.status = status;
    // Checked first, because a body cut off by receive() ends with curl's general write error,
    // which would hide the real reason.
    if (request.tooLarge_ || curlCode == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the answer is larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
        response.body.clear();  // never half an answer
    } else if (curlCode != CURLE_OK)
        response.error = request.errorBuffer_[0] ? request.errorBuffer_ : curl_easy_strerror(CURLcode(curlCode));
    else if (status >= 400)
        response.error = "HTTP status " + std::to_string(status);
    response.ok = response.error.empty();
    detach(request);
}

void HttpClient::detach(HttpRequest& request) {
    if (!request.easy_) return;
    void* easy = request.easy_;
    // Curl wants the handle out of the multi handle before it is freed. The null easy_ afterwards
    // makes a second detach() do nothing.
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    request.easy_ = nullptr;
    request.client_ = nullptr;
    auto keepAlive = inFlight_.extract(easy);  // the request may be owned by this entry alone
}

void HttpClient::cancel(HttpRequest& request) { detach(request); }

void HttpClient::deliver(const std::shared_ptr<HttpRequest>& request) {
    // Taken out before the call, so the callback runs at most once, pending() is already false
    // inside it, and a close() from within cannot destroy the function that is running.
    auto callback = std::move(request->callback_);
    request->callback_ = nullptr;
    if (!callback) return;  // closed after it finished
    const auto& response = request->response_;
    Trace::emit("http-done", {{"url", request->url()}, {"ok", response.ok}});
    if (!response.ok) Log::write("[Http] " + request->method() + " " + request->url() + " failed: " + response.error);
    guarded("[Http] the handler of " + request->url() + " failed", [&] { callback(response); });
}

}  // namespace engine
