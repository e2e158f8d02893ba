/*
 * Parses a reply in steps: the base validation first, then a check for a body of whitespace only,
 * then the JSON parse, and at the end the optional recursive removal of null-valued keys.
 */
#include "platform/net/JSONResponseSerializer.h"

#include <algorithm>

#include "platform/foundation/Json.h"

namespace net {

JSONResponseSerializer::JSONResponseSerializer() {
    acceptableContentTypes = {"application/json", "text/json", "text/javascript"};
}

fnd::Value JSONResponseSerializer::removingKeysWithNullValues(const fnd::Value& value) {
    if (value.isArray()) {
        fnd::Array elements;
        elements.reserve(value.count());
        // Arrays are rebuilt element by element so that dictionaries inside them are cleaned too;
        // null elements stay.
        for (const auto& element : value.array()) elements.push_back(removingKeysWithNullValues(element));
        return elements;
    }
    if (value.isDictionary()) {
        fnd::Dictionary entries;
        for (const auto& [key, entry] : value.dictionary()) {
            if (!entry.isNull()) entries.set(key, removingKeysWithNullValues(entry));
        }
        return entries;
    }
    return value;
}

JSONResponseSerializer::Reply JSONResponseSerializer::responseObjectForResponse(const HTTPResponse& response,
                                                                                const std::string& body) const {
    // A failed validation is returned before the body is looked at.
    if (ErrorPtr error = validateResponse(response, body)) return fnd::failure(error);
    // An empty body passes this test too, because all_of is true on an empty range.
    if (std::ranges::all_of(body, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }))
        return fnd::Value();
    fnd::Value value = fnd::json::parse(body);
    // A nil parse result becomes CannotParseResponse, carrying the URL and the status code.
    if (value.isNil()) {
        return fnd::failure(std::make_shared<Error>(
            kResponseSerializationErrorDomain, urlerror::CannotParseResponse,
            Error::standardText(urlerror::CannotParseResponse),
            fnd::Dictionary{{"failingURL", response.url}, {"statusCode", response.statusCode}}));
    }
    return removesKeysWithNullValues ? removingKeysWithNullValues(value) : value;
}

}  // namespace net
