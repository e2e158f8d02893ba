// One frequently asked question ("index/commonQuestion" → "data" →
// "commonQuestionList"): the question and its answer as HTML text, each
// optional (nil when absent). The answer's key is spelt "anwer".
//
// The attributed texts are the HTML made into label text (14 pt system font,
// grey #787878 body), built on first read and kept; they read "" for a
// missing text. Change `question` or `anwer` before the first read only.
#pragma once

#include <boost/describe.hpp>
#include <optional>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AttributedString.h"

class QXQuestionModel : public fnd::Object {
public:
    fnd::Value question;
    fnd::Value anwer;

    // A record filled from the dictionary; nothing when the value is no dictionary.
    static std::shared_ptr<QXQuestionModel> modelWithDictionary(const fnd::Value& dictionary);

    const ui::AttributedString& questionAttributedString();
    const ui::AttributedString& anwerAttributedString();

    BOOST_DESCRIBE_CLASS(QXQuestionModel, (), (question, anwer), (), ())

private:
    std::optional<ui::AttributedString> questionAttributedString_;
    std::optional<ui::AttributedString> anwerAttributedString_;
};
