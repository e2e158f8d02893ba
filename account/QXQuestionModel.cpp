/*
 * Registers the record class and fills it from a dictionary through the described fields, taking
 * text values only. It turns each HTML field into attributed text on first read.
 */
#include "account/QXQuestionModel.h"

#include "core/TextFields.h"
#include "platform/web/HTMLText.h"

QD_REGISTER_CLASS(QXQuestionModel);

namespace {

// The first call converts the HTML and stores it in `kept`; later calls return the stored text
// even if the field has changed since.
const ui::AttributedString& attributedOnce(std::optional<ui::AttributedString>& kept, const fnd::Value& html) {
    if (!kept) {
        ui::TextAttributes body;
        body.font = ui::Font::systemFontOfSize(14);
        body.foregroundColor = ui::Color::hex(0x787878);
        // Any value that is not text converts as an empty string.
        kept = web::HTMLText::attributedString(html.isText() ? html.stringValue() : std::string(), body);
    }
    return *kept;
}

}  // namespace

std::shared_ptr<QXQuestionModel> QXQuestionModel::modelWithDictionary(const fnd::Value& dictionary) {
    // A non-dictionary gives null rather than an empty record.
    if (!dictionary.isDictionary()) return nullptr;
    auto model = std::make_shared<QXQuestionModel>();
    textfields::fillDescribedFields(*model, dictionary, textfields::onlyText);
    return model;
}

const ui::AttributedString& QXQuestionModel::questionAttributedString() {
    return attributedOnce(questionAttributedString_, question);
}

const ui::AttributedString& QXQuestionModel::anwerAttributedString() {
    return attributedOnce(anwerAttributedString_, anwer);
}
