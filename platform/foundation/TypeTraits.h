// Small type tests the field mappers share: whether a field is a list or a
// shared record.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

namespace fnd {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

}  // namespace fnd
