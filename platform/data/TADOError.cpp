#include "TADOError.h"

#include <QStringList>

namespace data {

// Keeps each distinct description once, in order; descriptions A, B, A give "A\nB".
QString failureText(const std::vector<TADOError>& errors)
{
    QStringList lines;
    for (const TADOError& error : errors)
        if (!lines.contains(error.Description))
            lines.append(error.Description);
    return lines.join(u'\n');
}

} // namespace data
