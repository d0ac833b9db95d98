#pragma once

#include <QFlags>

namespace grid {

// The grid's option sets. Each member is a flag; a set holds any combination of its own members.

enum BehaviorOption : unsigned {
    dgoAutoSort = 1U << 0,        // a click on a column header sorts the records by that column
    dgoDragScroll = 1U << 1,      // the pressed mouse held at an edge of the rows scrolls on
    dgoTabThrough = 1U << 2,      // Tab moves from cell to cell
};
Q_DECLARE_FLAGS(BehaviorOptions, BehaviorOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(BehaviorOptions)

enum DBOption : unsigned {
    dgoCanDelete = 1U << 0,       // Ctrl+Delete deletes the focused record
    dgoCanInsert = 1U << 1,       // Insert opens a blank row
    dgoConfirmDelete = 1U << 2,   // a delete is confirmed first
    dgoLoadAllRecords = 1U << 3,  // every record gets a node of the grid's own, grouped or not
    dgoPartialLoad = 1U << 4,     // a node per record; a selection is exported by its nodes
};
Q_DECLARE_FLAGS(DBOptions, DBOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(DBOptions)

enum CustomizeOption : unsigned {
    dgoColumnMoving = 1U << 0,    // the user drags column headers to reorder them
    dgoColumnSizing = 1U << 1,    // the user drags header edges to resize columns
};
Q_DECLARE_FLAGS(CustomizeOptions, CustomizeOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(CustomizeOptions)

// The three sets seen as one: the behaviour options in the lowest byte, then the database and the
// customising options, a byte each.
enum GridOption : unsigned {
    goLoadAllRecords = unsigned(dgoLoadAllRecords) << 8,
};
Q_DECLARE_FLAGS(GridOptions, GridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(GridOptions)

// What a new grid holds.
inline constexpr BehaviorOptions defaultBehaviorOptions{dgoAutoSort | dgoDragScroll | dgoTabThrough};
inline constexpr DBOptions defaultDBOptions{dgoCanDelete | dgoCanInsert | dgoConfirmDelete};
inline constexpr CustomizeOptions defaultCustomizeOptions{dgoColumnMoving | dgoColumnSizing};

} // namespace grid
