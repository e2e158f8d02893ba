/*
 * Turns the owner's image and caption lists into the bar's looks and builds as many buttons as
 * both the count and the lists allow.
 */
#include "mocks/bars/QXShortCutMoreButtonView.h"

#include <algorithm>

void QXShortCutMoreButtonView::setDefauleImgArray(const std::vector<std::string>& normalImages,
                                                  const std::optional<std::vector<std::string>>& selectedImages,
                                                  const std::vector<std::string>& names,
                                                  const std::optional<std::vector<std::string>>& selectedNames) {
    // A missing selected list copies the normal one, so those buttons look the same when selected.
    Looks looks{normalImages, selectedImages.value_or(normalImages), names, selectedNames.value_or(names)};
    // Only as many buttons as the count and every list allow.
    std::size_t count = count_ < 1 ? 0 : static_cast<std::size_t>(count_);
    for (const auto* list : {&looks.normalImages, &looks.selectedImages, &looks.normalTitles, &looks.selectedTitles})
        count = std::min(count, list->size());
    for (auto* list : {&looks.normalImages, &looks.selectedImages, &looks.normalTitles, &looks.selectedTitles})
        list->resize(count);
    buildButtons(std::move(looks));
}
