/*
 * Builds a table's static cells from its cell templates once and keeps them on the table as an
 * associated object, so later calls to of() return the same instance. Loading wraps each entry of
 * the staticSections array as a nib whose objects are that section's cell descriptions,
 * instantiates it with the templates' owner, and keeps only the table cells. Header titles and
 * heights are read back from the stored description by section index.
 */
#include "platform/ui/TableStaticCells.h"

#include "platform/ui/CellTemplates.h"
#include "platform/ui/InterfaceLoader.h"
#include "platform/ui/TableView.h"

namespace ui {

namespace {

// A nil value, from a missing key or an out-of-range section, gives the fallback; any other value
// is read as a double.
double heightOr(const fnd::Value& value, double fallback) { return value.isNil() ? fallback : value.doubleValue(); }

}  // namespace

// The address of a function-local static is unique and stable for the program's life, so it serves
// as the key; its value is never read.
const void* TableStaticCells::associationKey() {
    static const char key = 0;
    return &key;
}

std::shared_ptr<TableStaticCells> TableStaticCells::of(TableView& table) {
    if (auto cells = std::dynamic_pointer_cast<TableStaticCells>(table.associatedObject(associationKey()))) {
        return cells;
    }
    auto cells = std::make_shared<TableStaticCells>();
    cells->load(table);
    table.setAssociatedObject(associationKey(), cells);
    return cells;
}

void TableStaticCells::load(const TableView& table) {
    auto templates = CellTemplates::of(table);
    // Without templates, or when staticSections is not an array, nothing loads and sections()
    // stays empty.
    if (!templates || !templates->staticSections.isArray()) return;
    description_ = templates->staticSections;
    auto owner = templates->owner.lock();
    for (const auto& section : description_.array()) {
        std::vector<TableViewCellPtr> cells;
        fnd::Dictionary wrapper;
        // Each section becomes its own small nib whose objects list is that section's cell
        // descriptions.
        wrapper.set("objects", section["cells"]);
        auto nib = interface::parseNib("staticSections", fnd::Value(wrapper));
        for (const auto& object : interface::instantiate(*nib, owner).topLevelObjects) {
            // Objects that are not table cells are dropped, so a section can hold fewer cells than
            // it describes.
            if (auto cell = std::dynamic_pointer_cast<TableViewCell>(object)) cells.push_back(cell);
        }
        sections_.push_back(std::move(cells));
    }
}

const fnd::Value& TableStaticCells::section(long section) const {
    static const fnd::Value nil;
    if (!description_.isArray()) return nil;
    const auto& sections = description_.array();
    // Negative or too-large indexes get the shared static nil; a reference to a temporary could
    // not be returned.
    if (section < 0 || section >= static_cast<long>(sections.size())) return nil;
    return sections[static_cast<std::size_t>(section)];
}

std::string TableStaticCells::headerTitle(long section) const {
    // A section without a header title has none (not the text of nothing).
    const fnd::Value& header = this->section(section)["header"];
    return header.isNil() ? std::string() : header.stringValue();
}

double TableStaticCells::headerHeight(long section, double fallback) const {
    return heightOr(this->section(section)["headerHeight"], fallback);
}

double TableStaticCells::footerHeight(long section, double fallback) const {
    return heightOr(this->section(section)["footerHeight"], fallback);
}

}  // namespace ui
