/*
 * Builds a YVUserInfo from a dictionary by walking the Boost.Describe member list, public and
 * inherited, so each described field, including those of QXUserFields, is filled from the entry of
 * its name.
 */
#include "account/YVUserInfo.h"

#include <boost/mp11/algorithm.hpp>

QD_REGISTER_CLASS(YVUserInfo);

std::shared_ptr<YVUserInfo> YVUserInfo::withDict(const fnd::Value& dictionary) {
    auto info = std::make_shared<YVUserInfo>();
    info->initWithDict(dictionary);
    return info;
}

void YVUserInfo::initWithDict(const fnd::Value& dictionary) {
    constexpr unsigned kAllFields = boost::describe::mod_public | boost::describe::mod_inherited;
    boost::mp11::mp_for_each<boost::describe::describe_members<YVUserInfo, kAllFields>>(
        [&](auto member) { this->*member.pointer = dictionary.safeObjectForKey(member.name); });
}
