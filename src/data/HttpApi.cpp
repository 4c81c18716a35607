/*
 * Sends calls through the transport and reduces the outcome to a reply or nothing.
 * RequestWithToken adds the stored token and hands over to Request, where VerdictOf turns a result
 * object into a code and a text. A text means a failure to show or log; without one, the code
 * alone decides whether the caller gets the reply. A token the server rejects is deleted only when
 * the player confirms the alert, which then loads the login scene. GetConfig goes through Request
 * directly and so needs no login.
 */
#include "src/data/HttpApi.h"

#include "engine/core/Log.h"
#include "engine/core/TokenMask.h"
#include "engine/scene/SceneManager.h"
#include "src/data/DataManager.h"
#include "src/model/JsonReader.h"
#include "src/ui/custom_controls/Alert.h"
#include "src/utils/UtilsHttpClient.h"

#include <stdexcept>

namespace Torvane::Data {
namespace {

constexpr const char* kUnknownError = "Unknown error";
constexpr const char* kNetworkError = "Network error, please try again later.";
constexpr const char* kLoginScene = "LoginScene";
constexpr float kAlertMaskAlpha = 50;
constexpr const char* kAlertTitle = "TIPS";
constexpr const char* kAlertConfirm = "OK";

// The transport's code for a failure of its own, as a reply that cannot be read.
constexpr int kUnreadableReplyCode = -1;

struct Verdict {
    int code = 0;
    std::string text;  // empty: nothing to tell
};

// The reply's "error" (0 when absent) and the text to show for it. A reply whose "error" is no
// number, or whose "message" no text, cannot be read, like any other malformed reply.
Verdict VerdictOf(const HttpApi::Json& result) {
    try {
        Verdict verdict;
        if (Model::Detail::FindMember(result, "error") != nullptr) {
            verdict.code = Model::ReadInt(result, "error");
        }
        // A missing "message" falls back to kUnknownError, while an empty one leaves the text
        // empty, which Request treats as a failure to keep quiet about.
        if (verdict.code != 0) {
            verdict.text = Model::Detail::FindMember(result, "message") == nullptr
                               ? kUnknownError
                               : Model::ReadText(result, "message").value_or("");
        }
        return verdict;
    } catch (const Model::FormatError& error) {
        // The log gets the exact format error; the caller's alert carries only the general text
        // for an unreadable reply.
        Engine::Log::Error(std::string("error: ") + error.what());
        return {kUnreadableReplyCode, std::string(Utils::UtilsHttpClient::kUnreadableReplyText)};
    }
}

}  // namespace

Engine::Task<HttpApi::Reply> HttpApi::Request(std::string url, Json data, HostElement el) {
    Json result = co_await Utils::UtilsHttpClient::DoRequest(std::move(url), std::move(data));
    // A result that is no object is not searched for "error" at all: it becomes code 500 with the
    // network text.
    const Verdict verdict = result.is_object() ? VerdictOf(result) : Verdict{kNoResultCode, kNetworkError};
    if (verdict.text.empty()) {
        // A failure without a message is silent.
        co_return verdict.code == 0 ? Reply(std::move(result)) : std::nullopt;
    }
    if (el) {
        ShowErrorAlert(el, verdict.code, verdict.text);
    } else {
        // The text can come from the server's "message", so tokens in it are masked before they
        // reach the log.
        Engine::Log::Error(Engine::MaskTokensInText(verdict.text));
    }
    co_return std::nullopt;
}

Engine::Task<HttpApi::Reply> HttpApi::RequestWithToken(std::string url, Json data, HostElement el) {
    const auto token = DataManager::Instance().GetToken();
    if (!token || token->empty()) {
        LoadLoginScene();
        co_return std::nullopt;
    }
    // Null stands for no parameters; it becomes an empty object here so that the token can be
    // added as a member.
    if (data.is_null()) {
        data = Json::object();
    }
    if (data.contains("token")) {
        throw std::logic_error("the request parameters of " + url + " already hold \"token\", which the frame adds");
    }
    data["token"] = *token;
    co_return co_await Request(std::move(url), std::move(data), std::move(el));
}

Engine::Task<HttpApi::Reply> HttpApi::GetConfig(HostElement el) {
    Reply reply = co_await Request("/api/v1/config/app_config", nullptr, std::move(el));
    std::optional<Json> config;
    if (reply) {
        const Json* data = Model::Detail::FindMember(*reply, "data");
        const Json* entries = data != nullptr ? Model::Detail::FindMember(*data, "config") : nullptr;
        if (entries != nullptr && entries->is_object()) {
            config = *entries;
        }
    }
    // This runs after a failed call too, with nothing in `config`, so an earlier configuration is
    // dropped and GetAppConfig throws until a later call brings a new one.
    DataManager::Instance().SetAppConfig(std::move(config));
    co_return reply;
}

void HttpApi::ShowErrorAlert(const HostElement& el, int code, const std::string& text) {
    using namespace UI::CustomControls;
    // Calls that fail together for one cause (a lost connection) tell the player once.
    if (Alert::IsShownOver(*el, kAlertTitle, text)) {
        Engine::Log::Error(Engine::MaskTokensInText(text));
        return;
    }
    // The code is captured by value because the callback can run after this function has returned.
    // Code 1000 logs the player out; with another code, confirming just closes the alert.
    auto confirm = [code](AlertAction, Alert& alert) {
        alert.Close();
        if (code == kTokenInvalidCode) {
            DataManager::Instance().DelteToken();
            LoadLoginScene();
        }
    };
    Alert::ShowAlert(el, AlertOption{.MaskAlpha = kAlertMaskAlpha,
                                     .Title = kAlertTitle,
                                     .Content = text,
                                     .ConfirmButtonText = kAlertConfirm,
                                     .ConfirmCallback = std::move(confirm)});
}

void HttpApi::LoadLoginScene() { Engine::SceneManager::Current().LoadScene(kLoginScene); }

}  // namespace Torvane::Data
