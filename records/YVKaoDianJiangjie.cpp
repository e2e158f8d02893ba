/*
 * Builds one lesson from a reply dictionary and turns its fields into the texts the lesson screens
 * show and send. withDict creates the object and runs initWithDict, which replaces every field
 * from its key, the note and favourite records included. takeChange later updates those two
 * records in place.
 */
#include "records/YVKaoDianJiangjie.h"

#include "core/TextFields.h"

QD_REGISTER_CLASS(YVKaoDianJiangjie);

std::shared_ptr<YVKaoDianJiangjie> YVKaoDianJiangjie::withDict(const fnd::Value& dictionary) {
    auto lesson = std::make_shared<YVKaoDianJiangjie>();
    lesson->initWithDict(dictionary);
    return lesson;
}

void YVKaoDianJiangjie::initWithDict(const fnd::Value& dictionary) {
    title = dictionary.safeObjectForKey("title");
    content = dictionary.safeObjectForKey("content");
    categoryId = dictionary.safeObjectForKey("categoryId");
    name = dictionary.safeObjectForKey("name");
    createTime = dictionary.safeObjectForKey("createTime");
    // The text accessors below check note and remember for null and give an empty text then, so
    // they hold whatever these factories return.
    note = YVNote::withDict(dictionary.safeObjectForKey("note"));
    id1 = dictionary.safeObjectForKey("id");
    categoryQuestionCount = dictionary.safeObjectForKey("categoryQuestionCount");
    remember = YVRemember::withDict(dictionary.safeObjectForKey("remember"));
}

std::string YVKaoDianJiangjie::idText() const { return textfields::textOrEmpty(id1); }

std::string YVKaoDianJiangjie::nameText() const { return textfields::textOrEmpty(name); }

std::string YVKaoDianJiangjie::contentText() const { return textfields::textOrEmpty(content); }

std::string YVKaoDianJiangjie::categoryIdText() const { return textfields::textOrEmpty(categoryId); }

std::string YVKaoDianJiangjie::noteText() const { return note ? textfields::textOrEmpty(note->note) : std::string(); }

std::string YVKaoDianJiangjie::noteIdText() const { return note ? textfields::textOrEmpty(note->id1) : std::string(); }

std::string YVKaoDianJiangjie::rememberIdText() const {
    return remember ? textfields::textOrEmpty(remember->id1) : std::string();
}

// A missing record is created empty first, so every change lands in both records. For example, a
// favourite change still reaches a lesson that had no remember record.
void YVKaoDianJiangjie::takeChange(const YVStudyRecordChange& change) {
    if (!remember) remember = std::make_shared<YVRemember>();
    if (!note) note = std::make_shared<YVNote>();
    remember->takeChange(change);
    note->takeChange(change);
}
