/*
 * Serves the related-article rows from the screen's detail record. With no record there are no
 * rows.
 */
#include "video/QXVideoDetailArticleSection.h"

#include "video/QXVideo_DetailArticleCell.h"
#include "video/QXVideo_DetailViewController.h"

long QXVideoDetailArticleSection::rows() const {
    return screen_.content->model ? static_cast<long>(screen_.content->model->articleList.size()) : 0;
}

void QXVideoDetailArticleSection::configure(const ui::TableViewCellPtr& cell, long row) const {
    // The cast skips cells of another class. The row indexes the same list that rows() counted, so
    // at() only fails if the list changed between count and fill.
    if (auto article = std::dynamic_pointer_cast<QXVideo_DetailArticleCell>(cell); article && screen_.content->model)
        article->setData(screen_.content->model->articleList.at(static_cast<std::size_t>(row)));
}
