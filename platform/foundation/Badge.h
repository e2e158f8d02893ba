// A pass key: a function that only one collaborator may call takes a
// Badge<Collaborator>, which only that class can make. The entry point stays
// visible where the collaborator needs it without being open to everyone.
//
//     void TableView::reuseCell(Badge<ReusePool>, CellPtr cell);
//     // inside ReusePool: table.reuseCell({}, cell);
#pragma once

namespace fnd {

template <typename T>
class Badge {
    friend T;
    Badge() = default;

public:
    Badge(const Badge&) = delete;
    Badge& operator=(const Badge&) = delete;
};

}  // namespace fnd
