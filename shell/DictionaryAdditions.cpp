/*
 * Copies a dictionary level by level: nested dictionaries recursively, plain values as they are,
 * and object references dropped.
 */
#include "shell/DictionaryAdditions.h"

fnd::Value mutableDeepCopy(const fnd::Value& dictionary) {
    fnd::Dictionary copy;
    for (const auto& [key, value] : dictionary.dictionary()) {
        if (value.isDictionary()) copy.set(key, mutableDeepCopy(value));
        else if (!value.isObject()) copy.set(key, value);
    }
    return fnd::Value(std::move(copy));
}
