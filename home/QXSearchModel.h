// One hit of the question search: the question's id, its kind (`funcType`
// "0"–"3"), its category path, its source and title as HTML, and its
// options (`answers`, not shown). Every field is optional (nil when absent;
// a number the server sends becomes its decimal text).
//
// The title and source are made into label text on first read (14-point
// system font as the body) and kept, so that the template cell measuring a
// row and the row shown share one rendering.
#pragma once

#include <boost/describe.hpp>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AttributedString.h"

class QXSearchModel : public fnd::Object {
public:
    fnd::Value id;
    fnd::Value funcType;
    fnd::Value categoryAllName;
    fnd::Value source;
    fnd::Value title;
    fnd::Value answers;

    // A record filled from the dictionary; nothing when the value is no dictionary.
    static std::shared_ptr<QXSearchModel> modelWithDictionary(const fnd::Value& dictionary);

    // "其它题型", "判断题", "单选题" or "多选题" for the kinds "0" to "3"; nothing for another.
    std::optional<std::string> funcTypeName() const;

    const ui::AttributedString& titleAttributedString();
    const ui::AttributedString& sourceAttributedString();

    BOOST_DESCRIBE_CLASS(QXSearchModel, (), (id, funcType, categoryAllName, source, title), (), ())

private:
    std::optional<ui::AttributedString> titleAttributedString_;
    std::optional<ui::AttributedString> sourceAttributedString_;
};

using QXSearchModelPtr = std::shared_ptr<QXSearchModel>;
