// What a web view is asked to load, or is about to load: an address and the
// extra headers that go with it. Extra headers go with the first request of a
// load only; the pages and pictures it pulls in after that carry none.
#pragma once

#include <string>

#include "platform/net/HTTPHeaders.h"

namespace web {

struct URLRequest {
    std::string url;
    net::HTTPHeaders headers;

    URLRequest() = default;
    explicit URLRequest(std::string address) : url(std::move(address)) {}
};

// Why a navigation happens, as the delegate is told.
enum class NavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// http, https and about:blank: what a page may open in the view without the
// delegate saying yes explicitly.
bool isWebAddress(const std::string& url);

}  // namespace web
