#include "account/news/YVNewsPages.h"

namespace {

PagedList::Settings newsSettings() {
    PagedList::Settings settings;
    settings.firstPage = 1;
    settings.pageSize = YVNewsPages::kPageSize;
    settings.more = PagedList::More::WhileLastPageFull;
    // The lists' own tables carry their pull header and the loading row.
    settings.header = false;
    settings.footer = false;
    return settings;
}

}  // namespace

YVNewsPages::YVNewsPages(PagedList::Loader loader)
    : list_(PagedRows<fnd::Value>::make(
          newsSettings(), std::move(loader),
          [taken = taken_](const ServerReply& reply, fnd::Array& rows) -> std::optional<std::size_t> {
              // A page without records is no page: the list stays as it is.
              const fnd::Value records = reply.data();
              if (!records.isArray() || records.array().empty()) return std::nullopt;
              rows = records.array();
              *taken = true;
              return rows.size();
          })) {}

bool YVNewsPages::received(const PagedList::Reply& reply, const ServerAnswer& answer) {
    *taken_ = false;
    reply(answer);
    return *taken_;
}
