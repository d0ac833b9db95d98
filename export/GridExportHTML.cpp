#include "GridExport.h"

// The document's parts. Until they are written out here, an HTML export leaves its file empty.

void TGridExportHTML::BeginDocument() {}

void TGridExportHTML::EndDocument() {}

void TGridExportHTML::WriteHeaderRows() {}

void TGridExportHTML::WriteFooterRow() {}

void TGridExportHTML::WriteNode(grid::TGridNode*) {}
