// The base of the JSON-mapped models that are also archived. A subclass
// describes its fields once and gets both: filling from a reply dictionary
// (each key the field's name) and keyed archiving of every field of its
// class and of each model base class.
//
//   class QXPaperModel : public QXJsonModel {
//   public:
//       fnd::Value title;
//       long long questionCount = 0;
//       QD_DESCRIBED_CODING(QXPaperModel)
//       BOOST_DESCRIBE_CLASS(QXPaperModel, (QXJsonModel), (title, questionCount), (), ())
//   };
//   QD_REGISTER_CLASS(QXPaperModel);   // in the .cpp, for archives
//
// Text fields that may be absent are best fnd::Value (nil when absent).
#pragma once

#include <memory>

#include "platform/foundation/Coding.h"
#include "platform/foundation/DescribedCoding.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class QXJsonModel : public fnd::Object, public fnd::Coding {
public:
    // Fills the described fields from the dictionary's entries of the same
    // names; entries of other names are ignored, missing ones leave their
    // field. False when the value is no dictionary.
    virtual bool initWithDictionary(const fnd::Value& dictionary);
    // The described fields as a dictionary (what an archive holds).
    fnd::Dictionary toDictionary() const;

    // A new model of the class filled from the dictionary; nothing when it
    // refuses the dictionary.
    template <class T>
    static std::shared_ptr<T> modelWithDictionary(const fnd::Value& dictionary) {
        auto model = std::make_shared<T>();
        if (!model->initWithDictionary(dictionary)) return nullptr;
        return model;
    }

    QD_DESCRIBED_CODING(QXJsonModel)
    BOOST_DESCRIBE_CLASS(QXJsonModel, (), (), (), ())
};
