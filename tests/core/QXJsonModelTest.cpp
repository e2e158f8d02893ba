// Archiving and dictionary mapping of the JSON base model down a class chain.
#include <gtest/gtest.h>

#include "core/QXJsonModel.h"
#include "platform/foundation/KeyedArchiver.h"

namespace {

// A base-level model whose described fields, title and questionCount, are archived through the
// coding macro.
class PaperModel : public QXJsonModel {
public:
    fnd::Value title;
    long long questionCount = 0;
    QD_DESCRIBED_CODING(PaperModel)
    BOOST_DESCRIBE_CLASS(PaperModel, (QXJsonModel), (title, questionCount), (), ())
};

// Derives from PaperModel, so archiving must carry the fields of both classes, including a vector
// and a nested model.
class TimedPaperModel : public PaperModel {
public:
    double minutes = 0;
    bool handedIn = false;
    std::vector<std::string> answers;
    std::shared_ptr<PaperModel> source;
    QD_DESCRIBED_CODING(TimedPaperModel)
    BOOST_DESCRIBE_CLASS(TimedPaperModel, (PaperModel), (minutes, handedIn, answers, source), (), ())
};

// Registering both class names during static initialisation lets unarchiving rebuild objects by
// name. The test touches registered so that the initialiser is kept.
const bool registered = [] {
    fnd::ClassRegistry::shared().add("PaperModel", [] { return std::make_shared<PaperModel>(); });
    fnd::ClassRegistry::shared().add("TimedPaperModel", [] { return std::make_shared<TimedPaperModel>(); });
    return true;
}();

TEST(QXJsonModelTest, ArchivingKeepsEveryFieldUpTheClassChain) {
    (void)registered;
    auto model = std::make_shared<TimedPaperModel>();
    model->title = "行测模拟一";
    model->questionCount = 135;
    model->minutes = 120.5;
    model->handedIn = true;
    // The empty string in the middle checks that empty elements are kept rather than dropped.
    model->answers = {"A", "", "CD"};
    model->source = std::make_shared<PaperModel>();
    model->source->title = "原卷";

    auto data = fnd::archivedDataWithRootObject(fnd::Value(model));
    ASSERT_TRUE(data);
    auto back = fnd::unarchiveObjectWithData(*data).objectAs<TimedPaperModel>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title, fnd::Value("行测模拟一"));
    EXPECT_EQ(back->questionCount, 135);
    EXPECT_EQ(back->minutes, 120.5);
    EXPECT_TRUE(back->handedIn);
    EXPECT_EQ(back->answers, (std::vector<std::string>{"A", "", "CD"}));
    ASSERT_TRUE(back->source);
    EXPECT_EQ(back->source->title, fnd::Value("原卷"));

    // toDictionary lists the derived class's fields first and then the base's, each group in
    // declaration order.
    auto entries = back->toDictionary();
    EXPECT_EQ(entries.keys(),
              (std::vector<std::string>{"minutes", "handedIn", "answers", "source", "title", "questionCount"}));
}

TEST(QXJsonModelTest, MappingFromADictionaryFillsFieldsOfTheSameName) {
    // The text 5 is converted into the integer field, the integer 150 into the double, and the
    // unknown key is ignored. handedIn, absent from the dictionary, stays false.
    auto model = QXJsonModel::modelWithDictionary<TimedPaperModel>(
        fnd::Value(fnd::Dictionary{{"title", "申论"}, {"questionCount", "5"}, {"minutes", 150}, {"unknown", 1}}));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->title, fnd::Value("申论"));
    EXPECT_EQ(model->questionCount, 5);
    EXPECT_EQ(model->minutes, 150.0);
    EXPECT_FALSE(model->handedIn);

    // Anything that is not a dictionary gives a null model.
    EXPECT_FALSE(QXJsonModel::modelWithDictionary<TimedPaperModel>(fnd::Value("not a dictionary")));
}

}  // namespace
