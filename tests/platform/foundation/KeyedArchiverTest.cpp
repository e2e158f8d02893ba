/*
 * Tests the keyed archiver on a small family of models whose fields are listed with
 * BOOST_DESCRIBE_CLASS, coded through QD_DESCRIBED_CODING and registered by class name so that
 * unarchiving can rebuild them. A sample paper with inherited fields, a list, a nested option, a
 * Value and a date is archived, decoded and compared field by field. Other cases check the order
 * of the encoded keys and that missing entries leave fields untouched. Truncated, corrupted or
 * unknown-class data must decode to nil without crashing. Objects that cannot be coded, and
 * self-referencing graphs, must make archiving fail.
 */
#include <gtest/gtest.h>

#include "platform/foundation/DescribedCoding.h"
#include "platform/foundation/KeyedArchiver.h"

using fnd::Dictionary;
using fnd::Value;

// A small model family shaped like the stored exam models: a base with
// common fields, a subclass with its own, a nested model and a list.
class ArchiveTestBaseModel : public fnd::Object, public fnd::Coding {
public:
    long long identifier = 0;
    std::string title;
    // Coding for this class covers the members named in BOOST_DESCRIBE_CLASS; subclasses that list
    // it as a base also code identifier and title, as the key-order test shows.
    QD_DESCRIBED_CODING(ArchiveTestBaseModel)
    BOOST_DESCRIBE_CLASS(ArchiveTestBaseModel, (), (identifier, title), (), ())
};

class ArchiveTestOptionModel : public ArchiveTestBaseModel {
public:
    bool isRight = false;
    QD_DESCRIBED_CODING(ArchiveTestOptionModel)
    BOOST_DESCRIBE_CLASS(ArchiveTestOptionModel, (ArchiveTestBaseModel), (isRight), (), ())
};

class ArchiveTestPaperModel : public ArchiveTestBaseModel {
public:
    double score = 0;
    std::vector<std::string> tags;
    std::vector<std::shared_ptr<ArchiveTestOptionModel>> options;
    Value extra;
    fnd::Date handedIn;
    QD_DESCRIBED_CODING(ArchiveTestPaperModel)
    BOOST_DESCRIBE_CLASS(ArchiveTestPaperModel, (ArchiveTestBaseModel), (score, tags, options, extra, handedIn), (), ())
};

// Registration by name is what lets unarchiving create each model again; a name that is not
// registered decodes to nil, as shown further down.
QD_REGISTER_CLASS(ArchiveTestBaseModel);
QD_REGISTER_CLASS(ArchiveTestOptionModel);
QD_REGISTER_CLASS(ArchiveTestPaperModel);

namespace {

std::shared_ptr<ArchiveTestPaperModel> samplePaper() {
    auto paper = std::make_shared<ArchiveTestPaperModel>();
    paper->identifier = 345;
    paper->title = "行测模拟卷";
    paper->score = 87.5;
    paper->tags = {"a", "b"};
    paper->extra = Value(Dictionary{{"k", Value::array({1, "2"})}});
    // A fractional number of seconds checks that dates keep their sub-second part through the
    // archive.
    paper->handedIn = fnd::Date{1700000123.5};
    auto option = std::make_shared<ArchiveTestOptionModel>();
    option->identifier = 1;
    option->title = "A";
    option->isRight = true;
    paper->options = {option};
    return paper;
}

TEST(KeyedArchiver, DescribedModelsRoundTripWithTheirBaseClassFields) {
    // The root array mixes a model with plain text, so both object entries and plain values make
    // the round trip.
    auto data = fnd::archivedDataWithRootObject(Value::array({Value(samplePaper()), "plain"}));
    ASSERT_TRUE(data);
    Value back = fnd::unarchiveObjectWithData(*data);
    auto paper = back.at(0).objectAs<ArchiveTestPaperModel>();
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->identifier, 345);
    EXPECT_EQ(paper->title, "行测模拟卷");
    EXPECT_EQ(paper->score, 87.5);
    EXPECT_EQ(paper->tags, (std::vector<std::string>{"a", "b"}));
    // Values compare by content, so a fresh sample's extra serves as the expected dictionary.
    EXPECT_EQ(paper->extra, samplePaper()->extra);
    EXPECT_EQ(paper->handedIn, (fnd::Date{1700000123.5}));
    ASSERT_EQ(paper->options.size(), 1u);
    EXPECT_TRUE(paper->options[0]->isRight);
    EXPECT_EQ(paper->options[0]->title, "A");
    EXPECT_EQ(back.at(1).text(), "plain");
}

