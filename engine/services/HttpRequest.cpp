/*
 * Holds a request's own end of its life: cancelling through the client, and freeing a handle that
 * never got into flight.
 */
#include "engine/services/HttpRequest.h"

#include <curl/curl.h>

#include "engine/services/HttpClient.h"

namespace engine {

HttpRequest::HttpRequest(std::string method, std::string url, Callback callback)
    : method_(std::move(method)), url_(std::move(url)), callback_(std::move(callback)) {}

HttpRequest::~HttpRequest() {
    if (easy_) curl_easy_cleanup(easy_);
}

void HttpRequest::close() {
    callback_ = nullptr;
    // The client may drop the last reference here, so no member may be touched afterwards.
    if (client_) client_->cancel(*this);
}

}  // namespace engine
