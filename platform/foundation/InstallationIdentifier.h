// The identifier of this installation, as pages of the product's site ask
// for it: a random UUID made the first time it is asked for and kept in the
// application's Library, so it stays the same for as long as the
// application's data stays. It is never derived from the machine (its
// machine id, host name or hardware) nor from anything about its user, so
// it tells a server nothing but "the same installation as before".
#pragma once

#include <string>

namespace fnd {

// Upper-case "XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX". A kept file that does
// not hold such a text is replaced by a new identifier.
std::string installationIdentifier();

}  // namespace fnd
