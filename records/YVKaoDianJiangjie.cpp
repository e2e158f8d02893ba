#include "records/YVKaoDianJiangjie.h"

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
    note = YVNote::withDict(dictionary.safeObjectForKey("note"));
    id1 = dictionary.safeObjectForKey("id");
    categoryQuestionCount = dictionary.safeObjectForKey("categoryQuestionCount");
    remember = YVRemember::withDict(dictionary.safeObjectForKey("remember"));
}
