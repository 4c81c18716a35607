#pragma once

#include "engine/core/Loop.h"
#include "engine/net/WebClient.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Torvane::Engine {

// Web requests over libcurl's multi interface on the main thread: the loop pumps the transfers
// once a frame and, while any is in flight, waits on their sockets for the rest of the frame.
// All transfers share one multi handle, so connections to a server are kept and reused.
// When the system's CA bundle is missing (a minimal machine), a request that names an extra CA
// file trusts that file alone, so the client still reaches its own servers.
class CurlWebClient final : public WebClient, public IoPump {
public:
    explicit CurlWebClient(Loop& loop, std::string systemCaFile = SystemCaFile());
    ~CurlWebClient() override;

    void Pump() override;
    bool IsBusy() const override { return !_transfers.empty() || !_refused.empty(); }
    void WaitForActivity(double seconds) override;

    // The CA bundle libcurl trusts by default; empty when it was built without one.
    static std::string SystemCaFile();

protected:
    void Start(TransferId id, const WebRequest& request) override;
    void Abandon(TransferId id) override;

private:
    struct Transfer;

    Loop& _loop;
    void* _multi;
    std::string _systemCaFile;
    bool _systemCaMissing;
    bool _warnedOfMissingSystemCa = false;
    std::unordered_map<TransferId, std::unique_ptr<Transfer>> _transfers;
    // Requests that failed before reaching curl; reported on the next pump like any failure.
    std::vector<std::pair<TransferId, WebResponse>> _refused;
};

}  // namespace Torvane::Engine
