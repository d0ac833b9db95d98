#pragma once

#include <QFlags>

namespace grid {

// The grid's option sets. Each member is a flag; a set holds any combination of its own members.

enum BehaviorOption : unsigned {
    dgoAutoSort = 1U << 0,        // a click on a column header sorts the records by that column
    dgoDragScroll = 1U << 1,
    dgoEditing = 1U << 2,
    dgoEnterShowEditor = 1U << 3,
    dgoImmediateEditor = 1U << 4,
    dgoTabThrough = 1U << 5,      // Tab moves from cell to cell
    dgoVertThrough = 1U << 6,
};
Q_DECLARE_FLAGS(BehaviorOptions, BehaviorOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(BehaviorOptions)

enum DBOption : unsigned {
    dgoCancelOnExit = 1U << 0,
    dgoCanDelete = 1U << 1,       // Ctrl+Delete deletes the focused record
    dgoCanInsert = 1U << 2,       // Insert opens a blank row
    dgoCanNavigation = 1U << 3,
    dgoConfirmDelete = 1U << 4,   // a delete is confirmed first
    dgoUseBookmarks = 1U << 5,
    dgoLoadAllRecords = 1U << 6,  // every record gets a node of the grid's own, grouped or not
    dgoPartialLoad = 1U << 7,     // a node per record; a selection is exported by its nodes
};
Q_DECLARE_FLAGS(DBOptions, DBOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(DBOptions)

enum CustomizeOption : unsigned {
    dgoBandMoving = 1U << 0,
    dgoBandSizing = 1U << 1,
    dgoColumnMoving = 1U << 2,    // the user drags column headers to reorder them
    dgoColumnSizing = 1U << 3,    // the user drags header edges to resize columns
};
Q_DECLARE_FLAGS(CustomizeOptions, CustomizeOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(CustomizeOptions)

enum ViewOption : unsigned {
    dgoBandHeaderWidth = 1U << 0,
    dgoUseBitmap = 1U << 1,
};
Q_DECLARE_FLAGS(ViewOptions, ViewOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(ViewOptions)

// The four sets seen as one: the behaviour options in the lowest byte, then the database, customising and
// view options, a byte each.
enum GridOption : unsigned {
    goLoadAllRecords = unsigned(dgoLoadAllRecords) << 8,
};
Q_DECLARE_FLAGS(GridOptions, GridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(GridOptions)

// What a new grid holds.
inline constexpr BehaviorOptions defaultBehaviorOptions{dgoAutoSort | dgoDragScroll | dgoEditing | dgoEnterShowEditor |
                                                       dgoImmediateEditor | dgoTabThrough | dgoVertThrough};
inline constexpr DBOptions defaultDBOptions{dgoCancelOnExit | dgoCanDelete | dgoCanInsert | dgoCanNavigation |
                                           dgoConfirmDelete | dgoUseBookmarks};
inline constexpr CustomizeOptions defaultCustomizeOptions{dgoBandMoving | dgoBandSizing | dgoColumnMoving |
                                                         dgoColumnSizing};
inline constexpr ViewOptions defaultViewOptions{dgoBandHeaderWidth | dgoUseBitmap};

} // namespace grid
