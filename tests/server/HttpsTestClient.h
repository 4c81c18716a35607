#pragma once

#include <curl/curl.h>

#include <filesystem>
#include <string>

namespace Torvane::Testing {

// A blocking HTTPS client on libcurl that trusts only the given CA file and verifies peer and
// host, as the game client does. One handle, so consecutive requests reuse the connection.
class HttpsTestClient {
public:
    struct Response {
        CURLcode code = CURLE_OK;
        long status = 0;
        std::string body;
        long newConnections = 0;  // connections opened for this request
    };

    explicit HttpsTestClient(const std::filesystem::path& caFile);
    ~HttpsTestClient();
    HttpsTestClient(const HttpsTestClient&) = delete;
    HttpsTestClient& operator=(const HttpsTestClient&) = delete;

    Response Post(const std::string& url, const std::string& body);
    Response Get(const std::string& url);

private:
    Response Perform(const std::string& url);

    CURL* _curl;
    curl_slist* _headers = nullptr;
    std::string _caFile;
};

}  // namespace Torvane::Testing
