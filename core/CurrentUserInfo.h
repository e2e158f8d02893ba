// What code below the account feature may ask about the signed-in user. The
// current-user proxy ("kQXUserAccountInfoProxy") answers it; core code finds
// that proxy by name and asks through this interface, so it needs no link to
// the account feature.
#pragma once

#include <memory>
#include <string>

class CurrentUserInfo {
public:
    virtual ~CurrentUserInfo() = default;
    // 0 when nobody is signed in.
    virtual long long userId() const = 0;
    // "" when no phone is bound or nobody is signed in.
    virtual std::string telphone() const = 0;

    // The registered current-user proxy, or nothing.
    static std::shared_ptr<CurrentUserInfo> current();
};
