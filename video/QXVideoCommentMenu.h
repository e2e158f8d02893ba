// The menu a tapped comment opens, on the detail screen and in a thread:
// action sheets without title, "取消" appended after the listed buttons
// (cancelling does nothing at any step).
//   - the user's own comment (its author's id is the signed-in user's, who
//     is somebody): "编辑" opens the editor on it; "删除" deletes it at once
//     ("sc/del"), and `deleted` runs with the comment once the server has
//     done so; a refusal shows its text over the host;
//   - anybody else's: "回复" opens the reply editor; "举报" opens the
//     reasons, of which a listed one is sent as its own text and "其他"
//     opens the free-text form.
// The host keeps the menu while its sheets show; replies run only while
// the host is there.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ActionSheet.h"
#include "platform/ui/ViewController.h"
#include "video/QXCommentModel.h"
#include "video/QXVideoModel.h"

class QXVideoCommentMenu : public fnd::Object, public ui::ActionSheetDelegate {
public:
    using Deleted = std::function<void(const QXCommentModelPtr& comment)>;

    static const std::vector<std::string>& reasons();
    // Whether the signed-in user wrote the comment.
    static bool isOwn(const QXCommentModelPtr& comment);
    // Where a list holds the comment now, found by its id (a reload may have
    // replaced the record or moved it); nothing once it is gone.
    static std::optional<std::size_t> indexIn(const std::vector<QXCommentModelPtr>& list,
                                              const QXCommentModelPtr& comment);
    static std::shared_ptr<QXVideoCommentMenu> show(const std::shared_ptr<ui::ViewController>& host,
                                                    const QXVideoModelPtr& video, const QXCommentModelPtr& comment,
                                                    Deleted deleted);

    // The sheet showing now, if any.
    std::shared_ptr<ui::ActionSheet> sheet() const { return sheet_; }
    void actionSheet_clickedButtonAtIndex(const std::shared_ptr<ui::ActionSheet>& sheet, long buttonIndex) override;

private:
    enum class Stage { Own, Others, Reasons };
    void present(Stage stage);
    void remove();

    std::weak_ptr<ui::ViewController> host_;
    QXVideoModelPtr video_;
    QXCommentModelPtr comment_;
    Deleted deleted_;
    Stage stage_ = Stage::Others;
    std::shared_ptr<ui::ActionSheet> sheet_;
};
