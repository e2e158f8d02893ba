// The review centre's notes tab: the candidate's notes from "note/listNote",
// newest first, ten a page, each with its kind's icon, its text and its day.
// A question note opens the question with its note ("笔记"), a lesson note
// the lesson page; a swiped note is deleted with "note/operateNote" and the
// tab reloads from its first page. The tab reloads each time the review
// centre comes back on screen on it: a note changed or emptied on its own
// page (the bar's 笔记) shows as it now is.
#pragma once

#include <memory>
#include <string>

#include "records/YVFuXiPagedTab.h"

class YVFuXiNotesTab : public YVFuXiPagedTab {
public:
    static constexpr double kRowHeight = 65;
    static constexpr const char* kQuestionIcon = "content_tab类别-题目";
    static constexpr const char* kLessonIcon = "content_tab类别-讲解";
    static constexpr const char* kTitleName = "笔记";

    std::string pageName() const override { return "Review_NoteList"; }
    std::string emptyText() const override { return "无笔记数据"; }
    bool reloadsOnAppear() const override { return true; }
    double heightForRow(const ui::IndexPath& indexPath) const override;
    ui::TableViewCellPtr cellForRow(const ui::TableViewPtr& table, const ui::IndexPath& indexPath) override;
    void didSelectRow(const ui::IndexPath& indexPath) override;
    bool canDeleteRow(const ui::IndexPath& indexPath) const override;
    void deleteRow(const ui::IndexPath& indexPath) override;

protected:
    void didAttach() override;

private:
    void deleted(const ServerAnswer& answer);
    static bool isQuestionNote(const fnd::Value& note);
};
