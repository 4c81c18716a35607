#include "src/utils/UtilsHttpClient.h"

#include "engine/core/Awaitables.h"
#include "engine/core/Cipher.h"
#include "engine/core/Device.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Settings.h"
#include "engine/core/TokenMask.h"
#include "engine/net/WebClient.h"
#include "src/data/DataManager.h"
#include "src/data/GameConfig.h"
#include "src/utils/ReplyScan.h"

#include <algorithm>
#include <stdexcept>

namespace Torvane::Utils {
namespace {

using Json = UtilsHttpClient::Json;
using Engine::Log;
namespace Cipher = Engine::Cipher;

constexpr std::size_t kKeyLength = 16;
constexpr std::string_view kContentType = "application/json";
constexpr std::string_view kHttpClientContentType = "application/json; charset=utf-8";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kEnvelopeMembers[] = {"ts", "platform", "version", "deviceID", "lang", "request_id"};
// 128 random bits name each call, so a server can answer a retry of it with the reply it gave.
constexpr std::size_t kRequestIdBytes = 16;

int gInFlight = 0;

RequestLog& History() {
    static RequestLog log;
    return log;
}

Json Failure(const std::string& message) { return Json{{"error", -1}, {"message", message}}; }

// A failure the player is shown, with its detail (the library's words) in the log only.
Json FailureShown(std::string_view playerText, std::string_view detail) {
    Log::Error("error: " + std::string(detail));
    return Failure(std::string(playerText));
}

// Log lines cost nothing in a release build, where the log is off.
void LogMaskedText(std::string_view prefix, std::string_view jsonText) {
    if (Log::IsEnabled()) {
        Log::Info(std::string(prefix) + Engine::MaskTokensInText(jsonText));
    }
}

void LogMaskedJson(std::string_view prefix, const Json& value) {
    if (Log::IsEnabled()) {
        Log::Info(std::string(prefix) + Engine::MaskTokens(value).dump(2));
    }
}

std::string Origin() {
    return Engine::Settings::Current().GetString(Data::GameConfig::IsDebug() ? "dev_origin" : "prod_origin");
}

Engine::WebRequest MakeRequest(const std::string& url, std::string body, std::string_view contentType,
                               double timeoutSeconds) {
    auto request = Engine::WebRequest::Post(Origin() + url, std::move(body), std::string(contentType));
    request.timeoutSeconds = timeoutSeconds;
    request.extraCaFile = Engine::Settings::Current().GetString("ca_file");
    return request;
}

// Worth another attempt: no reply at all, or the server was in trouble.
bool IsFailedAttempt(const Engine::WebResponse& response) { return !response.HasReply() || response.status >= 500; }

int ErrorCode(const Json& result) {
    const auto found = result.find("error");
    return found != result.end() && found->is_number_integer() ? found->get<int>() : 0;
}

// The names of the success statuses, as the HTTP client's log line writes them.
std::string StatusName(long status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 202: return "Accepted";
        case 203: return "NonAuthoritativeInformation";
        case 204: return "NoContent";
        case 205: return "ResetContent";
        case 206: return "PartialContent";
        case 207: return "MultiStatus";
        case 208: return "AlreadyReported";
        case 226: return "IMUsed";
        default: return std::to_string(status);
    }
}

double RealTime() { return Engine::Loop::Exists() ? Engine::Loop::Current().GetTime().RealTime() : 0; }

// A request from start to end for the driver's list: counted while it runs, recorded when it ends
// however it ends (a result, a failure, or its task dropped).
class PendingRequest {
public:
    PendingRequest(std::string path, const Json& parameters)
        : _record{std::move(path), 0, -1, 0, Engine::MaskTokens(parameters)}, _start(RealTime()) {
        ++gInFlight;
    }
    ~PendingRequest() {
        --gInFlight;
        _record.durationSeconds = RealTime() - _start;
        History().Add(std::move(_record));
    }
    PendingRequest(const PendingRequest&) = delete;
    PendingRequest& operator=(const PendingRequest&) = delete;

    void SetStatus(long status) { _record.status = status; }
    void SetResult(const Json& result) { _record.errorCode = ErrorCode(result); }

private:
    RequestRecord _record;
    double _start;
};

// Handling of a finished exchange of DoRequest; never throws.
Json ResultOf(const Engine::WebResponse& response) {
    if (!response.HasReply()) {
        return FailureShown(UtilsHttpClient::kNoConnectionText, response.error);
    }
    try {
        const std::string status = std::to_string(response.status);
        LogMaskedText("Http Client Response: " + status + "\n", response.body);
        if (response.status == 200) {
            return UtilsHttpClient::OpenReply(response.body, status);
        }
        return Failure("Http Client Response: " + status + "\n" + response.body);
    } catch (const std::exception& error) {
        return FailureShown(UtilsHttpClient::kUnreadableReplyText, error.what());
    }
}

// `text` parsed with the string content at `span` left out. A text that does not parse is read
// whole, so that its error is the parser's own about the text as it came.
Json ParseLeavingOut(std::string_view text, EncSpan span) {
    std::string rest;
    rest.reserve(text.size() - (span.end - span.begin));
    rest.append(text.substr(0, span.begin)).append(text.substr(span.end));
    try {
        return Engine::ParseJson(rest);
    } catch (const Engine::JsonTextError&) {
        return Engine::ParseJson(text);
    }
}

}  // namespace

std::string UtilsHttpClient::PadKey(std::string_view key) {
    std::string bytes(key);
    if (bytes.size() < kKeyLength) {
        bytes.resize(kKeyLength, '\0');
    }
    return bytes;
}

