// One part of a question: the shared material, a stem part or an option.
// Every field keeps the reply's value (text or number); the reply key "id"
// lands in `id1`. Readers take `contentType`, `functionType` and `isRight`
// by their integer value.
#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class YVQuestionTitleAnswer : public fnd::Object {
public:
    // The kinds of part (`functionType`).
    static constexpr long long kMaterial = 0;
    static constexpr long long kStem = 1;
    static constexpr long long kOption = 2;

    static std::shared_ptr<YVQuestionTitleAnswer> withDict(const fnd::Value& dictionary);
    // Reads "content", "contentType", "functionType", "id", "isRight", "path".
    void initWithDict(const fnd::Value& dictionary);
    // Those 6 keys ("id" from `id1`); nil fields are left out.
    fnd::Value dicFromYVQuestionTitleAnswer() const;

    bool isMaterial() const { return functionType.integerValue() == kMaterial; }
    bool isStem() const { return functionType.integerValue() == kStem; }
    bool isOption() const { return functionType.integerValue() == kOption; }
    // Text when `contentType` is 1; otherwise `content` is a picture address.
    bool isText() const { return contentType.integerValue() == 1; }
    // For an option: whether it is one of the right options.
    bool isRightOption() const { return isRight.integerValue() == 1; }

    fnd::Value content;
    fnd::Value contentType;
    fnd::Value functionType;
    fnd::Value id1;
    fnd::Value isRight;
    fnd::Value path;
};

using YVQuestionTitleAnswerPtr = std::shared_ptr<YVQuestionTitleAnswer>;
