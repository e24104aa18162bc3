// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/definition/GraphicObjects.h"

namespace r14::report {

bool Image::loadPicture(const QByteArray &data)
{
    // The old picture is always replaced, so empty or undecodable data leaves a null picture and
    // returns false.
    QImage picture;
    if (!data.isEmpty())
        picture.loadFromData(data);
    m_picture = picture;
    return !m_picture.isNull();
}

} // namespace r14::report
