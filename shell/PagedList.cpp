/*
 * Drives one paged list. ask records the page, keyword and generation and hands them to the
 * loader, whose reply comes back through answered. answered drops replies of older generations.
 * Otherwise it takes the page through the subclass's take, or records a failure and starts hold_,
 * and then settle reloads the table and rests both controls. loadFirst starts a new generation so
 * any reply still out is dropped; loadNext asks currentPage_ + 1 and needs a first page already
 * taken.
 */
#include "shell/PagedList.h"

#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Label.h"
#include "shell/PullHeader.h"
#include "shell/QXUScreen.h"

PagedList::Loader PagedList::requesting(std::function<ServerRequest(const Ask& ask)> request) {
    // Builds the request for each ask and moves the reply callback into its send.
    return [request = std::move(request)](const Ask& ask, Reply reply) { request(ask).send(std::move(reply)); };
}

PagedList::PagedList(Settings settings, Loader loader)
    : settings_(std::move(settings)), loader_(std::move(loader)), currentPage_(settings_.firstPage) {
    // Before any ask, askedPage reports the first page.
    asked_.page = settings_.firstPage;
}

void PagedList::attach(const ui::TableViewPtr& table, const ui::ViewPtr& screen, const ui::ViewPtr& noteHost) {
    table_ = table;
    screen_ = screen;
    noteHost_ = noteHost;
    if (!table) return;
    auto me = self<PagedList>();
    if (settings_.header) {
        // The pull callback is bound to this list through bindToOwner.
        header_ = PullHeader{.showsTime = settings_.headerShowsTime}.putOn(
            table, fnd::bindToOwner<>(this, &PagedList::headerPulled));
    }
    if (settings_.footer) {
        auto footer = std::make_shared<ui::RefreshFooter>();
        footer->setRefreshingTarget(me, &PagedList::footerBegan);
        footer->automaticallyRefresh = settings_.footerLoadsByItself;
        if (settings_.footerLoadsByItself) footer->setAutomaticallyChangeAlpha(true);
        // Hidden until a page shows that more may come.
        footer->setHidden(!settings_.footerLoadsByItself);
        footer->accessibilityIdentifier = settings_.footerIdentifier;
        table->addSubview(footer);
        footer_ = footer;
    }
}

void PagedList::refresh() {
    if (auto header = header_.lock()) header->beginRefreshing();
    else loadFirst(keyword_);
}

void PagedList::readAgain() {
    auto header = header_.lock();
    // An idle header begins refreshing. A header that is already refreshing falls through to
    // loadFirst, whose new generation makes the page already out stale.
    if (header && !header->isRefreshing()) return header->beginRefreshing();
    loadFirst(keyword_);
}

void PagedList::loadFirst(const std::string& keyword) {
    // Any reply to an earlier ask now fails the generation check in answered.
    ++generation_;
    ask(settings_.firstPage, keyword);
}

bool PagedList::loadNext() {
    // For example, currentPage_ 3 asks page 4, under the keyword of the rows on show.
    if (loading_ || !listKeyword_) return false;
    ask(currentPage_ + 1, *listKeyword_);
    return true;
}

bool PagedList::loadNextAsRowShows(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    if (!hold_.rowMayAsk(self<fnd::Object>(), table, at)) return false;
    return loadNext();
}

void PagedList::endRefreshing() {
    if (auto header = header_.lock()) header->endRefreshing();
}

bool PagedList::offersMore() const {
    switch (settings_.more) {
    // With pageSize 20: WhileListedFill is true with 40 rows listed; WhileLastPageFull is false
    // after a last page of 12.
    case More::WhileListedFill: return rowCount() >= settings_.pageSize;
    case More::WhileLastPageFull: return listKeyword_.has_value() && lastPageHeld_ >= settings_.pageSize;
    case More::Never: return false;
    }
    return false;
}

