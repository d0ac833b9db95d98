/*
 * Writes bytes to the export's open stream, one write per call; WriteLine ends them with CR LF.
 */
#include "GridExport.h"

#include "app/TFileStream.h"

void TGridExport::WriteText(QByteArrayView S)
{
    if (S.isEmpty())
        return;
    FStream->WriteBuffer(S);
}

void TGridExport::WriteLine(QByteArrayView S)
{
    QByteArray line;
    line.reserve(S.size() + 2);
    line.append(S).append("\r\n");
    FStream->WriteBuffer(line);
}
