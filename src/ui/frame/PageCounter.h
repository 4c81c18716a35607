#pragma once

#include <cstdint>

namespace Torvane::UI {

// The page counter of a paged list (pages by number, 1-based). A pull reloads the first page, an
// end of list asks for the next; an answer that comes after the list was loaded again (a pull,
// another filter) belongs to the old list and is dropped, and a page that failed is asked for
// again by the next load-more. An empty page keeps the counter advanced: there is no end marker.
class PageCounter {
public:
    struct Request {
        int page;
        std::uint64_t listing;
    };

    // Page 1 of a new listing.
    Request First() { return {_page = 1, ++_listing}; }
    Request Next() { return {++_page, _listing}; }
    // Whether the answer to `request` still belongs to the list shown.
    bool IsCurrent(const Request& request) const { return request.listing == _listing; }
    void Failed(const Request& request) {
        if (IsCurrent(request) && request.page == _page) {
            --_page;
        }
    }
    int Page() const { return _page; }

private:
    int _page = 1;
    std::uint64_t _listing = 0;
};

}  // namespace Torvane::UI
