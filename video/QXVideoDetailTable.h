// The video detail's table, answered section by section: the data source
// and delegate hand every call to the section it names (the screen lists
// the sections, in table order). Rows per section are counted once per
// reply (`rebuild`), and there are no sections before the first record.
// The 36-point section headers do not stay pinned: they scroll away with
// the rows by the table's top inset.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "video/QXVideoDetailSection.h"

class QXVideoDetailTable : public fnd::Object, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    explicit QXVideoDetailTable(std::vector<std::unique_ptr<QXVideoDetailSection>> sections)
        : sections_(std::move(sections)) {}
    // The table of the sections of these classes, in this order, each made for the screen.
    template <class... Sections, class Screen>
    static std::shared_ptr<QXVideoDetailTable> of(Screen& screen) {
        std::vector<std::unique_ptr<QXVideoDetailSection>> made;
        (made.push_back(std::make_unique<Sections>(screen)), ...);
        return std::make_shared<QXVideoDetailTable>(std::move(made));
    }

    // Counts the rows of every section again; with nothing to show, no sections.
    void rebuild(bool shown);
    // The section shown at the index; nothing before the first record.
    QXVideoDetailSection* sectionAt(long section) const;

    // The first row of the comment section scrolled to the bottom of the
    // table; without comments the table scrolled to its end.
    void scrollToComments(const ui::TableViewPtr& table, long commentSection);

    // The top inset that lets the headers scroll away at offset y; nothing for a pull (y < 0).
    static std::optional<double> topInsetForOffset(double y);

    long numberOfSectionsInTableView(const ui::TableViewPtr& tableView) override;
    long tableView_numberOfRowsInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                             const ui::IndexPath& indexPath) override;
    double tableView_heightForHeaderInSection(const ui::TableViewPtr& tableView, long section) override;
    double tableView_heightForFooterInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::ViewPtr tableView_viewForHeaderInSection(const ui::TableViewPtr& tableView, long section) override;
    void tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;

    // Rows per section; empty until the first record.
    std::vector<long> indexPaths;

private:
    std::vector<std::unique_ptr<QXVideoDetailSection>> sections_;
};
