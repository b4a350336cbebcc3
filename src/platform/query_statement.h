#pragma once
// Inside the platform layer only: the owner of a statement of Database::query(), which the
// statement cache and the queries hand to one another.
#include <memory>

namespace platform::detail {

class PreparedQuery;

// Finalises a statement of Database::query() (platform/query.cpp).
struct QueryEnd {
    void operator()(PreparedQuery* statement) const;
};
using QueryStatement = std::unique_ptr<PreparedQuery, QueryEnd>;

// The statement of a text of Database::query() while no Query has it.
struct KeptQuery {
    QueryStatement idle;
};

} // namespace platform::detail