void PagedList::ask(std::uint64_t page, std::string keyword) {
    // Any ask that goes out ends the wait that a failure started.
    hold_.end();
    keyword_ = keyword;
    asked_ = Ask{page, std::move(keyword), generation_};
    loading_ = true;
    if (!loader_) return;
    // The lambda keeps this ask's copy, because asked_ may be overwritten before the reply comes.
    const Ask asked = asked_;
    loader_(asked, fnd::bindToOwner<const ServerAnswer&>(
                       this, [this, asked](const ServerAnswer& answer) { answered(asked, answer); }));
}

void PagedList::answered(const Ask& ask, const ServerAnswer& answer) {
    // For example, generation 2 was asked and a later loadFirst made it 3: the reply of 2 returns
    // before loading_ or anything else changes.
    if (ask.generation != generation_) return;
    loading_ = false;
    if (replied) replied();
    // The session it was asked under has ended: the page is no longer out
    // and the controls rest, but nothing changes and nothing is said.
    if (sessionEnded(answer)) return settle();
    const bool first = ask.page == settings_.firstPage;
    // A refused answer never reaches take.
    auto held = answer ? take(*answer, first) : std::nullopt;
    if (held) {
        currentPage_ = ask.page;
        lastPageHeld_ = *held;
        // Only a first page sets the keyword that loadNext uses afterwards.
        if (first) listKeyword_ = ask.keyword;
        failure_.reset();
        YVKongView::hide(note_);
    } else {
        const std::string text = failureTextOf(answer);
        failure_ = text;
        // The settling below draws the load-more row again, a drag still under way begins the footer again.
        hold_.start(self<fnd::Object>(), settings_.footerLoadsByItself ? footer_.lock() : nullptr);
        showFailure(text);
    }
    settle();
}

std::string PagedList::failureTextOf(const ServerAnswer& answer) const {
    // Accepted, but no page.
    if (answer) return settings_.failureText;
    if (settings_.failureTextOf) return settings_.failureTextOf(answer.error());
    return answer.error().textOr(settings_.failureText);
}

void PagedList::showFailure(const std::string& text) {
    auto table = table_.lock();
    // The failure shows for two seconds on the screen when showing in place is off, when rows are
    // on show, or when the table has gone.
    if (!settings_.failureInPlace || rowCount() > 0 || !table) {
        if (auto screen = screen_.lock()) qxu::showHUDWithText(screen, {}, text, 2.0);
        return;
    }
    auto host = noteHost_.lock();
    // Over the rows' place, whatever a pull left the table's offset at.
    const ui::Rect frame = host ? table->frame() : ui::Rect{0, 0, table->bounds().width(), table->bounds().height()};
    if (auto note = YVKongView::over(note_, host ? host : table, frame))
        note->showFailure(text, fnd::bindToOwner<>(this, &PagedList::retry));
}

void PagedList::settle() {
    if (auto table = table_.lock()) table->reloadData();
    if (auto header = header_.lock()) header->endRefreshing();
    if (auto footer = footer_.lock()) {
        footer->endRefreshing();
        // A footer that loads by itself stays shown; the others show only while offersMore holds.
        if (!settings_.footerLoadsByItself) footer->setHidden(!offersMore());
    }
    if (settled) settled();
}

void PagedList::headerPulled() { loadFirst(keyword_); }

void PagedList::footerBegan() {
    // hold_ decides whether this begin may ask. If not, the footer just goes back to rest.
    if (hold_.footerMayAsk()) {
        pullFooter();
        return;
    }
    // Begun under the drag that was on when the page did not come: back to rest.
    if (auto footer = footer_.lock()) footer->endRefreshing();
}

void PagedList::pullFooter() {
    const bool more = offersMore();
    // loadNext refuses while a page is on its way, and then the footer rests too.
    if (more && loadNext()) return;
    // Nothing to ask now: the footer goes back to rest.
    if (auto footer = footer_.lock()) {
        footer->endRefreshing();
        if (!settings_.footerLoadsByItself) footer->setHidden(!more);
    }
    // noMore runs only when no more may come, not when loadNext refused.
    if (!more && noMore) noMore();
}

// The keyword asked last is the one that failed.
void PagedList::retry() { refresh(); }
