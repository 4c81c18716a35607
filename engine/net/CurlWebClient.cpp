/*
 * Runs web requests as libcurl easy handles attached to one multi handle. Start builds a Transfer
 * and attaches it; each Pump moves the transfers along, turns the ended ones into a WebResponse
 * and hands that to Finish. Requests that fail inside Start wait in _refused and leave through the
 * same Pump, so Start itself does not call Finish. Abandon drops a running transfer without a
 * response. An easy handle has to leave the multi handle before its Transfer is destroyed, and the
 * three places that destroy attached transfers keep that order.
 */
#include "engine/net/CurlWebClient.h"

#include "engine/core/Log.h"
#include "engine/core/OpenSsl.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Torvane::Engine {
namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

using Certificate = OpenSsl::Owned<X509>;

// The certificates of a PEM file; throws with the reason when there are none.
std::vector<Certificate> ReadCertificates(const std::string& file) {
    // The deleter closes the file on every way out, including the throw for a file without
    // certificates.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "r"), std::fclose);
    if (!in) {
        throw std::runtime_error("cannot read the CA file " + file);
    }
    std::vector<Certificate> certificates;
    while (X509* certificate = PEM_read_X509(in.get(), nullptr, nullptr, nullptr)) {
        certificates.emplace_back(certificate);
    }
    // OpenSSL's error queue belongs to the thread and outlives this call, so an entry left behind
    // could be taken for the failure of a later TLS operation.
    ERR_clear_error();  // the read that ended the loop
    if (certificates.empty()) {
        throw std::runtime_error("the CA file " + file + " holds no PEM certificate");
    }
    return certificates;
}

}  // namespace

// What one request needs while curl works on it. curl holds raw pointers to the body, the error
// buffer and the Transfer itself, so it lives behind a unique_ptr: its address stays the same when
// ownership moves into _transfers.
struct CurlWebClient::Transfer {
    TransferId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  // curl reads the request body from here while the transfer runs
    std::string reply;
    std::size_t maximumReplyBytes = 0;
    bool replyTooLarge = false;
    std::vector<Certificate> extraAuthorities;
    // Starts out zeroed, so that Response can tell when curl has written no detail.
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle goes first because it still refers to the header list. Both calls accept
        // null, so a Transfer refused before it got a handle can be destroyed as well.
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // curl calls this for each piece of the reply body. The limit is tested before anything is
    // stored, so a piece that would cross it is refused whole: with a limit of 1000 bytes and 900
    // held, a piece of 200 adds nothing and ends the transfer.
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        if (transfer.reply.size() + bytes > transfer.maximumReplyBytes) {
            transfer.replyTooLarge = true;
            return 0;  // curl ends the transfer with a write error
        }
        transfer.reply.append(data, bytes);
        return bytes;
    }

    // Adds the extra authorities to the store curl has already filled with the system's.
    static CURLcode AddAuthorities(CURL*, void* sslContext, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
        for (const auto& certificate : transfer.extraAuthorities) {
            if (X509_STORE_add_cert(store, certificate.get()) != 1) {
                // A certificate the store refuses is passed over and the connection goes on with
                // the others; its error is cleared so that it does not linger in the queue.
                ERR_clear_error();
            }
        }
        return CURLE_OK;
    }

    WebResponse Response(CURLcode result) const {
        // Tested first because the refused write also makes curl report an error, whose general
        // text would hide the real reason.
        if (replyTooLarge) {
            return WebResponse::Failure("the reply is larger than " + std::to_string(maximumReplyBytes) + " bytes");
        }
        if (result != CURLE_OK) {
            std::string text = curl_easy_strerror(result);
            if (errorText[0] != '\0') {
                text += ": ";
                text += errorText;
            }
            return WebResponse::Failure(std::move(text));
        }
        long status = 0;
        // An HTTP error status such as 404 still counts as a reply; Failure is kept for transfers
        // that did not complete.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        return WebResponse::Reply(status, reply);
    }
};

CurlWebClient::CurlWebClient(Loop& loop, std::string systemCaFile)
    : _loop(loop),
      _multi(nullptr),
      _systemCaFile(std::move(systemCaFile)),
      _systemCaMissing(_systemCaFile.empty() || !std::filesystem::is_regular_file(_systemCaFile)) {
    // Runs once per process, for the first client; later clients see the same stored result, even
    // a failed one.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK) {
        throw std::runtime_error(std::string("cannot initialise libcurl: ") + curl_easy_strerror(initialised));
    }
    _multi = curl_multi_init();
    if (_multi == nullptr) {
        throw std::runtime_error("cannot create a libcurl multi handle");
    }
    // Registered last, so a constructor that throws leaves no reference to a dead client in the
    // loop.
    _loop.AddPump(*this);
}

