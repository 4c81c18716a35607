/*
 * Sends blocking requests over one libcurl easy handle and gathers each answer into a Response.
 * Post and Get only set the method and the body, then both go through Perform, which sets the
 * remaining options and runs the transfer. A failed transfer throws nothing: its curl code comes
 * back in the Response.
 */
#include "tests/server/HttpsTestClient.h"

#include <stdexcept>

namespace Torvane::Testing {
namespace {

// Curl aborts the transfer when this returns another count than it was given, so the full size is
// reported.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

}  // namespace

HttpsTestClient::HttpsTestClient(const std::filesystem::path& caFile) : _curl(curl_easy_init()), _caFile(caFile) {
    if (_curl == nullptr) {
        throw std::runtime_error("cannot create a curl handle");
    }
    _headers = curl_slist_append(_headers, "Content-Type: application/json");
}

HttpsTestClient::~HttpsTestClient() {
    curl_slist_free_all(_headers);
    curl_easy_cleanup(_curl);
}

HttpsTestClient::Response HttpsTestClient::Post(const std::string& url, const std::string& body) {
    curl_easy_setopt(_curl, CURLOPT_POST, 1L);
    // Curl keeps this pointer without copying the bytes; `body` outlives the transfer because
    // Perform blocks.
    curl_easy_setopt(_curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(_curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    return Perform(url);
}

HttpsTestClient::Response HttpsTestClient::Get(const std::string& url) {
    // Options stay on the handle, so this is what turns it back from an earlier Post.
    curl_easy_setopt(_curl, CURLOPT_HTTPGET, 1L);
    return Perform(url);
}

HttpsTestClient::Response HttpsTestClient::Perform(const std::string& url) {
    Response response;
    curl_easy_setopt(_curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(_curl, CURLOPT_HTTPHEADER, _headers);
    curl_easy_setopt(_curl, CURLOPT_CAINFO, _caFile.c_str());
    curl_easy_setopt(_curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(_curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(_curl, CURLOPT_NOSIGNAL, 1L);
    // Only a safety net: a broken server fails the test instead of hanging it.
    curl_easy_setopt(_curl, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(_curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(_curl, CURLOPT_WRITEDATA, &response.body);
    response.code = curl_easy_perform(_curl);
    curl_easy_getinfo(_curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_getinfo(_curl, CURLINFO_NUM_CONNECTS, &response.newConnections);
    return response;
}

}  // namespace Torvane::Testing
