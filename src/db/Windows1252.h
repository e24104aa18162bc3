// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace r14::db {

// The ANSI code page of Brazilian Windows, in which the host hands over its texts, the
// logs are written and the ERP's connection-parameters files are kept. Kept here rather than borrowed from Qt, whose support
// for it depends on how Qt was built.

// Every byte decodes; the five bytes the code page leaves undefined become the control
// characters of the same value, as Windows decodes them.
QString decodeWindows1252(QByteArrayView bytes);
// Characters the code page cannot hold become '?' (and *lossless, when given, false).
QByteArray encodeWindows1252(QStringView text, bool *lossless = nullptr);

} // namespace r14::db