CurlWebClient::~CurlWebClient() {
    _loop.RemovePump(*this);
    for (auto& [id, transfer] : _transfers) {
        curl_multi_remove_handle(Multi(_multi), transfer->easy);
    }
    _transfers.clear();
    curl_multi_cleanup(Multi(_multi));
}

std::string CurlWebClient::SystemCaFile() {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        return {};
    }
    char* file = nullptr;
    curl_easy_getinfo(easy, CURLINFO_CAINFO, &file);
    // The text belongs to curl, so it is copied before the handle goes; a null pointer becomes an
    // empty path.
    std::string result = file != nullptr ? file : "";
    curl_easy_cleanup(easy);
    return result;
}

void CurlWebClient::Start(TransferId id, const WebRequest& request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->body = request.body;
    transfer->maximumReplyBytes = request.maximumReplyBytes;
    if (!request.extraCaFile.empty()) {
        try {
            transfer->extraAuthorities = ReadCertificates(request.extraCaFile);
        } catch (const std::exception& error) {
            _refused.emplace_back(id, WebResponse::Failure(error.what()));
            return;
        }
    }
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr) {
        _refused.emplace_back(id, WebResponse::Failure("cannot create a libcurl handle"));
        return;
    }
    for (const auto& [name, value] : request.headers) {
        // curl copies the line into the list, so the temporary string may go at once.
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    }
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Limits the handle to these two schemes whatever URL the request carries, since curl can
    // speak others, such as file.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, as they would act on the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // Lets Pump get from the easy handle in a curl message back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // curl keeps only this pointer, hence the Transfer's own copy of the body. The explicit
        // size lets the body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
    } else if (request.method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    // Without a system bundle the extra file takes its place; with one, AddAuthorities adds to it.
    // A request that names no extra file takes neither branch and keeps curl's defaults.
    if (!transfer->extraAuthorities.empty() && _systemCaMissing) {
        // The exchange sets the flag and returns its old value, so the warning appears once per
        // client.
        if (!std::exchange(_warnedOfMissingSystemCa, true)) {
            Log::Warning("CurlWebClient: the system CA bundle " + _systemCaFile +
                         " is missing; a request trusts only the CA file it names");
        }
        curl_easy_setopt(easy, CURLOPT_CAINFO, request.extraCaFile.c_str());
        // Switches off the default certificate directory too, leaving the named file as the only
        // source.
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    } else if (!transfer->extraAuthorities.empty()) {
        // Each connection gets its own store, so the extra authorities stay with these transfers.
        curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &Transfer::AddAuthorities);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, transfer.get());
    }
    curl_multi_add_handle(Multi(_multi), easy);
    _transfers.emplace(id, std::move(transfer));
}

void CurlWebClient::Abandon(TransferId id) {
    const auto found = _transfers.find(id);
    if (found != _transfers.end()) {
        curl_multi_remove_handle(Multi(_multi), found->second->easy);
        _transfers.erase(found);
    }
}

void CurlWebClient::Pump() {
    if (!IsBusy()) {
        return;
    }
    int running = 0;
    curl_multi_perform(Multi(_multi), &running);
    // Finishing resumes the waiting tasks, which may start new transfers: collect first.
    auto finished = std::exchange(_refused, {});
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The response is built first: it reads the status from the easy handle and the result
        // from the message, which is no longer valid once the handle is removed.
        finished.emplace_back(transfer->id, transfer->Response(message->data.result));
        curl_multi_remove_handle(Multi(_multi), message->easy_handle);
        _transfers.erase(transfer->id);
    }
    for (auto& [id, response] : finished) {
        Finish(id, std::move(response));
    }
}

void CurlWebClient::WaitForActivity(double seconds) {
    // Returns early when a socket becomes active. Fractions of a millisecond are dropped: 0.0167
    // seconds waits at most 16 ms, and anything under 0.001 does not wait.
    curl_multi_poll(Multi(_multi), nullptr, 0, static_cast<int>(seconds * 1000), nullptr);
}

}  // namespace Torvane::Engine
