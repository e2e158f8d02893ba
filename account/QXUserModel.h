// The public record of a user as the server sends it inside other replies:
// the author of a comment, the teacher of a live course or lesson, a user of
// a video channel. Every field is optional text under the key of its own name
// (nil when absent); numbers the server sends are read as their text.
#pragma once

#include "account/QXUserFields.h"
#include "core/QXJsonModel.h"

class QXUserModel : public QXJsonModel, public QXUserFields {
public:
    fnd::Value nickName;  // the display name the rows and views show
    fnd::Value headUrl;   // avatar picture address
    fnd::Value intro;
    fnd::Value type;      // "1" ordinary user, "2" teacher
    fnd::Value nickname;  // a display name under the lower-case key

    // Reads the entries as text: a number becomes its decimal text, anything
    // that is neither text nor number (null, objects, lists) is left out.
    bool initWithDictionary(const fnd::Value& dictionary) override;

    // "男" for sex "1", "女" for "2", else nil.
    fnd::Value sexName() const;
    // "普通用户" for type "1", "老师" for "2", else nil.
    fnd::Value typeName() const;

    QD_DESCRIBED_CODING(QXUserModel)
    BOOST_DESCRIBE_CLASS(QXUserModel, (QXJsonModel, QXUserFields), (nickName, headUrl, intro, type, nickname), (), ())
};
