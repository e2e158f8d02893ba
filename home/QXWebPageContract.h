// What the product's web site and the in-app browser say to each other,
// as plain rules on addresses and texts: the client-information request and
// its answer, command links and the lesson-list command in them, and which
// pages may ask at all.
#pragma once

#include <optional>
#include <string>

namespace webcontract {

// A navigation to an address beginning with "http://client_info" asks for
// the client information; it never loads.
bool isClientInfoRequest(const std::string& url);

// The command of a command link: the part after the first "_cmd", up to
// the next "_cmd" if there is one; nothing when the address has no "_cmd".
std::optional<std::string> commandOf(const std::string& url);

// The course id of the lesson-list command "http://live_personal_lessons"
// (the part after the first "%7C", up to the next one); nothing for another
// command, or for one without "%7C", which names no course.
std::optional<std::string> lessonListCourseId(const std::string& command);

// Only a page of the product's own site (HomeUrl's scheme, host and port)
// is answered: the cookie and device id are the application's alone.
bool isProductPage(const std::string& pageURL, const std::string& homeURL);

// The four fields "cookie|device id|100|version" (a missing cookie written
// "(null)"), handed to the page's notify_client_info as one string literal,
// so no field can end the string or run as script.
std::string clientInfoText(const std::optional<std::string>& cookie, const std::string& deviceId,
                           const std::string& version);
std::string clientInfoScript(const std::string& info);

}  // namespace webcontract
