#include "account/YVUserInfo.h"

#include <boost/mp11/algorithm.hpp>

QD_REGISTER_CLASS(YVUserInfo);

std::shared_ptr<YVUserInfo> YVUserInfo::withDict(const fnd::Value& dictionary) {
    auto info = std::make_shared<YVUserInfo>();
    info->initWithDict(dictionary);
    return info;
}

void YVUserInfo::initWithDict(const fnd::Value& dictionary) {
    boost::mp11::mp_for_each<boost::describe::describe_members<YVUserInfo, boost::describe::mod_public>>(
        [&](auto member) { this->*member.pointer = dictionary.safeObjectForKey(member.name); });
}