TEST(KeyedArchiver, EncodesOwnFieldsFirstThenTheBaseClassChain) {
    fnd::Coder coder;
    samplePaper()->encodeWithCoder(coder);
    // The subclass's own fields come first in their declared order, followed by the base class's
    // identifier and title.
    EXPECT_EQ(coder.entries().keys(),
              (std::vector<std::string>{"score", "tags", "options", "extra", "handedIn", "identifier", "title"}));
}

TEST(KeyedArchiver, AMissingEntryLeavesItsFieldAsItWas) {
    auto paper = std::make_shared<ArchiveTestPaperModel>();
    paper->score = 12;
    // The coder holds only title, so score keeps the 12 set above instead of being reset.
    paper->initWithCoder(fnd::Coder(Dictionary{{"title", "older archive"}}));
    EXPECT_EQ(paper->title, "older archive");
    EXPECT_EQ(paper->score, 12);
}

TEST(KeyedArchiver, EveryTruncationOrFlippedByteGivesNothingOrAValueButNeverCrashes) {
    auto data = *fnd::archivedDataWithRootObject(Value::array({Value(samplePaper()), Dictionary{{"k", 1}}}));
    // Every proper prefix, from empty up to one byte short of the full archive, must decode to
    // nil.
    for (std::size_t cut = 0; cut < data.size(); ++cut)
        EXPECT_TRUE(
            fnd::unarchiveObjectWithData(fnd::Data(data.begin(), data.begin() + static_cast<long>(cut))).isNil())
            << cut;
    // Each byte in turn is XORed with 0xA5; the result may decode to something or to nil, and the
    // only check is that decoding returns.
    for (std::size_t i = 0; i < data.size(); ++i) {
        auto damaged = data;
        damaged[i] ^= 0xA5;
        (void)fnd::unarchiveObjectWithData(damaged);
    }
    EXPECT_TRUE(fnd::unarchiveObjectWithData(fnd::Data{'n', 'o', 'p', 'e'}).isNil());
    EXPECT_TRUE(fnd::unarchiveObjectWithData({}).isNil());
}

TEST(KeyedArchiver, RefusesObjectsThatCannotBeArchived) {
    struct Plain : fnd::Object {};
    // Plain derives from Object but not from Coding, so the archiver returns an empty result.
    EXPECT_FALSE(fnd::archivedDataWithRootObject(Value(std::make_shared<Plain>())));
}

TEST(KeyedArchiver, AnUnknownClassInTheArchiveGivesNothing) {
    auto data = *fnd::archivedDataWithRootObject(Value(samplePaper()));
    std::string bytes(data.begin(), data.end());
    // The class name is stored as readable text, so changing its first letter to X names a class
    // that is not registered.
    auto at = bytes.find("ArchiveTestPaperModel");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'X';
    EXPECT_TRUE(fnd::unarchiveObjectWithData(fnd::Data(bytes.begin(), bytes.end())).isNil());
}

TEST(KeyedArchiver, ASelfReferencingGraphIsRefusedNotOverflowed) {
    struct Loop : fnd::Object, fnd::Coding {
        std::shared_ptr<Loop> next;
        void encodeWithCoder(fnd::Coder& coder) const override { coder.encode("next", Value(next)); }
        void initWithCoder(const fnd::Coder&) override {}
    };
    // Loop is registered by name like the models above, so the refusal below comes from the cycle
    // itself.
    fnd::ClassRegistry::shared().add("Loop", [] { return std::make_shared<Loop>(); });
    auto loop = std::make_shared<Loop>();
    loop->next = loop;
    EXPECT_FALSE(fnd::archivedDataWithRootObject(Value(loop)));
    // Breaking the cycle lets the shared_ptr free the object; while loop->next pointed at itself,
    // the object kept itself alive.
    loop->next.reset();
}

}  // namespace
