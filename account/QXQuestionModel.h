// One frequently asked question ("index/commonQuestion" → "data" →
// "commonQuestionList"): the question and its answer as HTML text, each
// optional (nil when absent). The answer's key is spelt "anwer".
#pragma once

#include <boost/describe.hpp>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class QXQuestionModel : public fnd::Object {
public:
    fnd::Value question;
    fnd::Value anwer;

    // A record filled from the dictionary; nothing when the value is no dictionary.
    static std::shared_ptr<QXQuestionModel> modelWithDictionary(const fnd::Value& dictionary);

    BOOST_DESCRIBE_CLASS(QXQuestionModel, (), (question, anwer), (), ())
};
