// An ordered list of HTTP header fields whose names compare without regard
// to case, as HTTP wants. Used for the headers a request carries and for the
// headers a reply brought.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

class HTTPHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    // Sets a field, replacing one of the same name in its place.
    void set(std::string_view name, std::string_view value);
    // Adds a field even when one of that name exists (a reply's Set-Cookie lines).
    void add(std::string_view name, std::string_view value);
    void remove(std::string_view name);
    std::optional<std::string> get(std::string_view name) const;
    // Every value of the name, in order.
    std::vector<std::string> all(std::string_view name) const;
    bool contains(std::string_view name) const { return get(name).has_value(); }

    const std::vector<Field>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }
    void clear() { fields_.clear(); }

    static bool sameName(std::string_view a, std::string_view b);

private:
    std::vector<Field> fields_;
};

}  // namespace net
