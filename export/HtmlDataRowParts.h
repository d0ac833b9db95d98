#pragma once

// The data rows of the HTML document share their row opening and, per column, the cell's opening, style
// tags and field; the node rows work them out at the document's first data row and keep them until the
// document ends, because a column's font, colours, alignment and field, and the columns shown, cannot
// change while the rows are walked. Beginning and ending a document drops what a previous one kept.
void ForgetHtmlDataRowParts();
