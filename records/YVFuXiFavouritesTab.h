// Tab 2 of the review centre: the candidate's favourites, one paged list
// ("up5Remember/list" on the shared client, "favoriteId" "0") of the
// candidate's own folders ("name(num)", a disclosure mark) and the entries
// filed in none of them (a question, a lesson or a mock question beside its
// kind's icon; a video or a picture entry beside its picture, or
// "默认图_视频图"), 55 high.
//
// A tap opens a folder's list (the segue "fuxitoshoucanglist"), a lesson's
// or a question's page (read by the favourite record first), a video's
// detail (at once), and nothing for a picture entry. A swipe's "删除"
// cancels an entry's favourite and reloads the list; an empty folder is
// deleted at once, one with entries after the alert "Durel提醒" /
// "自定义收藏夹不为空，确定删除么？" ("取消" / "确定"); a deleted folder's row
// goes without a reload, found by its id among the folders only (a page on
// its way then, which may list the folder still, is not taken: the list is
// read again).
// The tab reloads each time the review centre comes back on screen on it.
#pragma once

#include <memory>
#include <string>

#include "core/ServerAnswer.h"
#include "platform/ui/AlertView.h"
#include "records/YVFavouriteOpener.h"
#include "records/YVFuXiPagedTab.h"

class YVFuXiFavouritesTab : public YVFuXiPagedTab, public ui::AlertViewDelegate {
public:
    static constexpr double kRowHeight = 55;
    static constexpr double kFavouritesInsetLimit = 44;
    static constexpr const char* kFolderSegue = "fuxitoshoucanglist";
    static constexpr const char* kAlertTitle = "Durel提醒";
    static constexpr const char* kAlertMessage = "自定义收藏夹不为空，确定删除么？";
    static constexpr long kAlertTag = 111;

    std::string pageName() const override { return "Review_CollectList"; }
    std::string emptyText() const override { return "无收藏数据"; }
    double insetLimit() const override { return kFavouritesInsetLimit; }
    bool reloadsOnAppear() const override { return true; }

    double heightForRow(const ui::IndexPath& indexPath) const override;
    ui::TableViewCellPtr cellForRow(const ui::TableViewPtr& table, const ui::IndexPath& indexPath) override;
    void didSelectRow(const ui::IndexPath& indexPath) override;
    bool canDeleteRow(const ui::IndexPath& indexPath) const override;
    void deleteRow(const ui::IndexPath& indexPath) override;
    void prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue, const fnd::ObjectPtr& sender) override;

    void alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) override;

    // Cancels the entry's favourite ("remember/addOrCancelReme" {typ, id}); reloads the tab once accepted.
    void deleteCollect(const fnd::Value& row);
    // Deletes the folder ("favorite/delFavo" {id}); once accepted its row goes.
    void deleteFile(const std::string& folderId);

    // The folder whose deletion waits for "确定".
    std::string deleteCollectID;

protected:
    void didAttach() override;

private:
    void entryCancelled(const ServerAnswer& answer);
    void folderDeleted(const std::string& folderId, const ServerAnswer& answer);
    void endFresh();

    std::shared_ptr<YVFavouriteOpener> opener_;
    // The folder the segue opens.
    std::string segueFolderId_;
};
