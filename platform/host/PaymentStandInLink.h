// Joins the payment stand-ins to the running application and its server, as
// the payment applications and platforms are joined on a device:
//   - a payment's result returns as a URL through the application's URL
//     routing (`openURLFromApplication`, with the payment application as
//     the source);
//   - a payment made is told to the merchant's server: the notice is posted
//     (form field "data", its JSON) to the order's "notify_url" when it
//     carries one, else to "pay/notify" under the API base of the settings
//     ("server.scheme", "server.host", "server.apiPath").
#pragma once

#include <string>

#include "platform/foundation/Value.h"

namespace host {

void linkPaymentStandIns();

// Where a payment notice goes (empty when the settings make no address).
std::string paymentNoticeURL(const fnd::Dictionary& notice);

}  // namespace host
