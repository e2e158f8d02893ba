/*
 * Fills an article from a server dictionary, and renders its HTML body into styled text the first
 * time it is read.
 */
#include "video/QXArticleModel.h"

#include "core/TextFields.h"
#include "platform/ui/Font.h"
#include "platform/web/HTMLText.h"
#include "video/VideoFields.h"

QD_REGISTER_CLASS(QXArticleModel);

bool QXArticleModel::initWithDictionary(const fnd::Value& dictionary) {
    // Anything but a dictionary fails before any field changes.
    if (!dictionary.isDictionary()) return false;
    textfields::fillDescribedFields(*this, dictionary, textfields::onlyText);
    // The rating is read on its own because it is a float and is not among the described text
    // fields.
    evaluate = videofields::real(dictionary["evaluate"]);
    return true;
}

const ui::AttributedString& QXArticleModel::contentAttributedString() {
    // Empty or missing content still renders, through textOrEmpty, and is kept, so later reads
    // skip the rendering.
    if (!_contentAttributedString) {
        ui::TextAttributes body;
        body.font = ui::Font::systemFontOfSize(11);
        body.foregroundColor = ui::Color::hex(0x787878);
        _contentAttributedString = web::HTMLText::attributedString(textfields::textOrEmpty(content), body);
    }
    return *_contentAttributedString;
}
