// The interface-description keys of scroll views, tables, table cells and
// collection views, added to the property appliers when the library loads.
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PropertyAppliers.h"
#include "platform/ui/TableView.h"

namespace ui {

namespace {

// The signature every applier here takes: the object, the value for its key, and the context that
// converts values and reports failures.
template <class T>
using Apply = std::function<void(T&, const fnd::Value&, const PropertyContext&)>;

// Adds the scroll view keys. Flag keys write straight to the named bool member through a captured
// pointer-to-member. scrollEnabled goes through its setter instead, because the setter also
// enables or disables the pan recognizer.
void addScrollViewKeys(PropertyAppliers& appliers) {
    // The helper captures appliers by reference and is only called within this function, while
    // that reference is live.
    auto flag = [&](const char* key, bool ScrollView::*member) {
        appliers.add<ScrollView>(
            key, Apply<ScrollView>([member](ScrollView& v, const fnd::Value& value, const PropertyContext&) {
                v.*member = value.boolValue();
            }));
    };
    flag("pagingEnabled", &ScrollView::pagingEnabled);
    flag("bounces", &ScrollView::bounces);
    flag("alwaysBounceVertical", &ScrollView::alwaysBounceVertical);
    flag("alwaysBounceHorizontal", &ScrollView::alwaysBounceHorizontal);
    flag("showsHorizontalScrollIndicator", &ScrollView::showsHorizontalScrollIndicator);
    flag("showsVerticalScrollIndicator", &ScrollView::showsVerticalScrollIndicator);
    flag("directionalLockEnabled", &ScrollView::directionalLockEnabled);
    flag("scrollsToTop", &ScrollView::scrollsToTop);
    flag("canCancelContentTouches", &ScrollView::canCancelContentTouches);
    flag("delaysContentTouches", &ScrollView::delaysContentTouches);
    appliers.add<ScrollView>("scrollEnabled",
                             Apply<ScrollView>([](ScrollView& v, const fnd::Value& value, const PropertyContext&) {
                                 v.setScrollEnabled(value.boolValue());
                             }));
    appliers.add<ScrollView>("contentSize",
                             Apply<ScrollView>([](ScrollView& v, const fnd::Value& value, const PropertyContext& c) {
                                 // Size and insets are converted by the context, which is given
                                 // the key name for any failure it reports.
                                 v.setContentSize(c.size(value, "contentSize"));
                             }));
    appliers.add<ScrollView>("contentInset",
                             Apply<ScrollView>([](ScrollView& v, const fnd::Value& value, const PropertyContext& c) {
                                 v.setContentInset(c.insets(value, "contentInset"));
                             }));
    appliers.add<ScrollView>("minimumZoomScale",
                             Apply<ScrollView>([](ScrollView& v, const fnd::Value& value, const PropertyContext& c) {
                                 v.minimumZoomScale = c.number(value, "minimumZoomScale");
                             }));
    appliers.add<ScrollView>("maximumZoomScale",
                             Apply<ScrollView>([](ScrollView& v, const fnd::Value& value, const PropertyContext& c) {
                                 v.maximumZoomScale = c.number(value, "maximumZoomScale");
                             }));
    appliers.add<ScrollView>(
        "delegate", Apply<ScrollView>([](ScrollView& v, const fnd::Value& value, const PropertyContext& c) {
            // The object from the context is downcast; one that is not a ScrollViewDelegate
            // becomes a null delegate.
            v.setDelegate(std::dynamic_pointer_cast<ScrollViewDelegate>(c.object(value, "delegate")));
        }));
}

void addTableKeys(PropertyAppliers& appliers) {
    // The same pattern for the table's double members; the key is captured as well so the context
    // can name it when converting.
    auto number = [&](const char* key, double TableView::*member) {
        appliers.add<TableView>(
            key, Apply<TableView>([member, key](TableView& v, const fnd::Value& value, const PropertyContext& c) {
                // The key pointer is used only for conversion, and every caller passes a string
                // literal, so the captured pointer remains valid.
                v.*member = c.number(value, key);
            }));
    };
    number("rowHeight", &TableView::rowHeight);
    number("estimatedRowHeight", &TableView::estimatedRowHeight);
    number("sectionHeaderHeight", &TableView::sectionHeaderHeight);
    number("sectionFooterHeight", &TableView::sectionFooterHeight);
    appliers.add<TableView>("style",
                            Apply<TableView>([](TableView& v, const fnd::Value& value, const PropertyContext& c) {
                                // The index of the chosen name becomes the enum value (plain 0,
                                // grouped 1), so the list order must match the order of the enum.
                                v.setStyle(static_cast<TableViewStyle>(c.choice(value, "style", {"plain", "grouped"})));
                            }));
    appliers.add<TableView>("separatorStyle",
                            Apply<TableView>([](TableView& v, const fnd::Value& value, const PropertyContext& c) {
                                // The index becomes the separator style: none 0, singleLine 1,
                                // singleLineEtched 2.
                                v.setSeparatorStyle(static_cast<TableViewCellSeparatorStyle>(
                                    c.choice(value, "separatorStyle", {"none", "singleLine", "singleLineEtched"})));
                            }));
    appliers.add<TableView>("separatorColor",
                            Apply<TableView>([](TableView& v, const fnd::Value& value, const PropertyContext& c) {
                                v.setSeparatorColor(c.color(value, "separatorColor"));
                            }));
    appliers.add<TableView>("allowsSelection",
                            Apply<TableView>([](TableView& v, const fnd::Value& value, const PropertyContext&) {
                                v.allowsSelection = value.boolValue();
                            }));
    appliers.add<TableView>(
        "dataSource", Apply<TableView>([](TableView& v, const fnd::Value& value, const PropertyContext& c) {
            // An object that is not a TableViewDataSource becomes a null data source after the
            // downcast.
            v.setDataSource(std::dynamic_pointer_cast<TableViewDataSource>(c.object(value, "dataSource")));
        }));
    appliers.add<TableView>(
        "delegate", Apply<TableView>([](TableView& v, const fnd::Value& value, const PropertyContext& c) {
            v.setDelegate(std::dynamic_pointer_cast<TableViewDelegate>(c.object(value, "delegate")));
        }));
    appliers.add<TableViewCell>(
        "selectionStyle", Apply<TableViewCell>([](TableViewCell& v, const fnd::Value& value, const PropertyContext& c) {
            // The index becomes the selection style, so here default is 3, after gray.
            v.setSelectionStyle(static_cast<TableViewCellSelectionStyle>(
                c.choice(value, "selectionStyle", {"none", "blue", "gray", "default"})));
        }));
    appliers.add<TableViewCell>(
        "accessoryType", Apply<TableViewCell>([](TableViewCell& v, const fnd::Value& value, const PropertyContext& c) {
            // The index order none, disclosureIndicator, detailDisclosureButton, checkmark,
            // detailButton has to match the accessory type enum.
            v.setAccessoryType(static_cast<TableViewCellAccessoryType>(
                c.choice(value, "accessoryType",
                         {"none", "disclosureIndicator", "detailDisclosureButton", "checkmark", "detailButton"})));
        }));
    appliers.add<TableViewCell>(
        "style", Apply<TableViewCell>([](TableViewCell& v, const fnd::Value& value, const PropertyContext& c) {
            // The index becomes the cell style: default 0, value1 1, value2 2, subtitle 3.
            v.setStyle(
                static_cast<TableViewCellStyle>(c.choice(value, "style", {"default", "value1", "value2", "subtitle"})));
        }));
    appliers.add<TableViewCell>(
        "text", Apply<TableViewCell>([](TableViewCell& v, const fnd::Value& value, const PropertyContext&) {
            // The text is set on the cell's own text label, not stored on the cell.
            v.textLabel()->setText(value.stringValue());
        }));
}

// Adds the collection view keys; itemSize and sectionInset are written into the layout object the
// view returns, not into the view itself.
void addCollectionKeys(PropertyAppliers& appliers) {
    appliers.add<CollectionView>(
        "dataSource", Apply<CollectionView>([](CollectionView& v, const fnd::Value& value, const PropertyContext& c) {
            v.setDataSource(std::dynamic_pointer_cast<CollectionViewDataSource>(c.object(value, "dataSource")));
        }));
    appliers.add<CollectionView>(
        "delegate", Apply<CollectionView>([](CollectionView& v, const fnd::Value& value, const PropertyContext& c) {
            v.setDelegate(std::dynamic_pointer_cast<CollectionViewDelegate>(c.object(value, "delegate")));
        }));
    appliers.add<CollectionView>(
        "itemSize", Apply<CollectionView>([](CollectionView& v, const fnd::Value& value, const PropertyContext& c) {
            v.collectionViewLayout()->itemSize = c.size(value, "itemSize");
        }));
    appliers.add<CollectionView>(
        "sectionInset", Apply<CollectionView>([](CollectionView& v, const fnd::Value& value, const PropertyContext& c) {
            v.collectionViewLayout()->sectionInset = c.insets(value, "sectionInset");
        }));
}

// Runs once when this file's statics are initialised and adds every scroll, table and collection
// key to the shared appliers; the bool only gives the lambda somewhere to run.
const bool registered = [] {
    auto& appliers = PropertyAppliers::shared();
    addScrollViewKeys(appliers);
    addTableKeys(appliers);
    addCollectionKeys(appliers);
    return true;
}();

}  // namespace

}  // namespace ui
