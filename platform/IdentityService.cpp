/*
 * Delivers deep links to subscribers, or queues them in arrival order until one subscribes.
 */
#include "platform/IdentityService.h"

namespace Torvane::Platform {

Engine::Subscription IdentityService::SubscribeDeepLinks(DeepLinkHandler handler) {
    auto subscription = _deepLinkReceived.Subscribe(handler);
    // The queue is emptied before the handler runs, so a waiting link is delivered only once.
    for (const auto& url : std::exchange(_waitingLinks, {})) {
        handler(url);
    }
    return subscription;
}

void IdentityService::ReceiveDeepLink(std::string url) {
    if (_deepLinkReceived.HandlerCount() == 0) {
        _waitingLinks.push_back(std::move(url));
        return;
    }
    _deepLinkReceived.Raise(url);
}

}  // namespace Torvane::Platform
