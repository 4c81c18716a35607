/*
 * Fetches a text parameter for an endpoint, turning a missing or wrongly typed one into the
 * EndpointError whose code and text form the reply.
 */
#include "server/EndpointRequest.h"

#include "server/EndpointError.h"

namespace Torvane::DevServer {

const std::string& EndpointRequest::Text(std::string_view name) const {
    const auto found = _parameters.find(name);
    if (found == _parameters.end() || !found->is_string()) {
        throw EndpointError(ErrorCode::InvalidParameter,
                            "the request needs the text parameter \"" + std::string(name) + "\"");
    }
    // Points into the caller's JSON, which must outlive the use.
    return found->get_ref<const std::string&>();
}

}  // namespace Torvane::DevServer