const std::string& UtilsHttpClient::Key() {
    static const std::string key = PadKey(Engine::Settings::Current().GetString("request_key"));
    return key;
}

std::string UtilsHttpClient::EncodeStr(const Json& obj) {
    return Cipher::Base64Encode(Cipher::Aes128CbcEncrypt(Engine::DumpIndented(obj), Key(), Iv()));
}

std::string UtilsHttpClient::DecodeStr(std::string_view str) {
    if (str.empty()) {
        return "{}";
    }
    std::string plain = Cipher::Aes128CbcDecrypt(Cipher::Base64Decode(str), Key(), Iv());
    if (plain.starts_with(kByteOrderMark)) {
        plain.erase(0, kByteOrderMark.size());
    }
    return plain;
}

std::string UtilsHttpClient::BuildEnvelope(Json& data) {
    if (data.is_null()) {
        data = Json::object();
    }
    if (!data.is_object()) {
        throw std::logic_error("request parameters must be a JSON object, not " + std::string(data.type_name()));
    }
    for (const char* member : kEnvelopeMembers) {
        if (data.contains(member)) {
            throw std::logic_error(std::string("the request parameters already hold \"") + member +
                                   "\", which the envelope adds");
        }
    }
    const auto& dataManager = Data::DataManager::Instance();
    const std::int64_t unixSeconds = Engine::Loop::Current().GetTime().UnixSeconds();
    // Grown once: an object copies its members whole, values and all, each time it grows.
    data.get_ref<Json::object_t&>().reserve(data.size() + std::size(kEnvelopeMembers));
    data["ts"] = unixSeconds + kTicksEpochOffsetSeconds;
    data["platform"] = dataManager.Platform();
    data["version"] = dataManager.Version();
    data["deviceID"] = dataManager.DeviceID();
    data["lang"] = dataManager.Language();
    data["request_id"] = Engine::RandomHex(kRequestIdBytes);
    data.erase("enc");

    const std::string enc = EncodeStr(data);
    if (Data::GameConfig::IsDebug()) {
        Json body = data;
        body["enc"] = enc;
        return body.dump(2);
    }
    // What Json{{"enc", enc}}.dump(2) writes: Base64 needs no escaping.
    return "{\n  \"enc\": \"" + enc + "\"\n}";
}

UtilsHttpClient::Json UtilsHttpClient::OpenReply(std::string_view text, std::string_view status) {
    // The long Base64 of "data"."enc" is left out of the parse (the parser copies a string character
    // by character) and decoded from the text itself.
    const auto span = FindEncSpan(text);
    Json reply = span ? ParseLeavingOut(text, *span) : Engine::ParseJson(text);
    if (!reply.is_object()) {
        throw std::runtime_error("the reply is not a JSON object but " + std::string(reply.type_name()));
    }
    const auto data = reply.find("data");
    const bool hasEnc = data != reply.end() && data->is_object() && data->contains("enc") && (*data)["enc"].is_string();
    if (!hasEnc) {
        // A development server may answer in the clear.
        return Data::GameConfig::IsDebug() ? reply : Failure("Body Error");
    }
    const std::string plain = DecodeStr(span ? text.substr(span->begin, span->end - span->begin)
                                             : std::string_view((*data)["enc"].get_ref<const std::string&>()));
    LogMaskedText("Http Client Decode: ", plain);
    Json decoded = Engine::ParseJson(plain);
    if (!decoded.is_object()) {
        throw std::runtime_error("the reply's decrypted data is not a JSON object but " +
                                 std::string(decoded.type_name()));
    }
    *data = std::move(decoded);
    LogMaskedJson("Http Client Response: " + std::string(status) + "\n", reply);
    return reply;
}

Engine::Task<UtilsHttpClient::Json> UtilsHttpClient::DoRequest(std::string url, Json data) {
    auto request = MakeRequest(url, BuildEnvelope(data), kContentType, kTimeoutSeconds);
    PendingRequest pending(url, data);
    if (Origin().empty()) {
        co_return FailureShown(kNoConnectionText, "no server origin is set for " + url);
    }
    LogMaskedText("Http Client Request " + request.url + "\n", request.body);
    Engine::WebResponse response;
    for (int attempt = 0;; ++attempt) {
        response = co_await Engine::WebClient::Current().Send(request);
        if (!IsFailedAttempt(response) || attempt == kRetries) {
            break;
        }
        co_await Engine::RealDelay(kRetryPauseSeconds);
    }
    pending.SetStatus(response.status);
    Json result = ResultOf(response);
    pending.SetResult(result);
    co_return result;
}

Engine::Task<std::optional<UtilsHttpClient::Json>> UtilsHttpClient::DoRequestHttpClient(std::string url, Json data) {
    auto request = MakeRequest(url, BuildEnvelope(data), kHttpClientContentType, kHttpClientTimeoutSeconds);
    PendingRequest pending(url, data);
    if (Origin().empty()) {
        throw std::runtime_error("no server origin is set for " + url);
    }
    const auto response = co_await Engine::WebClient::Current().Send(std::move(request));
    pending.SetStatus(response.status);
    if (!response.HasReply()) {
        throw std::runtime_error(response.error);
    }
    if (!response.IsSuccessStatus()) {
        co_return std::nullopt;
    }
    Json result = OpenReply(response.body, StatusName(response.status));
    pending.SetResult(result);
    co_return result;
}

RequestLog& UtilsHttpClient::Requests() { return History(); }

int UtilsHttpClient::InFlightCount() { return gInFlight; }

}  // namespace Torvane::Utils
