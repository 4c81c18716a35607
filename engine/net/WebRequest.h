#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Torvane::Engine {

// One HTTP exchange to make. TLS peers and host names are always verified.
struct WebRequest {
    static constexpr double kDefaultTimeoutSeconds = 30;
    static constexpr std::size_t kDefaultMaximumReplyBytes = 16 * 1024 * 1024;

    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Real engine seconds the whole exchange may take before it is abandoned.
    double timeoutSeconds = kDefaultTimeoutSeconds;
    // A PEM file of certificate authorities trusted beside the system's; empty for none.
    std::string extraCaFile;
    // A longer reply is cut off and the exchange fails.
    std::size_t maximumReplyBytes = kDefaultMaximumReplyBytes;

    static WebRequest Post(std::string url, std::string body, std::string contentType) {
        WebRequest request;
        request.method = "POST";
        request.url = std::move(url);
        request.body = std::move(body);
        request.headers.emplace_back("Content-Type", std::move(contentType));
        return request;
    }
    static WebRequest Get(std::string url) {
        WebRequest request;
        request.url = std::move(url);
        return request;
    }
};

}  // namespace Torvane::Engine
