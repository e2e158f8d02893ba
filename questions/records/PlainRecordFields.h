// The field tables of the older plain records: each record lists its reply
// keys with the field that holds the value, in the order the reply is read.
// Reading takes every key through safeObjectForKey (a missing key and a JSON
// null both leave the field nil) and keeps the value as the JSON reader gave
// it, text or number; writing leaves out the fields that are nil, so the
// dictionary form read back gives the same record.
#pragma once

#include <span>

#include "platform/foundation/Value.h"

namespace plainrecord {

template <class Record>
struct Field {
    const char* key;
    fnd::Value Record::*member;
};

template <class Record>
void readFields(Record& record, const fnd::Value& dictionary, std::span<const Field<Record>> fields) {
    for (const auto& field : fields) record.*field.member = dictionary.safeObjectForKey(field.key);
}

template <class Record>
void writeFields(const Record& record, fnd::Dictionary& out, std::span<const Field<Record>> fields) {
    for (const auto& field : fields) out.set(field.key, record.*field.member);
}

}  // namespace plainrecord
